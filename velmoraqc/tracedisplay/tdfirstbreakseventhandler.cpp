/*
 * Turns a left-button press or drag into a velocity, the absolute offset of the trace under the
 * pointer divided by the pointer's time. Press and move share dragTo, and the stored button
 * decides whether a move counts. The result leaves through velocityChanged.
 */
#include "tdfirstbreakseventhandler.h"

#include "datasetnamespace.h"
#include "datasettrace.h"
#include "tdactivetracelayer.h"
#include "tdtraceslayer.h"
#include "tdtracesobject.h"

#include <QGraphicsSceneMouseEvent>
#include <QtGlobal>

#include <cmath>

namespace {
const double MinimumVelocity = 0.0001; // 100 m/s in metres per microsecond
const double MaximumVelocity = 0.05; // 50000 m/s
} // namespace

TDFirstBreaksEventHandler::TDFirstBreaksEventHandler(GraphicsScene *scene)
    : SceneEventHandler(scene)
{ }

TDFirstBreaksEventHandler::~TDFirstBreaksEventHandler() = default;

void TDFirstBreaksEventHandler::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    // Kept because Qt reports no button() for move events; pressing another button replaces it and
    // so stops the drag.
    m_pressedButton = event->button();
    if (m_pressedButton == Qt::LeftButton)
        dragTo(event->scenePos());
}

void TDFirstBreaksEventHandler::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (m_pressedButton == Qt::LeftButton)
        dragTo(event->scenePos());
}

void TDFirstBreaksEventHandler::mouseReleaseEvent(QGraphicsSceneMouseEvent *)
{
    m_pressedButton = Qt::NoButton;
}

void TDFirstBreaksEventHandler::dragTo(const QPointF &scenePosition)
{
    const TDTracesLayer *layer = TDTracesObject::currentTracesLayer();
    const TDTraceSet traces = layer ? layer->traces() : TDTraceSet();
    if (traces.isEmpty())
        return;
    const int index = TDActiveTraceLayer::traceIndexAt(scenePosition.x(), traces.count());
    const double offset = std::abs(traces.at(index)->headerValue(
        DatasetNameSpace::toString(DatasetNameSpace::OffsetWord)));
    // Offset 1500 at time 750000 gives 0.002. At time 0 a nonzero offset gives infinity, clamped
    // to the maximum; a negative time ends at the minimum.
    const double velocity = offset / scenePosition.y();
    if (std::isnan(velocity))
        return;
    emit velocityChanged(qBound(MinimumVelocity, velocity, MaximumVelocity));
}
