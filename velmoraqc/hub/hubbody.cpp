#include "hubbody.h"

#include "hubobjectmanager.h"

#include <dbbody.h>

namespace {

DBBody *body(const HubObject *object)
{
    return static_cast<DBBody *>(object->dbObject());
}

} // namespace

HubBody::HubBody(HubObjectManager *manager, int id)
    : HubObject(manager, id)
{ }

HubBody *HubBody::projectBody(const QString &name, DBNameSpace::BodyType type, bool create)
{
    HubObjectManager *manager = HubObjectManager::instance(QString());
    const int project = manager->currentProjectId();
    if (project < 0)
        return nullptr;
    HubObject *object = manager->object(DBNameSpace::Body, name, project);
    if (!object && create) {
        object = manager->createObject(DBNameSpace::Body, name, project);
        if (object)
            static_cast<HubBody *>(object)->setDataType(type);
    }
    return static_cast<HubBody *>(object);
}

DBNameSpace::BodyType HubBody::dataType() const
{
    return body(this)->dataType();
}

void HubBody::setDataType(DBNameSpace::BodyType type)
{
    body(this)->setDataType(type);
}

QString HubBody::data() const
{
    return body(this)->data();
}

void HubBody::setData(const QString &data)
{
    body(this)->setData(data);
}
