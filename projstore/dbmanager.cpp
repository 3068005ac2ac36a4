/*
 * Puts one process-wide front in front of an exchangeable back end. Calls on stored objects pass
 * through forward(), which takes the lock in safe mode, checks that a back end is set and returns
 * a fallback value if not. Type queries and a few plain getters go straight to the back end
 * without lock or failure signal. Signals travel the other way: the back end's are relayed as the
 * manager's own. Call setImplementation before anything else, or the calls fail.
 */
#include "dbmanager.h"

#include "dbmanagerimplementation.h"
#include "dbunreadableobject.h"

#include <QAtomicInteger>
#include <QRecursiveMutex>

#include <mutex>

struct DBManagerPrivate
{
    DBManagerImplementation *implementation = nullptr;
    // Atomic because setSafeMode and forward() access it without holding the mutex.
    QAtomicInteger<bool> safeMode = false;
    // Recursive, since a slot that runs during a locked call may call the manager again on the
    // same thread.
    QRecursiveMutex mutex;
    // Filled when a call finds no back end; lastError returns it as long as none is set.
    QString noImplementationError;
};

DBManager *DBManager::i_pManager = nullptr;

DBManager::DBManager(QObject *parent)
    : QObject(parent)
    , d(new DBManagerPrivate)
{ }

DBManager::~DBManager()
{
    // Children go before the private record, whose mutex they might still take.
    qDeleteAll(children());
}

// Creates the manager on first use. After deleteInstance the next call builds a new one, which
// needs setImplementation again.
DBManager *DBManager::instance()
{
    if (!i_pManager)
        i_pManager = new DBManager();
    return i_pManager;
}

void DBManager::deleteInstance()
{
    delete i_pManager;
    // Reset so that instance() does not return the deleted object; deleting twice is harmless, as
    // delete accepts null.
    i_pManager = nullptr;
}

// Null just leaves the manager without a back end, and later forwarded calls fail.
void DBManager::setImplementation(DBManagerImplementation *implementation)
{
    d->implementation = implementation;
    if (!implementation)
        return;
    // The manager becomes the owner. Qt requires parent and child to live in the same thread.
    implementation->setParent(this);
    connect(implementation, &DBManagerImplementation::objectCreated, this,
            &DBManager::onObjectCreated);
    connect(implementation, &DBManagerImplementation::aboutToRemoveObject, this,
            &DBManager::onAboutToRemoveObject);
    connect(implementation, &DBManagerImplementation::objectRemoved, this,
            &DBManager::onObjectRemoved);
    connect(implementation, &DBManagerImplementation::objectUpdated, this,
            &DBManager::onObjectUpdated);
    // Connected signal to signal, because there is no argument to pass on.
    connect(implementation, &DBManagerImplementation::failed, this, &DBManager::failed);
}

DBManagerImplementation *DBManager::implementation() const
{
    return d->implementation;
}
// Affects calls that start later; one already running keeps the locking it began with.
void DBManager::setSafeMode(bool safeMode)
{
    d->safeMode = safeMode;
}
bool DBManager::isSafeMode() const
{
    return d->safeMode;
}

// Reports as well as checks: each call without a back end sets the error text and emits failed().
bool DBManager::hasImplementation() const
{
    if (d->implementation)
        return true;
    // Set before the signal, so a slot that calls lastError() already gets this text.
    d->noImplementationError = tr("No project store back end is installed");
    // Signals are non-const members, hence the cast in this const method.
    emit const_cast<DBManager *>(this)->failed();
    return false;
}

// Runs one back-end call, under the lock when safe mode is on at the start of the call.
template<typename Result, typename Call> Result DBManager::forward(Result failure, Call call) const
{
    // Starts unlocked. The lock object remembers whether it was taken and releases only then, so
    // switching safe mode during the call cannot unbalance the mutex.
    std::unique_lock<QRecursiveMutex> lock(d->mutex, std::defer_lock);
    if (d->safeMode)
        lock.lock();
    // The check lies inside the lock, so in safe mode failed() is also emitted with the mutex
    // held.
    return hasImplementation() ? call(d->implementation) : failure;
}

bool DBManager::open()
{
    return forward(false, [](DBManagerImplementation *i) { return i->open(); });
}

// Even this query emits failed() when no back end is set, as it goes through forward().
bool DBManager::isOpen() const
{
    return forward(false, [](DBManagerImplementation *i) { return i->isOpen(); });
}

void DBManager::close()
{
    // forward() must return a value, so a dummy 0 stands in for the missing result.
    forward(0, [](DBManagerImplementation *i) {
        i->close();
        return 0;
    });
}

DBObject *DBManager::object(int id)
{
    // The result type is spelled out because a bare nullptr would be deduced as std::nullptr_t.
    return forward<DBObject *>(nullptr, [id](DBManagerImplementation *i) { return i->object(id); });
}

DBObject *DBManager::object(DBNameSpace::ObjectType type, const QString &name, int parentId)
{
    return forward<DBObject *>(
        nullptr, [&](DBManagerImplementation *i) { return i->object(type, name, parentId); });
}

QList<DBObject *> DBManager::objects(int typeMask, int parentId, DBNameSpace::ObjectState state)
{
    return forward(QList<DBObject *>(), [&](DBManagerImplementation *i) {
        return i->objects(typeMask, parentId, state);
    });
}

QList<DBUnreadableObject> DBManager::unreadableObjects(int typeMask, int parentId,
                                                      DBNameSpace::ObjectState state)
{
    return forward(QList<DBUnreadableObject>(), [&](DBManagerImplementation *i) {
        return i->unreadableObjects(typeMask, parentId, state);
    });
}

DBUnreadableObject DBManager::unreadableObject(int id)
{
    // Without a back end the caller gets a default-constructed record.
    return forward(DBUnreadableObject(),
                   [id](DBManagerImplementation *i) { return i->unreadableObject(id); });
}

DBObject *DBManager::createObject(DBNameSpace::ObjectType type, const QString &name, int parentId)
{
    return forward<DBObject *>(nullptr, [&](DBManagerImplementation *i) {
        return i->createObject(type, name, parentId, true);
    });
}

DBObject *DBManager::createCloneObject(int id, const QString &name, int parentId)
{
    return forward<DBObject *>(nullptr, [&](DBManagerImplementation *i) {
        return i->createCloneObject(id, name, parentId, true);
    });
}

bool DBManager::removeObject(int id, bool withChildren)
{
    return forward(
        false, [&](DBManagerImplementation *i) { return i->removeObject(id, withChildren, true); });
}

bool DBManager::updateObject(int id)
{
    return forward(false, [id](DBManagerImplementation *i) { return i->updateObject(id, true); });
}

void DBManager::clearCache()
{
    forward(0, [](DBManagerImplementation *i) {
        i->clearCache();
        return 0;
    });
}

QString DBManager::databasePath(int id)
{
    return forward(QString(), [id](DBManagerImplementation *i) { return i->databasePath(id); });
}

QString DBManager::internalPath(int id)
{
    return forward(QString(), [id](DBManagerImplementation *i) { return i->internalPath(id); });
}

QString DBManager::internalPath(DBNameSpace::ObjectType type, const QString &name, int parentId)
{
    return forward(QString(), [&](DBManagerImplementation *i) {
        return i->internalPath(type, name, parentId);
    });
}

// Reports a missing back end like the forwarded calls, but does not take the safe-mode lock.
void DBManager::setDatabasePath(const QString &path)
{
    if (hasImplementation())
        d->implementation->setDatabasePath(path);
}

// Unlike the overload with an id, this one gives an empty path without emitting failed().
QString DBManager::databasePath() const
{
    return d->implementation ? d->implementation->databasePath() : QString();
}

// Must not go through hasImplementation(): a slot on failed() that asks for the error would emit
// the signal again and recurse without end.
QString DBManager::lastError() const
{
    return d->implementation ? d->implementation->lastError() : d->noImplementationError;
}

// Null without a back end, so check the result before use.
const DBObjectType *DBManager::objectType(DBNameSpace::ObjectType type) const
{
    return d->implementation ? d->implementation->objectType(type) : nullptr;
}

DBNameSpace::ObjectType DBManager::type(const QString &text) const
{
    // Project is a real type as well as the fallback, so the result alone does not show that the
    // back end is missing.
    return d->implementation ? d->implementation->type(text) : DBNameSpace::Project;
}

QString DBManager::typeName(DBNameSpace::ObjectType type, RussianNameSpace::Case c, int count) const
{
    return d->implementation ? d->implementation->typeName(type, c, count) : QString();
}

QString DBManager::typeNames(DBNameSpace::ObjectType type, RussianNameSpace::Case c) const
{
    return d->implementation ? d->implementation->typeNames(type, c) : QString();
}

QIcon DBManager::icon(DBNameSpace::ObjectType type) const
{
    return d->implementation ? d->implementation->icon(type) : QIcon();
}

// The relays keep safe mode as it is: the recursive mutex lets a slot on the same thread call
// back in, and other threads keep waiting while a signal is being handled.
void DBManager::onObjectCreated(int id)
{
    emit objectCreated(id);
}
void DBManager::onAboutToRemoveObject(int id)
{
    emit aboutToRemoveObject(id);
}
void DBManager::onObjectRemoved(int id)
{
    emit objectRemoved(id);
}
void DBManager::onObjectUpdated(int id)
{
    emit objectUpdated(id);
}
