#include "hubobject.h"

#include "dbmanager.h"
#include "dbobject.h"
#include "hubobjectmanager.h"

HubObject::HubObject(HubObjectManager *manager, int id)
    : m_record(manager->dbManager()->object(id))
    , m_manager(manager)
{ }

HubObject::~HubObject() = default;

bool HubObject::open()
{
    m_open = true;
    return true;
}

bool HubObject::isOpen() const
{
    return m_open;
}

void HubObject::close()
{
    m_open = false;
}

bool HubObject::filesExist() const
{
    return true;
}

int HubObject::objectId() const
{
    return m_record->objectId();
}

int HubObject::parentId() const
{
    return m_record->parentId();
}

DBNameSpace::ObjectType HubObject::typeId() const
{
    return m_record->type();
}

QString HubObject::typeName(RussianNameSpace::Case c, int count) const
{
    return m_record->typeName(c, count);
}

QString HubObject::name() const
{
    return m_record->name();
}

void HubObject::setName(const QString &name)
{
    m_record->setName(name);
}

bool HubObject::isEnabled() const
{
    return m_record->isEnabled();
}

void HubObject::setEnabled(bool enabled)
{
    m_record->setEnabled(enabled);
}

QString HubObject::internalPath() const
{
    return m_record->internalPath();
}
