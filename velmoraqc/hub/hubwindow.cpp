/*
 * Passes the manager and id on to HubObject and adds no state.
 */
#include "hubwindow.h"

HubWindow::HubWindow(HubObjectManager *manager, int id)
    : HubObject(manager, id)
{ }
