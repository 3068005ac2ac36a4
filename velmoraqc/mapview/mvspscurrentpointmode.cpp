/*
 * Joins a map handler to the controller of one marker kind and passes the handler's picks on as
 * its own signal.
 */
#include "mvspscurrentpointmode.h"

#include "mvspscurrentpointeventhandler.h"
#include "mvspscurrentpointwidgetcontroller.h"

MVSpsCurrentPointMode::MVSpsCurrentPointMode(GraphicsScene *scene, int kind,
                                             MVSpsCurrentPointEventHandler *handler)
    : MVEditMode(scene)
    , m_kind(kind)
{
    setHandler(handler);
    // Direct connections run in the order they were made, so this one must come first: the
    // centring flag is cleared before the pick goes out through the relay below.
    if (auto *controller = qobject_cast<MVSpsCurrentPointWidgetController *>(
            MVObjectWidgetController::controller(kind)))
        connect(handler, &MVSpsCurrentPointEventHandler::activated, controller,
                &MVSpsCurrentPointWidgetController::currentPointChanged);
    connect(handler, &MVSpsCurrentPointEventHandler::activated, this,
            &MVSpsCurrentPointMode::activated);
}

MVSpsCurrentPointMode::~MVSpsCurrentPointMode() = default;

void MVSpsCurrentPointMode::activate(bool on)
{
    MVEditMode::activate(on);
    MVObjectWidgetController::activateMode(m_kind, on);
}
