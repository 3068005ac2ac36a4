#ifndef DBMANAGER_H
#define DBMANAGER_H

#include "dbnamespace.h"
#include "projstore_global.h"
#include "russiannamespace.h"

#include <QIcon>
#include <QList>
#include <QObject>
#include <QScopedPointer>

class DBManagerImplementation;
class DBObject;
class DBObjectType;
class DBUnreadableObject;
struct DBManagerPrivate;

// The one way into the project database: forwards every operation to the installed storage
// back end and re-emits its change signals. In safe mode the operations of all threads run
// one at a time under a recursive mutex, so a slot may call back in on the same thread.
class PROJSTORE_EXPORT DBManager : public QObject
{
    Q_OBJECT

public:
    // Public so that a server can hold one facade per signed-in user; the program uses instance().
    explicit DBManager(QObject *parent = nullptr);
    ~DBManager() override;

    static DBManager *instance();
    static void deleteInstance();

    // The back end becomes a child of this facade; an earlier one is kept as it is.
    void setImplementation(DBManagerImplementation *implementation);
    DBManagerImplementation *implementation() const;
    void setSafeMode(bool safeMode);
    bool isSafeMode() const;

    bool open();
    bool isOpen() const;
    void close();
    // Records belong to the store's cache. One handed out stays readable until the cache is
    // cleared (clearCache, open), even when another thread removes its object meanwhile.
    DBObject *object(int id);
    DBObject *object(DBNameSpace::ObjectType type, const QString &name, int parentId);
    // Objects whose records cannot be read are left out of lists and looked up as null; the
    // store names them here instead (DBManagerImplementation::unreadableObjects).
    QList<DBObject *> objects(int typeMask, int parentId, DBNameSpace::ObjectState state);
    QList<DBUnreadableObject> unreadableObjects(int typeMask, int parentId,
                                                DBNameSpace::ObjectState state);
    DBUnreadableObject unreadableObject(int id);
    DBObject *createObject(DBNameSpace::ObjectType type, const QString &name, int parentId);
    DBObject *createCloneObject(int id, const QString &name, int parentId);
    bool removeObject(int id, bool withChildren);
    bool updateObject(int id);
    void clearCache();
    // The display path of a record ("Project/Line").
    QString databasePath(int id);
    QString internalPath(int id);
    QString internalPath(DBNameSpace::ObjectType type, const QString &name, int parentId);

    void setDatabasePath(const QString &path);
    QString databasePath() const;
    QString lastError() const;
    const DBObjectType *objectType(DBNameSpace::ObjectType type) const;
    DBNameSpace::ObjectType type(const QString &text) const;
    QString typeName(DBNameSpace::ObjectType type, RussianNameSpace::Case c, int count) const;
    QString typeNames(DBNameSpace::ObjectType type, RussianNameSpace::Case c) const;
    QIcon icon(DBNameSpace::ObjectType type) const;

signals:
    void objectCreated(int id);
    void aboutToRemoveObject(int id);
    void objectRemoved(int id);
    void objectUpdated(int id);
    void failed();

private slots:
    void onObjectCreated(int id);
    void onAboutToRemoveObject(int id);
    void onObjectRemoved(int id);
    void onObjectUpdated(int id);

private:
    template<typename Result, typename Call> Result forward(Result failure, Call call) const;
    bool hasImplementation() const;

    QScopedPointer<DBManagerPrivate> d;
    static DBManager *i_pManager;
};

#endif // DBMANAGER_H
