/*
 * Supplies the receiver marker's type and its settings.
 */
#include "mvspscurrentreceiverpointobject.h"

#include "mvspscurrentreceiverpointsettings.h"

// The base takes the new record and deletes it in its destructor.
MVSpsCurrentReceiverPointObject::MVSpsCurrentReceiverPointObject(int id, int parentId)
    : MVSpsCurrentPointObject(id, parentId, new MVSpsCurrentReceiverPointSettings)
{ }

MVNameSpace::ObjectType MVSpsCurrentReceiverPointObject::type() const
{
    return MVNameSpace::SpsCurrentReceiverPointObject;
}
