#ifndef MVROLES_H
#define MVROLES_H

#include "mvobject.h"
#include "mvobjectmanager.h"
#include "mvobjectwidgetcontroller.h"

#include <graphicslayer.h>

// The families of kinds offer what the window calls of them as small abstract roles beside their
// own base classes. These find a role on the registered controller, object or layer; null where
// the family is absent or does not take that role, and the caller then skips the call.
namespace MVRoles {

template<typename Role> Role *controller(int type)
{
    return dynamic_cast<Role *>(MVObjectWidgetController::controller(type));
}

template<typename Role> Role *commonController(int type)
{
    return dynamic_cast<Role *>(MVObjectWidgetController::commonController(type));
}

template<typename Role> Role *object(MVObject *object)
{
    return dynamic_cast<Role *>(object);
}

template<typename Role> Role *layer(MVObject *object)
{
    return object ? dynamic_cast<Role *>(object->layer()) : nullptr;
}

// The layer of the window's first object of the kind.
template<typename Role> Role *layerOf(MVNameSpace::ObjectType type)
{
    MVObjectManager *manager = MVObjectManager::instance();
    return manager ? layer<Role>(manager->firstObject(type)) : nullptr;
}

} // namespace MVRoles

#endif // MVROLES_H
