#include "hubobjectmanager.h"

#include "hubbasemap.h"
#include "hubbinninggrid.h"
#include "hubbody.h"
#include "hubline.h"
#include "hubproject.h"
#include "hubsps.h"
#include "hubsurvey.h"
#include "hubwindow.h"

#include <dbmanager.h>
#include <dbmanagerremoteimplementation.h>
#include <dbobject.h>
#include <dbunreadableobject.h>
#include <filesystemnamespace.h>

#include <QAtomicInt>
#include <QMap>
#include <QThread>

#include <mutex>

namespace {

// The program's records live in the project-database server.
DBManagerImplementation *serverImplementation(DBManager *manager)
{
    return new DBManagerRemoteImplementation(manager);
}

HubObjectManager::ImplementationFactory implementationFactory = serverImplementation;

} // namespace

struct HubObjectManagerPrivate
{
    QAtomicInt currentProjectId = -1;
    // A plain mutex: thread checkers see it, so the cache's guarding can be checked.
    mutable std::mutex cacheMutex;
    QMap<int, HubObject *> cache;
    DBManager *dbManager = nullptr;
    QString login;
};

HubObjectManager *HubObjectManager::i_pInstance = nullptr;

HubObjectManager *HubObjectManager::instance(const QString &databasePath)
{
    if (!i_pInstance)
        i_pInstance = new HubObjectManager(databasePath);
    return i_pInstance;
}

void HubObjectManager::deleteInstance()
{
    delete i_pInstance;
    i_pInstance = nullptr;
}

void HubObjectManager::setImplementationFactory(ImplementationFactory factory)
{
    implementationFactory = factory ? factory : serverImplementation;
}

HubObject *HubObjectManager::createWrapper(int type, int id)
{
    HubObjectManager *manager = instance();
    switch (type) {
    case DBNameSpace::Project:
        return new HubProject(manager, id);
    case DBNameSpace::Body:
        return new HubBody(manager, id);
    case DBNameSpace::Line:
        return new HubLine(manager, id);
    case DBNameSpace::Survey:
        return new HubSurvey(manager, id);
    case DBNameSpace::Sps:
        return new HubSps(manager, id);
    case DBNameSpace::Basemap:
        return new HubBasemap(manager, id);
    case DBNameSpace::BinningGrid:
        return new HubBinningGrid(manager, id);
    case DBNameSpace::Window:
        return new HubWindow(manager, id);
    default:
        return nullptr;
    }
}

HubObjectManager::HubObjectManager(const QString &databasePath)
    : d(new HubObjectManagerPrivate)
{
    d->dbManager = DBManager::instance();
    // A back end a tool or test put on the facade beforehand stays, with its own path.
    if (!d->dbManager->implementation()) {
        if (DBManagerImplementation *implementation = implementationFactory(d->dbManager)) {
            implementation->setDatabasePath(databasePath);
            d->dbManager->setImplementation(implementation);
        }
    }
    d->dbManager->setSafeMode(true);

    // The slot first: a wrapper is gone before any receiver hears of its removal.
    connect(d->dbManager, &DBManager::objectRemoved, this, &HubObjectManager::dbObjectRemoved);
    connect(d->dbManager, &DBManager::objectCreated, this, &HubObjectManager::objectCreated);
    connect(d->dbManager, &DBManager::aboutToRemoveObject, this,
            &HubObjectManager::aboutToRemoveObject);
    connect(d->dbManager, &DBManager::objectRemoved, this, &HubObjectManager::objectRemoved);
    connect(d->dbManager, &DBManager::objectUpdated, this, &HubObjectManager::objectUpdated);
    connect(d->dbManager, &DBManager::failed, this, &HubObjectManager::failed);
}

HubObjectManager::~HubObjectManager()
{
    clear();
    DBManager::deleteInstance();
}

HubObject *HubObjectManager::cached(int id) const
{
    std::unique_lock<std::mutex> locker(d->cacheMutex);
    return d->cache.value(id, nullptr);
}

HubObject *HubObjectManager::cache(int id, HubObject *wrapper)
{
    std::unique_lock<std::mutex> locker(d->cacheMutex);
    HubObject *first = d->cache.value(id, nullptr);
    if (first && first->dbObject() == wrapper->dbObject()) {
        // The late wrapper was never shared: it dies in the thread that built it.
        locker.unlock();
        delete wrapper;
        return first;
    }
    if (QThread::currentThread() != thread())
        wrapper->moveToThread(thread());
    d->cache.insert(id, wrapper);
    locker.unlock();
    if (first)
        deleteInGuiThread(first);
    return wrapper;
}

bool HubObjectManager::unlink(int id, HubObject *wrapper)
{
    std::unique_lock<std::mutex> locker(d->cacheMutex);
    if (d->cache.value(id, nullptr) != wrapper)
        return false;
    d->cache.remove(id);
    return true;
}

void HubObjectManager::deleteInGuiThread(HubObject *wrapper)
{
    if (QThread::currentThread() == thread())
        delete wrapper;
    else
        QMetaObject::invokeMethod(
            this, [wrapper] { delete wrapper; }, Qt::QueuedConnection);
}

// A wrapper is valid while its record is the store's record of its id. A store opened again
// may reuse the id of a removed record, and its removal reaches this cache queued: until then a
// lookup may meet the wrapper of the removed record, which must give way to a new one.
HubObject *HubObjectManager::object(int id)
{
    for (;;) {
        DBObject *record = d->dbManager->object(id);
        if (!record)
            return nullptr;
        if (HubObject *wrapper = validCached(id, record))
            return wrapper;
        HubObject *wrapper = createWrapper(record->type(), id);
        if (!wrapper)
            return nullptr;
        // Read before the wrapper is shared: once cached, another thread may delete it.
        const DBObject *built = wrapper->dbObject();
        // The wrapper reads the record again. Removed in between, it would hold none, and a
        // wrapper without a record matches the store's answer for a removed id forever.
        if (built != record) {
            delete wrapper;
            continue;
        }
        wrapper = cache(id, wrapper);
        // Or removed since: a removal handled before the wrapper was cached did not see it.
        if (d->dbManager->object(id) == built)
            return wrapper;
        if (unlink(id, wrapper))
            deleteInGuiThread(wrapper);
    }
}

HubObject *HubObjectManager::validCached(int id, const DBObject *record)
{
    std::unique_lock<std::mutex> locker(d->cacheMutex);
    HubObject *wrapper = d->cache.value(id, nullptr);
    if (!wrapper || wrapper->dbObject() == record)
        return wrapper;
    d->cache.remove(id);
    locker.unlock();
    deleteInGuiThread(wrapper);
    return nullptr;
}

HubObject *HubObjectManager::object(DBNameSpace::ObjectType type, const QString &name, int parentId)
{
    DBObject *record = d->dbManager->object(type, name, parentId);
    return record ? object(record->objectId()) : nullptr;
}

QList<HubObject *> HubObjectManager::objects(int typeMask, int parentId,
                                             DBNameSpace::ObjectState state)
{
    QList<HubObject *> wrappers;
    for (const DBObject *record : d->dbManager->objects(typeMask, parentId, state)) {
        // Another thread may have removed the record since the listing read it.
        if (HubObject *wrapper = object(record->objectId()))
            wrappers.append(wrapper);
    }
    return wrappers;
}

QList<DBUnreadableObject> HubObjectManager::unreadableObjects(int typeMask, int parentId,
                                                             DBNameSpace::ObjectState state)
{
    return d->dbManager->unreadableObjects(typeMask, parentId, state);
}

DBUnreadableObject HubObjectManager::unreadableObject(int id)
{
    return d->dbManager->unreadableObject(id);
}

QStringList HubObjectManager::objectNames(int typeMask, int parentId)
{
    QStringList names;
    for (const HubObject *wrapper : objects(typeMask, parentId, DBNameSpace::AnyState))
        names.append(wrapper->name());
    for (const DBUnreadableObject &object :
         unreadableObjects(typeMask, parentId, DBNameSpace::AnyState))
        names.append(object.name);
    return names;
}

HubObject *HubObjectManager::createObject(DBNameSpace::ObjectType type, const QString &name,
                                          int parentId)
{
    DBObject *record = d->dbManager->createObject(type, name, parentId);
    return record ? object(record->objectId()) : nullptr;
}

bool HubObjectManager::updateObject(int id)
{
    return d->dbManager->updateObject(id);
}

bool HubObjectManager::updateObject(int id, const std::function<void(HubObject *)> &edit)
{
    HubObject *wrapper = object(id);
    if (!wrapper)
        return false;
    QUrl before;
    wrapper->dbObject()->writeToUrl(before);
    edit(wrapper);
    if (updateObject(id))
        return true;
    wrapper->dbObject()->readFromUrl(before);
    return false;
}

bool HubObjectManager::removeObject(int id)
{
    return d->dbManager->removeObject(id, true);
}

void HubObjectManager::openObject(int id)
{
    HubObject *wrapper = object(id);
    if (wrapper && wrapper->open())
        emit objectOpened(id);
}

void HubObjectManager::announceOpened(int id)
{
    HubObject *wrapper = object(id);
    if (wrapper && (wrapper->isOpen() || wrapper->open()))
        emit objectOpened(id);
}

void HubObjectManager::closeObject(int id)
{
    HubObject *wrapper = object(id);
    if (!wrapper)
        return;
    emit aboutToCloseObject(id);
    wrapper->close();
    emit objectClosed(id);
}

void HubObjectManager::clear()
{
    d->dbManager->clearCache();
    QMap<int, HubObject *> wrappers;
    {
        std::unique_lock<std::mutex> locker(d->cacheMutex);
        wrappers.swap(d->cache);
    }
    qDeleteAll(wrappers);
    d->currentProjectId = -1;
}

QList<int> HubObjectManager::cachedIds() const
{
    std::unique_lock<std::mutex> locker(d->cacheMutex);
    return d->cache.keys();
}

void HubObjectManager::closeFiles()
{
    for (int id : cachedIds()) {
        HubObject *wrapper = cached(id);
        if (wrapper && wrapper->isOpen())
            wrapper->close();
    }
}

void HubObjectManager::dbObjectRemoved(int id)
{
    d->currentProjectId.testAndSetOrdered(id, -1);
    // The id may already belong to a new record whose wrapper must stay.
    HubObject *wrapper = cached(id);
    if (!wrapper || d->dbManager->object(id) == wrapper->dbObject())
        return;
    // Removed without being closed (by another client, or directly): whoever holds the open
    // dataset's files, such as the map's layers, lets go of them before the wrapper goes.
    if (wrapper->isOpen()) {
        emit aboutToCloseObject(id);
        wrapper->close();
        emit objectClosed(id);
    }
    if (unlink(id, wrapper))
        delete wrapper;
}

int HubObjectManager::currentProjectId() const
{
    return d->currentProjectId;
}

void HubObjectManager::setCurrentProjectId(int id)
{
    d->currentProjectId = id;
}

QString HubObjectManager::login() const
{
    return d->login;
}

void HubObjectManager::setLogin(const QString &login)
{
    d->login = login;
}

QString HubObjectManager::filesRoot() const
{
    const QString base = d->dbManager->databasePath();
    if (base.isEmpty())
        return QString();
    if (d->login.isEmpty())
        return FileSystemNameSpace::cleanAbsolutePath(base);
    // A login that is not one plain folder name could point anywhere.
    if (!FileSystemNameSpace::isPlainName(d->login))
        return QString();
    return FileSystemNameSpace::cleanAbsolutePath(base + QLatin1Char('/') + d->login);
}

void HubObjectManager::setDatabasePath(const QString &path)
{
    d->dbManager->setDatabasePath(path);
}

QString HubObjectManager::databasePath() const
{
    return d->dbManager->databasePath();
}

bool HubObjectManager::open()
{
    return d->dbManager->open();
}

bool HubObjectManager::isOpen() const
{
    return d->dbManager->isOpen();
}

void HubObjectManager::close()
{
    d->dbManager->close();
}

QString HubObjectManager::internalPath(DBNameSpace::ObjectType type, const QString &name,
                                       int parentId)
{
    return d->dbManager->internalPath(type, name, parentId);
}

const DBObjectType *HubObjectManager::objectType(DBNameSpace::ObjectType type) const
{
    return d->dbManager->objectType(type);
}

DBNameSpace::ObjectType HubObjectManager::type(const QString &text) const
{
    return d->dbManager->type(text);
}

QString HubObjectManager::typeName(DBNameSpace::ObjectType type, RussianNameSpace::Case c,
                                   int count) const
{
    return d->dbManager->typeName(type, c, count);
}

QString HubObjectManager::typeNames(DBNameSpace::ObjectType type, RussianNameSpace::Case c) const
{
    return d->dbManager->typeNames(type, c);
}

QString HubObjectManager::typeTitle(DBNameSpace::ObjectType type, int count) const
{
    QString text = count == 1 ? typeName(type, RussianNameSpace::Nominative, 1)
                              : typeNames(type, RussianNameSpace::Nominative);
    if (!text.isEmpty())
        text[0] = text.at(0).toUpper();
    return text;
}

QIcon HubObjectManager::icon(DBNameSpace::ObjectType type) const
{
    return d->dbManager->icon(type);
}

DBManager *HubObjectManager::dbManager() const
{
    return d->dbManager;
}
