/*
 * Sets up the common region controller for the quadrangle by passing an object type, two flags and
 * a hint. The hint is only marked for translation, under the base class's context, so it must be
 * looked up there.
 */
#include "tdinteractivetoolsquadranglewidgetcontroller.h"

#include "tdnamespace.h"

TDInteractiveToolsQuadrangleWidgetController::TDInteractiveToolsQuadrangleWidgetController(
    QObject *parent)
    : TDInteractiveToolsRegionWidgetController(
        { TDNameSpace::InteractiveToolsQuadrangleObject, true, false,
          QT_TRANSLATE_NOOP("TDInteractiveToolsRegionWidgetController",
                            "Press and drag MB1 to move/resize quadrangle") },
        parent)
{ }

TDInteractiveToolsQuadrangleWidgetController::~TDInteractiveToolsQuadrangleWidgetController() =
    default;
