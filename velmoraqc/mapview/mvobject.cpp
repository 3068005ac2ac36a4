/*
 * Gives map objects their default naming and icons. Name and icon are read from the project object
 * at each call and not cached, so a rename there shows at the next call and a vanished object
 * leads to the fallback.
 */
#include "mvobject.h"

#include <hubobject.h>
#include <hubobjectmanager.h>

namespace {

// The project object behind a parent id; none for -1, so no manager is made for single objects.
HubObject *projectObject(int parentId)
{
    return parentId < 0 ? nullptr : HubObjectManager::instance()->object(parentId);
}

} // namespace

MVObject::MVObject(int id, int parentId)
    : m_id(id)
    , m_parentId(parentId)
{ }

MVObject::~MVObject() = default;

void MVObject::setParentId(int parentId)
{
    m_parentId = parentId;
}

QString MVObject::name() const
{
    HubObject *object = projectObject(m_parentId);
    // typeName is virtual, so a kind that overrides it also changes this fallback.
    return object ? object->name() : typeName(RussianNameSpace::Nominative, 1);
}

QString MVObject::typeName(RussianNameSpace::Case, int) const
{
    return MVNameSpace::objectTypeName(type());
}

QIcon MVObject::typeIcon() const
{
    return MVNameSpace::objectTypeIcon(type());
}

QIcon MVObject::icon() const
{
    HubObject *object = projectObject(m_parentId);
    return object ? object->icon() : QIcon();
}

bool MVObject::hasData() const
{
    return true;
}
