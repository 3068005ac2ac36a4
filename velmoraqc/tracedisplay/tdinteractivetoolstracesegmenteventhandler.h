#ifndef TDINTERACTIVETOOLSTRACESEGMENTEVENTHANDLER_H
#define TDINTERACTIVETOOLSTRACESEGMENTEVENTHANDLER_H

#include "tdinteractivetoolsquadrangleeventhandler.h"

class TDInteractiveToolsTraceSegmentLayer;

// Moves the trace segment region: an end along its trace, or the whole segment to another
// trace and time; a press beside the segment brings its middle to the pointer.
class TDInteractiveToolsTraceSegmentEventHandler : public TDInteractiveToolsRegionEventHandler
{
    Q_OBJECT

public:
    enum Operation { EndDrag, SegmentDrag };
    using Gesture = TDInteractiveToolsQuadrangleEventHandler::Gesture;

    explicit TDInteractiveToolsTraceSegmentEventHandler(GraphicsScene *scene);
    ~TDInteractiveToolsTraceSegmentEventHandler() override;

    Gesture gesture() const { return m_gesture; }

    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void leaveEvent() override;
    void windowDeactivateEvent() override;

private:
    TDInteractiveToolsTraceSegmentLayer *layer() const;
    // The end under the event (0 start, 1 end), else -1.
    int endAt(QGraphicsSceneMouseEvent *event) const;
    bool insideBand(const QPointF &position) const;
    void drag(QGraphicsSceneMouseEvent *event);
    void endGesture();

    Qt::MouseButton m_button = Qt::NoButton;
    Gesture m_gesture;
};

#endif // TDINTERACTIVETOOLSTRACESEGMENTEVENTHANDLER_H
