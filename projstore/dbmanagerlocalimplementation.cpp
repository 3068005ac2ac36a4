/*
 * Keeps a project in an SQLite file, where the table Object holds type, name and parent of each
 * object and a table per non-container type holds the rest. open() connects, runs the update
 * script, reads the type descriptors and indexes their tables; until it succeeds, operations that
 * need the store fail in checkOpen(). Lookups try the cache, then read the Object row and let the
 * record's class read itself. Changes run in a transaction and are announced after the commit, and
 * an update can climb on through the parents. The opening thread uses the main connection, while
 * other threads get clones of it from connection().
 */
#include "dbmanagerlocalimplementation.h"

#include "dbobject.h"
#include "dbobjecttype.h"
#include "dbstatementcache.h"
#include "dbunreadableobject.h"
#include "dbupdater.h"

#include <QAtomicInteger>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QMutex>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QTextStream>
#include <QThread>
#include <QThreadStorage>

struct DBManagerLocalImplementationPrivate
{
    // Serves twice: as the file name under databasePath() and as the name of the Qt connection,
    // from which the clone names are derived.
    QString databaseName;
    bool connected = false; // a connection exists
    bool opened = false; // between a successful open() and close()
    bool exclusive = false;
    // The highest id given or removed since open(). A new record's id lies above it: a client
    // may still name an id it has removed, so that id must not come to name another record.
    int lastId = 0;
    // The thread that last called open(); it alone uses the main connection, since a QSqlDatabase
    // may be used only in the thread that created it.
    QThread *ownerThread = nullptr;
    // Guards cloneNames and the making and removing of clones, which happen in different threads.
    QMutex cloneMutex;
    QStringList cloneNames;
};

namespace {

const char *const timeFormat = "yyyy-MM-dd hh:mm:ss";
// The columns of Object that a lookup or a list reads first: enough to name a record that then
// cannot be read.
const char *const listedColumns = "ObjId, TypeId, ObjName, ParentId, Enabled";
// Must equal the number of names in listedColumns; loadListed() reads them by position, so their
// order counts too.
const int listedColumnCount = 5;

// Settings of every connection to a project database file.
bool openConnection(QSqlDatabase &database, bool exclusive)
{
    // Must be set before the connection opens. A statement that meets a lock then waits up to 5000
    // ms before it fails.
    database.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    if (!database.open() || database.isOpenError())
        return false;
    QSqlQuery query(database);
    // Set before WAL mode is entered: SQLite can then keep the WAL index in its own memory instead
    // of a shared file.
    if (exclusive)
        query.exec(QStringLiteral("PRAGMA locking_mode=EXCLUSIVE"));
    query.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
    // In WAL mode this level syncs at checkpoints rather than at each commit: a power cut may lose
    // the latest commits but does not corrupt the file.
    query.exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
    return true;
}

// A number of the calling thread's own, never given to another thread: a clone named after the
// thread's address would be found again by a later thread at the same address, with the
// statements cached for the finished one.
quint64 threadToken()
{
    static QAtomicInteger<quint64> last;
    static QThreadStorage<quint64> token;
    // The first call in a thread draws the next number, starting at 1; later calls in that thread
    // return the same one.
    if (!token.hasLocalData())
        token.setLocalData(++last);
    return token.localData();
}

bool prepareAndExec(QSqlQuery &query, const QString &statement, const QVariantList &values,
                    QString *error)
{
    if (!query.prepare(statement)) {
        *error = query.lastError().text();
        return false;
    }
    // Values are bound by position, so their order must be that of the question marks in the
    // statement.
    for (const QVariant &value : values)
        query.addBindValue(value);
    if (query.exec())
        return true;
    *error = query.lastError().text();
    return false;
}

} // namespace

DBManagerLocalImplementation::DBManagerLocalImplementation(DBManager *manager)
    : DBManagerImplementation(manager)
    , d(new DBManagerLocalImplementationPrivate)
{ }

DBManagerLocalImplementation::~DBManagerLocalImplementation()
{
    clearCache();
    removeConnections();
}

void DBManagerLocalImplementation::setDatabaseName(const QString &name)
{
    d->databaseName = name;
}
QString DBManagerLocalImplementation::databaseName() const
{
    return d->databaseName;
}

void DBManagerLocalImplementation::setExclusive(bool exclusive)
{
    // Read when a connection is opened, so a change does not touch connections that are already
    // open.
    d->exclusive = exclusive;
}

void DBManagerLocalImplementation::removeConnections()
{
    if (!d->connected)
        return;
    QMutexLocker locker(&d->cloneMutex);
    // Clones belong to other threads: they are dropped without being touched here.
    for (const QString &name : qAsConst(d->cloneNames)) {
        // Statements are released before their connection, because removeDatabase() expects no
        // query to be left using it.
        DBStatementCache::release(name);
        QSqlDatabase::removeDatabase(name);
    }
    d->cloneNames.clear();
    DBStatementCache::release(d->databaseName);
    // The handle is a temporary that is gone at the end of this statement, so none is left here
    // when removeDatabase() runs.
    QSqlDatabase::database(d->databaseName, false).close();
    QSqlDatabase::removeDatabase(d->databaseName);
    d->connected = false;
    d->opened = false;
}

QSqlDatabase DBManagerLocalImplementation::connection()
{
    // An invalid database reports itself as not open, so callers such as isOpen() need no case of
    // their own.
    if (!d->connected)
        return QSqlDatabase();
    QThread *thread = QThread::currentThread();
    if (thread == d->ownerThread)
        return QSqlDatabase::database(d->databaseName, false);
    // For a database "p.db" the thread with token 3 gets "p.db@thread3", the same name at each
    // call, so its clone is found again.
    const QString name = QStringLiteral("%1@thread%2").arg(d->databaseName).arg(threadToken());
    QMutexLocker locker(&d->cloneMutex);
    QSqlDatabase clone = QSqlDatabase::database(name, false);
    if (clone.isValid() && clone.isOpen())
        return clone;
    // A clone that exists but was closed skips this block and is merely reopened below; its name
    // and its clean-up are already registered.
    if (!clone.isValid()) {
        clone = QSqlDatabase::cloneDatabase(d->databaseName, name);
        d->cloneNames << name;
        // The clone and its statements belong to the thread: they go in it as it finishes.
        connect(
            thread, &QThread::finished, this, [this, name] { removeClone(name); },
            Qt::DirectConnection);
    }
    // If this fails the clone is returned closed, which checkOpen() reports.
    openConnection(clone, d->exclusive);
    return clone;
}

void DBManagerLocalImplementation::removeClone(const QString &name)
{
    QMutexLocker locker(&d->cloneMutex);
    // The name may be gone already: removeConnections() drops the clones, yet the link to the
    // thread's finished() signal stays. The call then has nothing to do.
    if (!d->cloneNames.removeOne(name))
        return;
    DBStatementCache::release(name);
    QSqlDatabase::database(name, false).close();
    QSqlDatabase::removeDatabase(name);
}

bool DBManagerLocalImplementation::isOpen()
{
    // Asks for the calling thread's connection, so the first call in another thread creates and
    // opens its clone.
    return d->opened && connection().isOpen();
}

bool DBManagerLocalImplementation::checkOpen()
{
    if (isOpen())
        return true;
    fail(tr("The project database is not open"));
    return false;
}

void DBManagerLocalImplementation::close()
{
    // Closes the connection of the calling thread only; clearing the flag is what makes
    // checkOpen() fail in all threads. Cached records stay, and object() goes on returning them.
    if (d->opened)
        connection().close();
    d->opened = false;
}

bool DBManagerLocalImplementation::open()
{
    if (d->databaseName.isEmpty()) {
        fail(tr("No file name is set for the project database"));
        return false;
    }
    // Records handed out before are deleted here, so no pointer to one may be kept across open().
    clearCache();
    // The old connection has to go before addDatabase() registers one under the same name.
    removeConnections();
    d->lastId = 0;
    QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), d->databaseName);
    database.setDatabaseName(databasePath() + QDir::separator() + d->databaseName);
    // Set before the connection is opened, so that removeConnections() also clears up after a
    // failed attempt. The steps below need it and ownerThread as well, because they fetch the
    // database through connection().
    d->connected = true;
    d->ownerThread = QThread::currentThread();
    if (!openConnection(database, d->exclusive)) {
        fail(database.lastError().text());
        return false;
    }
    // The order matters: the script brings the tables up to date, readTypes() reads the
    // descriptors from them, and indexTypeTables() works on the registered descriptors. The first
    // failure skips the rest.
    if (updateDatabase() && readTypes() && indexTypeTables()) {
        d->opened = true;
        return true;
    }
    database.close();
    // The step that failed has already stored its error text, so only the signal is left to send.
    emit failed();
    return false;
}

bool DBManagerLocalImplementation::updateDatabase()
{
    QSqlDatabase database = connection();
    QSqlQuery query(database);
    // A select that fails or gives no row is taken as a new database: the table is created and its
    // counter starts at 0.
    if (!query.exec(QStringLiteral("SELECT * FROM System")) || !query.next()) {
        query.finish();
        if (!query.exec(QStringLiteral("CREATE TABLE System (LastQueryNumber INTEGER DEFAULT 0, "
                                       "CHECK(LastQueryNumber>=0))"))
            || !query.exec(QStringLiteral("INSERT INTO System (LastQueryNumber) VALUES ('0')"))) {
            setLastError(query.lastError().text());
            return false;
        }
    }
    query.finish();
    QFile file(QStringLiteral(":/updatedb.sql"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        setLastError(tr("Cannot open update database file '%1'").arg(file.fileName()));
        return false;
    }
    DBUpdater updater(&database);
    updater.setCheckLastQueryNumber(true);
    QTextStream stream(&file);
    while (!stream.atEnd()) {
        // Each line of the script is run by itself, so a statement must not span lines.
        // simplified() also shrinks runs of blanks inside quoted text to one.
        const QString line = stream.readLine().simplified();
        if (!line.isEmpty() && !updater.exec(line)) {
            setLastError(updater.lastError());
            return false;
        }
    }
    return true;
}

bool DBManagerLocalImplementation::readTypes()
{
    QSqlDatabase database = connection();
    QSqlQuery query(database);
    if (!query.exec(QStringLiteral("SELECT TypeId FROM ObjectType"))) {
        setLastError(query.lastError().text());
        return false;
    }
    // Done only after the query has succeeded; if it fails, the previous descriptors stay
    // registered.
    clearTypes();
    while (query.next()) {
        // A type this program has no class for is left out.
        DBObjectType *descriptor =
            createClassObjectType(DBNameSpace::ObjectType(query.value(0).toInt()));
        if (!descriptor)
            continue;
        QString error;
        if (!descriptor->read(&database, &error)) {
            // Not registered yet, so nothing else would delete it. One unreadable descriptor makes
            // the whole open() fail.
            delete descriptor;
            setLastError(error);
            return false;
        }
        registerType(descriptor);
    }
    return true;
}

bool DBManagerLocalImplementation::indexTypeTables()
{
    // The type tables have no key; without an index every record read scans its table.
    QSqlDatabase database = connection();
    // Type ids are single bits, so doubling walks them from Project to Window. Types that are
    // unregistered, are containers or have no table name are passed over without an error.
    for (int type = DBNameSpace::Project; type <= DBNameSpace::Window; type <<= 1) {
        const DBObjectType *descriptor = objectType(DBNameSpace::ObjectType(type));
        QString table, error;
        if (!descriptor || descriptor->isContainer() || !descriptor->tableName(&table, &error))
            continue;
        // Named after the type's short name to keep the indexes apart. With IF NOT EXISTS the
        // statement does nothing at later openings.
        const QString index = QStringLiteral("\"%1_ObjId\"").arg(descriptor->shortName());
        QSqlQuery query(database);
        if (!query.exec(
                QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (ObjId)").arg(index, table))) {
            setLastError(query.lastError().text());
            return false;
        }
    }
    return true;
}

// Builds the record of the type's class and lets it read itself. Success caches it and drops any
// unreadable note; failure returns null with the error filled in but reports nothing, leaving it
// to the caller whether to fail or to note the object.
DBObject *DBManagerLocalImplementation::loadObject(int id, int typeId, QString *error,
                                                   bool *storeFailed)
{
    if (storeFailed)
        *storeFailed = false;
    DBObject *record = createClassObject(DBNameSpace::ObjectType(typeId), id);
    if (!record) {
        *error = tr("Object %1 has the unknown type %2").arg(id).arg(typeId);
        return nullptr;
    }
    QSqlDatabase database = connection();
    if (!record->read(&database, error)) {
        delete record;
        // A lock or an I/O error says nothing of the record: it must not be offered for removal.
        if (storeFailed)
            *storeFailed = DBStatementCache::lastFailedInDriver();
        // A missing row of the type's table leaves the driver without a text.
        if (error->isEmpty())
            *error = tr("Object %1 has no row in the table of its type").arg(id);
        return nullptr;
    }
    // From here the cache owns the record, and an earlier one with this id is retired.
    cacheObject(record);
    forgetUnreadable(id);
    return record;
}

DBObject *DBManagerLocalImplementation::loadListed(const QVariantList &row, bool *storeFailed)
{
    const int id = row.at(0).toInt();
    QString error;
    bool failedInDriver = false;
    if (DBObject *record = loadObject(id, row.at(1).toInt(), &error, &failedInDriver))
        return record;
    // Written only on failure, so a caller must start with false; objects() does so and stops at
    // the first true.
    if (storeFailed)
        *storeFailed = failedInDriver;
    // A failing driver is reported as an error of the store. Otherwise the object itself is at
    // fault: it is noted from the row's columns, and no failed() is sent.
    if (failedInDriver) {
        fail(error);
        return nullptr;
    }
    DBUnreadableObject object;
    object.objectId = id;
    object.typeId = row.at(1).toInt();
    object.name = row.at(2).toString();
    object.parentId = row.at(3).toInt();
    object.enabled = row.at(4).toBool();
    object.reason = error;
    noteUnreadable(object);
    return nullptr;
}

DBObject *DBManagerLocalImplementation::object(int id)
{
    // Comes before checkOpen(), so a cached record is returned even while the database is closed.
    if (DBObject *record = cachedObject(id))
        return record;
    if (!checkOpen())
        return nullptr;
    QSqlDatabase database = connection();
    QVariantList row;
    QString error;
    if (DBStatementCache::execRow(database,
                                  QStringLiteral("SELECT %1 FROM Object WHERE ObjId = ?")
                                      .arg(QLatin1String(listedColumns)),
                                  { id }, &row, &error))
        return loadListed(row);
    // No row is no failure: the driver then has no error text.
    if (!error.isEmpty())
        fail(error);
    return nullptr;
}

DBObject *DBManagerLocalImplementation::object(DBNameSpace::ObjectType type, const QString &name,
                                               int parentId)
{
    if (DBObject *record = findCachedObject(type, name, parentId))
        return record;
    if (!checkOpen())
        return nullptr;
    QSqlDatabase database = connection();
    QVariantList row;
    QString error;
    if (DBStatementCache::execRow(
            database,
            QStringLiteral("SELECT %1 FROM Object WHERE TypeId = ? AND ObjName = ? AND ParentId = ?")
                .arg(QLatin1String(listedColumns)),
            { int(type), name, parentId }, &row, &error))
        return loadListed(row);
    if (!error.isEmpty())
        fail(error);
    return nullptr;
}

QList<DBObject *> DBManagerLocalImplementation::objects(int typeMask, int parentId,
                                                        DBNameSpace::ObjectState state)
{
    // Unlike object(), a list cannot be answered from the cache, which may hold just some of the
    // children.
    if (!checkOpen())
        return {};
    QString statement =
        QStringLiteral("SELECT %1 FROM Object WHERE ParentId = ?").arg(QLatin1String(listedColumns));
    QVariantList values = { parentId };
    if (state != DBNameSpace::AnyState) {
        statement += QLatin1String(" AND Enabled = ?");
        // The enum value itself is compared with the column, so the values of ObjectState must
        // stay those stored in Enabled.
        values << int(state);
    }
    statement += QLatin1String(" ORDER BY TypeId, ParentId, ObjName ASC");
    QSqlDatabase database = connection();
    QString error;
    // The rows are all read before any record is, so the shared statement is free again.
    QSqlQuery *query = DBStatementCache::exec(database, statement, values, &error);
    if (!query) {
        fail(error);
        return {};
    }
    QList<QVariantList> rows;
    while (query->next()) {
        // The mask is applied here and not in the statement, so its text varies with the state
        // alone. A type id of 4 passes the mask 6, while 1 is skipped.
        if (!(query->value(1).toInt() & typeMask))
            continue;
        QVariantList row;
        for (int column = 0; column < listedColumnCount; ++column)
            row << query->value(column);
        rows << row;
    }
    query->finish();
    // Uncached records are read in one read transaction: one snapshot, no lock per statement.
    bool inTransaction = false, transactionTried = false, storeFailed = false;
    QList<DBObject *> result;
    for (const QVariantList &row : qAsConst(rows)) {
        // A cached record wins over the stored row, so the list returns the same pointers as
        // earlier lookups.
        DBObject *record = cachedObject(row.at(0).toInt());
        if (!record) {
            // The transaction starts at the first uncached record, and not at all when every
            // record is cached. It is tried once; if it cannot start, the reads go on without it.
            if (!transactionTried) {
                transactionTried = true;
                inTransaction = database.transaction();
            }
            // The listing already gave the type: the record is read directly.
            record = loadListed(row, &storeFailed);
        }
        // One damaged record must not hide the others; a failing store gives no list.
        if (storeFailed)
            break;
        if (record)
            result << record;
    }
    // Only a transaction begun here is ended here.
    if (inTransaction)
        database.commit();
    // After a store failure an empty list is returned, not the part read so far.
    return storeFailed ? QList<DBObject *>() : result;
}

// Adds the Object row and, except for containers, a row in the type's table. The caller must have
// a transaction open: on -1 the error text is set, but the first row may already be in, and the
// caller has to roll back and send failed().
int DBManagerLocalImplementation::insertObject(QSqlDatabase &database, DBNameSpace::ObjectType type,
                                               const QString &name, int parentId)
{
    const DBObjectType *descriptor = objectType(type);
    if (!descriptor) {
        setLastError(tr("The object type %1 is unknown").arg(int(type)));
        return -1;
    }
    const QString now = QDateTime::currentDateTime().toString(QLatin1String(timeFormat));
    // The id is one above the larger of lastId and the highest row: with lastId 7 and a highest
    // row of 5 it is 8; with lastId 0 and an empty table it is 1.
    QString error;
    // SQLite alone would give the next id above the highest row, that of a removed record too.
    QSqlQuery *query = DBStatementCache::exec(
        database,
        QStringLiteral("INSERT INTO Object (ObjId, TypeId, ObjName, ParentId, CreationTime, "
                       "ModificationTime) VALUES ((SELECT max(?, ifnull(max(ObjId), 0)) + 1 FROM "
                       "Object), ?, ?, ?, ?, ?)"),
        { d->lastId, int(type), name, parentId, now, now }, &error);
    if (!query) {
        setLastError(error);
        return -1;
    }
    const int id = query->lastInsertId().toInt();
    query->finish();
    // Kept even if the transaction is rolled back later; the id is then skipped, not given again.
    d->lastId = id;
    QString table;
    if (!descriptor->isContainer()
        && !(descriptor->tableName(&table, &error)
             && DBObject::execute(database,
                                  QStringLiteral("INSERT INTO %1 (ObjId) VALUES (?)").arg(table),
                                  { id }, &error))) {
        setLastError(error);
        return -1;
    }
    return id;
}

DBObject *DBManagerLocalImplementation::createObject(DBNameSpace::ObjectType type,
                                                     const QString &name, int parentId,
                                                     bool updateParent)
{
    if (!checkName(name) || !checkOpen())
        return nullptr;
    QSqlDatabase database = connection();
    // Both rows are written in one transaction, so no object is left without the row in its type's
    // table.
    if (!database.transaction()) {
        fail(database.lastError().text());
        return nullptr;
    }
    const int newId = insertObject(database, type, name, parentId);
    if (newId < 0) {
        database.rollback();
        emit failed();
        return nullptr;
    }
    if (!database.commit()) {
        // Taken before the rollback, which may replace the connection's last error.
        const QString error = database.lastError().text();
        database.rollback();
        fail(error);
        return nullptr;
    }
    QString error;
    // The new record is read back, so it holds the defaults the tables gave it, and it is cached
    // before objectCreated() is sent.
    DBObject *record = loadObject(newId, type, &error);
    if (!record) {
        fail(error);
        return nullptr;
    }
    const int id = newId;
    emit objectCreated(id);
    if (!updateParentOf(parentId, updateParent))
        return nullptr;
    // A slot may have removed it meanwhile.
    return cachedObject(id);
}

bool DBManagerLocalImplementation::updateParentOf(int parentId, bool updateParent)
{
    // A parent that is not found ends the climb as a success; this is how a root object stops it.
    if (!updateParent || !object(parentId))
        return true;
    // Passing true on makes the update climb: for a line in a project, first the line is written,
    // then the project, each with its own transaction and objectUpdated().
    return updateObject(parentId, true);
}

bool DBManagerLocalImplementation::updateObject(int id, bool updateParent)
{
    DBObject *record = object(id);
    // Checked again because the name may have been changed in the record since it was created or
    // read.
    if (!record || !checkName(record->name()) || !checkOpen())
        return false;
    QSqlDatabase database = connection();
    QString error;
    if (!database.transaction()) {
        fail(database.lastError().text());
        return false;
    }
    if (!record->write(&database, &error) || !database.commit()) {
        // An empty text means that write() gave none or that the commit failed; the driver is then
        // asked, before the rollback can replace its error.
        if (error.isEmpty())
            error = database.lastError().text();
        database.rollback();
        fail(error);
        return false;
    }
    // Read before the signal: a slot might clear the cache and so delete the record.
    const int parentId = record->parentId();
    emit objectUpdated(id);
    return updateParentOf(parentId, updateParent);
}

// Deletes the Object row first, then the row in the type's table. Any failure, an unknown type
// included, comes after the first delete may have run, so the caller must roll back.
bool DBManagerLocalImplementation::deleteRows(QSqlDatabase &database, int id, int typeId)
{
    QString error, table;
    const DBObjectType *descriptor = objectType(DBNameSpace::ObjectType(typeId));
    bool ok = DBObject::execute(database, QStringLiteral("DELETE FROM Object WHERE ObjId = ?"),
                                { id }, &error);
    if (ok && !descriptor) {
        ok = false;
        error = tr("Object %1 has the unknown type %2").arg(id).arg(typeId);
    }
    if (ok && !descriptor->isContainer())
        ok = descriptor->tableName(&table, &error)
            && DBObject::execute(database,
                                 QStringLiteral("DELETE FROM %1 WHERE ObjId = ?").arg(table),
                                 { id }, &error);
    if (!ok)
        setLastError(error);
    return ok;
}

bool DBManagerLocalImplementation::removeObject(int id, bool withChildren, bool updateParent)
{
    if (!checkOpen())
        return false;
    // Sent while the object is still stored and readable, but before it is known to exist, so no
    // objectRemoved() need follow.
    emit aboutToRemoveObject(id);
    QSqlDatabase database = connection();
    QVariantList row;
    QString error;
    // Reads the row itself instead of calling object(), so an object whose record cannot be read
    // can still be removed.
    if (!DBStatementCache::execRow(
            database, QStringLiteral("SELECT TypeId, ParentId FROM Object WHERE ObjId = ?"), { id },
            &row, &error)) {
        // No row: the driver has no error, so the text stays empty.
        fail(error);
        return false;
    }
    const int typeId = row.at(0).toInt();
    const int parentId = row.at(1).toInt();
    if (!database.transaction()) {
        fail(database.lastError().text());
        return false;
    }
    if (!deleteRows(database, id, typeId)) {
        database.rollback();
        emit failed();
        return false;
    }
    if (!database.commit()) {
        error = database.lastError().text();
        database.rollback();
        fail(error);
        return false;
    }
    // Keeps the id from being reused: once the highest object, 9, is removed, the next one gets
    // 10.
    d->lastId = qMax(d->lastId, id);
    forgetUnreadable(id);
    const DBObjectType *descriptor = objectType(DBNameSpace::ObjectType(typeId));
    if (descriptor && descriptor->isContainer() && withChildren) {
        QSqlQuery children(database);
        if (!prepareAndExec(children, QStringLiteral("SELECT ObjId FROM Object WHERE ParentId = ?"),
                            { id }, &error)) {
            fail(error);
            return false;
        }
        // All child ids are collected and the query finished before the first removal, since each
        // removal runs its own transaction on this connection.
        QList<int> childIds;
        while (children.next())
            childIds << children.value(0).toInt();
        children.finish();
        for (int childId : qAsConst(childIds))
            removeObject(childId, true, true);
    }
    // Out of the cache before the signal, so a slot that looks up the id no longer gets the old
    // record.
    uncacheObject(id);
    emit objectRemoved(id);
    return updateParentOf(parentId, updateParent);
}

QString DBManagerLocalImplementation::internalPath(DBNameSpace::ObjectType type,
                                                   const QString &name, int parentId)
{
    // A null parent, as for a root object, makes folderPath() place the folder directly under the
    // database path.
    const DBObject *parent = isOpen() ? object(parentId) : nullptr;
    return folderPath(type, name, parent);
}
