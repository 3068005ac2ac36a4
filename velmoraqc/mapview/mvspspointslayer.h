#ifndef MVSPSPOINTSLAYER_H
#define MVSPSPOINTSLAYER_H

#include "mvpointsymbol.h"

#include <hubspspointslayer.h>

class MVObjectSettings;
class MVPointSymbolSettings;

// The map layer of a SPS set's receivers or shots: every point with the record's symbol, whose size
// in map units follows the zoom. Neither record is owned; the common one is kept for the kind and
// unused.
class MVSpsPointsLayer : public HubSpsPointsLayer
{
public:
    MVSpsPointsLayer(MVObjectSettings *commonSettings, MVPointSymbolSettings *settings);

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget = nullptr) override;

private:
    MVObjectSettings *m_commonSettings;
    MVPointSymbolSettings *m_settings;
    MVPointSymbol m_symbol;
};

#endif // MVSPSPOINTSLAYER_H
