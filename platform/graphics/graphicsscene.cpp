/*
 * Routes scene events to handlers and keeps the list of layers. Each event override hands dispatch
 * an event type, the handler method to call and the filter test to apply; dispatch serves the
 * installed handlers first and then those registered with the filter. Handlers may install, remove
 * or delete one another while an event is under way, so dispatch works on guarded copies and
 * checks again before each call. Layers are raw pointers, kept valid by their destructor calling
 * removeLayer.
 */
#include "graphicsscene.h"

#include "graphicslayer.h"
#include "sceneeventfilter.h"
#include "sceneeventhandler.h"

#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>
#include <QPointer>
#include <functional>

using HandlerCall = std::function<void(SceneEventHandler *)>;
using FilterTest = std::function<bool(SceneEventFilter::EventFilter *)>;

// The QPointers turn null when their object is deleted elsewhere, so a handler or filter may go
// away without telling the scene.
struct GraphicsScene::Private
{
    QList<GraphicsLayer *> layers;
    QList<QPointer<SceneEventHandler>> handlers;
    QPointer<SceneEventFilter> filter;

    bool isInstalled(SceneEventHandler *handler) const
    {
        for (const QPointer<SceneEventHandler> &h : handlers) {
            // Entries of deleted handlers stay in the list as null; the first test keeps them from
            // matching a null argument.
            if (h && h == handler)
                return true;
        }
        return false;
    }

    // Installed handlers first, in install order, over a snapshot of the list; then the
    // filter's handlers for this type that did not get the event already.
    void dispatch(int type, const HandlerCall &call, const FilterTest &test)
    {
        const QList<QPointer<SceneEventHandler>> installed = handlers;
        for (const QPointer<SceneEventHandler> &h : installed) {
            // A handler removed by an earlier one during this event is skipped, and one added
            // meanwhile is not in the copy.
            if (h && isInstalled(h))
                call(h);
        }
        // Tested after the first pass, since a handler just called may have removed or deleted the
        // filter.
        if (!filter)
            return;
        const QList<SceneEventHandler *> registered = filter->handlers();
        QList<QPointer<SceneEventHandler>> guarded;
        // Wrapped before the first call, so a handler deleted during the loop below reads as null.
        for (SceneEventHandler *h : registered)
            guarded.append(h);
        for (const QPointer<SceneEventHandler> &h : guarded) {
            // The null tests must come first, as the later terms use both pointers. The snapshot
            // is compared, not the current list, so a handler that got the event and then
            // uninstalled itself does not get it twice.
            if (!h || !filter || installed.contains(h) || !filter->isApplyEventHandling(h, type))
                continue;
            SceneEventFilter::EventFilter *f = filter->eventHandlingFilter(h, type);
            // Without an event filter for this handler and type the event goes through; otherwise
            // the test decides.
            if (!f || test(f))
                call(h);
        }
    }
};

GraphicsScene::GraphicsScene(QObject *parent)
    : QGraphicsScene(parent)
    , d(new Private)
{
    // Without an index, layers that move or resize cost no index upkeep, while a lookup walks
    // through all items.
    setItemIndexMethod(QGraphicsScene::NoIndex);
    d->filter = new SceneEventFilter(this);
}

GraphicsScene::~GraphicsScene()
{
    // Layers delete themselves through the base; keep them from calling back.
    const QList<GraphicsLayer *> layers = d->layers;
    // With the list empty, removeLayer returns at once when a layer's destructor calls it.
    d->layers.clear();
    for (GraphicsLayer *layer : layers) {
        if (!layer->parentItem())
            delete layer;
    }
}

void GraphicsScene::addLayer(GraphicsLayer *layer)
{
    if (!layer || d->layers.contains(layer))
        return;
    d->layers.append(layer);
    // A child of a layer already in this scene shares its scene, so it only needs the list entry.
    if (layer->scene() != this)
        addItem(layer);
}

void GraphicsScene::removeLayer(GraphicsLayer *layer)
{
    if (!d->layers.removeOne(layer))
        return;
    // A child layer leaves the list but stays in the scene with its parent.
    if (layer->scene() == this && !layer->parentItem())
        removeItem(layer);
}

QList<GraphicsLayer *> GraphicsScene::layers() const
{
    return d->layers;
}

void GraphicsScene::addEventHandler(SceneEventHandler *handler)
{
    if (handler && !d->isInstalled(handler))
        d->handlers.append(handler);
}

void GraphicsScene::removeEventHandler(SceneEventHandler *handler)
{
    d->handlers.removeAll(QPointer<SceneEventHandler>(handler));
    // Also sweeps out entries whose handlers have been deleted.
    d->handlers.removeAll(QPointer<SceneEventHandler>());
}

bool GraphicsScene::containsEventHandler(SceneEventHandler *handler) const
{
    return handler && d->isInstalled(handler);
}

void GraphicsScene::clearEventHandlers()
{
    // Handlers registered with the event filter are not touched and still receive events.
    d->handlers.clear();
}

SceneEventFilter *GraphicsScene::eventFilter() const
{
    return d->filter;
}

void GraphicsScene::setEventFilter(SceneEventFilter *filter)
{
    // Takes effect even during a dispatch, which reads this pointer again for each of the filter's
    // handlers.
    d->filter = filter;
}

bool GraphicsScene::eventFilter(QObject *, QEvent *)
{
    return false;
}

// These events carry no data for the handlers, so the calls take no argument. Every event then
// goes on to the base, which also routes mouse and key events to the overrides below.
bool GraphicsScene::event(QEvent *event)
{
    using F = SceneEventFilter::EventFilter;
    switch (event->type()) {
    case QEvent::Enter:
        d->dispatch(
            SceneEventFilter::Enter, [](SceneEventHandler *h) { h->enterEvent(); },
            [](F *f) { return f->acceptEnter(); });
        break;
    case QEvent::Leave:
        d->dispatch(
            SceneEventFilter::Leave, [](SceneEventHandler *h) { h->leaveEvent(); },
            [](F *f) { return f->acceptLeave(); });
        break;
    case QEvent::WindowActivate:
        d->dispatch(
            SceneEventFilter::WindowActivate,
            [](SceneEventHandler *h) { h->windowActivateEvent(); },
            [](F *f) { return f->acceptWindowActivate(); });
        break;
    case QEvent::WindowDeactivate:
        d->dispatch(
            SceneEventFilter::WindowDeactivate,
            [](SceneEventHandler *h) { h->windowDeactivateEvent(); },
            [](F *f) { return f->acceptWindowDeactivate(); });
        break;
    default:
        break;
    }
    return QGraphicsScene::event(event);
}

// Mouse and key events go to the handlers only: layers are not interactive, and the base
// handling would clear the item selection on every click.
void GraphicsScene::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    // All handlers get the same event object in turn, so one sees the accepted flag as the
    // previous one left it; accepting does not stop the others.
    d->dispatch(
        SceneEventFilter::MousePress, [event](SceneEventHandler *h) { h->mousePressEvent(event); },
        [event](SceneEventFilter::EventFilter *f) { return f->acceptMousePress(event); });
}

void GraphicsScene::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event)
{
    // Qt sends the second press of a double click here instead of to mousePressEvent, so handlers
    // see press, release, double click, release.
    d->dispatch(
        SceneEventFilter::MouseDoubleClick,
        [event](SceneEventHandler *h) { h->mouseDoubleClickEvent(event); },
        [event](SceneEventFilter::EventFilter *f) { return f->acceptMouseDoubleClick(event); });
}

void GraphicsScene::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    d->dispatch(
        SceneEventFilter::MouseMove, [event](SceneEventHandler *h) { h->mouseMoveEvent(event); },
        [event](SceneEventFilter::EventFilter *f) { return f->acceptMouseMove(event); });
}

void GraphicsScene::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    d->dispatch(
        SceneEventFilter::MouseRelease,
        [event](SceneEventHandler *h) { h->mouseReleaseEvent(event); },
        [event](SceneEventFilter::EventFilter *f) { return f->acceptMouseRelease(event); });
}

void GraphicsScene::keyPressEvent(QKeyEvent *event)
{
    // A held key arrives as repeated presses, which handlers can tell apart by isAutoRepeat.
    d->dispatch(
        SceneEventFilter::KeyPress, [event](SceneEventHandler *h) { h->keyPressEvent(event); },
        [event](SceneEventFilter::EventFilter *f) { return f->acceptKeyPress(event); });
}

void GraphicsScene::keyReleaseEvent(QKeyEvent *event)
{
    d->dispatch(
        SceneEventFilter::KeyRelease, [event](SceneEventHandler *h) { h->keyReleaseEvent(event); },
        [event](SceneEventFilter::EventFilter *f) { return f->acceptKeyRelease(event); });
}

void GraphicsScene::drawItems(QPainter *painter, int numItems, QGraphicsItem *items[],
                              const QStyleOptionGraphicsItem options[], QWidget *widget)
{
    // Off the screen each device-cached layer gets a pixmap of its own, which its next update
    // may leave as it is.
    if (!widget) {
        for (int i = 0; i < numItems; ++i) {
            // The array may hold items that are not layers. A cast by type() would not do, since
            // each layer is given its type number when constructed.
            if (auto *layer = dynamic_cast<GraphicsLayer *>(items[i]))
                layer->noteOffScreenPaint();
        }
    }
    QGraphicsScene::drawItems(painter, numItems, items, options, widget);
}
