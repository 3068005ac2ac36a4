/*
 * Gives region handlers their common tools: snapping to traces, hit tests on handles, cursor
 * changes and the storing of moved vertices. A changed region goes through acceptRegion, which
 * clamps and stores it, repaints the layer and then calls notifyRegionChanged. That method thins a
 * stream of changes with a counter and a single timer, both kept in Private, before regionChanged
 * is emitted.
 */
#include "tdinteractivetoolsregioneventhandler.h"

#include "graphicsscene.h"
#include "tdinteractivetoolsregionlayer.h"
#include "tdnamespace.h"

#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QTimer>
#include <cmath>

namespace {
const int CoalesceCount = 5;
const int CoalesceMilliseconds = 100;
const int HandleHalfSize = 8;

// The event's widget is the viewport it came from, and the viewport's parent is the view. An event
// without a widget gives null, which callers must check.
QGraphicsView *eventView(QGraphicsSceneMouseEvent *event)
{
    QWidget *viewport = event->widget();
    return viewport ? qobject_cast<QGraphicsView *>(viewport->parentWidget()) : nullptr;
}
} // namespace

struct TDInteractiveToolsRegionEventHandler::Private
{
    int changeCount = 0;
    bool timerPending = false;
};

TDInteractiveToolsRegionEventHandler::TDInteractiveToolsRegionEventHandler(GraphicsScene *scene)
    : SceneEventHandler(scene)
    , d(new Private)
{ }

TDInteractiveToolsRegionEventHandler::~TDInteractiveToolsRegionEventHandler() = default;

void TDInteractiveToolsRegionEventHandler::notifyRegionChanged()
{
    // Of seven quick changes the fifth is announced here, and the timer started by the first
    // covers the other two. That timer is not stopped, so receivers must accept a signal with
    // nothing new behind it.
    if (++d->changeCount % CoalesceCount == 0) {
        d->changeCount = 0;
        emit regionChanged();
        return;
    }
    if (!d->timerPending) {
        d->timerPending = true;
        // Passing this as the context drops the call if the handler is destroyed first.
        QTimer::singleShot(CoalesceMilliseconds, this,
                           &TDInteractiveToolsRegionEventHandler::onTimer);
    }
}

void TDInteractiveToolsRegionEventHandler::onTimer()
{
    d->changeCount = 0;
    d->timerPending = false;
    emit regionChanged();
}

int TDInteractiveToolsRegionEventHandler::tracePosition(double sceneX)
{
    // Reverses the layer's scenePoint, where position 0 lies one spacing from the origin. At 3.5
    // spacings the result is floor(4.0) - 1 = 3, at 3.4 it is 2. A scene x of 0 gives -1, so the
    // result still needs clamping.
    return int(std::floor(sceneX / TDNameSpace::TraceSpacing + 0.5)) - 1;
}

bool TDInteractiveToolsRegionEventHandler::handleHit(QGraphicsSceneMouseEvent *event,
                                                     const QPointF &scenePoint)
{
    QGraphicsView *view = eventView(event);
    if (!view)
        return false;
    // The square is built in view pixels and mapped back to the scene, so a handle is equally easy
    // to hit at any zoom.
    const QPoint centre = view->mapFromScene(scenePoint);
    const QRect square(centre.x() - HandleHalfSize, centre.y() - HandleHalfSize, 2 * HandleHalfSize,
                       2 * HandleHalfSize);
    return view->mapToScene(square).boundingRect().contains(event->scenePos());
}

void TDInteractiveToolsRegionEventHandler::setViewCursor(QGraphicsSceneMouseEvent *event,
                                                         Qt::CursorShape shape)
{
    if (QGraphicsView *view = eventView(event))
        view->viewport()->setCursor(shape);
}

void TDInteractiveToolsRegionEventHandler::setAllViewsCursor(Qt::CursorShape shape)
{
    for (QGraphicsView *view : scene()->views())
        view->viewport()->setCursor(shape);
}

void TDInteractiveToolsRegionEventHandler::acceptRegion(TDInteractiveToolsRegionLayer *layer,
                                                        const QVector<QPointF> &vertices)
{
    // The new vertices must be stored before the notification, since a receiver may read them from
    // the layer at once. Without traces the clamp rectangle is null and every vertex ends up at
    // (0, 0).
    layer->setVertices(TDInteractiveToolsRegionLayer::clampToRect(vertices, layer->clampRect()));
    layer->modify();
    notifyRegionChanged();
}
