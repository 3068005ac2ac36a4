/*
 * Supplies the shot marker's type and its settings.
 */
#include "mvspscurrentshotpointobject.h"

#include "mvspscurrentshotpointsettings.h"

// The new record passes to the base, whose destructor deletes it.
MVSpsCurrentShotPointObject::MVSpsCurrentShotPointObject(int id, int parentId)
    : MVSpsCurrentPointObject(id, parentId, new MVSpsCurrentShotPointSettings)
{ }

MVNameSpace::ObjectType MVSpsCurrentShotPointObject::type() const
{
    return MVNameSpace::SpsCurrentShotPointObject;
}
