#ifndef DBMANAGERIMPLEMENTATION_H
#define DBMANAGERIMPLEMENTATION_H

#include "dbnamespace.h"
#include "projstore_global.h"
#include "russiannamespace.h"

#include <QIcon>
#include <QList>
#include <QObject>
#include <QScopedPointer>

class DBManager;
class DBObject;
class DBObjectType;
class DBUnreadableObject;
struct DBManagerImplementationPrivate;

// The storage back end behind DBManager. It owns the record cache and the type registry, and
// holds what both back ends share: paths, the last error, factories, cloning and the name rule.
class PROJSTORE_EXPORT DBManagerImplementation : public QObject
{
    Q_OBJECT

public:
    explicit DBManagerImplementation(DBManager *manager);
    ~DBManagerImplementation() override;

    virtual bool open() = 0;
    virtual bool isOpen() = 0;
    virtual void close() = 0;
    virtual DBObject *object(DBNameSpace::ObjectType type, const QString &name, int parentId) = 0;
    virtual DBObject *object(int id) = 0;
    virtual QList<DBObject *> objects(int typeMask, int parentId,
                                      DBNameSpace::ObjectState state) = 0;
    virtual DBObject *createObject(DBNameSpace::ObjectType type, const QString &name, int parentId,
                                   bool updateParent) = 0;
    virtual DBObject *createCloneObject(int id, const QString &name, int parentId,
                                        bool updateParent);
    virtual bool removeObject(int id, bool withChildren, bool updateParent) = 0;
    virtual bool updateObject(int id, bool updateParent) = 0;
    virtual QString internalPath(DBNameSpace::ObjectType type, const QString &name,
                                 int parentId) = 0;

    void setDatabasePath(const QString &path);
    QString databasePath() const;
    QString lastError() const;

    // The display path of a record: its name after those of its ancestors.
    QString databasePath(int id);
    QString internalPath(int id);

    DBObject *createClassObject(DBNameSpace::ObjectType type, int id);
    DBObjectType *createClassObjectType(DBNameSpace::ObjectType type);
    const DBObjectType *objectType(DBNameSpace::ObjectType type) const;
    // The type whose declined name is the text; the project type when none is.
    DBNameSpace::ObjectType type(const QString &text) const;
    QString typeName(DBNameSpace::ObjectType type, RussianNameSpace::Case c, int count) const;
    QString typeNames(DBNameSpace::ObjectType type, RussianNameSpace::Case c) const;
    QIcon icon(DBNameSpace::ObjectType type) const;

    // Drops the cached records and the notes of unreadable objects.
    void clearCache();

    // The objects found unreadable under the parent, of the types and state, ordered as lists
    // are (type, then name). An object is noted when a lookup or a list meets its record, until
    // the record reads again, the object is removed or the cache is cleared.
    QList<DBUnreadableObject> unreadableObjects(int typeMask, int parentId,
                                                DBNameSpace::ObjectState state) const;
    // The note of the id; the empty note when its record was not found unreadable.
    DBUnreadableObject unreadableObject(int id) const;

    // Names become folder names: not empty, "." or "..", and no "/", "\" or control character.
    static bool isValidName(const QString &name);
    // A login names a folder and a database file: a user name or e-mail address of at most
    // 32 characters that does not start with ".".
    static bool isValidLogin(const QString &login);
    // Six to 24 ASCII letters or digits.
    static bool isValidPassword(const QString &password);

signals:
    void objectCreated(int id);
    void aboutToRemoveObject(int id);
    void objectRemoved(int id);
    void objectUpdated(int id);
    void failed();

protected:
    DBManager *manager() const;
    void setLastError(const QString &error);
    // Stores the error and emits failed().
    void fail(const QString &error);
    // Fails with a clear text when the name breaks the rule.
    bool checkName(const QString &name);

    DBObject *cachedObject(int id) const;
    DBObject *findCachedObject(DBNameSpace::ObjectType type, const QString &name,
                               int parentId) const;
    void cacheObject(DBObject *object);
    // Takes the cached record of the id, if any, out of the cache. It is deleted with the cache
    // (clearCache), not at once: a caller on another thread may still be reading it.
    void uncacheObject(int id);
    // A record that cannot be read is no failure of the store: lookups and lists note it here
    // (logged once) and go on without it.
    void noteUnreadable(const DBUnreadableObject &object);
    void forgetUnreadable(int id);
    // The ids of the cached records whose parent is the id, ascending.
    QList<int> cachedChildIds(int parentId) const;
    // Registers a descriptor. Descriptors replaced or cleared stay alive until this back end is
    // destroyed, so that pointers handed out earlier remain valid.
    void registerType(DBObjectType *descriptor);
    void clearTypes();
    // The folder of an object from its type, name and its parent's record (null: none).
    QString folderPath(DBNameSpace::ObjectType type, const QString &name,
                       const DBObject *parent) const;

private:
    QScopedPointer<DBManagerImplementationPrivate> d;
};

#endif // DBMANAGERIMPLEMENTATION_H
