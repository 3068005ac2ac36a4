/*
 * Links the picks of an event handler to the active pattern's controller and passes them on as the
 * mode's own signal.
 */
#include "mvactivepatternmode.h"

#include "mvactivepatterneventhandler.h"
#include "mvactivepatternwidgetcontroller.h"

MVActivePatternMode::MVActivePatternMode(GraphicsScene *scene)
    : MVEditMode(scene)
{
    auto *handler = new MVActivePatternEventHandler(scene);
    setHandler(handler);
    // Qt calls slots in the order they were connected, so this link has to precede the relay
    // below. The controller is looked up once, here; without one, picks are only relayed.
    if (auto *pattern = qobject_cast<MVActivePatternWidgetController *>(
            MVObjectWidgetController::controller(MVNameSpace::ActivePatternObject)))
        connect(handler, &MVActivePatternEventHandler::activated, pattern,
                &MVActivePatternWidgetController::activePatternChanged);
    connect(handler, &MVActivePatternEventHandler::activated, this,
            &MVActivePatternMode::activated);
}

MVActivePatternMode::~MVActivePatternMode() = default;

void MVActivePatternMode::activate(bool on)
{
    MVEditMode::activate(on);
    MVObjectWidgetController::activateMode(MVNameSpace::ActivePatternObject, on);
}
