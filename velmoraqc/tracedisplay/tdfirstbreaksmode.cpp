/*
 * Ties the first-break handler to its widget controller: the handler's velocities go to the
 * controller, and switching the mode switches the controller, its hint and the layer's visibility.
 */
#include "tdfirstbreaksmode.h"

#include "tdfirstbreakseventhandler.h"
#include "tdfirstbreakswidgetcontroller.h"
#include "tdnamespace.h"

namespace {
TDFirstBreaksWidgetController *firstBreaksController()
{
    // Gives null when there is no such controller or it has another type, so callers test the
    // result.
    return qobject_cast<TDFirstBreaksWidgetController *>(
        TDObjectWidgetController::controller(TDNameSpace::FirstBreaksObject));
}
} // namespace

TDFirstBreaksMode::TDFirstBreaksMode(GraphicsScene *scene)
    : TDEditMode(scene)
    , m_handler(new TDFirstBreaksEventHandler(scene))
{
    setEventHandler(m_handler);
    if (TDFirstBreaksWidgetController *controller = firstBreaksController())
        connect(m_handler, &TDFirstBreaksEventHandler::velocityChanged, controller,
                &TDFirstBreaksWidgetController::velocityChanged);
}

TDFirstBreaksMode::~TDFirstBreaksMode() = default;

void TDFirstBreaksMode::activate(bool on)
{
    TDEditMode::activate(on);
    // The base class runs first; this test then decides whether the shared widgets follow the
    // switch.
    if (!updatesWidgets(on))
        return;
    TDObjectWidgetController::activateController(TDNameSpace::FirstBreaksObject, on);
    TDObjectWidgetController::showControllerHint(TDNameSpace::FirstBreaksObject, on);
    if (TDFirstBreaksWidgetController *controller = firstBreaksController())
        controller->setLayerVisible(on);
}
