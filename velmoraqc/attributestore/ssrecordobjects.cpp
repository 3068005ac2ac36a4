/*
 * Looks up a record's dataset through the object manager and remembers the answer for later rows
 * with the same name and type.
 */
#include "ssrecordobjects.h"

#include "hubobjectmanager.h"

SSRecordObjects::SSRecordObjects(int projectId)
    : m_projectId(projectId)
{ }

HubObject *SSRecordObjects::object(const QString &name, int type)
{
    const QPair<QString, int> key(name, type);
    const auto found = m_objects.constFind(key);
    if (found != m_objects.constEnd())
        return found.value();
    HubObject *object = HubObjectManager::instance(QString())->object(DBNameSpace::ObjectType(type),
                                                                      name, m_projectId);
    // Null is stored too, so a missing dataset is not searched for again.
    m_objects.insert(key, object);
    return object;
}
