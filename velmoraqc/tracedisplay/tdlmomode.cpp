/*
 * Carries the switching of this mode over to the controller registered for LmoObject, which shows
 * the widgets and the hint and turns the moveout drawing on or off.
 */
#include "tdlmomode.h"

#include "tdlmowidgetcontroller.h"
#include "tdnamespace.h"

TDLmoMode::TDLmoMode(GraphicsScene *scene)
    : TDEditMode(scene)
{ }

TDLmoMode::~TDLmoMode() = default;

void TDLmoMode::activate(bool on)
{
    TDEditMode::activate(on);
    if (!updatesWidgets(on))
        return;
    TDObjectWidgetController::activateController(TDNameSpace::LmoObject, on);
    TDObjectWidgetController::showControllerHint(TDNameSpace::LmoObject, on);
    // For a controller of another type the cast gives null, and the drawing flag stays untouched.
    if (auto *controller = qobject_cast<TDLmoWidgetController *>(
            TDObjectWidgetController::controller(TDNameSpace::LmoObject)))
        controller->setApplyLmo(on);
}
