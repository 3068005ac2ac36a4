/*
 * Adds the zoom's mouse button hint to what the base class does when a hint is shown or hidden.
 */
#include "tdzoomwidgetcontroller.h"

#include "statusbar.h"

TDZoomWidgetController::TDZoomWidgetController(QObject *parent)
    : TDObjectWidgetController(parent)
{ }

TDZoomWidgetController::~TDZoomWidgetController() = default;

void TDZoomWidgetController::showHint(bool show)
{
    TDObjectWidgetController::showHint(show);
    // Hiding leaves the message to the base class.
    if (show && statusBar())
        statusBar()->showMessage(
            tr("Press and drag MB1 to zoom in, press MB3 to zoom out, press MB2 to reset zoom"));
}
