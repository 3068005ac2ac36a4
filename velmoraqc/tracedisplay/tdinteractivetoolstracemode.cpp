/*
 * Runs the trace region as an edit mode: it joins the event handler to the region's controller,
 * switches the region's widgets along with the mode, and places the first region on a trace near
 * the centre of the view.
 */
#include "tdinteractivetoolstracemode.h"

#include "tdinteractivetoolsregionwidgetcontroller.h"
#include "tdinteractivetoolstraceeventhandler.h"
#include "tdnamespace.h"

#include <cmath>

TDInteractiveToolsTraceMode::TDInteractiveToolsTraceMode(GraphicsScene *scene)
    : TDInteractiveToolsRegionMode(scene, TDNameSpace::InteractiveToolsTraceObject)
    , m_handler(new TDInteractiveToolsTraceEventHandler(scene))
{
    setEventHandler(m_handler);
    // The connection is tried only here, so the controller must exist before the mode is built for
    // edits to reach it.
    if (auto *controller = qobject_cast<TDInteractiveToolsRegionWidgetController *>(
            TDObjectWidgetController::controller(objectType())))
        connect(m_handler, &TDInteractiveToolsTraceEventHandler::regionChanged, controller,
                &TDInteractiveToolsRegionWidgetController::regionChanged);
}

TDInteractiveToolsTraceMode::~TDInteractiveToolsTraceMode() = default;

void TDInteractiveToolsTraceMode::activate(bool on)
{
    TDInteractiveToolsRegionMode::activate(on);
    // Entered anew, the region follows the pointer until the first click.
    if (on && isSwitching())
        m_handler->setTracking(true);
    switchRegionWidgets(on);
}

bool TDInteractiveToolsTraceMode::initialiseRegion()
{
    const QRectF r = placementRect();
    const QPointF c = r.center();
    const double spacing = TDNameSpace::TraceSpacing;
    // Inverts the (index + 1) spacing of the traces: a centre at 7.6 spacings gives trace 6. One
    // at 0.4 gives -1, which placeVertices clamps.
    const int trace = int(std::trunc(c.x() / spacing)) - 1;
    // The end time is clamped to the trace end.
    return placeVertices({ QPointF(trace, 0.0), QPointF(trace, HUGE_VAL) });
}
