#ifndef MVDATASETPOINTSLAYER_H
#define MVDATASETPOINTSLAYER_H

#include "mvpointsymbol.h"

#include <hubdatasetpointslayer.h>

class MVObjectSettings;
class MVPointSymbolSettings;

// The map layer of a dataset's receivers or shots: every point with the record's symbol, whose size
// in map units follows the zoom. Neither record is owned; the common one is kept for the kind and
// unused.
class MVDatasetPointsLayer : public HubDatasetPointsLayer
{
public:
    MVDatasetPointsLayer(MVObjectSettings *commonSettings, MVPointSymbolSettings *settings);

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget = nullptr) override;

private:
    MVObjectSettings *m_commonSettings;
    MVPointSymbolSettings *m_settings;
    MVPointSymbol m_symbol;
};

#endif // MVDATASETPOINTSLAYER_H
