/*
 * Connects the quadrangle's event handler to the editing mode and supplies a starting shape.
 * Region changes made by the handler go straight to the widget controller.
 */
#include "tdinteractivetoolsquadranglemode.h"

#include "tdinteractivetoolsquadrangleeventhandler.h"
#include "tdinteractivetoolsregionwidgetcontroller.h"
#include "tdnamespace.h"

#include <cmath>

TDInteractiveToolsQuadrangleMode::TDInteractiveToolsQuadrangleMode(GraphicsScene *scene)
    : TDInteractiveToolsRegionMode(scene, TDNameSpace::InteractiveToolsQuadrangleObject)
    , m_handler(new TDInteractiveToolsQuadrangleEventHandler(scene))
{
    setEventHandler(m_handler);
    // The controller is looked up once, here; if there is none of this type yet, region changes
    // are not forwarded to it.
    if (auto *controller = qobject_cast<TDInteractiveToolsRegionWidgetController *>(
            TDObjectWidgetController::controller(objectType())))
        connect(m_handler, &TDInteractiveToolsQuadrangleEventHandler::regionChanged, controller,
                &TDInteractiveToolsRegionWidgetController::regionChanged);
}

TDInteractiveToolsQuadrangleMode::~TDInteractiveToolsQuadrangleMode() = default;

void TDInteractiveToolsQuadrangleMode::activate(bool on)
{
    TDInteractiveToolsRegionMode::activate(on);
    switchRegionWidgets(on);
}

bool TDInteractiveToolsQuadrangleMode::initialiseRegion()
{
    const QRectF r = placementRect();
    const QPointF c = r.center();
    const double spacing = TDNameSpace::TraceSpacing;
    // Half the width and a tenth of the height, centred. With a width of 40 spacings centred at
    // 20, the sides are at 10 and 30 spacings, which are positions 9 and 29.
    const int left = int(std::trunc((c.x() - r.width() / 4.0) / spacing)) - 1;
    const int right = int(std::trunc((c.x() + r.width() / 4.0) / spacing)) - 1;
    const double upper = c.y() - 0.05 * r.height();
    const double lower = c.y() + 0.05 * r.height();
    // The corners go round in order, so the outline does not cross itself.
    return placeVertices({ QPointF(left, upper), QPointF(right, upper), QPointF(right, lower),
                           QPointF(left, lower) });
}
