/*
 * Keeps the attribute tables of one SQLite file: the keys format, a format, geometry and
 * parameters for each of two types, and the record table Attributes. open() reads what is stored,
 * fills gaps with defaults and writes the structure back; close() saves geometry and parameters,
 * then calls reset(). Transactions hold one write lock, while each thread has its own connection.
 * The static read and write functions also work on a file not open here, through FileConnection.
 * setKeysFormat(), setGeometry() and setParameters() change memory first, then the file, then emit
 * their signal.
 */
#include "ssattributesmanager.h"
#include "ssattributesmanager_p.h"

#include "amplitudeparameters.h"
#include "amplitudesratioparameters.h"
#include "datasetnamespace.h"
#include "headerwordparameters.h"
#include "noisetracesparameters.h"
#include "qualitycoefficientparameters.h"
#include "signalnoiseparameters.h"
#include "spectrumparameters.h"
#include "ssattributestablewidget.h"
#include "technicalqualitycoefficientparameters.h"

#include <geosql.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>

#include <algorithm>
#include <functional>
#include <memory>

using namespace SSAttributesSql;
using AttributesNameSpace::FormatType;

// Null before the first instance() and after deleteInstance(). The static read and write functions
// pass it on as it is, and FileConnection accepts null.
SSAttributesManager *SSAttributesManager::s_instance = nullptr;

namespace {

const QString typeIdName = QStringLiteral("TypeId");

// Per-type data sits in arrays indexed by type - 1, so a type must pass validType() before its
// counterpart is used as an index.
FormatType otherType(FormatType type)
{
    return type == AttributesNameSpace::GeophysicalFormat ? AttributesNameSpace::TechnicalFormat
                                                          : AttributesNameSpace::GeophysicalFormat;
}

// The CHECK lists match validWord(): codings 1, 2, 4, 8, 16 and types 0 to 19. If only one side is
// widened, words are either left out or make the insert fail. IF NOT EXISTS leaves the constraints
// of a table already in the file as they were.
QString formatTableCreate(const QString &table, bool namesRequired)
{
    const QString nullText = namesRequired ? QStringLiteral("NOT NULL") : QStringLiteral("NULL");
    return QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (WordId INTEGER NOT NULL "
                          "CHECK(WordId>'0'), Name VARCHAR(64) NOT NULL, DataCoding INTEGER NOT "
                          "NULL CHECK(DataCoding='1' OR DataCoding='2' OR DataCoding='4' OR "
                          "DataCoding='8' OR DataCoding='16'), RealName TEXT %2, Units TEXT %2, "
                          "Type INTEGER NOT NULL CHECK(Type>='0' AND Type<='19'), Comment TEXT "
                          "NULL, PRIMARY KEY(WordId), UNIQUE(Name))")
        .arg(quote(table), nullText);
}

// No column holds a position: the order of the entries is the order of insertion, which
// readGeometry() gets back by sorting on rowid.
QString geometryTableCreate(const QString &table)
{
    return QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (WordId INTEGER NOT NULL, Visible "
                          "BOOLEAN DEFAULT '1', ColumnWidth INTEGER DEFAULT '100' "
                          "CHECK(ColumnWidth>'0'), FOREIGN KEY(WordId) REFERENCES "
                          "Format(WordId))")
        .arg(quote(table));
}

// A kind numbered above 10 needs this check widened as well as a case in createParameters(), and a
// table already in a file keeps its old check.
QString parametersTableCreate(const QString &table)
{
    return QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (WordId INTEGER NOT NULL, Enabled "
                          "BOOLEAN DEFAULT '1', Type INTEGER DEFAULT '1' CHECK(Type>='1' AND "
                          "Type<='10'), WordParameters TEXT NOT NULL, FOREIGN KEY(WordId) "
                          "REFERENCES Format(WordId))")
        .arg(quote(table));
}

QString tableOf(const char *base, FormatType type)
{
    return AttributesNameSpace::tableName(QLatin1String(base), type);
}

// The columns of a table, in order; empty when it does not exist.
QStringList tableColumns(QSqlDatabase database, const QString &table)
{
    QStringList names;
    const QSqlRecord record = database.record(table);
    for (int i = 0; i < record.count(); ++i)
        names << record.fieldName(i);
    return names;
}

} // namespace

namespace {

// A connection to an attributes file for one static read or write: the calling thread's
// connection when the manager has the file open (writers then hold its lock and join its
// transaction), else a connection of its own under a unique name, removed afterwards.
class FileConnection
{
public:
    FileConnection(const QString &fileName, bool readOnly, SSAttributesManager *manager)
    {
        // The shared connection leaves m_name empty, which tells the destructor to keep its hands
        // off it.
        if (manager && manager->isOpen() && sameFile(manager->fileName(), fileName)) {
            m_manager = manager;
            database = manager->database();
            return;
        }
        // The atomic counter keeps names apart across threads and calls: addDatabase() with a name
        // in use would replace the connection that has it.
        static QAtomicInt serial;
        m_name = QStringLiteral("%1#static%2").arg(fileName).arg(serial.fetchAndAddOrdered(1));
        database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        database.setDatabaseName(fileName);
        // When another connection holds the file, SQLite waits up to 10000 ms before the statement
        // fails as busy.
        database.setConnectOptions(
            readOnly ? QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=10000")
                     : QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
        // An unusable connection becomes an invalid one, which isValid() reports. m_name stays
        // set, so the destructor still removes the registered name.
        if (!database.open() || !GeoSql::forbidQuotedTexts(database))
            database = QSqlDatabase();
    }

    ~FileConnection()
    {
        if (m_name.isEmpty())
            return;
        if (database.isValid())
            database.close();
        // removeDatabase() expects no remaining copy of the connection, so the member is replaced
        // by an invalid one first.
        database = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
    }

    bool isValid() const { return database.isValid() && database.isOpen(); }
    SSAttributesManager *manager() const { return m_manager; }

    QSqlDatabase database;

private:
    // Absolute forms are compared, so a relative and a full spelling of one path match. Symbolic
    // links are not followed: a link to the open file gets a connection of its own.
    static bool sameFile(const QString &a, const QString &b)
    {
        return QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
    }

    SSAttributesManager *m_manager = nullptr;
    QString m_name;
};

// Replaces a table's rows in one transaction: create when missing, empty, insert the rows.
bool replaceTable(SSAttributesManager *current, const QString &fileName, const QString &table,
                  const QString &create,
                  const std::function<bool(QSqlQuery &, QString *)> &insertRows)
{
    FileConnection connection(fileName, false, current);
    if (!connection.isValid())
        return false;
    QString error;
    // The chain stops at the first failing statement, so the commit is not reached with half the
    // rows. The query ends with the lambda, before the commit.
    const auto run = [&](QSqlDatabase database) {
        QSqlQuery query(database);
        return exec(query, create, {}, &error)
            && exec(query, QStringLiteral("DELETE FROM %1").arg(quote(table)), {}, &error)
            && insertRows(query, &error);
    };
    // With the file open in the manager, the write goes through its scope. Within
    // updateTableStructure() the format table thus changes in the same transaction as the columns
    // it describes.
    if (SSAttributesManager *manager = connection.manager()) {
        SSAttributesWriteScope scope(manager);
        return scope.isReady() && run(scope.database()) && scope.commit();
    }
    Transaction transaction(connection.database, false);
    return transaction.isActive() && run(connection.database) && transaction.commit(&error);
}

// The WordId of each name in a format table.
QHash<QString, int> wordIds(QSqlQuery &query, const QString &formatTable)
{
    // A format table that cannot be read gives an empty hash, and the writers then skip every
    // entry they look up.
    QHash<QString, int> ids;
    QString error;
    if (exec(query, QStringLiteral("SELECT WordId, Name FROM %1").arg(quote(formatTable)), {},
             &error)) {
        while (query.next())
            ids.insert(query.value(1).toString(), query.value(0).toInt());
    }
    // Ends the SELECT before the caller uses the same query object for its inserts.
    query.finish();
    return ids;
}

// Runs a reading statement on a file and hands each row to the reader.
void readRows(SSAttributesManager *current, const QString &fileName, const QString &sql,
              const std::function<void(const QSqlQuery &)> &reader)
{
    // A file or table that cannot be read yields no rows and no error. open() relies on this: an
    // empty result counts as nothing stored, and a new file gets the defaults.
    FileConnection connection(fileName, true, current);
    if (!connection.isValid())
        return;
    QSqlQuery query(connection.database);
    query.setForwardOnly(true);
    QString error;
    if (!exec(query, sql, {}, &error))
        return;
    while (query.next())
        reader(query);
}

} // namespace

// The file name counts only in the call that creates the instance. Later calls, such as
// instance(QString()) in the jobs, get the existing one whatever they pass; setFileName() changes
// the name afterwards.
SSAttributesManager *SSAttributesManager::instance(const QString &fileName)
{
    if (!s_instance)
        s_instance = new SSAttributesManager(fileName);
    return s_instance;
}

void SSAttributesManager::deleteInstance()
{
    delete s_instance;
    s_instance = nullptr;
}

SSAttributesManager::SSAttributesManager(const QString &fileName)
    : d(new SSAttributesManagerPrivate)
{
    // The types must be registered before signals carrying them can be queued between threads.
    qRegisterMetaType<SSKeysData>("SSKeysData");
    qRegisterMetaType<AttributesNameSpace::FormatType>("AttributesNameSpace::FormatType");
    d->fileName = fileName;
    // updateContents is overloaded, so the bool version is chosen by name. Emitted from a job
    // thread, it is queued to the manager's thread, and updateTable() runs there.
    connect(this, qOverload<bool>(&SSAttributesManager::updateContents), this,
            &SSAttributesManager::updateTable);
}

// Unlike close(), this writes no geometry or parameters back; call close() first to save them.
SSAttributesManager::~SSAttributesManager()
{
    if (d->connections)
        connectObjectManager(false);
    reset();
    delete d;
}

QString SSAttributesManager::fileName() const
{
    return d->fileName;
}

// Changes the name alone. Connections already made stay with the old file, so it has to be set
// while the manager is closed.
void SSAttributesManager::setFileName(const QString &fileName)
{
    d->fileName = fileName;
}

// Errors are kept per thread, so a failure in a job does not replace the one another thread asks
// about. Ask right after a call that failed: success does not clear the entry here.
QString SSAttributesManager::lastError() const
{
    QMutexLocker locker(&d->errorMutex);
    return d->lastError.value(QThread::currentThread());
}

// Returns false so that a failing function can record its reason and return in one statement.
bool SSAttributesManager::fail(const QString &error) const
{
    QMutexLocker locker(&d->errorMutex);
    d->lastError.insert(QThread::currentThread(), error);
    return false;
}

bool SSAttributesManager::isOpen() const
{
    return d->connections != nullptr;
}

// Drops the reason for a failure; callers test isValid(), and those that report the error use
// connectionOfThread() directly.
QSqlDatabase SSAttributesManager::database() const
{
    QString error;
    return connectionOfThread(&error);
}

QSqlDatabase SSAttributesManager::connectionOfThread(QString *error) const
{
    if (!d->connections) {
        *error = tr("The attributes database is not open");
        return QSqlDatabase();
    }
    return d->connections->database(error);
}

// Calls must be balanced, as a second connect would deliver each signal twice. open() connects
// once, and close(), a failed open() and the destructor disconnect.
void SSAttributesManager::connectObjectManager(bool on)
{
    HubObjectManager *objects = hub();
    if (on) {
        connect(objects, &HubObjectManager::objectRemoved, this,
                &SSAttributesManager::objectRemoved);
        connect(objects, &HubObjectManager::objectUpdated, this,
                &SSAttributesManager::objectUpdated);
    } else {
        disconnect(objects, &HubObjectManager::objectRemoved, this,
                   &SSAttributesManager::objectRemoved);
        disconnect(objects, &HubObjectManager::objectUpdated, this,
                   &SSAttributesManager::objectUpdated);
    }
}

// The order counts. The defaults are built from the keys, so these are read first; parameters and
// geometry refer to words by WordId, so both format tables are written before them. Opening an
// open manager changes nothing and returns true.
bool SSAttributesManager::open()
{
    if (d->connections)
        return true;
    if (d->fileName.isEmpty())
        return fail(tr("No attributes database file is set"));
    if (!QDir().mkpath(QFileInfo(d->fileName).absolutePath()))
        return fail(tr("Cannot create the folder of %1").arg(d->fileName));
    auto connections = std::make_unique<SSAttributesConnections>(d->fileName);
    QString error;
    if (!connections->open(&error))
        return fail(error);
    // Set only after the connection has succeeded, so a failure above leaves isOpen() false. From
    // here on the static readers use this thread's connection instead of opening the file again.
    d->connections = connections.release();
    connectObjectManager(true);

    setKeysFormat(readKeysFormat(d->fileName));
    // Remembers which formats came from the file. A stored format without parameters keeps its
    // empty list below; default parameters go only to a type whose format was missing.
    bool stored[2];
    for (FormatType type :
         { AttributesNameSpace::GeophysicalFormat, AttributesNameSpace::TechnicalFormat }) {
        AttributesFormat format = readFormat(d->fileName, type);
        stored[type - 1] = !format.isEmpty();
        if (!stored[type - 1])
            format = defaultFormat(d->keysFormat, type);
        if (!updateTableStructure(format, type)) {
            // Closed again, as after a failed connection: nothing is written back.
            const QString reason = lastError();
            connectObjectManager(false);
            reset();
            return fail(reason);
        }
    }
    for (FormatType type :
         { AttributesNameSpace::GeophysicalFormat, AttributesNameSpace::TechnicalFormat }) {
        AttributesParameters parameters = readParameters(d->fileName, type);
        if (parameters.isEmpty() && !stored[type - 1])
            parameters = defaultParameters(d->keysFormat, type);
        setParameters(parameters, type);
    }
    for (FormatType type :
         { AttributesNameSpace::GeophysicalFormat, AttributesNameSpace::TechnicalFormat }) {
        AttributesGeometry geometry = readGeometry(d->fileName, type);
        // Unlike the parameters, an empty geometry is replaced even when the format was stored.
        if (geometry.isEmpty())
            geometry = defaultGeometry(d->keysFormat, type);
        setGeometry(geometry, type);
    }
    // Writing back the value just read leaves the System table in place with its one row, also in
    // a new file, where the value is 0.
    setFromRowCalculation(fromRowCalculation());
    ensureKeyIndex();
    loadStoredObjects();
    emit updateContents(true);
    emit started();
    return true;
}

// The order counts: the table's geometry is collected while the table still has its data, both
// sets are written while the connections exist, and reset() comes last because it clears what was
// just saved. Closing a closed manager does nothing.
void SSAttributesManager::close(bool clearTable)
{
    if (!d->connections)
        return;
    takeTableGeometry();
    if (d->table) {
        // The table's worker drops its clone now, so the file is left without readers.
        if (clearTable)
            d->table->clear();
        else
            d->table->setDatabase(nullptr);
        // reset() deletes the records the table formats its cells with; a page still on its
        // way formats them with the defaults.
        d->table->setParameters(AttributesParameters());
    }
    // This handle is given up before reset() deletes the connections.
    d->tableDatabase = QSqlDatabase();
    for (FormatType type :
         { AttributesNameSpace::GeophysicalFormat, AttributesNameSpace::TechnicalFormat })
        writeGeometry(d->fileName, d->geometry[type - 1], type);
    for (FormatType type :
         { AttributesNameSpace::GeophysicalFormat, AttributesNameSpace::TechnicalFormat })
        writeParameters(d->fileName, d->parameters[type - 1], type);
    connectObjectManager(false);
    reset();
    emit stopped();
}

// Brings the object back to the closed state without saving, which is also how a failed open()
// ends. The keys format stays until the next open() replaces it.
void SSAttributesManager::reset()
{
    d->shownType = AttributesNameSpace::NoneFormat;
    for (int i = 0; i < 2; ++i) {
        d->format[i].clear();
        d->geometry[i].clear();
        d->parameters[i].deleteAll();
    }
    // Records replaced while a table existed have waited here, because its cells could still be
    // formatted with them.
    d->retiredParameters.deleteAll();
    clearCaches();
    dropRecordCount(-1);
    if (d->connections) {
        // Waits until a writer on another thread has released the lock, so its connection does not
        // vanish during the transaction.
        QMutexLocker locker(&d->writeLock);
        delete d->connections;
        d->connections = nullptr;
    }
    d->keyIndexReady = 0;
    d->activatedObjectId = -1;
    forget(true);
    QMutexLocker locker(&d->memoMutex);
    d->storedObjects.clear();
    d->unshownObjects.clear();
}

// On success the write lock stays held until commitTransaction() or rollbackTransaction() on the
// same thread, so each successful call needs one of them. On failure the lock is released here.
bool SSAttributesManager::beginTransaction()
{
    d->writeLock.lock();
    QString error;
    QSqlDatabase database = connectionOfThread(&error);
    // While the manager is closed, the invalid database ends this test before d->connections is
    // used.
    if (!database.isValid() || d->connections->inDriverTransaction() || !database.transaction()) {
        d->writeLock.unlock();
        return fail(error.isEmpty() ? tr("A transaction cannot begin") : error);
    }
    d->connections->setInTransaction(true);
    d->connections->setInDriverTransaction(true);
    return true;
}

// Without a transaction it commits nothing and returns false, but the caches are still cleared and
// the signals emitted.
bool SSAttributesManager::commitTransaction(bool emitUpdate, bool updateActivatedSeismogram)
{
    bool committed = false;
    if (inTransaction()) {
        QSqlDatabase database = this->database();
        committed = database.commit();
        // A refused commit leaves the transaction open in SQLite, so it is rolled back before the
        // lock goes. The remembered record count may include the undone rows and is dropped.
        if (!committed) {
            fail(database.lastError().text());
            database.rollback();
            dropRecordCount(-1);
        }
        d->connections->setInTransaction(false);
        d->connections->setInDriverTransaction(false);
        d->writeLock.unlock();
    }
    // Emitted after the lock is released: a job thread never waits for the GUI thread with it.
    clearCaches();
    if (emitUpdate)
        emit updateContents(updateActivatedSeismogram);
    emit changed();
    return committed;
}

// The caches and counts may hold values that are now undone, so they are dropped. Unlike a commit,
// it emits no signal; without a transaction it does nothing.
void SSAttributesManager::rollbackTransaction()
{
    if (!inTransaction())
        return;
    database().rollback();
    dropRecordCount(-1);
    d->connections->setInTransaction(false);
    d->connections->setInDriverTransaction(false);
    d->writeLock.unlock();
    clearCaches();
    forget(false);
}

bool SSAttributesManager::inTransaction() const
{
    return d->connections && d->connections->inTransaction();
}

// Works in one write scope: base tables, removed columns, new columns, then the format table.
// d->format changes only after the commit, because rebuildAttributes() needs the old format and a
// failure must leave memory as it was.
bool SSAttributesManager::updateTableStructure(const AttributesFormat &format, FormatType type)
{
    if (!validType(type))
        return fail(tr("Unknown format type %1").arg(int(type)));
    SSAttributesWriteScope scope(this);
    if (!scope.isReady())
        return fail(scope.error());
    // SQLite refuses to drop a table while a statement is still reading from it, so prepared
    // statements are released first.
    d->connections->releaseStatements();
    QSqlQuery query(scope.database());
    QString error;
    const bool ok =
        exec(query,
             QStringLiteral(
                 "CREATE TABLE IF NOT EXISTS Object (ObjId INTEGER NOT NULL CHECK(ObjId>'0'), "
                 "ObjName VARCHAR(64) NOT NULL, TypeId INTEGER NOT NULL CHECK(TypeId='4' OR "
                 "TypeId='8'), PRIMARY KEY(ObjId), UNIQUE(ObjName, TypeId))"),
             {}, &error)
        && exec(
            query,
            QStringLiteral(
                "CREATE TABLE IF NOT EXISTS Attributes (ObjId INTEGER NOT NULL, FileOffset INTEGER "
                "NOT NULL DEFAULT '0' CHECK(FileOffset>='0'), SeismogramQuery VARCHAR(64) NOT NULL "
                "DEFAULT '', FOREIGN KEY(ObjId) REFERENCES Object(ObjId))"),
            {}, &error);
    if (!ok)
        return fail(error);
    // ALTER TABLE covers added words; only a removed word calls for a rebuild. With A, B, C stored
    // and A, C, D wanted, B triggers the rebuild and D is added further down. During open() the
    // stored format is still empty, so nothing is rebuilt.
    const AttributesFormat &stored = d->format[type - 1];
    const bool rebuild = std::any_of(stored.begin(), stored.end(), [&](const AttributeWord &w) {
        return !format.contains(w.name());
    });
    if (rebuild && !rebuildAttributes(format, type))
        return false;
    // Read after the rebuild, which may have removed columns. The list includes columns made for
    // the other type, so a word both formats share is not added twice.
    const QStringList existing = tableColumns(scope.database(), QStringLiteral("Attributes"));
    for (const AttributeWord &word : format) {
        if (isObjectColumn(word.name()) || existing.contains(word.name()))
            continue;
        const QString sql = QStringLiteral("ALTER TABLE Attributes ADD COLUMN %1")
                                .arg(columnDefinition(word.name(), word.dataCoding()));
        if (word.name().isEmpty() || !exec(query, sql, {}, &error))
            return fail(error.isEmpty() ? tr("A word without name") : error);
    }
    query.finish();
    if (!writeFormat(d->fileName, format, type) || !scope.commit())
        return fail(scope.error().isEmpty() ? tr("The format cannot be written") : scope.error());
    d->format[type - 1] = format;
    // Dropping a table drops its indexes too, so the key index counts as not made after a
    // structure change.
    d->keyIndexReady = 0;
    emit formatChanged(type);
    return true;
}

// Drops the columns that neither the new format nor the other type uses, keeping every row:
// the kept columns in the order of the stored format, then the other type's.
bool SSAttributesManager::rebuildAttributes(const AttributesFormat &format, FormatType type)
{
    QSqlDatabase database = this->database();
    const QStringList existing = tableColumns(database, QStringLiteral("Attributes"));
    const AttributesFormat &other = d->format[otherType(type) - 1];
    // These two start in the list so that the loop skips them: they are columns of Object, not of
    // Attributes.
    QStringList keep = { objName, typeIdName };
    QString columns = QStringLiteral("ObjId, FileOffset, SeismogramQuery");
    QString create = QStringLiteral(
        "CREATE TABLE %1 (ObjId INTEGER NOT NULL, FileOffset INTEGER NOT NULL DEFAULT '0' "
        "CHECK(FileOffset>='0'), SeismogramQuery VARCHAR(64) NOT NULL DEFAULT ''");
    for (const AttributeWord &word : d->format[type - 1] + other) {
        const QString name = word.name();
        // Old words A, B, C, other type C, D and a new format of A alone keep A, C and D: B is in
        // neither format, and the second C is already kept. A word without a column has nothing to
        // copy.
        if ((!format.contains(name) && !other.contains(name)) || keep.contains(name)
            || !existing.contains(name))
            continue;
        keep << name;
        columns += QStringLiteral(", ") + quote(name);
        create += QStringLiteral(", ") + columnDefinition(name, word.dataCoding());
    }
    // In SQLite a table constraint must follow the column definitions, so it is added after the
    // loop.
    create += QStringLiteral(", FOREIGN KEY(ObjId) REFERENCES Object(ObjId))");
    QSqlQuery query(database);
    QString error;
    // The rows go to a backup table and back, so that the new table ends up with the old name.
    // Both tables come from the same text and both copies use the same column list, which keeps
    // values and columns aligned without names in the INSERT. The caller's scope is not committed
    // if a step fails.
    for (const QString &sql :
         { create.arg(QStringLiteral("BackupAttributes")),
           QStringLiteral("INSERT INTO BackupAttributes SELECT %1 FROM Attributes").arg(columns),
           QStringLiteral("DROP TABLE Attributes"), create.arg(QStringLiteral("Attributes")),
           QStringLiteral("INSERT INTO Attributes SELECT %1 FROM BackupAttributes").arg(columns),
           QStringLiteral("DROP TABLE BackupAttributes") }) {
        if (!exec(query, sql, {}, &error))
            return fail(error);
    }
    return true;
}

FormatType SSAttributesManager::formatType() const
{
    return d->formatType;
}

void SSAttributesManager::setFormatType(FormatType type)
{
    if (!validType(type))
        return;
    // The geometry is taken from the table before the type changes, so that it is stored under the
    // type it belongs to.
    takeTableGeometry();
    d->formatType = type;
    emit updateContents(false);
}

// Only stores the choice: no signal is emitted, so the caller has to start a refresh itself.
void SSAttributesManager::setSortColumn(const QString &column, Qt::SortOrder order)
{
    d->sortColumn = column;
    d->sortOrder = order;
}

QString SSAttributesManager::sortColumn() const
{
    return d->sortColumn;
}

Qt::SortOrder SSAttributesManager::sortOrder() const
{
    return d->sortOrder;
}

void SSAttributesManager::setSeparateFiles(bool separateFiles)
{
    d->separateFiles = separateFiles;
    // The table learns the setting before updateContents is emitted, so the refresh already works
    // with it; setPutDownUnqualified() keeps the same order.
    if (d->table)
        d->table->setSeparateFiles(separateFiles);
    emit updateContents(true);
}

bool SSAttributesManager::separateFiles() const
{
    return d->separateFiles;
}

void SSAttributesManager::setPutDownUnqualified(bool putDownUnqualified)
{
    d->putDownUnqualified = putDownUnqualified;
    if (d->table)
        d->table->setPutDownUnqualified(putDownUnqualified);
    emit updateContents(true);
}

bool SSAttributesManager::putDownUnqualified() const
{
    return d->putDownUnqualified;
}

// Gives 0 while the manager is closed, and also when System has no value, since an invalid
// QVariant converts to 0.
int SSAttributesManager::fromRowCalculation() const
{
    QString error;
    QSqlDatabase database = connectionOfThread(&error);
    if (!database.isValid())
        return 0;
    QSqlQuery query(database);
    return scalar(query, QStringLiteral("SELECT FromRowCalculation FROM System"), {}, &error)
        .toInt();
}

bool SSAttributesManager::setFromRowCalculation(int row)
{
    if (row < 0)
        return fail(tr("A negative row"));
    SSAttributesWriteScope scope(this);
    if (!scope.isReady())
        return fail(scope.error());
    QSqlQuery query(scope.database());
    QString error;
    // The table is emptied before the insert, so it holds a single row, and fromRowCalculation()
    // can select without a condition.
    const bool ok = exec(query,
                         QStringLiteral("CREATE TABLE IF NOT EXISTS System (FromRowCalculation "
                                        "INTEGER NOT NULL CHECK(FromRowCalculation>='0'))"),
                         {}, &error)
        && exec(query, QStringLiteral("DELETE FROM System"), {}, &error)
        && exec(query, QStringLiteral("INSERT INTO System VALUES(?)"), { row }, &error);
    // An empty error text means the statements went through and the commit failed, so the reason
    // is then taken from the scope.
    return (ok && scope.commit()) || fail(error.isEmpty() ? scope.error() : error);
}

// Hands out AttrName1, AttrName2 and so on. Reading and raising the index happen in one write
// scope, so two threads do not get the same number. An empty string means failure, with the reason
// in lastError().
QString SSAttributesManager::nextAttributeName()
{
    SSAttributesWriteScope scope(this);
    if (!scope.isReady()) {
        fail(scope.error());
        return QString();
    }
    QSqlQuery query(scope.database());
    QString error;
    if (!exec(query,
              QStringLiteral("CREATE TABLE IF NOT EXISTS Common (AttributeNameIndex INTEGER NOT "
                             "NULL DEFAULT '1' CHECK(AttributeNameIndex>'0'))"),
              {}, &error)) {
        fail(error);
        return QString();
    }
    const QVariant last =
        scalar(query, QStringLiteral("SELECT AttributeNameIndex FROM Common"), {}, &error);
    // Common holds the last number used: with 4 stored, the name is AttrName5 and 5 is written.
    // Without a row the count starts at 1, and the row is inserted instead of updated.
    const int index = last.isValid() ? last.toInt() + 1 : 1;
    const bool ok = last.isValid()
        ? exec(query, QStringLiteral("UPDATE Common SET AttributeNameIndex=?"), { index }, &error)
        : exec(query, QStringLiteral("INSERT INTO Common(AttributeNameIndex) VALUES(1)"), {},
               &error);
    if (!ok || !scope.commit()) {
        fail(error.isEmpty() ? scope.error() : error);
        return QString();
    }
    return QStringLiteral("AttrName%1").arg(index);
}

bool SSAttributesManager::rescaleFileOffsets(int oldRecordSize, int newRecordSize)
{
    if (oldRecordSize <= 0 || newRecordSize <= 0)
        return fail(tr("Record sizes must be positive"));
    SSAttributesWriteScope scope(this);
    if (!scope.isReady())
        return fail(scope.error());
    QSqlQuery query(scope.database());
    QString error;
    // Integers divide without remainder in SQLite, so an offset becomes a record number and then
    // an offset again: 5000 with sizes 1000 and 600 gives 5, then 3000. The brackets keep the
    // division first; multiplying first could give another result for an offset that is not a
    // multiple of the old size.
    const bool ok =
        exec(query, QStringLiteral("UPDATE Attributes SET FileOffset=(FileOffset / ?) * ?"),
             { oldRecordSize, newRecordSize }, &error);
    return (ok && scope.commit()) || fail(error.isEmpty() ? scope.error() : error);
}

namespace {

AttributesFormat readWords(SSAttributesManager *current, const QString &fileName,
                           const QString &table)
{
    AttributesFormat format;
    // Sorting by WordId returns the words in the order writeWords() put them in. The reader takes
    // values by position, so the column list and the indexes below must change together.
    readRows(current, fileName,
             QStringLiteral(
                 "SELECT Name, DataCoding, RealName, Units, Type, Comment FROM %1 ORDER BY WordId")
                 .arg(quote(table)),
             [&](const QSqlQuery &q) {
                 format += AttributeWord(q.value(0).toString(), q.value(1).toInt(),
                                         q.value(2).toString(), q.value(3).toString(),
                                         q.value(4).toInt(), q.value(5).toString());
             });
    return format;
}

bool validWord(const AttributeWord &word)
{
    static const QList<int> codings = { 1, 2, 4, 8, 16 };
    return !word.name().isEmpty() && codings.contains(word.dataCoding()) && word.type() >= 0
        && word.type() <= 19;
}

// Words a table cannot hold (no name, an unknown coding or type, a repeated name) are left out,
// as the table's constraints would refuse them; the first of a name stays.
bool writeWords(SSAttributesManager *current, const QString &fileName, const QString &table,
                const AttributesFormat &format, bool namesRequired)
{
    return replaceTable(current, fileName, table, formatTableCreate(table, namesRequired),
                        [&](QSqlQuery &query, QString *error) {
                            // WordId is left out: as an INTEGER PRIMARY KEY it is numbered by
                            // SQLite, from 1 in the emptied table, so the ids follow the order of
                            // the words written.
                            const QString sql =
                                QStringLiteral("INSERT INTO %1(Name, DataCoding, RealName, Units, "
                                               "Type, Comment) VALUES(?, ?, ?, ?, ?, ?)")
                                    .arg(quote(table));
                            QStringList written;
                            for (const AttributeWord &w : format) {
                                if (!validWord(w) || written.contains(w.name()))
                                    continue;
                                written << w.name();
                                // Where the columns are NOT NULL, a null QString bound as it is
                                // would be refused, so it goes through text() first.
                                const auto optional = [namesRequired](const QString &t) {
                                    return namesRequired ? text(t) : QVariant(t);
                                };
                                if (!exec(query, sql,
                                          { w.name(), w.dataCoding(), optional(w.realName()),
                                            optional(w.units()), w.type(), w.comment() },
                                          error))
                                    return false;
                            }
                            return true;
                        });
}

} // namespace

SSKeysFormat SSAttributesManager::readKeysFormat(const QString &fileName)
{
    return SSKeysFormat(readWords(s_instance, fileName, QStringLiteral("KeysFormat")));
}

// Real names and units may be NULL in this table, unlike in the two format tables.
bool SSAttributesManager::writeKeysFormat(const QString &fileName, const SSKeysFormat &keys)
{
    return writeWords(s_instance, fileName, QStringLiteral("KeysFormat"), keys, false);
}

AttributesFormat SSAttributesManager::readFormat(const QString &fileName, FormatType type)
{
    return validType(type) ? readWords(s_instance, fileName, tableOf("Format", type))
                           : AttributesFormat();
}

// Rewriting numbers the words anew, while geometry and parameter rows refer to them by WordId. If
// A, B, C had 1, 2, 3 and A goes, B takes 1 and would inherit A's rows; after a change of words or
// order, write geometry and parameters again.
bool SSAttributesManager::writeFormat(const QString &fileName, const AttributesFormat &format,
                                      FormatType type)
{
    return validType(type)
        && writeWords(s_instance, fileName, tableOf("Format", type), format, true);
}

AttributesGeometry SSAttributesManager::readGeometry(const QString &fileName, FormatType type)
{
    AttributesGeometry geometry;
    if (!validType(type))
        return geometry;
    const QString g = quote(tableOf("Geometry", type));
    const QString f = quote(tableOf("Format", type));
    // The join turns ids back into names and leaves out rows whose id has no word. Sorting by
    // rowid restores the order in which the entries were written.
    readRows(s_instance, fileName,
             QStringLiteral("SELECT Name, Visible, ColumnWidth FROM %1 INNER JOIN %2 ON "
                            "%1.WordId=%2.WordId ORDER BY %1.rowid")
                 .arg(g, f),
             [&](const QSqlQuery &q) {
                 geometry << AttributeWordGeometry(q.value(0).toString(), q.value(1).toInt() != 0,
                                                   q.value(2).toInt());
             });
    return geometry;
}

bool SSAttributesManager::writeGeometry(const QString &fileName, const AttributesGeometry &geometry,
                                        FormatType type)
{
    if (!validType(type))
        return false;
    const QString table = tableOf("Geometry", type);
    const QString formatTable = tableOf("Format", type);
    return replaceTable(
        s_instance, fileName, table, geometryTableCreate(table),
        [&](QSqlQuery &query, QString *error) {
            // The ids are read inside the write itself, from the format table as it now stands, so
            // the format must have been written before.
            const QHash<QString, int> ids = wordIds(query, formatTable);
            const QString sql =
                QStringLiteral("INSERT INTO %1(WordId, Visible, ColumnWidth) VALUES(?, ?, ?)")
                    .arg(quote(table));
            // An entry of an unknown word or without width would not read back.
            for (const AttributeWordGeometry &g : geometry) {
                if (!ids.contains(g.name()) || g.width() <= 0)
                    continue;
                if (!exec(query, sql, { ids.value(g.name()), g.isVisible() ? 1 : 0, g.width() },
                          error))
                    return false;
            }
            return true;
        });
}

// The records in the returned list are created with new; whoever receives the list has to see to
// their deletion, as reset() does with deleteAll().
AttributesParameters SSAttributesManager::readParameters(const QString &fileName, FormatType type)
{
    AttributesParameters parameters;
    if (!validType(type))
        return parameters;
    const QString p = quote(tableOf("Parameters", type));
    const QString f = quote(tableOf("Format", type));
    readRows(s_instance, fileName,
             QStringLiteral("SELECT Name, Enabled, %1.Type, WordParameters FROM %2 INNER JOIN %1 "
                            "ON %2.WordId=%1.WordId ORDER BY %1.rowid")
                 .arg(p, f),
             [&](const QSqlQuery &q) {
                 // A row of an unknown kind gives null and is left out, and the reading goes on
                 // with the next row.
                 AttributeWordParameters *record = createParameters(q.value(2).toInt());
                 if (!record)
                     return;
                 record->setName(q.value(0).toString());
                 record->setEnabled(q.value(1).toInt() != 0);
                 record->fromString(q.value(3).toString());
                 parameters << record;
             });
    return parameters;
}

bool SSAttributesManager::writeParameters(const QString &fileName,
                                          const AttributesParameters &parameters, FormatType type)
{
    if (!validType(type))
        return false;
    const QString table = tableOf("Parameters", type);
    const QString formatTable = tableOf("Format", type);
    return replaceTable(
        s_instance, fileName, table, parametersTableCreate(table),
        [&](QSqlQuery &query, QString *error) {
            const QHash<QString, int> ids = wordIds(query, formatTable);
            const QString sql =
                QStringLiteral(
                    "INSERT INTO %1(WordId, Enabled, Type, WordParameters) VALUES(?, ?, ?, ?)")
                    .arg(quote(table));
            for (AttributeWordParameters *p : parameters) {
                // Null records and records of words missing from the format table are skipped, as
                // no WordId can be given for them; this does not count as a failure.
                if (!p || !ids.contains(p->name()))
                    continue;
                if (!exec(query, sql,
                          { ids.value(p->name()), p->isEnabled() ? 1 : 0, int(p->type()),
                            p->toString() },
                          error))
                    return false;
            }
            return true;
        });
}

// The caller owns the new record. The kind may come straight from a file, so null for an unknown
// number has to be expected.
AttributeWordParameters *SSAttributesManager::createParameters(int kind)
{
    switch (kind) {
    case AttributesNameSpace::WordKind:
        return new AttributeWordParameters;
    case AttributesNameSpace::WindowsKind:
        return new WindowsParameters;
    case AttributesNameSpace::AmplitudeKind:
        return new AmplitudeParameters;
    case AttributesNameSpace::SpectrumKind:
        return new SpectrumParameters;
    case AttributesNameSpace::SignalNoiseKind:
        return new SignalNoiseParameters;
    case AttributesNameSpace::QualityCoefficientKind:
        return new QualityCoefficientParameters;
    case AttributesNameSpace::AmplitudesRatioKind:
        return new AmplitudesRatioParameters;
    case AttributesNameSpace::HeaderWordKind:
        return new HeaderWordParameters;
    case AttributesNameSpace::NoiseTracesKind:
        return new NoiseTracesParameters;
    case AttributesNameSpace::TechnicalQualityCoefficientKind:
        return new TechnicalQualityCoefficientParameters;
    default:
        return nullptr;
    }
}

namespace {

// One default column: an attribute type or a header word (type 12).
struct DefaultColumn
{
    int attributeType;
    // 0 means that the column is no header word, and word() then goes by attributeType.
    int headerWord;
    AttributeWord word() const
    {
        return headerWord
            ? AttributeWord::fromHeaderWord(headerWord)
            : AttributeWord::fromType(AttributesNameSpace::AttributeType(attributeType));
    }
};

// The default columns of a type after "ObjName", "TypeId" and the keys, in order. The position
// pair (source or receiver line and point) comes only as far as no key has its name.
QList<DefaultColumn> defaultColumns(const SSKeysFormat &keys, FormatType type)
{
    using namespace AttributesNameSpace;
    QList<DefaultColumn> columns;
    const auto attribute = [&](int t) { columns << DefaultColumn { t, 0 }; };
    const auto header = [&](int h) { columns << DefaultColumn { HeaderWordAttribute, h }; };
    if (type == GeophysicalFormat) {
        attribute(TraceCountAttribute);
        const bool receivers = keys.isReceiverKeys();
        // The keys decide between the receiver and the source pair. If they are source keys that
        // hold the line but not the point, only the point is added, since a repeated name would
        // break the format table's UNIQUE(Name).
        for (auto h :
             { receivers ? DatasetNameSpace::ReceiverLineWord : DatasetNameSpace::SourceLineWord,
               receivers ? DatasetNameSpace::ReceiverPointWord
                         : DatasetNameSpace::SourcePointWord }) {
            if (!keys.contains(DatasetNameSpace::toString(h)))
                header(h);
        }
        // Runs over a range of enum values, so the attributes from the first to the last must stay
        // consecutive; a value inserted between them becomes a default column. The technical range
        // below works the same way.
        for (int t = AmplitudeAttribute; t <= SignalNoiseAttribute; ++t)
            attribute(t);
        for (auto h : { DatasetNameSpace::SourceElevationWord, DatasetNameSpace::SourceDepthWord,
                        DatasetNameSpace::UpholeTimeWord })
            header(h);
        for (int t :
             { QualityCoefficientAttribute, UnqualifiedAttribute, UserUnqualifiedAttribute })
            attribute(t);
    } else if (type == TechnicalFormat) {
        for (int t = ZeroTracesAttribute; t <= TechnicalQualityCoefficientAttribute; ++t)
            attribute(t);
    }
    return columns;
}

// The keys follow the two object columns; attributeWords() later takes these leading words out
// again to leave the computed and imported ones.
AttributesFormat leadingWords(const SSKeysFormat &keys)
{
    return AttributesFormat {
        AttributeWord(objName, 16, QCoreApplication::translate("SSAttributesManager", "Name")),
        AttributeWord(typeIdName, 1,
                      QCoreApplication::translate("SSAttributesManager", "Data Type"))
    }
    + keys;
}

} // namespace

// Draws on the same column list as defaultParameters(), so the words and the parameter records
// agree in name.
AttributesFormat SSAttributesManager::defaultFormat(const SSKeysFormat &keys, FormatType type)
{
    AttributesFormat format = leadingWords(keys);
    for (const DefaultColumn &column : defaultColumns(keys, type))
        format += column.word();
    return format;
}

AttributesGeometry SSAttributesManager::defaultGeometry(const SSKeysFormat &keys, FormatType type)
{
    AttributesGeometry geometry;
    for (const AttributeWord &word : defaultFormat(keys, type)) {
        // The two flag columns start hidden and the others visible. There is one entry per word,
        // leading words included, in the same order.
        const bool flag = word.type() == AttributesNameSpace::UnqualifiedAttribute
            || word.type() == AttributesNameSpace::UserUnqualifiedAttribute;
        geometry << AttributeWordGeometry(word.name(), !flag);
    }
    return geometry;
}

// Leading words get no record, since only defaultColumns() is walked. Each record is created here
// and passes to the receiver of the list.
AttributesParameters SSAttributesManager::defaultParameters(const SSKeysFormat &keys,
                                                            FormatType type)
{
    using namespace AttributesNameSpace;
    AttributesParameters parameters;
    for (const DefaultColumn &column : defaultColumns(keys, type)) {
        AttributeWordParameters *p = nullptr;
        const QString name = column.word().name();
        if (column.headerWord) {
            auto *h = new HeaderWordParameters;
            h->setWordName(name);
            p = h;
        } else if (column.attributeType == QualityCoefficientAttribute) {
            auto *q = new QualityCoefficientParameters;
            // The coefficient refers to the three attributes it uses by name, so these must match
            // the words in the format.
            q->setSignalNoiseName(toString(SignalNoiseAttribute));
            q->setSpectrumWidthName(toString(SpectrumWidthAttribute));
            q->setDominantFrequencyName(toString(DominantFrequencyAttribute));
            p = q;
        } else {
            switch (column.attributeType) {
            case AmplitudeAttribute:
                p = new AmplitudeParameters;
                break;
            case SpectrumWidthAttribute:
            case DominantFrequencyAttribute:
            case LowCutFrequencyAttribute:
            case HighCutFrequencyAttribute:
                p = new SpectrumParameters;
                break;
            case SignalNoiseAttribute:
                p = new SignalNoiseParameters;
                break;
            case ZeroTracesAttribute:
            case ZeroNoiseTracesPercentAttribute:
                p = new AttributeWordParameters;
                break;
            case NoiseTracesAttribute:
                p = new NoiseTracesParameters;
                break;
            case TechnicalQualityCoefficientAttribute:
                p = new TechnicalQualityCoefficientParameters;
                break;
            default: // filled by the import, the inspection or the user
                // Moves on to the next column of the loop, not just out of the switch, so p is not
                // null when the name is set below.
                continue;
            }
        }
        p->setName(name);
        parameters << p;
    }
    return parameters;
}

SSKeysFormat SSAttributesManager::keysFormat() const
{
    return d->keysFormat;
}

// An invalid type gives an empty format instead of an index outside the array; geometry() and
// parameters() do the same.
AttributesFormat SSAttributesManager::format(FormatType type) const
{
    return validType(type) ? d->format[type - 1] : AttributesFormat();
}

AttributesGeometry SSAttributesManager::geometry(FormatType type) const
{
    return validType(type) ? d->geometry[type - 1] : AttributesGeometry();
}

AttributesFormat SSAttributesManager::shownFormat(FormatType type) const
{
    const AttributesGeometry shown = geometry(type);
    AttributesFormat words;
    for (const AttributeWord &word : format(type)) {
        // A word without a geometry entry counts as hidden. The result keeps the order of the
        // format, not that of the geometry.
        const int entry = shown.index(word.name());
        if (entry >= 0 && shown.at(entry).isVisible())
            words.append(word);
    }
    return words;
}

AttributesParameters SSAttributesManager::parameters(FormatType type) const
{
    return validType(type) ? d->parameters[type - 1] : AttributesParameters();
}

// The new keys hold in memory even if writing them fails; the return value speaks for the file
// alone, and the signal is emitted in both cases.
bool SSAttributesManager::setKeysFormat(const SSKeysFormat &keys)
{
    d->keysFormat = keys;
    d->keyIndexReady = 0;
    forget(true);
    // Builds the condition that finds one record, with a placeholder for the object id and one per
    // key in format order. Values must be bound in that order: with two keys that makes three, the
    // id first.
    d->whereText = QStringLiteral("WHERE Attributes.ObjId=?");
    for (const AttributeWord &word : keys)
        d->whereText += QStringLiteral(" AND %1=?").arg(quote(word.name()));
    const bool written = writeKeysFormat(d->fileName, keys);
    emit keysFormatChanged();
    return written;
}

bool SSAttributesManager::setGeometry(const AttributesGeometry &geometry, FormatType type)
{
    if (!validType(type))
        return fail(tr("Unknown format type %1").arg(int(type)));
    d->geometry[type - 1] = geometry;
    // The shown table takes it now, or its old widths would come back at the next refresh.
    if (d->table && type == d->shownType)
        d->table->setAttributesGeometry(geometry);
    const bool written = writeGeometry(d->fileName, geometry, type);
    emit geometryChanged(type);
    return written;
}

// Takes the records over. Without a table the old ones are deleted at once; with a table they wait
// in retiredParameters until reset(), because its cells may still be formatted with them. Pass new
// records, not the ones being replaced.
bool SSAttributesManager::setParameters(const AttributesParameters &parameters, FormatType type)
{
    if (!validType(type))
        return fail(tr("Unknown format type %1").arg(int(type)));
    if (d->table)
        d->retiredParameters = d->retiredParameters + d->parameters[type - 1];
    else
        d->parameters[type - 1].deleteAll();
    d->parameters[type - 1] = parameters;
    const bool written = writeParameters(d->fileName, parameters, type);
    emit parametersChanged(type);
    return written;
}

// The type's own words come first, then those the other type adds. With A, B here and B, C there
// the result is A, B, C; asked for the other type it is B, C, A.
AttributesFormat SSAttributesManager::tableFormat(FormatType type) const
{
    if (!validType(type))
        return AttributesFormat();
    AttributesFormat result = d->format[type - 1];
    for (const AttributeWord &word : qAsConst(d->format[otherType(type) - 1])) {
        if (!result.contains(word.name()))
            result += word;
    }
    return result;
}

// Leaves out the object columns and the keys, which identify a record, and keeps the words that
// carry its values.
AttributesFormat SSAttributesManager::attributeWords(const AttributesFormat &format) const
{
    AttributesFormat result;
    for (const AttributeWord &word : format) {
        if (!isObjectColumn(word.name()) && !d->keysFormat.contains(word.name()))
            result += word;
    }
    return result;
}

// Covers both types, since tableFormat() appends the technical words to the geophysical ones.
// attributeWords() removes the keys from that list, so they appear once, at the front.
AttributesFormat SSAttributesManager::recordFormat() const
{
    return d->keysFormat + attributeWords(tableFormat(AttributesNameSpace::GeophysicalFormat));
}
