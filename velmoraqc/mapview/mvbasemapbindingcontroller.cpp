/*
 * Passes the free functions for the binding mode on to the controller registered for the basemap
 * kind, looking it up anew on each call.
 */
#include "mvbasemapbindingcontroller.h"

#include "mvroles.h"

MVBasemapBindingController::~MVBasemapBindingController() = default;

int basemapBindingMode()
{
    auto *binding = MVRoles::controller<MVBasemapBindingController>(MVNameSpace::BasemapObject);
    return binding ? binding->bindingMode() : 0;
}

void setBasemapBindingMode(int mode)
{
    if (auto *binding =
            MVRoles::controller<MVBasemapBindingController>(MVNameSpace::BasemapObject))
        binding->setBindingMode(mode);
}
