/*
 * Turns mouse events into a choice of active trace: a move selects only while following, a left
 * click always does. The choice goes to the current active trace layer, which is then redrawn and
 * the region change announced.
 */
#include "tdactivetraceeventhandler.h"

#include "tdactivetracelayer.h"
#include "tdactivetraceobject.h"
#include "tdtraceslayer.h"
#include "tdtracesobject.h"

#include <QGraphicsSceneMouseEvent>

TDActiveTraceEventHandler::TDActiveTraceEventHandler(GraphicsScene *scene)
    : TDInteractiveToolsRegionEventHandler(scene)
{ }

TDActiveTraceEventHandler::~TDActiveTraceEventHandler() = default;

void TDActiveTraceEventHandler::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // Toggled before selecting, so the click that fixes the trace and the one that releases it
    // both select the trace under the mouse.
    m_following = !m_following;
    selectTraceAt(event->scenePos().x());
}

void TDActiveTraceEventHandler::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (m_following)
        selectTraceAt(event->scenePos().x());
}

void TDActiveTraceEventHandler::selectTraceAt(double x)
{
    const TDTracesLayer *traces = TDTracesObject::currentTracesLayer();
    TDActiveTraceLayer *layer = TDActiveTraceObject::currentLayer();
    if (!traces || !layer)
        return;
    const TDTraceSet shown = traces->traces();
    layer->setTrace(shown, TDActiveTraceLayer::traceIndexAt(x, shown.count()));
    layer->modify();
    notifyRegionChanged();
}
