/*
 * Binds the common object pane to the Window type and adds nothing else.
 */
#include "hubwindowwidgetcontroller.h"

#include <dbnamespace.h>

HubWindowWidgetController::HubWindowWidgetController(QObject *parent)
    : HubObjectWidgetController(DBNameSpace::Window, parent)
{ }
