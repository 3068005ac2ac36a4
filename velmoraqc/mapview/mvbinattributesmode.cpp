/*
 * Joins the bin-picking handler to the window that shows the bin. The constructor connects the
 * handler's binChanged straight to the window's controller, so a click does not pass through the
 * mode itself. That controller is looked up by role and must already exist when the mode is built,
 * or picks reach no window. Switching the mode shows or hides the window and its status-bar hint.
 */
#include "mvbinattributesmode.h"

#include "mvbinattributeseventhandler.h"
#include "mvbinattributeswidgetcontroller.h"
#include "mvroles.h"

namespace {

MVBinAttributesWidgetController *dockController()
{
    return MVRoles::controller<MVBinAttributesWidgetController>(MVNameSpace::BinAttributesObject);
}

} // namespace

MVBinAttributesMode::MVBinAttributesMode(GraphicsScene *scene)
    : MVEditMode(scene)
{
    auto *handler = new MVBinAttributesEventHandler(scene);
    setHandler(handler);
    if (MVBinAttributesWidgetController *dock = dockController())
        connect(handler, &MVBinAttributesEventHandler::binChanged, dock,
                &MVBinAttributesWidgetController::binChanged);
}

MVBinAttributesMode::~MVBinAttributesMode() = default;

void MVBinAttributesMode::activate(bool on)
{
    MVEditMode::activate(on);
    MVObjectWidgetController::setControllerVisible(MVNameSpace::BinAttributesObject, on);
    MVObjectWidgetController::activateMode(MVNameSpace::BinAttributesObject, on);
    if (!on)
        return;
    // Only on switching on, so that each session starts with no bin chosen and with the current
    // list of words.
    if (MVBinAttributesWidgetController *dock = dockController())
        dock->reset();
}
