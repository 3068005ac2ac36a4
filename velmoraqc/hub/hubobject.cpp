/*
 * Gives the behaviour of an object without files of its own: opening only sets a flag, and no file
 * is reported missing. Subclasses override the virtual methods to add theirs. The descriptive
 * getters and setters pass straight to the record.
 */
#include "hubobject.h"

#include "hubobjectmanager.h"

#include <dbmanager.h>
#include <dbobject.h>

// The manager must already have its dbManager, as the record is looked up once, here.
HubObject::HubObject(HubObjectManager *manager, int id)
    : m_record(manager->dbManager()->object(id))
    , m_manager(manager)
{ }

HubObject::~HubObject() = default;

bool HubObject::open()
{
    // A flag, not a count: one close() undoes any number of open() calls.
    m_open = true;
    return true;
}

bool HubObject::isOpen()
{
    return m_open;
}

void HubObject::close()
{
    m_open = false;
}

bool HubObject::filesExist()
{
    // Not virtual: a subclass overrides missingFile() alone, and both answers stay in agreement.
    return missingFile().isEmpty();
}

QString HubObject::missingFile()
{
    return QString();
}

// Empty because this class has no QObject members to move.
void HubObject::moveToThread(QThread *) { }

DBObject *HubObject::dbObject() const
{
    return m_record;
}

HubObjectManager *HubObject::manager() const
{
    return m_manager;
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

bool HubObject::isVisible() const
{
    return m_record->isVisible();
}

void HubObject::setVisible(bool visible)
{
    m_record->setVisible(visible);
}

QString HubObject::dbPath() const
{
    return m_record->dbPath();
}

QString HubObject::internalPath() const
{
    return m_record->internalPath();
}

QIcon HubObject::icon() const
{
    return m_record->icon();
}

QString HubObject::objectInfo() const
{
    return m_record->objectInfo();
}
