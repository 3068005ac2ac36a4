#ifndef TDINTERACTIVETOOLSTRACELAYER_H
#define TDINTERACTIVETOOLSTRACELAYER_H

#include "tdinteractivetoolsregionlayer.h"

class TDInteractiveToolsTraceSettings;

// The trace region: its trace drawn again in the region colour, or a translucent strip one
// trace spacing wide over the colour image.
class TDInteractiveToolsTraceLayer : public TDInteractiveToolsRegionLayer
{
public:
    TDInteractiveToolsTraceLayer();
    ~TDInteractiveToolsTraceLayer() override;

    void setSettings(const TDInteractiveToolsTraceSettings *settings);

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget = nullptr) override;
};

#endif // TDINTERACTIVETOOLSTRACELAYER_H
