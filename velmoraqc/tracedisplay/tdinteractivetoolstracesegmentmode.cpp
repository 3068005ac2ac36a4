/*
 * Sets up editing of the trace segment region: it gives the base mode an event handler and passes
 * that handler's region changes on to the widget controller of the same object type. Activation
 * runs the base mode's part before the region widgets are switched.
 */
#include "tdinteractivetoolstracesegmentmode.h"

#include "tdinteractivetoolsregionwidgetcontroller.h"
#include "tdinteractivetoolstracesegmenteventhandler.h"
#include "tdnamespace.h"

#include <cmath>

TDInteractiveToolsTraceSegmentMode::TDInteractiveToolsTraceSegmentMode(GraphicsScene *scene)
    : TDInteractiveToolsRegionMode(scene, TDNameSpace::InteractiveToolsTraceSegmentObject)
    , m_handler(new TDInteractiveToolsTraceSegmentEventHandler(scene))
{
    setEventHandler(m_handler);
    // The cast gives null when the type has no region controller, and the signal then stays
    // unconnected.
    if (auto *controller = qobject_cast<TDInteractiveToolsRegionWidgetController *>(
            TDObjectWidgetController::controller(objectType())))
        connect(m_handler, &TDInteractiveToolsTraceSegmentEventHandler::regionChanged, controller,
                &TDInteractiveToolsRegionWidgetController::regionChanged);
}

TDInteractiveToolsTraceSegmentMode::~TDInteractiveToolsTraceSegmentMode() = default;

void TDInteractiveToolsTraceSegmentMode::activate(bool on)
{
    TDInteractiveToolsRegionMode::activate(on);
    switchRegionWidgets(on);
}

bool TDInteractiveToolsTraceSegmentMode::initialiseRegion()
{
    const QRectF r = placementRect();
    const QPointF c = r.center();
    const double spacing = TDNameSpace::TraceSpacing;
    const int trace = int(std::trunc(c.x() / spacing)) - 1;
    // The ends lie 5% of the height either side of the centre: height 2000 around 1000 gives 900
    // to 1100.
    return placeVertices(
        { QPointF(trace, c.y() - 0.05 * r.height()), QPointF(trace, c.y() + 0.05 * r.height()) });
}
