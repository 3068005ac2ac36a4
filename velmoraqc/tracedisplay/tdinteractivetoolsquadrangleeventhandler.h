#ifndef TDINTERACTIVETOOLSQUADRANGLEEVENTHANDLER_H
#define TDINTERACTIVETOOLSQUADRANGLEEVENTHANDLER_H

#include "tdinteractivetoolsregioneventhandler.h"

class TDInteractiveToolsQuadrangleLayer;

// Moves the quadrangle region: a corner, an edge (by its midpoint) or the whole quadrangle,
// snapping to traces; a move that would make the outline non-convex is refused.
class TDInteractiveToolsQuadrangleEventHandler : public TDInteractiveToolsRegionEventHandler
{
    Q_OBJECT

public:
    enum Operation { VertexDrag, EdgeDrag, BodyDrag };

    struct Gesture
    {
        int operation = VertexDrag;
        int handleIndex = -1;
        QPointF lastPosition;
    };

    explicit TDInteractiveToolsQuadrangleEventHandler(GraphicsScene *scene);
    ~TDInteractiveToolsQuadrangleEventHandler() override;

    Gesture gesture() const { return m_gesture; }

    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void leaveEvent() override;
    void windowDeactivateEvent() override;

private:
    TDInteractiveToolsQuadrangleLayer *layer() const;
    // The press a position would start: 0 vertex, 1 edge, 2 body, -1 none; index the handle.
    int operationAt(QGraphicsSceneMouseEvent *event, int *index) const;
    void drag(QGraphicsSceneMouseEvent *event);
    void endGesture();

    Qt::MouseButton m_button = Qt::NoButton;
    Gesture m_gesture;
};

#endif // TDINTERACTIVETOOLSQUADRANGLEEVENTHANDLER_H
