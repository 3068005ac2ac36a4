/*
 * Wires the zoom handler to the rubber band's layer, the size validator and the scene's event
 * filter. The constructor makes all these connections, and the handler's changes go out again as
 * zoomChanged. The filter is fetched from the scene once and kept, so it can be put back after it
 * was taken off.
 */
#include "tdzoommode.h"

#include "graphicsscene.h"
#include "mb3releaseeventfilter.h"
#include "sceneeventfilter.h"
#include "tdnamespace.h"
#include "tdobjectmanager.h"
#include "tdobjectwidgetcontroller.h"
#include "tdzoomobject.h"
#include "tdzoomvalidator.h"
#include "zoomeventhandler.h"
#include "zoomlayer.h"

TDZoomMode::TDZoomMode(GraphicsScene *scene)
    : TDEditMode(scene)
    , m_validator(new TDZoomValidator)
{
    TDObjectManager *objects = TDObjectManager::instance();
    TDZoomObject *zoom = objects ? objects->zoomObject() : nullptr;
    // Without an object manager or a zoom object the handler gets a null band.
    auto *band = zoom ? static_cast<ZoomLayer *>(zoom->layer()) : nullptr;
    m_handler = new ZoomEventHandler(band, m_validator.data(), scene);
    setEventHandler(m_handler);
    m_filter = scene->eventFilter();
    if (m_filter) {
        m_filter->addHandler(m_handler);
        m_filter->setApplyEventHandling(m_handler, SceneEventFilter::MouseRelease, true);
        m_filter->setEventHandlingFilter(m_handler, SceneEventFilter::MouseRelease,
                                         new MB3ReleaseEventFilter);
    }
    connect(m_handler, &ZoomEventHandler::changed, this, &TDZoomMode::zoomChanged);
}

TDZoomMode::~TDZoomMode()
{
    // The handler is the scene's child but reads the validator: it goes first.
    delete m_handler;
}

void TDZoomMode::setEventFilterEnabled(bool enabled)
{
    // If the kept filter no longer exists its pointer is null, so enabling also leaves the scene
    // without one.
    scene()->setEventFilter(enabled ? m_filter.data() : nullptr);
}

void TDZoomMode::addZoomRect(const QRectF &rect)
{
    // This is a copy of the stack: the pushed rectangle counts only once the stack is set back.
    QStack<QRectF> rects = m_handler->zoomRects();
    rects.push(rect);
    m_handler->setZoomRects(rects);
}

void TDZoomMode::setViewportWidget(QWidget *widget)
{
    m_validator->setWidget(widget);
}

void TDZoomMode::activate(bool on)
{
    TDEditMode::activate(on);
    if (updatesWidgets(on))
        TDObjectWidgetController::showControllerHint(TDNameSpace::ZoomObject, on);
}
