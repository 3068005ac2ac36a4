/*
 * Turns mouse moves into positions of the trace region. While tracking is on, a move takes the
 * trace at the pointer and passes acceptRegion a vertical line on it, from time 0 to the bottom of
 * the layer's clamp rectangle.
 */
#include "tdinteractivetoolstraceeventhandler.h"

#include "tdinteractivetoolsregionlayer.h"
#include "tdobject.h"
#include "tdobjectmanager.h"

#include <QGraphicsSceneMouseEvent>

TDInteractiveToolsTraceEventHandler::TDInteractiveToolsTraceEventHandler(GraphicsScene *scene)
    : TDInteractiveToolsRegionEventHandler(scene)
{ }

TDInteractiveToolsTraceEventHandler::~TDInteractiveToolsTraceEventHandler() = default;

void TDInteractiveToolsTraceEventHandler::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_tracking = !m_tracking;
    // When tracking resumes, the press is also handled as a move, so the region jumps to the
    // pointer at once.
    if (m_tracking)
        mouseMoveEvent(event);
}

void TDInteractiveToolsTraceEventHandler::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    TDObjectManager *objects = TDObjectManager::instance();
    TDObject *object = objects ? objects->interactiveToolsTraceObject() : nullptr;
    auto *layer = object ? static_cast<TDInteractiveToolsRegionLayer *>(object->layer()) : nullptr;
    if (!m_tracking || !layer)
        return;
    const int trace = tracePosition(event->scenePos().x());
    const double end = layer->clampRect().bottom();
    acceptRegion(layer, { QPointF(trace, 0.0), QPointF(trace, end) });
}
