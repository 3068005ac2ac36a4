/*
 * Lets the mouse reshape or move the quadrangle held by the layer. A press asks operationAt() what
 * lies under the cursor and records it in m_gesture; while m_button stays on the left button, each
 * move goes to drag(), which edits a copy of the vertices and hands it to acceptRegion() if it is
 * still convex. Without a held button, moves only choose the hover cursor. Release, leaving the
 * view and window deactivation all clear m_button, so a new press is needed to go on.
 */
#include "tdinteractivetoolsquadrangleeventhandler.h"

#include "polygonfunctions.h"
#include "tdinteractivetoolsquadranglelayer.h"
#include "tdobject.h"
#include "tdobjectmanager.h"

#include <QGraphicsSceneMouseEvent>

namespace {
// The layer's vertices are in data coordinates while mouse events are in scene coordinates, so hit
// tests need this conversion.
QVector<QPointF> sceneOutline(const QVector<QPointF> &vertices)
{
    QVector<QPointF> outline;
    for (const QPointF &vertex : vertices)
        outline.append(TDInteractiveToolsRegionLayer::scenePoint(vertex));
    return outline;
}

// The shift limited so that every vertex stays within [low, high].
double limitedShift(double shift, const QVector<double> &values, double low, double high)
{
    // Each value can only cut the shift further as long as all start within the range. With values
    // 3 and 6, limits 0 and 10 and a shift of 5, the 3 passes at 8, but the 6 would reach 11, so
    // the shift becomes 4.
    for (double value : values) {
        if (value + shift < low)
            shift = low - value;
        else if (value + shift > high)
            shift = high - value;
    }
    return shift;
}
} // namespace

TDInteractiveToolsQuadrangleEventHandler::TDInteractiveToolsQuadrangleEventHandler(
    GraphicsScene *scene)
    : TDInteractiveToolsRegionEventHandler(scene)
{ }

TDInteractiveToolsQuadrangleEventHandler::~TDInteractiveToolsQuadrangleEventHandler() = default;

TDInteractiveToolsQuadrangleLayer *TDInteractiveToolsQuadrangleEventHandler::layer() const
{
    TDObjectManager *objects = TDObjectManager::instance();
    TDObject *object = objects ? objects->interactiveToolsQuadrangleObject() : nullptr;
    // The cast relies on the quadrangle object having been built with a quadrangle layer, as its
    // constructor does.
    return object ? static_cast<TDInteractiveToolsQuadrangleLayer *>(object->layer()) : nullptr;
}

int TDInteractiveToolsQuadrangleEventHandler::operationAt(QGraphicsSceneMouseEvent *event,
                                                          int *index) const
{
    const TDInteractiveToolsQuadrangleLayer *quadrangle = layer();
    const QVector<QPointF> outline =
        quadrangle ? sceneOutline(quadrangle->vertices()) : QVector<QPointF>();
    if (outline.size() != 4)
        return -1;
    // Corners are tried before edge midpoints and those before the body, so where handles overlap
    // on a small quadrangle the corner wins. The index is written only for a corner or an edge.
    for (int i = 0; i < 4; ++i) {
        if (handleHit(event, outline.at(i))) {
            *index = i;
            return VertexDrag;
        }
    }
    for (int i = 0; i < 4; ++i) {
        // The modulo closes the ring: edge 3 joins vertex 3 to vertex 0.
        if (handleHit(event, (outline.at(i) + outline.at((i + 1) % 4)) / 2.0)) {
            *index = i;
            return EdgeDrag;
        }
    }
    return polygonContainsPoint(outline, event->scenePos()) ? BodyDrag : -1;
}

void TDInteractiveToolsQuadrangleEventHandler::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    m_button = event->button();
    if (m_button != Qt::LeftButton)
        return;
    int index = m_gesture.handleIndex;
    const int operation = operationAt(event, &index);
    // Clearing the button here keeps the rule drag() depends on: a held left button means that
    // m_gesture describes a real hit.
    if (operation < 0) {
        m_button = Qt::NoButton;
        return;
    }
    m_gesture.operation = operation;
    m_gesture.handleIndex = index;
    m_gesture.lastPosition = event->scenePos();
    setViewCursor(event, operation == BodyDrag ? Qt::SizeAllCursor : Qt::ClosedHandCursor);
}

void TDInteractiveToolsQuadrangleEventHandler::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (m_button == Qt::LeftButton) {
        drag(event);
        return;
    }
    // A local index, so that hovering leaves the recorded gesture alone.
    int index = -1;
    const int operation = operationAt(event, &index);
    setViewCursor(event,
                  operation == BodyDrag ? Qt::SizeAllCursor
                      : operation < 0   ? Qt::ArrowCursor
                                        : Qt::OpenHandCursor);
}

void TDInteractiveToolsQuadrangleEventHandler::drag(QGraphicsSceneMouseEvent *event)
{
    TDInteractiveToolsQuadrangleLayer *quadrangle = layer();
    if (!quadrangle || quadrangle->vertices().size() != 4)
        return;
    QVector<QPointF> vertices = quadrangle->vertices();
    const QPointF position = event->scenePos();
    const int trace = tracePosition(position.x());
    // Both ends are snapped before subtracting, so the shift is a whole number of traces: moving
    // within one trace gives 0, going from trace 4 to 5 gives 1.
    double dx = trace - tracePosition(m_gesture.lastPosition.x());
    double dy = position.y() - m_gesture.lastPosition.y();
    const int index = m_gesture.handleIndex;
    if (m_gesture.operation == VertexDrag) {
        // A corner is put at the cursor, not shifted, so it cannot drift away from it over many
        // moves.
        vertices[index] = QPointF(trace, position.y());
    } else if (m_gesture.operation == EdgeDrag) {
        vertices[index] += QPointF(dx, dy);
        vertices[(index + 1) % 4] += QPointF(dx, dy);
    } else {
        // The whole quadrangle stops at the border with its shape unchanged.
        const QRectF rect = quadrangle->clampRect();
        QVector<double> xs, ys;
        for (const QPointF &vertex : qAsConst(vertices)) {
            xs.append(vertex.x());
            ys.append(vertex.y());
        }
        dx = limitedShift(dx, xs, rect.left(), rect.right());
        dy = limitedShift(dy, ys, rect.top(), rect.bottom());
        for (QPointF &vertex : vertices)
            vertex += QPointF(dx, dy);
    }
    // Moves on even when the shift was cut or the shape is refused, so the next shift counts from
    // where the cursor is now.
    m_gesture.lastPosition = position;
    if (convexQuad(vertices))
        acceptRegion(quadrangle, vertices);
}

void TDInteractiveToolsQuadrangleEventHandler::mouseReleaseEvent(QGraphicsSceneMouseEvent *)
{
    m_button = Qt::NoButton;
    // A body drag normally has no handle index, so its cursor stays until the next move picks one.
    if (m_gesture.handleIndex != -1) {
        m_gesture.handleIndex = -1;
        setAllViewsCursor(Qt::OpenHandCursor);
    }
}

void TDInteractiveToolsQuadrangleEventHandler::leaveEvent()
{
    endGesture();
}

void TDInteractiveToolsQuadrangleEventHandler::windowDeactivateEvent()
{
    endGesture();
}

// Unlike a release, this resets the cursor in every case, since the mouse may no longer be over
// the region.
void TDInteractiveToolsQuadrangleEventHandler::endGesture()
{
    m_button = Qt::NoButton;
    m_gesture.handleIndex = -1;
    setAllViewsCursor(Qt::ArrowCursor);
}
