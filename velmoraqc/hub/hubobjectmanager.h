#ifndef HUBOBJECTMANAGER_H
#define HUBOBJECTMANAGER_H

#include <dbnamespace.h>
#include <russiannamespace.h>

#include <QIcon>
#include <QList>
#include <QObject>
#include <QScopedPointer>
#include <QStringList>

#include <functional>

class DBManager;
class DBManagerImplementation;
class DBObject;
class DBObjectType;
class DBUnreadableObject;
class HubObject;
struct HubObjectManagerPrivate;

// The program's door to the project store: one wrapper per object, the current project, and the
// store's change signals relayed with the opening and closing of objects added.
//
// The importers call it from job threads: the wrapper cache has a lock of its own, held around
// the map only, never across a store call or a signal. Wrappers are deleted in the GUI thread.
class HubObjectManager : public QObject
{
    Q_OBJECT

public:
    // Makes the storage back end that instance() installs on the facade.
    using ImplementationFactory = DBManagerImplementation *(*)(DBManager *manager);

    // The first call creates the manager with that database path; later calls ignore it. The
    // manager installs the factory's back end on the store facade, unless the facade already
    // has one.
    static HubObjectManager *instance(const QString &databasePath = QString());
    static void deleteInstance();
    // The back end of managers created from now on; null restores the default, the server back
    // end (tests install a local one).
    static void setImplementationFactory(ImplementationFactory factory);

    // The wrapper class of an object type; null for any other value.
    static HubObject *createWrapper(int type, int id);

    HubObject *object(int id);
    HubObject *object(DBNameSpace::ObjectType type, const QString &name, int parentId);
    QList<HubObject *> objects(int typeMask, int parentId, DBNameSpace::ObjectState state);
    // The objects under the parent whose records cannot be read: lists leave them out and they
    // have no wrapper; removeObject removes them by their id.
    QList<DBUnreadableObject> unreadableObjects(int typeMask, int parentId,
                                                DBNameSpace::ObjectState state);
    DBUnreadableObject unreadableObject(int id);
    // The names of every object of the types under the parent, those that cannot be read
    // among them: those a new one may not take.
    QStringList objectNames(int typeMask, int parentId);
    HubObject *createObject(DBNameSpace::ObjectType type, const QString &name, int parentId);
    bool updateObject(int id);
    // Changes the object's record through the edit and stores it. When the store refuses, the
    // record gets back what it held before, so the change still shows as not stored: false then,
    // with the store's last error.
    bool updateObject(int id, const std::function<void(HubObject *)> &edit);
    // Removes the records only; files and folders are HubObjectOperations' business.
    bool removeObject(int id);
    void openObject(int id);
    // Announces a wrapper a job thread already opened (its files read there, not in the GUI
    // thread); one that is not open is opened here first.
    void announceOpened(int id);
    void closeObject(int id);
    // Forgets every record and deletes every wrapper, without closing or signalling.
    void clear();
    // The ids that have a wrapper now, ascending.
    QList<int> cachedIds() const;
    // Closes the files of every open wrapper, asking the store nothing and signalling nothing:
    // for a store that has gone away.
    void closeFiles();

    int currentProjectId() const;
    void setCurrentProjectId(int id);

    // The account whose folder tree under the database path holds the object folders; empty
    // when the folders lie directly under the database path.
    QString login() const;
    void setLogin(const QString &login);
    // The folder every object folder must lie strictly below; empty when the login could lead
    // elsewhere.
    QString filesRoot() const;

    void setDatabasePath(const QString &path);
    QString databasePath() const;
    bool open();
    bool isOpen() const;
    void close();
    QString internalPath(DBNameSpace::ObjectType type, const QString &name, int parentId);
    const DBObjectType *objectType(DBNameSpace::ObjectType type) const;
    DBNameSpace::ObjectType type(const QString &text) const;
    QString typeName(DBNameSpace::ObjectType type, RussianNameSpace::Case c, int count) const;
    QString typeNames(DBNameSpace::ObjectType type, RussianNameSpace::Case c) const;
    // The name as a title, a group or a list entry shows it: nominative, singular for count 1
    // and plural otherwise, with a capital first letter (the declined names are lower case).
    QString typeTitle(DBNameSpace::ObjectType type, int count) const;
    QIcon icon(DBNameSpace::ObjectType type) const;
    DBManager *dbManager() const;

signals:
    void objectCreated(int id);
    void aboutToRemoveObject(int id);
    void objectRemoved(int id);
    void objectUpdated(int id);
    void objectOpened(int id);
    void aboutToCloseObject(int id);
    void objectClosed(int id);
    void failed();

private slots:
    void dbObjectRemoved(int id);

private:
    explicit HubObjectManager(const QString &databasePath);
    ~HubObjectManager() override;

    // The cached wrapper of the id; null when there is none.
    HubObject *cached(int id) const;
    // Caches the new wrapper, or deletes it and returns the one another thread cached first
    // for the same record.
    HubObject *cache(int id, HubObject *wrapper);
    // The cached wrapper when it belongs to the record; a stale one is taken out and deleted.
    HubObject *validCached(int id, const DBObject *record);
    // Takes the wrapper out of the cache; false when it was not there (any more).
    bool unlink(int id, HubObject *wrapper);
    void deleteInGuiThread(HubObject *wrapper);

    QScopedPointer<HubObjectManagerPrivate> d;
    static HubObjectManager *i_pInstance;
};

#endif // HUBOBJECTMANAGER_H
