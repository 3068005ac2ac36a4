/*
 * Edits the two ends of the trace segment with the mouse. A left press chooses the gesture: on an
 * end it drags that end, elsewhere the whole segment. Moves with the left button held go to drag,
 * which computes the ends, keeps them in order and hands them to acceptRegion; other moves only
 * choose the cursor. m_button and m_gesture carry the gesture from one event to the next.
 */
#include "tdinteractivetoolstracesegmenteventhandler.h"

#include "polygonfunctions.h"
#include "tdinteractivetoolstracesegmentlayer.h"
#include "tdobject.h"
#include "tdobjectmanager.h"

#include <QGraphicsSceneMouseEvent>

TDInteractiveToolsTraceSegmentEventHandler::TDInteractiveToolsTraceSegmentEventHandler(
    GraphicsScene *scene)
    : TDInteractiveToolsRegionEventHandler(scene)
{ }

TDInteractiveToolsTraceSegmentEventHandler::~TDInteractiveToolsTraceSegmentEventHandler() = default;

// Looked up at each call, so no layer pointer is kept between events; callers must expect null.
TDInteractiveToolsTraceSegmentLayer *TDInteractiveToolsTraceSegmentEventHandler::layer() const
{
    TDObjectManager *objects = TDObjectManager::instance();
    TDObject *object = objects ? objects->interactiveToolsTraceSegmentObject() : nullptr;
    return object ? static_cast<TDInteractiveToolsTraceSegmentLayer *>(object->layer()) : nullptr;
}

int TDInteractiveToolsTraceSegmentEventHandler::endAt(QGraphicsSceneMouseEvent *event) const
{
    const TDInteractiveToolsTraceSegmentLayer *segment = layer();
    const QVector<QPointF> ends = segment ? segment->vertices() : QVector<QPointF>();
    // The start is tested first and wins when both handles lie under the pointer.
    for (int i = 0; i < qMin(2, ends.size()); ++i) {
        if (handleHit(event, TDInteractiveToolsRegionLayer::scenePoint(ends.at(i))))
            return i;
    }
    return -1;
}

bool TDInteractiveToolsTraceSegmentEventHandler::insideBand(const QPointF &position) const
{
    const TDInteractiveToolsTraceSegmentLayer *segment = layer();
    const QVector<QPointF> ends = segment ? segment->vertices() : QVector<QPointF>();
    if (ends.size() < 2)
        return false;
    return polygonContainsPoint(
        TDInteractiveToolsTraceSegmentLayer::band(ends.at(0).x(), ends.at(0).y(), ends.at(1).y()),
        position);
}

void TDInteractiveToolsTraceSegmentEventHandler::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    m_button = event->button();
    TDInteractiveToolsTraceSegmentLayer *segment = layer();
    if (m_button != Qt::LeftButton || !segment || segment->vertices().size() < 2)
        return;
    const int end = endAt(event);
    if (end >= 0) {
        m_gesture.operation = EndDrag;
        m_gesture.handleIndex = end;
        setViewCursor(event, Qt::ClosedHandCursor);
        return;
    }
    m_gesture.operation = SegmentDrag;
    const QVector<QPointF> ends = segment->vertices();
    // The point the first drag measures from. Inside the band it is the pointer, so the time does
    // not jump. Beside it, it is the middle: with ends at 100 and 300 and a press at 500, dy is
    // 300 and the ends become 400 and 600 if the traces reach that far.
    m_gesture.lastPosition = insideBand(event->scenePos())
        ? event->scenePos()
        : (TDInteractiveToolsRegionLayer::scenePoint(ends.at(0))
           + TDInteractiveToolsRegionLayer::scenePoint(ends.at(1)))
            / 2.0;
    setViewCursor(event, Qt::SizeAllCursor);
    drag(event);
}

void TDInteractiveToolsTraceSegmentEventHandler::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (m_button == Qt::LeftButton) {
        drag(event);
        return;
    }
    setViewCursor(event,
                  endAt(event) >= 0                   ? Qt::OpenHandCursor
                      : insideBand(event->scenePos()) ? Qt::SizeAllCursor
                                                      : Qt::ArrowCursor);
}

void TDInteractiveToolsTraceSegmentEventHandler::drag(QGraphicsSceneMouseEvent *event)
{
    TDInteractiveToolsTraceSegmentLayer *segment = layer();
    if (!segment || segment->vertices().size() < 2)
        return;
    QVector<QPointF> ends = segment->vertices();
    const QPointF position = event->scenePos();
    if (m_gesture.operation == EndDrag) {
        ends[m_gesture.handleIndex].setY(position.y());
    } else {
        const QRectF rect = segment->clampRect();
        const int trace = tracePosition(position.x());
        double dy = position.y() - m_gesture.lastPosition.y();
        // Cuts dy until both ends fit, so the segment keeps its length. With the bottom at 1000,
        // ends at 700 and 900 and dy 250, the second end cuts dy to 100, giving 800 and 1000.
        for (const QPointF &end : qAsConst(ends)) {
            if (end.y() + dy < rect.top())
                dy = rect.top() - end.y();
            else if (end.y() + dy > rect.bottom())
                dy = rect.bottom() - end.y();
        }
        for (QPointF &end : ends)
            end = QPointF(trace, end.y() + dy);
        // The pointer is stored even when dy was cut, so the segment follows at once when the
        // pointer turns back.
        m_gesture.lastPosition = position;
    }
    // The start stays the upper end, and the pointer keeps the end it holds.
    if (ends.at(1).y() < ends.at(0).y()) {
        // Dragging the start from 100 to 350, past an end at 300, gives 300 and 350 and turns
        // handleIndex from 0 to 1.
        const double start = ends.at(0).y();
        ends[0].setY(ends.at(1).y());
        ends[1].setY(start);
        if (m_gesture.operation == EndDrag)
            m_gesture.handleIndex = 1 - m_gesture.handleIndex;
    }
    acceptRegion(segment, ends);
}

void TDInteractiveToolsTraceSegmentEventHandler::mouseReleaseEvent(QGraphicsSceneMouseEvent *)
{
    m_button = Qt::NoButton;
    // A press sets the index only for an end drag, so releasing a whole segment leaves the cursor
    // alone.
    if (m_gesture.handleIndex != -1) {
        m_gesture.handleIndex = -1;
        setAllViewsCursor(Qt::OpenHandCursor);
    }
}

void TDInteractiveToolsTraceSegmentEventHandler::leaveEvent()
{
    endGesture();
}

void TDInteractiveToolsTraceSegmentEventHandler::windowDeactivateEvent()
{
    endGesture();
}

void TDInteractiveToolsTraceSegmentEventHandler::endGesture()
{
    // The release may not arrive here once the pointer or focus is gone; a button still marked as
    // held would make the next move drag.
    m_button = Qt::NoButton;
    m_gesture.handleIndex = -1;
    setAllViewsCursor(Qt::ArrowCursor);
}
