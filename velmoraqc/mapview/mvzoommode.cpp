/*
 * Sets up the rubber-band zoom. init() adds the zoom layer to the scene, builds a handler on that
 * layer with the size validator, makes it this mode's handler and, where the scene has an event
 * filter, registers it there too. The handler's changed signal is passed on as zoomChanged.
 */
#include "mvzoommode.h"

#include "mb3releaseeventfilter.h"
#include "mvzoomvalidator.h"

#include <graphicsscene.h>
#include <sceneeventfilter.h>
#include <zoomeventhandler.h>
#include <zoomlayer.h>

#include <limits>

struct MVZoomModePrivate
{
    ZoomLayer *zoomLayer = nullptr;
    MVZoomValidator validator;
    SceneEventFilter *eventFilter = nullptr;
};

MVZoomMode::MVZoomMode(GraphicsScene *scene)
    : MVEditMode(scene)
{
    init();
    // Must follow init(), which sets the handler that zoomHandler() returns.
    connect(zoomHandler(), &ZoomEventHandler::changed, this, &MVZoomMode::zoomChanged);
}

// The layer, the handler and the filter's test stay with the scene.
MVZoomMode::~MVZoomMode() = default;

ZoomLayer *MVZoomMode::zoomLayer() const
{
    return d->zoomLayer;
}

ZoomEventHandler *MVZoomMode::zoomHandler() const
{
    // The cast holds because init() passes a ZoomEventHandler to setHandler().
    return static_cast<ZoomEventHandler *>(handler());
}

void MVZoomMode::init()
{
    d.reset(new MVZoomModePrivate);
    // The rubber band lies above every map layer.
    d->zoomLayer = new ZoomLayer;
    d->zoomLayer->setZValue(std::numeric_limits<double>::max());
    scene()->addLayer(d->zoomLayer);
    auto *zoomHandler = new ZoomEventHandler(d->zoomLayer, &d->validator, scene());
    zoomHandler->setEnabledProportionalScale(true);
    setHandler(zoomHandler);
    d->eventFilter = scene()->eventFilter();
    // Without an event filter the layer and the handler are still in place; only the release
    // handling below is left out.
    if (!d->eventFilter)
        return;
    d->eventFilter->addHandler(zoomHandler);
    d->eventFilter->setApplyEventHandling(zoomHandler, SceneEventFilter::MouseRelease, true);
    d->eventFilter->setEventHandlingFilter(zoomHandler, SceneEventFilter::MouseRelease,
                                           new MB3ReleaseEventFilter);
}
