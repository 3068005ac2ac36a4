#include "hubobjectmanager.h"

#include "dbmanager.h"
#include "dbobject.h"
#include "hubdataset.h"

HubObjectManager *HubObjectManager::s_instance = nullptr;

HubObjectManager *HubObjectManager::instance(const QString &databasePath)
{
    if (!s_instance)
        s_instance = new HubObjectManager(databasePath);
    return s_instance;
}

void HubObjectManager::deleteInstance()
{
    delete s_instance;
    s_instance = nullptr;
}

HubObjectManager::HubObjectManager(const QString &databasePath)
    : m_dbManager(DBManager::instance())
{
    // The store's back end is installed by the program's entry before the first lookup.
    if (!databasePath.isEmpty())
        m_dbManager->setDatabasePath(databasePath);
    // The slot runs first, so a removed wrapper is gone before receivers hear of it.
    connect(m_dbManager, &DBManager::objectRemoved, this, &HubObjectManager::dbObjectRemoved);
    connect(m_dbManager, &DBManager::objectCreated, this, &HubObjectManager::objectCreated);
    connect(m_dbManager, &DBManager::aboutToRemoveObject, this,
            &HubObjectManager::aboutToRemoveObject);
    connect(m_dbManager, &DBManager::objectRemoved, this, &HubObjectManager::objectRemoved);
    connect(m_dbManager, &DBManager::objectUpdated, this, &HubObjectManager::objectUpdated);
    connect(m_dbManager, &DBManager::failed, this, &HubObjectManager::failed);
}

HubObjectManager::~HubObjectManager()
{
    clear();
    DBManager::deleteInstance();
}

HubObject *HubObjectManager::object(int id)
{
    DBObject *record = m_dbManager->object(id);
    if (!record)
        return nullptr;
    QMutexLocker locker(&m_mutex);
    HubObject *wrapper = m_cache.value(id);
    if (!wrapper) {
        wrapper = createWrapper(record->type(), id);
        if (wrapper)
            m_cache.insert(id, wrapper);
    }
    return wrapper;
}

HubObject *HubObjectManager::object(DBNameSpace::ObjectType type, const QString &name, int parentId)
{
    DBObject *record = m_dbManager->object(type, name, parentId);
    return record ? object(record->objectId()) : nullptr;
}

QList<HubObject *> HubObjectManager::objects(int typeMask, int parentId,
                                             DBNameSpace::ObjectState state)
{
    QList<HubObject *> result;
    for (DBObject *record : m_dbManager->objects(typeMask, parentId, state))
        result << object(record->objectId());
    return result;
}

int HubObjectManager::currentProjectId() const
{
    QMutexLocker locker(&m_mutex);
    return m_currentProjectId;
}

void HubObjectManager::setCurrentProjectId(int id)
{
    QMutexLocker locker(&m_mutex);
    m_currentProjectId = id;
}

QString HubObjectManager::typeName(DBNameSpace::ObjectType type, RussianNameSpace::Case c,
                                   int count) const
{
    return m_dbManager->typeName(type, c, count);
}

void HubObjectManager::clear()
{
    m_dbManager->clearCache();
    QMutexLocker locker(&m_mutex);
    qDeleteAll(m_cache);
    m_cache.clear();
    m_currentProjectId = -1;
}

void HubObjectManager::dbObjectRemoved(int id)
{
    QMutexLocker locker(&m_mutex);
    delete m_cache.take(id);
    if (id == m_currentProjectId)
        m_currentProjectId = -1;
}

HubObject *HubObjectManager::createWrapper(int type, int id)
{
    // The wrappers of the other types with files of their own come with the object manager's
    // full build; until then they get the plain wrapper.
    switch (type) {
    case DBNameSpace::Line:
        return new HubLine(this, id);
    case DBNameSpace::Survey:
        return new HubSurvey(this, id);
    case DBNameSpace::Project:
    case DBNameSpace::Body:
    case DBNameSpace::Sps:
    case DBNameSpace::Basemap:
    case DBNameSpace::BinningGrid:
    case DBNameSpace::Window:
        return new HubObject(this, id);
    default:
        return nullptr;
    }
}
