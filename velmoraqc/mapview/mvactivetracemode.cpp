/*
 * Ties the click handler to the mode's signals and to the active pattern's controller, and keeps
 * the status bar widgets in step with the mode. Qt calls slots in the order of their connection,
 * so the order of the connects in the constructor matters.
 */
#include "mvactivetracemode.h"

#include "mvactivepatternwidgetcontroller.h"
#include "mvactivetraceeventhandler.h"
#include "mvobjectwidgetcontroller.h"

MVActiveTraceMode::MVActiveTraceMode(GraphicsScene *scene)
    : MVEditMode(scene)
{
    auto *handler = new MVActiveTraceEventHandler(scene);
    setHandler(handler);
    // The pattern's controller hears of the pick first, so the seismogram that the pick
    // activates does not move the view.
    if (auto *pattern = qobject_cast<MVActivePatternWidgetController *>(
            MVObjectWidgetController::controller(MVNameSpace::ActivePatternObject)))
        connect(handler, &MVActiveTraceEventHandler::activated, pattern,
                &MVActivePatternWidgetController::activePatternChanged);
    connect(handler, &MVActiveTraceEventHandler::activated, this, &MVActiveTraceMode::activated);
    connect(handler, &MVActiveTraceEventHandler::activePatternActivated, this,
            &MVActiveTraceMode::activePatternActivated);
}

MVActiveTraceMode::~MVActiveTraceMode() = default;

MVActiveTraceEventHandler *MVActiveTraceMode::activeTraceHandler() const
{
    // The cast relies on the constructor having installed this type of handler.
    return static_cast<MVActiveTraceEventHandler *>(handler());
}

void MVActiveTraceMode::activate(bool on)
{
    MVEditMode::activate(on);
    MVObjectWidgetController::activateMode(MVNameSpace::ActiveTraceObject, on);
    // Reported last, so listeners find the handler and the widgets already switched.
    emit modeActivated(on);
}
