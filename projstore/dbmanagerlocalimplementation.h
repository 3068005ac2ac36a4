#ifndef DBMANAGERLOCALIMPLEMENTATION_H
#define DBMANAGERLOCALIMPLEMENTATION_H

#include "dbmanagerimplementation.h"

#include <QSqlDatabase>

struct DBManagerLocalImplementationPrivate;

// Keeps the project database in one SQLite file inside the database path. Every value is
// bound to its statement; each operation's own statements run in one transaction.
// A connection is used only by the thread that opened it: other threads get clones.
class PROJSTORE_EXPORT DBManagerLocalImplementation : public DBManagerImplementation
{
    Q_OBJECT

public:
    explicit DBManagerLocalImplementation(DBManager *manager);
    ~DBManagerLocalImplementation() override;

    // The file name inside the database path, also the name of the Qt connection.
    void setDatabaseName(const QString &name);
    QString databaseName() const;
    // For a process that owns the file alone (the project-database server, which locks its data
    // folder): the file stays locked from the first use to close() instead of being locked and
    // unlocked around every statement. Set before open().
    void setExclusive(bool exclusive);

    bool open() override;
    bool isOpen() override;
    void close() override;
    DBObject *object(DBNameSpace::ObjectType type, const QString &name, int parentId) override;
    DBObject *object(int id) override;
    QList<DBObject *> objects(int typeMask, int parentId, DBNameSpace::ObjectState state) override;
    DBObject *createObject(DBNameSpace::ObjectType type, const QString &name, int parentId,
                           bool updateParent) override;
    bool removeObject(int id, bool withChildren, bool updateParent) override;
    bool updateObject(int id, bool updateParent) override;
    QString internalPath(DBNameSpace::ObjectType type, const QString &name, int parentId) override;
    using DBManagerImplementation::internalPath;

private:
    bool updateDatabase();
    bool readTypes();
    bool indexTypeTables();
    // The calling thread's connection, opened; invalid when the database is not open.
    QSqlDatabase connection();
    bool checkOpen();
    void removeConnections();
    // Closes and removes a finished thread's clone and its statements, in that thread.
    void removeClone(const QString &name);
    // Reads the record of a row into the cache; null with the reason when it cannot, and then
    // *storeFailed (when given) tells a failure of the driver from a record whose data cannot
    // be read.
    DBObject *loadObject(int id, int typeId, QString *error, bool *storeFailed = nullptr);
    // The record of a row of listedColumns, or null: a record that cannot be read is noted, a
    // failure of the driver fails the store (*storeFailed, when given).
    DBObject *loadListed(const QVariantList &row, bool *storeFailed = nullptr);
    // Inserts the Object row and the type's row; the new id, or -1 with lastError set.
    int insertObject(QSqlDatabase &database, DBNameSpace::ObjectType type, const QString &name,
                     int parentId);
    bool deleteRows(QSqlDatabase &database, int id, int typeId);
    bool updateParentOf(int parentId, bool updateParent);

    QScopedPointer<DBManagerLocalImplementationPrivate> d;
};

#endif // DBMANAGERLOCALIMPLEMENTATION_H
