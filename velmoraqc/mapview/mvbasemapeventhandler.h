#ifndef MVBASEMAPEVENTHANDLER_H
#define MVBASEMAPEVENTHANDLER_H

#include "mvbasemaplayer.h"
#include "mvsceneeventhandler.h"

#include <QPointF>

class MVBasemapObject;
class QGraphicsView;

// Places basemaps with the mouse by the settings page's binding mode, read afresh on every
// event. Manual binding (1) drags a vertex, an edge middle or the whole image, kept inside the
// scene rectangle and convex. Fine binding (2) adds anchor points by double click, moves them
// inside the image, removes them with Ctrl+click or the popup's "Remove", and with Shift drags
// the image through them. Binding mode 0 ignores the mouse.
//
// Markers are hit within a 16 x 16 pixel square of the view the event came from, whatever the
// zoom; visible basemaps are searched topmost first. Only the layers change: the window saves or
// drops the edits later. Refusals are silent.
class MVBasemapEventHandler : public MVSceneEventHandler
{
    Q_OBJECT

public:
    enum DragType { VertexDrag, EdgeDrag, BasemapDrag, AnchorPointDrag, AnchorBasemapDrag };

    explicit MVBasemapEventHandler(GraphicsScene *scene);
    ~MVBasemapEventHandler() override;

    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    // The arrow cursor on every view.
    void leaveEvent() override;
    void windowDeactivateEvent() override;

signals:
    void objectActivated(int objId);
    void basemapVertexSelected(int index, MVBasemapLayer *layer);
    void basemapMoved(MVBasemapLayer *layer);
    void basemapAnchorPointSelected(int index, MVBasemapLayer *layer);
    void basemapAnchorPointsChanged(MVBasemapLayer *layer);

private:
    enum HitPart { NoPart, VertexPart, EdgePart, InteriorPart };
    struct Hit
    {
        MVBasemapObject *object = nullptr;
        HitPart part = NoPart;
        int index = -1;
    };

    Hit manualHit(QGraphicsView *view, const QPointF &pos) const;
    Hit anchorHit(QGraphicsView *view, const QPointF &pos) const;

    void pressManual(QGraphicsSceneMouseEvent *event, QGraphicsView *view);
    void pressFine(QGraphicsSceneMouseEvent *event, QGraphicsView *view);
    // Starts an anchor point drag on a hit; false when nothing was hit.
    bool startAnchorDrag(QGraphicsView *view, const QPointF &pos, DragType type);
    void removeAnchorPoint(MVBasemapLayer *layer, int index);
    void popupRemove(QGraphicsSceneMouseEvent *event, QGraphicsView *view, const Hit &hit);
    void dragManual(const QPointF &pos);
    void dragAnchorPoint(const QPointF &pos);
    void dragThroughAnchors(const QPointF &pos);
    void hoverManual(QGraphicsView *view, const QPointF &pos);
    void hoverFine(QGraphicsView *view, const QPointF &pos);

    // The dragged basemap's layer, found by its id on each event: a basemap removed during a
    // drag (a revert, a project change) ends the drag instead of leaving a dangling layer.
    MVBasemapLayer *dragLayer() const;

    int m_dragObjectId = -1;
    QPointF m_lastScenePos;
    DragType m_dragType = VertexDrag;
    int m_dragIndex = -1;
};

#endif // MVBASEMAPEVENTHANDLER_H
