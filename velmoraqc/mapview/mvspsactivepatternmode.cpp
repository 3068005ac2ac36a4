/*
 * Installs the shot-picking handler and passes its picks on as the mode's own signal.
 */
#include "mvspsactivepatternmode.h"

#include "mvspsactivepatterneventhandler.h"
#include "mvspsactivepatternwidgetcontroller.h"

MVSpsActivePatternMode::MVSpsActivePatternMode(GraphicsScene *scene)
    : MVEditMode(scene)
{
    auto *handler = new MVSpsActivePatternEventHandler(scene);
    setHandler(handler);
    // Connected before the mode's own signal, since Qt calls directly connected slots in
    // connection order: the controller must drop its centring before a listener can answer the
    // pick with an activation.
    if (auto *controller = qobject_cast<MVSpsActivePatternWidgetController *>(
            MVObjectWidgetController::controller(MVNameSpace::SpsActivePatternObject)))
        connect(handler, &MVSpsActivePatternEventHandler::activated, controller,
                &MVSpsActivePatternWidgetController::activePatternChanged);
    connect(handler, &MVSpsActivePatternEventHandler::activated, this,
            &MVSpsActivePatternMode::activated);
}

MVSpsActivePatternMode::~MVSpsActivePatternMode() = default;
