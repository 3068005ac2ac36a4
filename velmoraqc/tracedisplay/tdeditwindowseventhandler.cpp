/*
 * Turns mouse and key events on the scene into edits of quadrangle and moveout windows. A press
 * hit-tests the windows and records the grabbed window's id, the kind of drag and an index. Moves
 * then edit that window's layer until a release or a leave event resets the id. An edit of shape,
 * position or size ends with refitGeometry and an objectMoved signal. Quadrangle vertices are
 * pairs of limitation and time, not scene points, so pointer x goes through limitationAt first.
 * Selecting and removing are only requested, by signals.
 */
#include "tdeditwindowseventhandler.h"

#include "datasettrace.h"
#include "fuzzycompare.h"
#include "graphicsscene.h"
#include "polygonfunctions.h"
#include "ssattributesthread.h"
#include "tdmoveoutcurvewindowsfitter.h"
#include "tdwindowsfitter.h"
#include "tdmoveoutcurvewindowslayer.h"
#include "tdnamespace.h"
#include "tdobjectmanager.h"
#include "tdquadranglewindowsfitter.h"
#include "tdquadranglewindowslayer.h"
#include "tdtracemanager.h"
#include "tdwindowsobject.h"
#include "tdwindowswidgetcontroller.h"

#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QKeyEvent>
#include <QPointer>
#include <cmath>

namespace {

// Vertex drags belong to quadrangles and end drags to moveout curves; a whole drag applies to
// both.
enum DragKind { VertexDrag = 0, EndDrag = 1, WholeDrag = 2 };
// The values index hoverCursors in mouseMoveEvent, so the two orders must change together.
enum Hit { NoHit, VertexHit, BodyHit, EndHit, BandHit };

// Pixel sizes of the hit boxes.
constexpr int VertexBox = 16;
constexpr int EndLineWidth = 8;
// Moveout velocity bounds, metres per microsecond (1 to 20000 m/s).
constexpr double MinimumVelocity = 1e-6;
constexpr double MaximumVelocity = 0.02;
// Keys change a moveout window's size by this step, within these bounds (microseconds).
constexpr double SizeStep = 10000;
constexpr double MinimumSize = 100000;
constexpr double MaximumSize = 20000000;

// May be null, so callers test it before use.
TDObjectManager *manager()
{
    return TDObjectManager::instance();
}

TDTraceSet rawTraces()
{
    TDTraceManager *traces = TDTraceManager::instance();
    return traces ? traces->traces(1) : TDTraceSet();
}

// Time of the last sample: 1001 samples at a rate of 2000 end at 2000000, as the first one lies at
// 0.
double maximumTime()
{
    TDTraceManager *traces = TDTraceManager::instance();
    return traces ? double(traces->sampleRate()) * (traces->sampleCount() - 1) : 0.0;
}

// Windows in hit-test order: the selected one first, invisible ones and other kinds skipped.
QVector<TDWindowsObject *> hitOrder()
{
    QVector<TDWindowsObject *> order;
    if (!manager())
        return order;
    // The selected window is tried first so that an overlapping one can't take the press from it.
    TDWindowsObject *selected = manager()->selectedWindowsObject();
    if (selected && selected->isVisible() && selected->fitter())
        order.append(selected);
    for (TDObject *object : manager()->objects(TDNameSpace::WindowsObject)) {
        auto *window = static_cast<TDWindowsObject *>(object);
        if (window != selected && window->isVisible() && window->fitter())
            order.append(window);
    }
    return order;
}

// A stale id gives null instead of a dangling pointer, and -1, the value for no grab, is refused
// at once.
TDWindowsObject *windowById(int id)
{
    if (id < 0 || !manager())
        return nullptr;
    for (TDObject *object : manager()->objects(TDNameSpace::WindowsObject))
        if (object->id() == id)
            return static_cast<TDWindowsObject *>(object);
    return nullptr;
}

bool isQuadrangle(const TDWindowsObject *window)
{
    return window->kind() == WindowNameSpace::Quadrangle;
}

} // namespace

struct TDEditWindowsEventHandler::Private
{
    // The view that sent the last press or move. It turns null when that view is destroyed, and
    // currentView then falls back to the scene's first view.
    QPointer<QGraphicsView> view;
    int dragKind = VertexDrag;
    // Scene point a whole quadrangle drag measures from; it advances with every step.
    QPointF pressPosition;
    // The vertex number in a vertex drag; in an end drag 0 moves the minimum limitation and 1 the
    // maximum. It returns to -1 when the drag ends.
    int index = -1;
    // Scene id of the window being dragged; while it is -1, moves only update the hover cursor.
    int grabbedId = -1;

    QGraphicsView *currentView(GraphicsScene *scene) const
    {
        if (view)
            return view;
        return scene->views().isEmpty() ? nullptr : scene->views().first();
    }
    // The scene rectangle of a box of view pixels.
    QRectF sceneBox(GraphicsScene *scene, const QPointF &viewTopLeft, int width, int height) const
    {
        QGraphicsView *v = currentView(scene);
        // The null rectangle contains no point, so without a view neither vertices nor ends can be
        // hit, while polygon interiors still can.
        if (!v)
            return QRectF();
        // Sizes are given in pixels and mapped back to the scene, so the boxes stay equally easy
        // to hit at any zoom. toAlignedRect rounds outwards, so a box never shrinks.
        return v->mapToScene(QRectF(viewTopLeft, QSizeF(width, height)).toAlignedRect())
                .boundingRect();
    }
    // The result is in whole view pixels; without a view the scene point passes through unchanged.
    QPointF toView(GraphicsScene *scene, const QPointF &scenePoint) const
    {
        QGraphicsView *v = currentView(scene);
        return v ? QPointF(v->mapFromScene(scenePoint)) : scenePoint;
    }

    // Which part of the window the point hits; the vertex index or the end line's first point.
    Hit hit(GraphicsScene *scene, TDWindowsObject *window, const QPointF &point, int *vertex,
            QPointF *endPoint) const;
};

// Vertices and ends are tested before interiors because their boxes overlap the polygon they
// belong to. The vertex output is written only for VertexHit and the endPoint output only for
// EndHit.
Hit TDEditWindowsEventHandler::Private::hit(GraphicsScene *scene, TDWindowsObject *window,
                                            const QPointF &point, int *vertex,
                                            QPointF *endPoint) const
{
    auto *layer = static_cast<TDWindowsLayer *>(window->layer());
    if (isQuadrangle(window)) {
        const auto *quadrangle = static_cast<TDQuadrangleWindowsLayer *>(layer);
        for (const TDWindowVertexMarker &marker : quadrangle->vertexMarkers()) {
            const QPointF centre = toView(scene, marker.position);
            // Centres the 16 pixel box on the marker, 8 pixels to each side.
            const QPointF corner = centre - QPointF(VertexBox / 2, VertexBox / 2);
            if (sceneBox(scene, corner, VertexBox, VertexBox).contains(point)) {
                *vertex = marker.vertexIndex;
                return VertexHit;
            }
        }
        for (const QVector<QPointF> &polygon : layer->polygons())
            if (polygonContainsPoint(polygon, point))
                return BodyHit;
        return NoHit;
    }
    const QList<QVector<QPointF>> bands = layer->polygons();
    // All ends of all bands come before any interior, so an end stays reachable where another band
    // covers it.
    for (const QVector<QPointF> &band : bands) {
        const int m = band.size();
        if (m < 2)
            continue;
        // The outline is taken to run along one edge and back along the other, so one end joins
        // the first and last points and the other joins the two middle ones. With 10 points middle
        // is 4, which pairs points 4 and 5.
        const int middle = int(m * 0.5 - 1);
        const QPair<QPointF, QPointF> ends[] = { { band.first(), band.last() },
                                                 { band.at(middle), band.at(middle + 1) } };
        for (const auto &end : ends) {
            const QPointF top = toView(scene, end.first);
            const QPointF bottom = toView(scene, end.second);
            const QPointF corner(top.x() - EndLineWidth / 2, top.y());
            // At least one pixel high, so that a flat end can still be hit.
            const int height = qMax(1, qRound(bottom.y() - top.y()));
            if (sceneBox(scene, corner, EndLineWidth, height).contains(point)) {
                *endPoint = end.first;
                return EndHit;
            }
        }
    }
    for (const QVector<QPointF> &band : bands)
        if (polygonContainsPoint(band, point))
            return BandHit;
    return NoHit;
}

TDEditWindowsEventHandler::TDEditWindowsEventHandler(GraphicsScene *scene)
    : SceneEventHandler(scene)
    , d(new Private)
{ }

// Defined here because QScopedPointer needs the complete Private to delete it.
TDEditWindowsEventHandler::~TDEditWindowsEventHandler() = default;

// Reads only the two traces around x: a drag asks at every mouse move.
double TDEditWindowsEventHandler::limitationAt(double x, const TDTraceSet &traces,
                                               int limitationType)
{
    const int word = TDWindowsFitter::limitationWord(traces.list(), limitationType);
    if (word < 0)
        return 0;
    const int n = traces.count();
    // Trace i stands at (i + 1) * TraceSpacing. For x at 2.25 spacings i is 1 and j is 2; left of
    // the first trace i is held at 0.
    const int i = qBound(0, int(x / TDNameSpace::TraceSpacing - 1), n - 1);
    const int j = qMin(i + 1, n - 1);
    const double hi = std::fabs(traces.at(i)->headerValue(word));
    const double hj = std::fabs(traces.at(j)->headerValue(word));
    // At the last trace j equals i, so this return also keeps j - i from being a zero divisor
    // below.
    if (fuzzyCompare(hi, hj))
        return hi;
    // Linear between the two traces: with values 100 and 200 and x a quarter of the way across, r
    // is 125.
    const double r = hi + (hj - hi) * (x - (i + 1) * TDNameSpace::TraceSpacing)
            / (TDNameSpace::TraceSpacing * (j - i));
    // Rounding could leave the interval, and x outside the traces extrapolates, so both are pulled
    // back: between 100.2 and 100.4 the rounded 100 becomes 100.2.
    return qBound(qMin(hi, hj), double(qRound(r)), qMax(hi, hj));
}

void TDEditWindowsEventHandler::setCursor(Qt::CursorShape shape)
{
    if (QGraphicsView *view = d->currentView(scene()))
        view->viewport()->setCursor(shape);
}

// Works on the window that is still selected, so it must run before a selectObject signal changes
// the selection.
void TDEditWindowsEventHandler::clearCurrentVertex()
{
    TDWindowsObject *selected = manager() ? manager()->selectedWindowsObject() : nullptr;
    if (!selected || !isQuadrangle(selected))
        return;
    auto *layer = static_cast<TDQuadrangleWindowsLayer *>(selected->layer());
    layer->setCurrentVertex(-1);
    layer->modify();
    emit currentVertexChanged(selected, -1);
}

void TDEditWindowsEventHandler::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    if (event->widget())
        d->view = qobject_cast<QGraphicsView *>(event->widget()->parentWidget());
    if (event->button() != Qt::LeftButton)
        return;
    clearCurrentVertex();
    const QPointF point = event->scenePos();
    for (TDWindowsObject *window : hitOrder()) {
        int vertex = -1;
        QPointF endPoint;
        const Hit hit = d->hit(scene(), window, point, &vertex, &endPoint);
        if (hit == NoHit)
            continue;
        // The id is stored before any signal goes out, and later moves look the window up by it.
        d->grabbedId = window->id();
        d->pressPosition = point;
        if (hit == VertexHit) {
            d->dragKind = VertexDrag;
            d->index = vertex;
            setCursor(Qt::ClosedHandCursor);
            emit selectObject(window);
            auto *layer = static_cast<TDQuadrangleWindowsLayer *>(window->layer());
            layer->setCurrentVertex(vertex);
            layer->modify();
            emit currentVertexChanged(window, vertex);
        } else if (hit == EndHit) {
            d->dragKind = EndDrag;
            const auto *layer = static_cast<TDMoveoutCurveWindowsLayer *>(window->layer());
            const double h = limitationAt(endPoint.x(), rawTraces(), window->limitationType());
            // Compares values rather than screen sides, because limitations may rise or fall along
            // the traces; the end whose value equals the minimum drags the minimum.
            d->index = fuzzyCompare(layer->minimumLimitation(), h) ? 0 : 1;
            setCursor(Qt::SizeHorCursor);
            emit selectObject(window);
        } else {
            d->dragKind = WholeDrag;
            if (hit == BodyHit)
                setCursor(Qt::SizeAllCursor);
            emit selectObject(window);
        }
        return;
    }
    // A press on empty space asks for the selection to be cleared.
    emit selectObject(nullptr);
}

void TDEditWindowsEventHandler::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (event->widget())
        d->view = qobject_cast<QGraphicsView *>(event->widget()->parentWidget());
    const QPointF point = event->scenePos();
    if (d->grabbedId >= 0) {
        TDWindowsObject *window = windowById(d->grabbedId);
        if (!window) {
            // The window has gone, so the drag ends and the next move hovers again.
            d->grabbedId = -1;
            d->index = -1;
            return;
        }
        if (isQuadrangle(window))
            dragQuadrangle(window, point);
        else
            dragMoveoutCurve(window, point, event->modifiers() == Qt::ShiftModifier);
        return;
    }
    // One cursor for each Hit value, in the enum's order.
    static const Qt::CursorShape hoverCursors[] = { Qt::ArrowCursor, Qt::OpenHandCursor,
                                                    Qt::SizeAllCursor, Qt::SizeHorCursor,
                                                    Qt::ArrowCursor };
    Hit hit = NoHit;
    for (TDWindowsObject *window : hitOrder()) {
        int vertex = -1;
        QPointF endPoint;
        hit = d->hit(scene(), window, point, &vertex, &endPoint);
        if (hit != NoHit)
            break;
    }
    setCursor(hoverCursors[hit]);
}

void TDEditWindowsEventHandler::dragQuadrangle(TDWindowsObject *window, const QPointF &position)
{
    auto *layer = static_cast<TDQuadrangleWindowsLayer *>(window->layer());
    QVector<QPointF> v = layer->vertices();
    const TDTraceSet traces = rawTraces();
    const int type = window->limitationType();
    const double maxT = maximumTime();
    const int k = d->index;
    // The vertex count may differ from the one at the press, so the index is checked again on each
    // move.
    if (d->dragKind == VertexDrag && k >= 0 && k < v.size()) {
        double h = limitationAt(position.x(), traces, type);
        double t = qBound(0.0, position.y(), maxT);
        // Each corner stops at its neighbours, so the sides can meet but not cross: a top-left
        // corner dragged to 900 while the top-right is at 800 stays at 800. Quadrangles with
        // another vertex count are limited only by the traces and the time range.
        if (v.size() == 4) {
            // The vertices keep their corners: 0 top-left, 1 top-right, 2 bottom-right, 3 bottom-left.
            static const int rightOf[] = { 1, -1, -1, 2 };
            static const int leftOf[] = { -1, 0, 3, -1 };
            static const int belowOf[] = { 3, 2, -1, -1 };
            static const int aboveOf[] = { -1, -1, 1, 0 };
            if (rightOf[k] >= 0)
                h = qMin(h, v.at(rightOf[k]).x());
            if (leftOf[k] >= 0)
                h = qMax(h, v.at(leftOf[k]).x());
            if (belowOf[k] >= 0)
                t = qMin(t, v.at(belowOf[k]).y());
            if (aboveOf[k] >= 0)
                t = qMax(t, v.at(aboveOf[k]).y());
        }
        v[k] = QPointF(h, t);
    } else if (d->dragKind == WholeDrag) {
        // The shift is old minus new and is subtracted from the vertices: from 500 to 700 dh is
        // -200, which raises each limitation by 200.
        double dh = limitationAt(d->pressPosition.x(), traces, type)
                - limitationAt(position.x(), traces, type);
        double dt = d->pressPosition.y() - position.y();
        double minH = 0;
        double maxH = 0;
        tracesLimitationRange(traces.list(), type, minH, maxH);
        // One shift serves all vertices, which keeps the shape, so each vertex may only cut it
        // down. With maxH 1000, a vertex at 900 turns a dh of -200 into -100.
        for (const QPointF &vertex : qAsConst(v)) {
            if (vertex.x() - dh < minH)
                dh = vertex.x() - minH;
            if (vertex.x() - dh > maxH)
                dh = vertex.x() - maxH;
            if (vertex.y() - dt < 0)
                dt = vertex.y();
            if (vertex.y() - dt > maxT)
                dt = vertex.y() - maxT;
        }
        for (QPointF &vertex : v)
            vertex -= QPointF(dh, dt);
        // The next move measures from here, so pointer travel beyond the border isn't carried
        // over.
        d->pressPosition = position;
    } else {
        return;
    }
    layer->setVertices(v);
    TDWindowsWidgetController::refitGeometry(window);
    emit objectMoved(window);
}

void TDEditWindowsEventHandler::dragMoveoutCurve(TDWindowsObject *window,
                                                 const QPointF &position, bool shift)
{
    auto *layer = static_cast<TDMoveoutCurveWindowsLayer *>(window->layer());
    const double h = limitationAt(position.x(), rawTraces(), window->limitationType());
    const double y = position.y();
    const double v = layer->waveVelocity();
    const double t0 = layer->timeZero();
    // Written as a negation so that a NaN velocity is refused too.
    if (!(v > 0) || !std::isfinite(v) || !std::isfinite(t0))
        return; // no curve to drag
    // An end stops at the opposite one, so the minimum can't exceed the maximum.
    if (d->dragKind == EndDrag) {
        if (d->index == 0)
            layer->setLimitations(qMin(h, layer->maximumLimitation()), layer->maximumLimitation());
        else
            layer->setLimitations(layer->minimumLimitation(), qMax(h, layer->minimumLimitation()));
    } else if (shift) {
        // Solves y² = t0² + (h / v)² for t0. With h 1000, v 0.002 and y 1300000, h / v is 500000
        // and t0 becomes 1200000. When nothing positive is left under the root, t0 is 0.
        const double rest = y * y - std::pow(h / v, 2);
        layer->setTimeZero(fuzzyMore(y, 0) && fuzzyMore(rest, 0) ? std::sqrt(rest) : 0.0);
    } else {
        // The same equation solved for v: h 1000, t0 1200000 and y 1300000 give 1000 / 500000 =
        // 0.002. At or above time zero there is no solution, so a time just below t0 stands in;
        // for h 1000 the quotient then exceeds the maximum and is clamped to it.
        const double velocity = t0 < y ? h / std::sqrt(y * y - t0 * t0)
                                       : h / std::sqrt(std::pow(t0 + 1e-6, 2) - t0 * t0);
        layer->setWaveVelocity(qBound(MinimumVelocity, velocity, MaximumVelocity));
    }
    TDWindowsWidgetController::refitGeometry(window);
    emit objectMoved(window);
}

void TDEditWindowsEventHandler::mouseReleaseEvent(QGraphicsSceneMouseEvent *)
{
    TDWindowsObject *window = windowById(d->grabbedId);
    // The index is set only in vertex and end drags, so a whole drag leaves the cursor to the next
    // move.
    if (d->index >= 0 && window)
        setCursor(isQuadrangle(window) ? Qt::OpenHandCursor : Qt::SizeHorCursor);
    d->index = -1;
    d->grabbedId = -1;
}

void TDEditWindowsEventHandler::changeTimeWindowSize(double step)
{
    TDWindowsObject *window = manager() ? manager()->selectedWindowsObject() : nullptr;
    if (!window || window->kind() != WindowNameSpace::MoveoutCurve)
        return;
    auto *layer = static_cast<TDMoveoutCurveWindowsLayer *>(window->layer());
    // A step that passes a bound lands on it: 105000 less 10000 gives 100000.
    layer->setTimeWindowSize(qBound(MinimumSize, layer->timeWindowSize() + step, MaximumSize));
    TDWindowsWidgetController::refitGeometry(window);
    emit objectMoved(window);
}

void TDEditWindowsEventHandler::stepSelection(int step)
{
    if (!manager())
        return;
    const QVector<TDObject *> list = manager()->objects(TDNameSpace::WindowsObject);
    if (list.isEmpty())
        return;
    clearCurrentVertex();
    const int current = list.indexOf(manager()->selectedWindowsObject());
    int next;
    if (current < 0)
        next = step > 0 ? 0 : list.size() - 1;
    else
        next = (current + step + list.size()) % list.size();
    emit selectObject(static_cast<TDWindowsObject *>(list.at(next)));
}

void TDEditWindowsEventHandler::keyPressEvent(QKeyEvent *event)
{
    // An exact match, so Ctrl together with Shift doesn't change the size.
    const bool ctrlAlone = event->modifiers() == Qt::ControlModifier;
    switch (event->key()) {
    case Qt::Key_Q:
        if (ctrlAlone)
            changeTimeWindowSize(SizeStep);
        break;
    case Qt::Key_A:
        if (ctrlAlone)
            changeTimeWindowSize(-SizeStep);
        break;
    case Qt::Key_Down:
        stepSelection(1);
        break;
    case Qt::Key_Up:
        stepSelection(-1);
        break;
    case Qt::Key_Delete:
        if (TDWindowsObject *selected = manager() ? manager()->selectedWindowsObject() : nullptr)
            emit removeObject(selected);
        break;
    default:
        break;
    }
}

void TDEditWindowsEventHandler::leaveEvent()
{
    // Ends a drag without waiting for the release, which may arrive elsewhere.
    d->index = -1;
    d->grabbedId = -1;
    if (!scene())
        return;
    for (QGraphicsView *view : scene()->views())
        view->viewport()->setCursor(Qt::ArrowCursor);
}

void TDEditWindowsEventHandler::windowDeactivateEvent()
{
    leaveEvent();
}
