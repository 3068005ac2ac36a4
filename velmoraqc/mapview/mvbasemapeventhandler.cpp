/*
 * Turns mouse input on the map into edits of basemap placement in one of two modes: manual moves
 * vertices, edges or the whole image, fine works on anchor points. A press that hits something to
 * drag stores the basemap's id, an index and a drag type; moves act on these, and the release
 * clears the id, which ends the drag. With no drag running, moves only set the cursor. Edits are
 * made on copies of the layer's points, then set back, followed by modify() and a signal.
 */
#include "mvbasemapeventhandler.h"

#include "mvbasemapbindingcontroller.h"
#include "mvbasemapfit.h"
#include "mvbasemaplayer.h"
#include "mvbasemapobject.h"
#include "mvobjectmanager.h"

#include <graphicsscene.h>
#include <polygonfunctions.h>

#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QMenu>

#include <algorithm>

namespace {

constexpr int MarkerHalfSize = 8;

// Within the 16 x 16 pixel square round the marker on the view.
bool markerHit(QGraphicsView *view, const QPointF &marker, const QPointF &pos)
{
    if (!view)
        return false;
    const QPoint pixel = view->mapFromScene(marker);
    const QRect square(pixel.x() - MarkerHalfSize, pixel.y() - MarkerHalfSize, 2 * MarkerHalfSize,
                       2 * MarkerHalfSize);
    // Mapping the pixel square back to the scene keeps the grab area the same size on screen at
    // any zoom: at 2 pixels per scene unit it spans 8 units, at half a pixel per unit 32.
    return view->mapToScene(square).boundingRect().contains(pos);
}

void setCursor(QGraphicsView *view, Qt::CursorShape shape)
{
    if (view)
        view->viewport()->setCursor(shape);
}

QList<MVBasemapObject *> visibleBasemapsTopmostFirst()
{
    QList<MVBasemapObject *> list;
    for (MVObject *object : MVSceneEventHandler::objectsByZOrder(MVNameSpace::BasemapObject, true))
        list.append(static_cast<MVBasemapObject *>(object));
    return list;
}

// Hidden basemaps are included, so clearing selections through this list leaves none behind on
// them.
QList<MVBasemapObject *> allBasemaps()
{
    QList<MVBasemapObject *> list;
    for (MVObject *object : MVObjectManager::instance()->objects(MVNameSpace::BasemapObject))
        list.append(static_cast<MVBasemapObject *>(object));
    return list;
}

double clamp(double value, double low, double high)
{
    return value < low ? low : value > high ? high : value;
}

QPointF clampInto(const QPointF &p, const QRectF &r)
{
    return { clamp(p.x(), r.left(), r.left() + r.width()),
             clamp(p.y(), r.top(), r.top() + r.height()) };
}

// How far the whole quadrilateral may move by d without a vertex leaving the rectangle.
QPointF limitedShift(const QVector<QPointF> &vertexes, QPointF d, const QRectF &r)
{
    const double right = r.left() + r.width();
    const double bottom = r.top() + r.height();
    // Starting with all vertices inside, each correction only shortens d towards zero, so vertices
    // already checked stay inside. In a rectangle from 0 to 100 with vertices at x 10 and 60, a
    // shift of 50 passes the first and is cut to 40 by the second.
    for (const QPointF &v : vertexes) {
        if (v.x() + d.x() < r.left())
            d.setX(r.left() - v.x());
        else if (v.x() + d.x() > right)
            d.setX(right - v.x());
        if (v.y() + d.y() < r.top())
            d.setY(r.top() - v.y());
        else if (v.y() + d.y() > bottom)
            d.setY(bottom - v.y());
    }
    return d;
}

} // namespace

MVBasemapEventHandler::MVBasemapEventHandler(GraphicsScene *scene)
    : MVSceneEventHandler(scene)
{ }

MVBasemapEventHandler::~MVBasemapEventHandler() = default;

// Looking the basemap up by id at each use gives null once it has been removed in mid-drag, where
// a stored pointer would dangle.
MVBasemapLayer *MVBasemapEventHandler::dragLayer() const
{
    MVObjectManager *manager = MVObjectManager::instance();
    MVObject *object = m_dragObjectId >= 0 && manager ? manager->object(m_dragObjectId) : nullptr;
    return object && object->type() == MVNameSpace::BasemapObject
        ? static_cast<MVBasemapObject *>(object)->basemapLayer()
        : nullptr;
}

MVBasemapEventHandler::Hit MVBasemapEventHandler::manualHit(QGraphicsView *view,
                                                            const QPointF &pos) const
{
    // Each basemap is tested in full before the next, so the interior of a higher one hides the
    // markers of those beneath it. Within one basemap vertices win over edge middles, and these
    // over the interior, which would otherwise swallow markers lying inside the polygon.
    for (MVBasemapObject *basemap : visibleBasemapsTopmostFirst()) {
        const QVector<QPointF> v = basemap->basemapLayer()->vertexes();
        if (v.size() != MVBasemapLayer::VertexCount)
            continue;
        for (int i = 0; i < v.size(); ++i) {
            if (markerHit(view, v.at(i), pos))
                return { basemap, VertexPart, i };
        }
        for (int i = 0; i < v.size(); ++i) {
            if (markerHit(view, MVBasemapLayer::edgeMiddle(v, i), pos))
                return { basemap, EdgePart, i };
        }
        if (polygonContainsPoint(v, pos))
            return { basemap, InteriorPart, -1 };
    }
    return {};
}

MVBasemapEventHandler::Hit MVBasemapEventHandler::anchorHit(QGraphicsView *view,
                                                            const QPointF &pos) const
{
    // Only markers are tested, not interiors, so an anchor can be grabbed through a basemap lying
    // above it.
    for (MVBasemapObject *basemap : visibleBasemapsTopmostFirst()) {
        const QVector<QPointF> points = basemap->basemapLayer()->anchorPoints();
        for (int i = 0; i < points.size(); ++i) {
            if (markerHit(view, points.at(i), pos))
                return { basemap, VertexPart, i };
        }
    }
    return {};
}

void MVBasemapEventHandler::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    QGraphicsView *view = eventView(event, scene());
    switch (basemapBindingMode()) {
    case 1:
        pressManual(event, view);
        break;
    case 2:
        pressFine(event, view);
        break;
    default:
        break;
    }
}

void MVBasemapEventHandler::pressManual(QGraphicsSceneMouseEvent *event, QGraphicsView *view)
{
    if (event->button() != Qt::LeftButton)
        return;
    // The old selection may be on another basemap than the one hit below, so it is cleared on all
    // of them first.
    for (MVBasemapObject *basemap : allBasemaps()) {
        MVBasemapLayer *layer = basemap->basemapLayer();
        layer->setSelectedVertex(-1);
        layer->setSelectedEdgeVertex(-1);
        layer->modify();
    }
    const QPointF pos = event->scenePos();
    const Hit hit = manualHit(view, pos);
    if (!hit.object) {
        emit basemapVertexSelected(-1, nullptr);
        return;
    }
    MVBasemapLayer *layer = hit.object->basemapLayer();
    m_dragObjectId = hit.object->id();
    m_dragIndex = hit.index;
    m_lastScenePos = pos;
    switch (hit.part) {
    case VertexPart:
        layer->setSelectedVertex(hit.index);
        layer->modify();
        m_dragType = VertexDrag;
        break;
    case EdgePart:
        layer->setSelectedEdgeVertex(hit.index);
        layer->modify();
        m_dragType = EdgeDrag;
        break;
    default:
        m_dragType = BasemapDrag;
        break;
    }
    // An edge or interior grab reports -1 together with the layer, a miss -1 with null, so
    // listeners can tell the two apart.
    emit basemapVertexSelected(hit.part == VertexPart ? hit.index : -1, layer);
    emit objectActivated(hit.object->id());
    if (hit.part != InteriorPart)
        setCursor(view, Qt::ClosedHandCursor);
}

bool MVBasemapEventHandler::startAnchorDrag(QGraphicsView *view, const QPointF &pos, DragType type)
{
    const Hit hit = anchorHit(view, pos);
    if (!hit.object)
        return false;
    MVBasemapLayer *layer = hit.object->basemapLayer();
    m_dragObjectId = hit.object->id();
    layer->setSelectedAnchorPoint(hit.index);
    layer->modify();
    m_dragIndex = hit.index;
    m_dragType = type;
    emit basemapAnchorPointSelected(hit.index, layer);
    emit objectActivated(hit.object->id());
    setCursor(view, Qt::ClosedHandCursor);
    return true;
}

void MVBasemapEventHandler::removeAnchorPoint(MVBasemapLayer *layer, int index)
{
    QVector<QPointF> points = layer->anchorPoints();
    points.remove(index);
    layer->setAnchorPoints(points);
    // Indexes after the removed point drop by one: with point 3 selected, removing 1 selects 2,
    // removing 3 selects none and removing 5 changes nothing.
    const int selected = layer->selectedAnchorPoint();
    if (index == selected)
        layer->setSelectedAnchorPoint(-1);
    else if (index < selected)
        layer->setSelectedAnchorPoint(selected - 1);
    layer->modify();
    emit basemapAnchorPointsChanged(layer);
}

void MVBasemapEventHandler::pressFine(QGraphicsSceneMouseEvent *event, QGraphicsView *view)
{
    const QPointF pos = event->scenePos();
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    if (event->button() == Qt::LeftButton) {
        // The modifiers must match exactly: Ctrl together with Shift counts as a plain press.
        if (modifiers == Qt::ControlModifier) {
            const Hit hit = anchorHit(view, pos);
            if (!hit.object)
                return;
            removeAnchorPoint(hit.object->basemapLayer(), hit.index);
            emit objectActivated(hit.object->id());
            setCursor(view, Qt::ArrowCursor);
        } else if (modifiers == Qt::ShiftModifier) {
            startAnchorDrag(view, pos, AnchorBasemapDrag);
        } else {
            for (MVBasemapObject *basemap : allBasemaps()) {
                basemap->basemapLayer()->setSelectedAnchorPoint(-1);
                basemap->basemapLayer()->modify();
            }
            if (!startAnchorDrag(view, pos, AnchorPointDrag))
                emit basemapAnchorPointSelected(-1, nullptr);
        }
    } else if (event->button() == Qt::RightButton) {
        setCursor(view, Qt::ArrowCursor);
        const Hit hit = anchorHit(view, pos);
        if (hit.object)
            popupRemove(event, view, hit);
    }
}

void MVBasemapEventHandler::popupRemove(QGraphicsSceneMouseEvent *event, QGraphicsView *view,
                                        const Hit &hit)
{
    // The id is taken before the menu opens: afterwards hit.object may point to a deleted basemap,
    // so only the id and index are used.
    const int id = hit.object->id();
    emit objectActivated(id);
    QMenu menu(view);
    QAction *remove = menu.addAction(tr("Remove"));
    if (menu.exec(event->screenPos()) != remove)
        return;
    // The menu's loop may have seen the basemap go.
    MVObject *object = MVObjectManager::instance()->object(id);
    if (!object || object->type() != MVNameSpace::BasemapObject)
        return;
    MVBasemapLayer *layer = static_cast<MVBasemapObject *>(object)->basemapLayer();
    // The points may have become fewer while the menu was open.
    if (hit.index < layer->anchorPoints().size())
        removeAnchorPoint(layer, hit.index);
}

void MVBasemapEventHandler::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    if (basemapBindingMode() != 2 || event->button() != Qt::LeftButton)
        return;
    const QPointF pos = event->scenePos();
    for (MVBasemapObject *basemap : visibleBasemapsTopmostFirst()) {
        MVBasemapLayer *layer = basemap->basemapLayer();
        QVector<QPointF> points = layer->anchorPoints();
        // A basemap that is full or not under the cursor is passed over, so the next one below may
        // take the point.
        if (points.size() >= MVBasemapLayer::MaximumAnchorPoints
            || !polygonContainsPoint(layer->vertexes(), pos))
            continue;
        points.append(pos);
        layer->setAnchorPoints(points);
        const int index = points.size() - 1;
        layer->setSelectedAnchorPoint(index);
        layer->modify();
        emit basemapAnchorPointsChanged(layer);
        emit basemapAnchorPointSelected(index, layer);
        emit objectActivated(basemap->id());
        // Qt sends the double click in place of the second press, so no drag is started here and
        // the open hand shows that the new point can be grabbed.
        setCursor(eventView(event, scene()), Qt::OpenHandCursor);
        return;
    }
}

void MVBasemapEventHandler::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    const int mode = basemapBindingMode();
    const QPointF pos = event->scenePos();
    QGraphicsView *view = eventView(event, scene());
    MVBasemapLayer *layer = dragLayer();
    if (mode == 1) {
        // The test of the type keeps an anchor drag from being continued as a manual one if the
        // mode changed meanwhile. It needs the three manual types to come before the anchor types
        // in the enum.
        if (layer && m_dragType <= BasemapDrag)
            dragManual(pos);
        else if (!layer)
            hoverManual(view, pos);
    } else if (mode == 2) {
        if (layer && m_dragType == AnchorPointDrag)
            dragAnchorPoint(pos);
        else if (layer && m_dragType == AnchorBasemapDrag)
            dragThroughAnchors(pos);
        else if (!layer)
            hoverFine(view, pos);
    }
}

void MVBasemapEventHandler::dragManual(const QPointF &pos)
{
    MVBasemapLayer *layer = dragLayer();
    const QRectF r = scene()->sceneRect();
    QVector<QPointF> v = layer->vertexes();
    QVector<QPointF> a = layer->anchorPoints();
    if (v.size() != MVBasemapLayer::VertexCount)
        return;
    const QPointF d = pos - m_lastScenePos;
    switch (m_dragType) {
    case VertexDrag:
        v[m_dragIndex] = clampInto(pos, r);
        break;
    case EdgeDrag:
        // Dragging edge i moves vertex i and the next, wrapping from the last to vertex 0. Each
        // end is clamped on its own, so the edge can change length or direction at the scene's
        // border.
        for (int i : { m_dragIndex, (m_dragIndex + 1) % MVBasemapLayer::VertexCount })
            v[i] = clampInto(v.at(i) + d, r);
        break;
    default: {
        // One shared shift keeps the shape and leaves the anchors where they were within the
        // image.
        const QPointF shift = limitedShift(v, d, r);
        for (QPointF &vertex : v)
            vertex += shift;
        for (QPointF &point : a)
            point += shift;
        break;
    }
    }
    // Set even if the step is rejected below, so the next difference is measured from the present
    // cursor position.
    m_lastScenePos = pos;
    // v and a are copies, so returning here drops the step and the layer keeps its last shape.
    if (!convexQuad(v))
        return;
    // Moving a vertex or edge may leave anchors outside the polygon, so these are adjusted to it.
    // A whole-image drag has already carried them along.
    if (m_dragType != BasemapDrag) {
        for (QPointF &point : a) {
            if (!polygonContainsPoint(v, point))
                point = adjustPointToPolygon(v, point);
        }
    }
    layer->setVertexes(v);
    layer->setAnchorPoints(a);
    layer->modify();
    emit basemapMoved(layer);
    emit basemapAnchorPointsChanged(layer);
}

void MVBasemapEventHandler::dragAnchorPoint(const QPointF &pos)
{
    MVBasemapLayer *layer = dragLayer();
    QVector<QPointF> points = layer->anchorPoints();
    if (m_dragIndex < 0 || m_dragIndex >= points.size())
        return;
    const QVector<QPointF> v = layer->vertexes();
    points[m_dragIndex] = polygonContainsPoint(v, pos) ? pos : adjustPointToPolygon(v, pos);
    layer->setAnchorPoints(points);
    layer->modify();
    emit basemapAnchorPointsChanged(layer);
}

void MVBasemapEventHandler::dragThroughAnchors(const QPointF &pos)
{
    MVBasemapLayer *layer = dragLayer();
    const QVector<QPointF> anchors = layer->anchorPoints();
    if (m_dragIndex < 0 || m_dragIndex >= anchors.size())
        return;
    QVector<QPointF> targets = anchors;
    // Only the dragged anchor gets a new target; the others aim at their present places, so the
    // fit changes the image around them.
    targets[m_dragIndex] = pos;
    QVector<QPointF> vertexes;
    if (!MVBasemapFit::fitToAnchors(anchors, targets, layer->vertexes(), &vertexes))
        return;
    const QRectF r = scene()->sceneRect();
    // A failed fit or a vertex outside the scene drops the step, so anchors and vertices change
    // together or not at all. The next move tries again from the last accepted state with the
    // cursor's full position.
    if (!std::all_of(vertexes.cbegin(), vertexes.cend(),
                     [&](const QPointF &v) { return r.contains(v); }))
        return;
    layer->setAnchorPoints(targets);
    layer->setVertexes(vertexes);
    layer->modify();
    emit basemapAnchorPointsChanged(layer);
}

void MVBasemapEventHandler::hoverManual(QGraphicsView *view, const QPointF &pos)
{
    // This is the hit test the press uses, so the cursor shows what a press would grab.
    switch (manualHit(view, pos).part) {
    case VertexPart:
    case EdgePart:
        setCursor(view, Qt::OpenHandCursor);
        break;
    case InteriorPart:
        setCursor(view, Qt::SizeAllCursor);
        break;
    default:
        setCursor(view, Qt::ArrowCursor);
        break;
    }
}

void MVBasemapEventHandler::hoverFine(QGraphicsView *view, const QPointF &pos)
{
    setCursor(view, anchorHit(view, pos).object ? Qt::OpenHandCursor : Qt::ArrowCursor);
}

void MVBasemapEventHandler::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    if (dragLayer()) {
        const bool imageDrag =
            basemapBindingMode() == 1 && m_dragType != VertexDrag && m_dragType != EdgeDrag;
        if (!imageDrag)
            setCursor(eventView(event, scene()), Qt::OpenHandCursor);
    }
    // Clearing the id is what ends a drag. m_dragType keeps its old value, which goes unread while
    // dragLayer() returns null.
    m_dragObjectId = -1;
    m_dragIndex = -1;
}

void MVBasemapEventHandler::leaveEvent()
{
    // The call names no view, so the cursor is reset on all of them. A running drag is not ended.
    for (QGraphicsView *view : scene()->views())
        setCursor(view, Qt::ArrowCursor);
}

void MVBasemapEventHandler::windowDeactivateEvent()
{
    leaveEvent();
}
