#ifndef MVBINATTRIBUTESEVENTHANDLER_H
#define MVBINATTRIBUTESEVENTHANDLER_H

#include "mvsceneeventhandler.h"

#include <QPolygonF>

// Picks the bin under a left click: binning grids are tried topmost first, hidden ones too, and
// the first grid holding the point names the bin by its outline on the map. A click outside
// every grid changes nothing.
class MVBinAttributesEventHandler : public MVSceneEventHandler
{
    Q_OBJECT

public:
    explicit MVBinAttributesEventHandler(GraphicsScene *scene);
    ~MVBinAttributesEventHandler() override;

    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;

signals:
    void binChanged(int objId, QPolygonF binPolygon);
};

#endif // MVBINATTRIBUTESEVENTHANDLER_H
