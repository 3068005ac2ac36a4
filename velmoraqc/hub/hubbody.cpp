#include "hubbody.h"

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
