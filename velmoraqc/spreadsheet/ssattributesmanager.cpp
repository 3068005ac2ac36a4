#include "ssattributesmanager.h"

#include "amplitudeparameters.h"
#include "amplitudesratioparameters.h"
#include "attributesfile.h"
#include "datasetnamespace.h"
#include "dbnamespace.h"
#include "headerwordparameters.h"
#include "hubdataset.h"
#include "hubobjectmanager.h"
#include "noisetracesparameters.h"
#include "qualitycoefficientparameters.h"
#include "signalnoiseparameters.h"
#include "spectrumparameters.h"
#include "ssattributesconnections.h"
#include "ssattributespagequery.h"
#include "ssattributesquery.h"
#include "ssattributessql.h"
#include "ssattributestablewidget.h"
#include "technicalqualitycoefficientparameters.h"

#include <geosql.h>
#include <geostatement.h>

#include <QAtomicInt>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QHeaderView>
#include <QMutex>
#include <QPointer>
#include <QRecursiveMutex>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableWidget>
#include <QThread>

#include <algorithm>
#include <functional>
#include <memory>

using namespace SSAttributesSql;
using AttributesNameSpace::FormatType;

namespace {

using Records = QVector<const AttributesData *>;

// The Attributes columns that a writer fills from its records, with where each value comes
// from: the Object columns, and words that an earlier record gave already, are left out.
struct RecordColumns
{
    QStringList names;
    QVector<QPair<int, int>> sources; // record, word
    // The records' formats, held so that their shared lists stay alive while later records are
    // compared with them by identity.
    QVector<AttributesFormat> formats;

    RecordColumns() = default;
    // Without the names of skip.
    RecordColumns(const Records &records, const QStringList &skip);

    // Whether the records have the very formats (the same shared lists) the columns were made for.
    bool fits(const Records &records) const
    {
        if (records.size() != formats.size())
            return false;
        for (int i = 0; i < records.size(); ++i) {
            if (records.at(i)->format().constData() != formats.at(i).constData())
                return false;
        }
        return true;
    }

    // Binds each column's value by its word's coding from the position on.
    void bind(GeoStatement *statement, int first, const Records &records) const
    {
        for (int i = 0; i < sources.size(); ++i) {
            const AttributesData *record = records.at(sources.at(i).first);
            const int word = sources.at(i).second;
            SSAttributesSql::bind(statement, first + i, record->format().at(word).dataCoding(),
                                  record->value(word));
        }
    }
};

// A writer's columns, made without the names of skip, with its statement text.
struct WriteLayout
{
    QStringList skip;
    RecordColumns columns;
    QString sql;
};

} // namespace

struct SSAttributesManagerPrivate
{
    QString fileName;
    FormatType formatType = AttributesNameSpace::GeophysicalFormat;
    // The format whose geometry the attached table shows, with the widths the user dragged.
    FormatType shownType = AttributesNameSpace::NoneFormat;
    SSKeysFormat keysFormat;
    AttributesFormat format[2];
    AttributesGeometry geometry[2];
    AttributesParameters parameters[2];
    // Replaced records the attached table may still read (a page arriving while a job runs)
    // until it is handed the new ones.
    AttributesParameters retiredParameters;
    SSAttributesConnections *connections = nullptr;
    QRecursiveMutex writeLock;
    int activatedObjectId = -1;
    SSKeysData activatedKeys;
    QMutex cacheMutex;
    QHash<QString, QVariant> minimumCache;
    QHash<QString, QVariant> maximumCache;
    // Records per dataset, under cacheMutex: kept only for counts taken with the writer lock
    // held, dropped by every writer that adds or removes a dataset's records.
    QHash<int, int> recordCounts;
    QString sortColumn;
    Qt::SortOrder sortOrder = Qt::AscendingOrder;
    bool separateFiles = false;
    bool putDownUnqualified = false;
    QAtomicInt keyIndexReady;
    // Statement texts by kind and column list, and the datasets known to have an Object row:
    // the per-record writers build neither again.
    QMutex memoMutex;
    QHash<QPair<int, QStringList>, QString> texts;
    // The last layout of each writer (insert, update, update leaving the keys alone): a writer
    // mostly writes records of one format over and over.
    WriteLayout layouts[3];
    QSet<int> knownObjects;
    // Every dataset that may have an Object row (some may have lost theirs to a rollback):
    // updates of any other dataset concern the store in nothing.
    QSet<int> storedObjects;
    // The datasets whose Object row came after the table's last refresh: the table shows none of
    // them, and the refresh of their writer will, so an update of one until then refreshes
    // nothing (the real-time monitor's import updates its dataset before its calculation).
    QSet<int> unshownObjects;
    // The record condition of the keys format, with placeholders.
    QString whereText = QStringLiteral("WHERE Attributes.ObjId=?");
    // Per thread, so a job's failure does not hide behind the GUI thread's.
    mutable QMutex errorMutex;
    mutable QHash<QThread *, QString> lastError;
    QPointer<SSAttributesTableWidget> table;
    // The GUI thread's connection as handed to the table (which keeps its address).
    QSqlDatabase tableDatabase;
};

SSAttributesManager *SSAttributesManager::s_instance = nullptr;

namespace {

const QString objName = QStringLiteral("ObjName");
const QString typeIdName = QStringLiteral("TypeId");
const QString joinText =
    QStringLiteral("Attributes INNER JOIN Object ON Attributes.ObjId=Object.ObjId");

bool validType(FormatType type)
{
    return type == AttributesNameSpace::GeophysicalFormat
        || type == AttributesNameSpace::TechnicalFormat;
}

FormatType otherType(FormatType type)
{
    return type == AttributesNameSpace::GeophysicalFormat ? AttributesNameSpace::TechnicalFormat
                                                          : AttributesNameSpace::GeophysicalFormat;
}

QString userFlagName()
{
    return AttributesNameSpace::toString(AttributesNameSpace::UserUnqualifiedAttribute);
}

// The records a column's range covers: the unflagged ones of the datasets of ids, with a
// placeholder for the blank value below which nothing counts when aboveBlank.
QString rangeCondition(const QString &column, const QList<int> &ids, bool aboveBlank)
{
    const QString above = aboveBlank ? QStringLiteral("%1>? AND ").arg(quote(column)) : QString();
    return QStringLiteral(" WHERE %1%2=0 AND %3")
        .arg(above, quote(userFlagName()),
             SSAttributesManager::objectIdFilter(QStringLiteral("Object.ObjId"), ids));
}

QString inspectionFlagName()
{
    return AttributesNameSpace::toString(AttributesNameSpace::UnqualifiedAttribute);
}

RecordColumns::RecordColumns(const Records &records, const QStringList &skip)
{
    for (int r = 0; r < records.size(); ++r) {
        const AttributesData &record = *records.at(r);
        formats << record.format();
        const QStringList earlier = names;
        for (int i = 0; i < record.count(); ++i) {
            const QString &name = record.format().at(i).name();
            if (isObjectColumn(name) || earlier.contains(name) || skip.contains(name))
                continue;
            names << name;
            sources << qMakePair(r, i);
        }
    }
}

// The columns (without those of skip) and statement of a writer for records of these formats:
// the last of each writer is kept and reused while the records keep its formats.
WriteLayout layoutFor(SSAttributesManagerPrivate *d, int writer, const Records &records,
                      const QStringList &skip,
                      const std::function<QString(const QStringList &)> &text)
{
    {
        QMutexLocker locker(&d->memoMutex);
        const WriteLayout &last = d->layouts[writer];
        if (!last.sql.isNull() && last.skip == skip && last.columns.fits(records))
            return last;
    }
    WriteLayout layout;
    layout.skip = skip;
    layout.columns = RecordColumns(records, skip);
    layout.sql = text(layout.columns.names);
    QMutexLocker locker(&d->memoMutex);
    d->layouts[writer] = layout;
    return layout;
}

bool isDataset(HubObject *object)
{
    return object
        && (object->typeId() == DBNameSpace::Line || object->typeId() == DBNameSpace::Survey);
}

HubObjectManager *hub()
{
    return HubObjectManager::instance(QString());
}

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

QString geometryTableCreate(const QString &table)
{
    return QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (WordId INTEGER NOT NULL, Visible "
                          "BOOLEAN DEFAULT '1', ColumnWidth INTEGER DEFAULT '100' "
                          "CHECK(ColumnWidth>'0'), FOREIGN KEY(WordId) REFERENCES "
                          "Format(WordId))")
        .arg(quote(table));
}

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

// Holds the manager's writer lock and a transaction on the calling thread's connection: its own
// unless the connection is inside one already (the manager's or an enclosing write's), which it
// then joins.
class SSAttributesWriteScope
{
public:
    explicit SSAttributesWriteScope(SSAttributesManager *manager)
        : m_locker(&manager->d->writeLock)
        , m_connections(manager->d->connections)
        , m_database(manager->connectionOfThread(&m_error))
        , m_transaction(m_database, !m_connections || m_connections->inDriverTransaction())
    {
        m_own = m_connections && !m_connections->inDriverTransaction() && m_transaction.isActive();
        if (m_own)
            m_connections->setInDriverTransaction(true);
        else if (m_error.isEmpty() && !m_transaction.isActive())
            m_error = m_database.lastError().text();
    }

    ~SSAttributesWriteScope()
    {
        if (m_own)
            m_connections->setInDriverTransaction(false);
    }

    bool isReady() const { return m_database.isValid() && m_transaction.isActive(); }
    QSqlDatabase database() const { return m_database; }
    QString error() const { return m_error; }
    bool commit() { return m_transaction.commit(&m_error); }

private:
    QMutexLocker m_locker;
    SSAttributesConnections *m_connections;
    QString m_error;
    QSqlDatabase m_database;
    Transaction m_transaction;
    bool m_own = false;
};

namespace {

// A connection to an attributes file for one static read or write: the calling thread's
// connection when the manager has the file open (writers then hold its lock and join its
// transaction), else a connection of its own under a unique name, removed afterwards.
class FileConnection
{
public:
    FileConnection(const QString &fileName, bool readOnly, SSAttributesManager *manager)
    {
        if (manager && manager->isOpen() && sameFile(manager->fileName(), fileName)) {
            m_manager = manager;
            database = manager->database();
            return;
        }
        static QAtomicInt serial;
        m_name = QStringLiteral("%1#static%2").arg(fileName).arg(serial.fetchAndAddOrdered(1));
        database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        database.setDatabaseName(fileName);
        database.setConnectOptions(
            readOnly ? QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=10000")
                     : QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
        if (!database.open() || !GeoSql::forbidQuotedTexts(database))
            database = QSqlDatabase();
    }

    ~FileConnection()
    {
        if (m_name.isEmpty())
            return;
        if (database.isValid())
            database.close();
        database = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
    }

    bool isValid() const { return database.isValid() && database.isOpen(); }
    SSAttributesManager *manager() const { return m_manager; }

    QSqlDatabase database;

private:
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
    const auto run = [&](QSqlDatabase database) {
        QSqlQuery query(database);
        return exec(query, create, {}, &error)
            && exec(query, QStringLiteral("DELETE FROM %1").arg(quote(table)), {}, &error)
            && insertRows(query, &error);
    };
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
    QHash<QString, int> ids;
    QString error;
    if (exec(query, QStringLiteral("SELECT WordId, Name FROM %1").arg(quote(formatTable)), {},
             &error)) {
        while (query.next())
            ids.insert(query.value(1).toString(), query.value(0).toInt());
    }
    query.finish();
    return ids;
}

// Runs a reading statement on a file and hands each row to the reader.
void readRows(SSAttributesManager *current, const QString &fileName, const QString &sql,
              const std::function<void(const QSqlQuery &)> &reader)
{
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
    qRegisterMetaType<SSKeysData>("SSKeysData");
    qRegisterMetaType<AttributesNameSpace::FormatType>("AttributesNameSpace::FormatType");
    d->fileName = fileName;
    connect(this, qOverload<bool>(&SSAttributesManager::updateContents), this,
            &SSAttributesManager::updateTable);
}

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

void SSAttributesManager::setFileName(const QString &fileName)
{
    d->fileName = fileName;
}

QString SSAttributesManager::lastError() const
{
    QMutexLocker locker(&d->errorMutex);
    return d->lastError.value(QThread::currentThread());
}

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
    d->connections = connections.release();
    connectObjectManager(true);

    setKeysFormat(readKeysFormat(d->fileName));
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
        if (geometry.isEmpty())
            geometry = defaultGeometry(d->keysFormat, type);
        setGeometry(geometry, type);
    }
    setFromRowCalculation(fromRowCalculation());
    ensureKeyIndex();
    loadStoredObjects();
    emit updateContents(true);
    emit started();
    return true;
}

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

void SSAttributesManager::reset()
{
    d->shownType = AttributesNameSpace::NoneFormat;
    for (int i = 0; i < 2; ++i) {
        d->format[i].clear();
        d->geometry[i].clear();
        d->parameters[i].deleteAll();
    }
    d->retiredParameters.deleteAll();
    clearCaches();
    dropRecordCount(-1);
    if (d->connections) {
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

bool SSAttributesManager::beginTransaction()
{
    d->writeLock.lock();
    QString error;
    QSqlDatabase database = connectionOfThread(&error);
    if (!database.isValid() || d->connections->inDriverTransaction() || !database.transaction()) {
        d->writeLock.unlock();
        return fail(error.isEmpty() ? tr("A transaction cannot begin") : error);
    }
    d->connections->setInTransaction(true);
    d->connections->setInDriverTransaction(true);
    return true;
}

bool SSAttributesManager::commitTransaction(bool emitUpdate, bool updateActivatedSeismogram)
{
    bool committed = false;
    if (inTransaction()) {
        QSqlDatabase database = this->database();
        committed = database.commit();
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

bool SSAttributesManager::updateTableStructure(const AttributesFormat &format, FormatType type)
{
    if (!validType(type))
        return fail(tr("Unknown format type %1").arg(int(type)));
    SSAttributesWriteScope scope(this);
    if (!scope.isReady())
        return fail(scope.error());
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
    const AttributesFormat &stored = d->format[type - 1];
    const bool rebuild = std::any_of(stored.begin(), stored.end(), [&](const AttributeWord &w) {
        return !format.contains(w.name());
    });
    if (rebuild && !rebuildAttributes(format, type))
        return false;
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
    QStringList keep = { objName, typeIdName };
    QString columns = QStringLiteral("ObjId, FileOffset, SeismogramQuery");
    QString create = QStringLiteral(
        "CREATE TABLE %1 (ObjId INTEGER NOT NULL, FileOffset INTEGER NOT NULL DEFAULT '0' "
        "CHECK(FileOffset>='0'), SeismogramQuery VARCHAR(64) NOT NULL DEFAULT ''");
    for (const AttributeWord &word : d->format[type - 1] + other) {
        const QString name = word.name();
        if ((!format.contains(name) && !other.contains(name)) || keep.contains(name)
            || !existing.contains(name))
            continue;
        keep << name;
        columns += QStringLiteral(", ") + quote(name);
        create += QStringLiteral(", ") + columnDefinition(name, word.dataCoding());
    }
    create += QStringLiteral(", FOREIGN KEY(ObjId) REFERENCES Object(ObjId))");
    QSqlQuery query(database);
    QString error;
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
    takeTableGeometry();
    d->formatType = type;
    emit updateContents(false);
}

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
    const bool ok = exec(query,
                         QStringLiteral("CREATE TABLE IF NOT EXISTS System (FromRowCalculation "
                                        "INTEGER NOT NULL CHECK(FromRowCalculation>='0'))"),
                         {}, &error)
        && exec(query, QStringLiteral("DELETE FROM System"), {}, &error)
        && exec(query, QStringLiteral("INSERT INTO System VALUES(?)"), { row }, &error);
    return (ok && scope.commit()) || fail(error.isEmpty() ? scope.error() : error);
}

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
                            const QString sql =
                                QStringLiteral("INSERT INTO %1(Name, DataCoding, RealName, Units, "
                                               "Type, Comment) VALUES(?, ?, ?, ?, ?, ?)")
                                    .arg(quote(table));
                            QStringList written;
                            for (const AttributeWord &w : format) {
                                if (!validWord(w) || written.contains(w.name()))
                                    continue;
                                written << w.name();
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

bool SSAttributesManager::writeKeysFormat(const QString &fileName, const SSKeysFormat &keys)
{
    return writeWords(s_instance, fileName, QStringLiteral("KeysFormat"), keys, false);
}

AttributesFormat SSAttributesManager::readFormat(const QString &fileName, FormatType type)
{
    return validType(type) ? readWords(s_instance, fileName, tableOf("Format", type))
                           : AttributesFormat();
}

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
        for (auto h :
             { receivers ? DatasetNameSpace::ReceiverLineWord : DatasetNameSpace::SourceLineWord,
               receivers ? DatasetNameSpace::ReceiverPointWord
                         : DatasetNameSpace::SourcePointWord }) {
            if (!keys.contains(DatasetNameSpace::toString(h)))
                header(h);
        }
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
        const bool flag = word.type() == AttributesNameSpace::UnqualifiedAttribute
            || word.type() == AttributesNameSpace::UserUnqualifiedAttribute;
        geometry << AttributeWordGeometry(word.name(), !flag);
    }
    return geometry;
}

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
                continue;
            }
        }
        p->setName(name);
        parameters << p;
    }
    return parameters;
}

QString SSAttributesManager::recordOrder()
{
    return QStringLiteral(" ORDER BY Object.TypeId, Object.ObjName, Attributes.FileOffset");
}

QString SSAttributesManager::orderByClause(const QString &sortColumn, Qt::SortOrder order,
                                           bool separateFiles, bool putDownUnqualified)
{
    if (sortColumn.isEmpty() && !separateFiles && !putDownUnqualified)
        return recordOrder();
    return QStringLiteral(" ORDER BY ")
        + orderTerms(sortColumn, order, separateFiles, putDownUnqualified)
              .join(QLatin1String(", "));
}

QStringList SSAttributesManager::orderTerms(const QString &sortColumn, Qt::SortOrder order,
                                            bool separateFiles, bool putDownUnqualified)
{
    if (sortColumn.isEmpty() && !separateFiles && !putDownUnqualified)
        return { QStringLiteral("Object.TypeId ASC"), QStringLiteral("Object.ObjName ASC"),
                 QStringLiteral("Attributes.FileOffset ASC") };
    const QString o = order == Qt::AscendingOrder ? QStringLiteral("ASC") : QStringLiteral("DESC");
    const bool sortsByName = sortColumn == objName;
    QStringList terms;
    if (separateFiles) {
        // The dataset id right after its name keeps one dataset's records together even when
        // a line and a survey share the name.
        terms << QStringLiteral("%1 %2").arg(quote(objName), sortsByName ? o : QStringLiteral("ASC"))
              << QStringLiteral("Object.ObjId ASC");
    }
    if (putDownUnqualified)
        terms << QStringLiteral("%1 ASC").arg(quote(userFlagName()))
              << QStringLiteral("%1 ASC").arg(quote(inspectionFlagName()));
    if (!sortColumn.isEmpty() && !(separateFiles && sortsByName))
        terms << QStringLiteral("%1 %2").arg(quote(sortColumn), o);
    // Led by a dataset column, the dataset's own id breaks the tie: Object's index then
    // carries it.
    if (!separateFiles)
        terms << (isObjectColumn(sortColumn) && !putDownUnqualified
                      ? QStringLiteral("Object.ObjId ASC")
                      : QStringLiteral("Attributes.ObjId ASC"));
    terms << QStringLiteral("Attributes.FileOffset ASC");
    return terms;
}

QString SSAttributesManager::objectIdFilter(const QString &column, const QList<int> &ids)
{
    if (ids.isEmpty())
        return QStringLiteral("0");
    QStringList texts;
    texts.reserve(ids.size());
    for (int id : ids)
        texts << QString::number(id);
    return QStringLiteral("+%1 IN (%2)").arg(column, texts.join(QLatin1Char(',')));
}

QString SSAttributesManager::sortedOrder() const
{
    if (!d->table)
        return orderByClause(d->sortColumn, d->sortOrder, d->separateFiles, d->putDownUnqualified);
    const QHeaderView *header = d->table->table()->horizontalHeader();
    const AttributesFormat format = d->table->format();
    const int section = header->sortIndicatorSection();
    const QString column =
        section >= 0 && section < format.count() ? format.at(section).name() : QString();
    return orderByClause(column, header->sortIndicatorOrder(), d->table->separateFiles(),
                         d->table->putDownUnqualified());
}

void SSAttributesManager::setTableWidget(SSAttributesTableWidget *table)
{
    d->table = table;
}

SSAttributesTableWidget *SSAttributesManager::tableWidget() const
{
    return d->table;
}

void SSAttributesManager::takeTableGeometry()
{
    if (d->table && validType(d->shownType) && d->connections)
        d->geometry[d->shownType - 1] = d->table->attributesGeometry();
}

void SSAttributesManager::updateTable(bool updateActivatedSeismogram)
{
    {
        QMutexLocker locker(&d->memoMutex);
        d->unshownObjects.clear();
    }
    if (!d->table || !d->connections)
        return;
    // A refresh (a toggled order, a job's end) keeps the widths the user dragged.
    takeTableGeometry();
    d->shownType = d->formatType;
    d->tableDatabase = database();
    d->table->setDatabase(&d->tableDatabase);
    d->table->setKeysFormat(d->keysFormat);
    d->table->setAttributesFormat(tableFormat(d->formatType));
    d->table->setAttributesGeometry(d->geometry[d->formatType - 1]);
    d->table->setParameters(d->parameters[d->formatType - 1]);
    d->retiredParameters.deleteAll();
    d->table->update(updateActivatedSeismogram);
}

SSKeysFormat SSAttributesManager::keysFormat() const
{
    return d->keysFormat;
}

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

bool SSAttributesManager::setKeysFormat(const SSKeysFormat &keys)
{
    d->keysFormat = keys;
    d->keyIndexReady = 0;
    forget(true);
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

// The index over the object id and the keys that every record lookup uses. Made once the keys
// columns exist; a reader never waits for a writer to make it.
bool SSAttributesManager::ensureKeyIndex()
{
    if (d->keyIndexReady.loadAcquire() || !d->connections)
        return true;
    QString name = QStringLiteral("ObjId");
    QStringList columns = { QStringLiteral("ObjId ASC") };
    for (const AttributeWord &word : qAsConst(d->keysFormat)) {
        name += word.name();
        columns << quote(word.name()) + QStringLiteral(" ASC");
    }
    const bool ok = tryCreateIndex(
        QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON Attributes (%2)")
            .arg(quote(name + QStringLiteral("Index")), columns.join(QLatin1String(", "))));
    if (ok)
        d->keyIndexReady = 1;
    return ok;
}

bool SSAttributesManager::tryCreateIndex(const QString &statement)
{
    if (!d->connections || !d->writeLock.try_lock())
        return false;
    QString error;
    QSqlQuery query(database());
    const bool ok = exec(query, statement, {}, &error);
    d->writeLock.unlock();
    return ok || fail(error);
}

QString SSAttributesManager::whereClause(int objectId, const SSKeysData &keys, QVariantList *values)
{
    ensureKeyIndex();
    values->append(objectId);
    for (int i = 0; i < d->keysFormat.size(); ++i)
        values->append(bindValue(d->keysFormat.at(i).dataCoding(), keys.value(i)));
    return d->whereText;
}

namespace {

// Runs a kept statement of the calling thread and returns the first row's first value.
QVariant keptScalar(SSAttributesConnections *connections, const QString &sql,
                    const QVariantList &values, QString *error)
{
    QSqlQuery *query = connections ? connections->statement(sql, error) : nullptr;
    QVariant result;
    if (query && execPrepared(*query, values, error) && query->next())
        result = query->value(0);
    if (query)
        query->finish();
    return result;
}

} // namespace

int SSAttributesManager::recordCount(bool enabledOnly)
{
    QString sql = QStringLiteral("SELECT count(*) FROM Attributes");
    if (enabledOnly)
        sql += QStringLiteral(" WHERE ") + enabledCondition(QStringLiteral("ObjId"));
    QString error;
    const QVariant count = keptScalar(d->connections, sql, {}, &error);
    return count.isValid() ? count.toInt() : -1;
}

int SSAttributesManager::objectRecordCount(int objectId)
{
    QString error;
    const QVariant count =
        keptScalar(d->connections, QStringLiteral("SELECT count(*) FROM Attributes WHERE ObjId=?"),
                   { objectId }, &error);
    return count.isValid() ? count.toInt() : -1;
}

int SSAttributesManager::recordCount(const QList<int> &objectIds)
{
    int total = 0;
    QList<int> missing;
    {
        QMutexLocker locker(&d->cacheMutex);
        for (int id : objectIds) {
            const auto kept = d->recordCounts.constFind(id);
            if (kept != d->recordCounts.constEnd())
                total += kept.value();
            else
                missing << id;
        }
    }
    if (missing.isEmpty())
        return total;
    QString error;
    QSqlDatabase database = connectionOfThread(&error);
    if (!database.isValid()) {
        fail(error);
        return -1;
    }
    // A writer in work may hold records not committed yet: what is counted while it works is
    // used this once, not kept. Holding the lock keeps writers out until the counts are kept.
    const bool keep = d->writeLock.try_lock();
    QHash<int, int> counts;
    for (int id : qAsConst(missing))
        counts.insert(id, 0);
    QSqlQuery query(database);
    query.setForwardOnly(true);
    const bool ok = exec(query,
                         QStringLiteral("SELECT ObjId, count(*) FROM Attributes WHERE %1 GROUP BY "
                                        "ObjId")
                             .arg(objectIdFilter(QStringLiteral("ObjId"), missing)),
                         {}, &error);
    while (ok && query.next())
        counts.insert(query.value(0).toInt(), query.value(1).toInt());
    query.finish();
    if (ok && keep) {
        QMutexLocker locker(&d->cacheMutex);
        for (auto it = counts.constBegin(); it != counts.constEnd(); ++it)
            d->recordCounts.insert(it.key(), it.value());
    }
    if (keep)
        d->writeLock.unlock();
    if (!ok) {
        fail(error);
        return -1;
    }
    for (int count : qAsConst(counts))
        total += count;
    return total;
}

void SSAttributesManager::dropRecordCount(int objectId)
{
    QMutexLocker locker(&d->cacheMutex);
    if (objectId < 0)
        d->recordCounts.clear();
    else
        d->recordCounts.remove(objectId);
}

int SSAttributesManager::fileOffset(int objectId, const SSKeysData &keys)
{
    QVariantList values;
    const QString sql =
        QStringLiteral("SELECT FileOffset FROM Attributes ") + whereClause(objectId, keys, &values);
    QString error;
    const QVariant offset = keptScalar(d->connections, sql, values, &error);
    return offset.isValid() ? offset.toInt() : -1;
}

QString SSAttributesManager::seismogramQuery(int objectId, const SSKeysData &keys)
{
    QVariantList values;
    const QString sql = QStringLiteral("SELECT SeismogramQuery FROM Attributes ")
        + whereClause(objectId, keys, &values);
    QString error;
    return keptScalar(d->connections, sql, values, &error).toString();
}

QVariant SSAttributesManager::value(int objectId, const SSKeysData &keys, const QString &column)
{
    QVariantList values;
    const QString sql = QStringLiteral("SELECT %1 FROM Attributes ").arg(quote(column))
        + whereClause(objectId, keys, &values);
    QString error;
    const QVariant result = keptScalar(d->connections, sql, values, &error);
    return result.isValid() ? result : AttributesData::blankValue();
}

AttributesData SSAttributesManager::data(int objectId, const SSKeysData &keys,
                                         const AttributesFormat &format)
{
    AttributesData result(format);
    QVariantList values;
    const QString sql = SSAttributesQuery::selectText(format) + QLatin1Char(' ')
        + whereClause(objectId, keys, &values);
    QString error;
    QSqlQuery *query = d->connections ? d->connections->statement(sql, &error) : nullptr;
    if (query && execPrepared(*query, values, &error) && query->next()) {
        for (int i = 0; i < result.count(); ++i)
            result.setValue(i, query->value(i));
    }
    if (query)
        query->finish();
    return result;
}

SSAttributesQuery *SSAttributesManager::select(const AttributesFormat &format, int fromRow,
                                               int count, bool enabledOnly, bool sorted)
{
    return new SSAttributesQuery(this, format, fromRow, count, enabledOnly, sorted);
}

SSAttributesQuery *SSAttributesManager::records(const AttributesFormat &format, int objectId,
                                                int fromRow, int count)
{
    return new SSAttributesQuery(this, format, objectId, fromRow, count);
}

SSKeysData SSAttributesManager::activatedKeys() const
{
    return d->activatedKeys;
}

AttributesData SSAttributesManager::activatedData(const AttributesFormat &format)
{
    if (d->activatedObjectId < 0)
        return AttributesData(format);
    return data(d->activatedObjectId, d->activatedKeys, format);
}

int SSAttributesManager::activatedRow(const AttributesFormat &)
{
    // The records before the activated one in recordOrder(), counted by the database.
    const int offset =
        d->activatedObjectId < 0 ? -1 : fileOffset(d->activatedObjectId, d->activatedKeys);
    if (offset < 0)
        return -1;
    const QVariantList id { d->activatedObjectId };
    QString error;
    const QVariant type = keptScalar(
        d->connections, QStringLiteral("SELECT TypeId FROM Object WHERE ObjId=?"), id, &error);
    const QVariant name = keptScalar(
        d->connections, QStringLiteral("SELECT ObjName FROM Object WHERE ObjId=?"), id, &error);
    if (!type.isValid() || !name.isValid())
        return -1;
    const SSAttributesPageQuery order({ QStringLiteral("FileOffset") }, {}, QString(),
                                      Qt::AscendingOrder, false, false);
    const QVariant count =
        keptScalar(d->connections, order.positionText(),
                   SSAttributesPageQuery::positionValues({ type, name, offset }), &error);
    return count.isValid() ? count.toInt() : -1;
}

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

AttributesFormat SSAttributesManager::attributeWords(const AttributesFormat &format) const
{
    AttributesFormat result;
    for (const AttributeWord &word : format) {
        if (!isObjectColumn(word.name()) && !d->keysFormat.contains(word.name()))
            result += word;
    }
    return result;
}

AttributesFormat SSAttributesManager::recordFormat() const
{
    return d->keysFormat + attributeWords(tableFormat(AttributesNameSpace::GeophysicalFormat));
}

QHash<QPair<QString, int>, HubObject *> SSAttributesManager::projectDatasets()
{
    HubObjectManager *objects = hub();
    QHash<QPair<QString, int>, HubObject *> datasets;
    for (HubObject *object : objects->objects(DBNameSpace::Line | DBNameSpace::Survey,
                                              objects->currentProjectId(), DBNameSpace::AnyState)) {
        if (object)
            datasets.insert(qMakePair(object->name(), int(object->typeId())), object);
    }
    return datasets;
}

QList<int> SSAttributesManager::enabledObjectIds()
{
    QList<int> ids;
    QString error;
    QSqlDatabase database = connectionOfThread(&error);
    if (!database.isValid())
        return ids;
    const QHash<QPair<QString, int>, HubObject *> datasets = projectDatasets();
    QSqlQuery query(database);
    query.setForwardOnly(true);
    if (!exec(query, QStringLiteral("SELECT ObjName, TypeId FROM Object ORDER BY TypeId, ObjName"),
              {}, &error))
        return ids;
    while (query.next()) {
        HubObject *object =
            datasets.value(qMakePair(query.value(0).toString(), query.value(1).toInt()));
        if (object && object->isEnabled())
            ids << object->objectId();
    }
    return ids;
}

QString SSAttributesManager::enabledCondition(const QString &column)
{
    return objectIdFilter(column, enabledObjectIds());
}

// The minimum or maximum of a column over the unflagged records of enabled datasets, cached
// until the data changes; blank when no dataset is enabled or the column has no value.
QVariant SSAttributesManager::extremum(const QString &column, bool minimum)
{
    QHash<QString, QVariant> &cache = minimum ? d->minimumCache : d->maximumCache;
    {
        QMutexLocker locker(&d->cacheMutex);
        if (cache.contains(column))
            return cache.value(column);
    }
    QVariant result = AttributesData::blankValue();
    const QList<int> ids = enabledObjectIds();
    QString error;
    QSqlDatabase database = connectionOfThread(&error);
    if (!ids.isEmpty() && database.isValid()) {
        const QVariantList values =
            minimum ? QVariantList { AttributesData::blankValue() } : QVariantList();
        QSqlQuery query(database);
        const QVariant v =
            scalar(query,
                   QStringLiteral("SELECT %1(%2) FROM %3")
                           .arg(minimum ? QStringLiteral("min") : QStringLiteral("max"),
                                quote(column), joinText)
                       + rangeCondition(column, ids, minimum),
                   values, &error);
        if (v.isValid() && !v.isNull())
            result = v;
    }
    QMutexLocker locker(&d->cacheMutex);
    cache.insert(column, result);
    return result;
}

QVariant SSAttributesManager::nextValue(const QString &column)
{
    return extremum(column, true);
}

QVariant SSAttributesManager::maximumValue(const QString &column)
{
    return extremum(column, false);
}

bool SSAttributesManager::forEachRangedValue(const QString &column,
                                             const std::function<void(double)> &visit)
{
    const QList<int> ids = enabledObjectIds();
    if (ids.isEmpty())
        return true;
    return scanValues(QStringLiteral("SELECT %1 FROM %2").arg(quote(column), joinText)
                          + rangeCondition(column, ids, true),
                      { AttributesData::blankValue() }, 1, [&visit](const double *values) {
                          visit(values[0]);
                          return true;
                      });
}

bool SSAttributesManager::forEachRecordValues(const QStringList &columns,
                                              const std::function<bool(const double *)> &visit)
{
    return scanValues(QStringLiteral("SELECT %1 FROM %2").arg(quotedList(columns), joinText)
                          + recordOrder(),
                      {}, columns.size(), visit);
}

bool SSAttributesManager::scanValues(const QString &sql, const QVariantList &values,
                                     int columnCount,
                                     const std::function<bool(const double *)> &visit)
{
    QString error;
    const QSqlDatabase database = connectionOfThread(&error);
    if (!database.isValid())
        return fail(error);
    GeoStatement statement(database, sql);
    if (!statement.isValid())
        return fail(statement.lastError());
    for (int i = 0; i < values.size(); ++i)
        statement.bind(i, values.at(i));
    std::vector<double> row(size_t(qMax(columnCount, 1)));
    while (statement.next()) {
        for (int i = 0; i < columnCount; ++i)
            row[size_t(i)] = statement.doubleValue(i);
        if (!visit(row.data()))
            return true;
    }
    return statement.lastError().isEmpty() || fail(statement.lastError());
}

bool SSAttributesManager::isCached(const QString &column, bool minimum) const
{
    QMutexLocker locker(&d->cacheMutex);
    return (minimum ? d->minimumCache : d->maximumCache).contains(column);
}

void SSAttributesManager::dropCached(const QStringList &columns)
{
    QMutexLocker locker(&d->cacheMutex);
    for (const QString &column : columns) {
        d->minimumCache.remove(column);
        d->maximumCache.remove(column);
    }
}

void SSAttributesManager::clearCaches()
{
    QMutexLocker locker(&d->cacheMutex);
    d->minimumCache.clear();
    d->maximumCache.clear();
}

namespace {

// The dataset's attribute file, opened when the dataset's files are not open yet.
AttributesFile *attributesFileOf(HubObject *object, QString *error)
{
    auto *dataset = dynamic_cast<HubDataset *>(object);
    if (!dataset) {
        *error = SSAttributesManager::tr("The object is not a dataset");
        return nullptr;
    }
    if (!dataset->attributesFile()->isOpen() && !dataset->open()) {
        *error = dataset->attributesFile()->lastError();
        return nullptr;
    }
    return dataset->attributesFile();
}

// The data into the record at the offset of the dataset's attribute file; true with nothing
// to write for an object without one or a record without an offset.
bool writeFileRecord(HubObject *object, int offset, const AttributesData &data, QString *error)
{
    if (offset < 0 || !isDataset(object))
        return true;
    AttributesFile *file = attributesFileOf(object, error);
    if (file && !file->setData(offset, data)) {
        *error = file->lastError().isEmpty()
            ? SSAttributesManager::tr("No record at offset %1").arg(offset)
            : file->lastError();
        return false;
    }
    return file;
}

} // namespace

QString SSAttributesManager::statementText(int kind, const QStringList &columns,
                                           const std::function<QString()> &build)
{
    QMutexLocker locker(&d->memoMutex);
    const auto key = qMakePair(kind, columns);
    auto found = d->texts.constFind(key);
    if (found == d->texts.constEnd())
        found = d->texts.insert(key, build());
    return found.value();
}

void SSAttributesManager::loadStoredObjects()
{
    QString error;
    QSqlQuery query(database());
    query.setForwardOnly(true);
    QSet<int> ids;
    if (exec(query, QStringLiteral("SELECT ObjId FROM Object"), {}, &error))
        while (query.next())
            ids.insert(query.value(0).toInt());
    else
        fail(error);
    QMutexLocker locker(&d->memoMutex);
    d->storedObjects = ids;
}

bool SSAttributesManager::insertObjectRow(HubObject *object, QString *error)
{
    const int id = object->objectId();
    {
        QMutexLocker locker(&d->memoMutex);
        if (d->knownObjects.contains(id))
            return true;
    }
    QSqlQuery *query = d->connections->statement(
        QStringLiteral("INSERT OR IGNORE INTO Object(ObjId, ObjName, TypeId) VALUES (?, ?, ?)"),
        error);
    if (!query || !execPrepared(*query, { id, object->name(), int(object->typeId()) }, error))
        return false;
    const bool added = query->numRowsAffected() > 0;
    QMutexLocker locker(&d->memoMutex);
    d->knownObjects.insert(id);
    d->storedObjects.insert(id);
    if (added)
        d->unshownObjects.insert(id);
    return true;
}

// Drops what the writers remember: the Object rows (their rows may be gone) and, with texts,
// the statement texts (the keys changed).
void SSAttributesManager::forget(bool texts)
{
    QMutexLocker locker(&d->memoMutex);
    d->knownObjects.clear();
    if (texts) {
        d->texts.clear();
        for (WriteLayout &layout : d->layouts)
            layout = WriteLayout();
    }
}

void SSAttributesManager::announceWrite(const QStringList &columns)
{
    if (inTransaction())
        return;
    dropCached(columns);
    emit updateContents(true);
    emit changed();
}

bool SSAttributesManager::insert(int objectId, const SSKeysData &keys, const AttributesData &values,
                                 int fileOffset, const QString &seismogramQuery)
{
    HubObject *object = hub()->object(objectId);
    if (!isDataset(object))
        return fail(tr("Object %1 is not a dataset of the project").arg(objectId));
    const Records records = { &keys, &values };
    const WriteLayout layout = layoutFor(d, 0, records, {}, [this](const QStringList &columns) {
        return statementText(0, columns, [&] {
            QStringList placeholders;
            for (int i = 0; i < columns.size() + 3; ++i)
                placeholders << QStringLiteral("?");
            return QStringLiteral("INSERT INTO Attributes(ObjId, FileOffset, "
                                  "SeismogramQuery%1%2) VALUES (%3)")
                .arg(columns.isEmpty() ? QString() : QStringLiteral(", "), quotedList(columns),
                     placeholders.join(QLatin1String(", ")));
        });
    });
    QString error;
    {
        SSAttributesWriteScope scope(this);
        if (!scope.isReady())
            return fail(scope.error());
        const RecordColumns &columns = layout.columns;
        GeoStatement *insertRecord = d->connections->sqliteStatement(layout.sql, &error);
        bool ok = insertRecord && insertObjectRow(object, &error);
        dropRecordCount(objectId);
        if (ok) {
            insertRecord->bindInt64(0, objectId);
            insertRecord->bindInt64(1, fileOffset);
            insertRecord->bindText(2, seismogramQuery);
            columns.bind(insertRecord, 3, records);
            ok = run(insertRecord, &error);
        }
        if (ok) {
            AttributesFile *file = attributesFileOf(object, &error);
            AttributesData record(file ? file->attributesFormat() : AttributesFormat());
            record.fill(keys);
            record.fill(values);
            ok = file && file->add(record) >= 0;
            if (file && !ok)
                error = file->lastError();
        }
        if (!ok || !scope.commit())
            return fail(error.isEmpty() ? scope.error() : error);
    }
    announceWrite(layout.columns.names);
    return true;
}

bool SSAttributesManager::remove(int objectId)
{
    {
        SSAttributesWriteScope scope(this);
        if (!scope.isReady())
            return fail(scope.error());
        QSqlQuery query(scope.database());
        QString error;
        const bool ok =
            exec(query, QStringLiteral("DELETE FROM Object WHERE ObjId=?"), { objectId }, &error)
            && exec(query, QStringLiteral("DELETE FROM Attributes WHERE ObjId=?"), { objectId },
                    &error);
        dropRecordCount(objectId);
        if (!ok || !scope.commit())
            return fail(error.isEmpty() ? scope.error() : error);
    }
    forget(false);
    {
        QMutexLocker locker(&d->memoMutex);
        d->storedObjects.remove(objectId);
    }
    if (!inTransaction()) {
        clearCaches();
        emit updateContents(true);
        emit changed();
    }
    return true;
}

bool SSAttributesManager::setData(int objectId, const SSKeysData &keys, const AttributesData &data,
                                  bool updateRow)
{
    return writeRecord(objectId, keys, data, updateRow);
}

bool SSAttributesManager::setValue(int objectId, const SSKeysData &keys, const QString &column,
                                   const QVariant &value, bool updateRow)
{
    AttributesData data(AttributesFormat { AttributeWord(column, columnCoding(column)) });
    data.setValue(0, value);
    return writeRecord(objectId, keys, data, updateRow);
}

int SSAttributesManager::columnCoding(const QString &column) const
{
    for (const AttributesFormat &format : d->format) {
        const int i = format.index(column);
        if (i >= 0)
            return format.at(i).dataCoding();
    }
    return 0;
}

// The row ids of a record (several only when its keys were inserted more than once), in key
// order, the file offset of the first and, with a flag column, the first one's flag.
bool SSAttributesManager::findRecord(int objectId, const SSKeysData &keys,
                                     const QString &flagColumn, QVector<qint64> *rows, int *offset,
                                     int *flag, QString *error)
{
    const QStringList flagColumns = flagColumn.isEmpty() ? QStringList() : QStringList(flagColumn);
    const QString sql = statementText(2, flagColumns, [&] {
        return QStringLiteral("SELECT rowid, FileOffset%1 FROM Attributes ")
                   .arg(flagColumn.isEmpty() ? QString() : QStringLiteral(", ") + quote(flagColumn))
            + d->whereText;
    });
    ensureKeyIndex();
    GeoStatement *lookup = d->connections->sqliteStatement(sql, error);
    if (!lookup)
        return false;
    lookup->bindInt64(0, objectId);
    for (int i = 0; i < d->keysFormat.size(); ++i)
        bind(lookup, i + 1, d->keysFormat.at(i).dataCoding(), keys.value(i));
    while (lookup->next()) {
        if (rows->isEmpty()) {
            *offset = lookup->value(1).toInt();
            if (!flagColumn.isEmpty())
                *flag = lookup->value(2).toInt();
        }
        rows->append(lookup->int64Value(0));
    }
    *error = lookup->lastError();
    lookup->reset();
    return error->isEmpty();
}

// The key words that the data holds with the keys' own values, as bound.
QStringList SSAttributesManager::unchangedKeys(const SSKeysData &keys,
                                               const AttributesData &data) const
{
    QStringList names;
    for (int i = 0; i < d->keysFormat.size(); ++i) {
        const AttributeWord &word = d->keysFormat.at(i);
        const int j = data.format().index(word.name());
        if (j >= 0
            && bindValue(word.dataCoding(), data.value(j))
                == bindValue(word.dataCoding(), keys.value(i)))
            names << word.name();
    }
    return names;
}

// Overwrites the record's columns of the data in the database and in its dataset's attribute
// file. The in-place row refresh of the spreadsheet (updateRow) belongs to the attributes table.
bool SSAttributesManager::writeRecord(int objectId, const SSKeysData &keys,
                                      const AttributesData &data, bool updateRow)
{
    const Records records = { &data };
    const auto updateLayout = [&](int writer, const QStringList &skip) {
        return layoutFor(d, writer, records, skip, [this](const QStringList &columns) {
            // By row id: SQLite then changes each row in one pass, whatever index the keys use.
            return statementText(1, columns, [&] {
                QStringList sets;
                for (const QString &column : columns)
                    sets << quote(column) + QStringLiteral("=?");
                return QStringLiteral("UPDATE Attributes SET %1 WHERE rowid=?")
                    .arg(sets.join(QLatin1String(", ")));
            });
        });
    };
    // Key columns that keep their value are left out (SQLite would rewrite their index entry
    // all the same), unless nothing else is written.
    const QStringList keysKept = unchangedKeys(keys, data);
    WriteLayout layout = updateLayout(keysKept.isEmpty() ? 1 : 2, keysKept);
    if (layout.columns.names.isEmpty() && !keysKept.isEmpty())
        layout = updateLayout(1, {});
    const RecordColumns &columns = layout.columns;
    if (columns.names.isEmpty())
        return fail(tr("No column to write"));
    const QString userFlag = userFlagName();
    const int flagIndex = data.format().index(userFlag);
    bool flagChanged = false;
    {
        SSAttributesWriteScope scope(this);
        if (!scope.isReady())
            return fail(scope.error());
        QString error;
        QVector<qint64> rows;
        int offset = -1;
        int storedFlag = 0;
        bool ok = findRecord(objectId, keys, flagIndex >= 0 ? userFlag : QString(), &rows, &offset,
                             &storedFlag, &error);
        if (ok && flagIndex >= 0)
            flagChanged = storedFlag != data.value(flagIndex).toInt();
        if (ok && rows.isEmpty()) {
            error = tr("No record of object %1 with these keys").arg(objectId);
            ok = false;
        }
        GeoStatement *update = ok ? d->connections->sqliteStatement(layout.sql, &error) : nullptr;
        ok = ok && update;
        for (int i = 0; ok && i < rows.size(); ++i) {
            columns.bind(update, 0, records);
            update->bindInt64(columns.names.size(), rows.at(i));
            ok = run(update, &error);
        }
        ok = ok && writeFileRecord(hub()->object(objectId), offset, data, &error);
        if (!ok || !scope.commit())
            return fail(error.isEmpty() ? scope.error() : error);
    }
    if (flagChanged) {
        clearCaches();
        emit userUnqualifiedValueChanged(objectId, keys, data.value(flagIndex).toBool());
    }
    if (updateRow) {
        if (!flagChanged)
            dropCached(columns.names);
        refreshTableRow(objectId, keys, data);
    } else if (!inTransaction()) {
        if (!flagChanged)
            dropCached(columns.names);
        emit updateContents(true);
        emit changed();
    }
    return true;
}

bool SSAttributesManager::setRangeValue(int fromRow, int count, const QString &column,
                                        const QVariant &value)
{
    AttributesData data(AttributesFormat { AttributeWord(column, columnCoding(column)) });
    data.setValue(0, value);
    // The range's records with their row ids and offsets, from one statement: each one is then
    // written by its row id instead of being looked up by its keys.
    struct Row
    {
        qint64 id;
        HubObject *object;
        int offset;
        bool changed;
        SSKeysData keys;
    };
    QVector<Row> rows;
    QString error;
    {
        QStringList columns = { QStringLiteral("Attributes.rowid"),
                                QStringLiteral("Attributes.ObjId"),
                                QStringLiteral("Attributes.FileOffset"), quote(column) };
        for (const AttributeWord &word : qAsConst(d->keysFormat))
            columns << quote(word.name());
        const QString order = sortedOrder();
        const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                                .arg(columns.join(QLatin1String(", ")),
                                     SSAttributesQuery::tablesText(order == recordOrder()),
                                     enabledCondition(QStringLiteral("Attributes.ObjId")))
            + order + SSAttributesQuery::limitText(fromRow, count);
        QSqlDatabase database = connectionOfThread(&error);
        QSqlQuery select(database);
        select.setForwardOnly(true);
        if (!database.isValid() || !exec(select, sql, {}, &error))
            return fail(error);
        const QVariant stored = bindValue(data.format().at(0).dataCoding(), value);
        while (select.next()) {
            HubObject *object = hub()->object(select.value(1).toInt());
            if (!isDataset(object))
                continue;
            SSKeysData keys(d->keysFormat);
            for (int k = 0; k < d->keysFormat.size(); ++k)
                keys.setValue(k, select.value(4 + k));
            rows << Row { select.value(0).toLongLong(), object, select.value(2).toInt(),
                          select.value(3) != stored, keys };
        }
    }
    bool anyChanged = false;
    {
        SSAttributesWriteScope scope(this);
        if (!scope.isReady())
            return fail(scope.error());
        GeoStatement *update = d->connections->sqliteStatement(
            QStringLiteral("UPDATE Attributes SET %1=? WHERE rowid=?").arg(quote(column)), &error);
        bool ok = update;
        for (int i = 0; ok && i < rows.size(); ++i) {
            bind(update, 0, data.format().at(0).dataCoding(), value);
            update->bindInt64(1, rows.at(i).id);
            ok = run(update, &error)
                && writeFileRecord(rows.at(i).object, rows.at(i).offset, data, &error);
            anyChanged = anyChanged || rows.at(i).changed;
        }
        if (!ok || !scope.commit())
            return fail(error.isEmpty() ? scope.error() : error);
    }
    const bool flag = column == userFlagName();
    if (flag && anyChanged)
        clearCaches();
    else
        dropCached({ column });
    for (const Row &row : qAsConst(rows)) {
        if (flag && row.changed)
            emit userUnqualifiedValueChanged(row.object->objectId(), row.keys, value.toBool());
        refreshTableRow(row.object->objectId(), row.keys, data);
    }
    return true;
}

bool SSAttributesManager::clearValues(const QStringList &columns)
{
    if (columns.isEmpty())
        return fail(tr("No column to clear"));
    QStringList sets;
    QVariantList binds;
    for (const QString &column : columns) {
        if (column.isEmpty())
            return fail(tr("A column without name"));
        sets << quote(column) + QStringLiteral("=?");
        binds << AttributesData::blankValue();
    }
    {
        SSAttributesWriteScope scope(this);
        if (!scope.isReady())
            return fail(scope.error());
        QSqlQuery query(scope.database());
        QString error;
        if (!exec(query, QStringLiteral("UPDATE Attributes SET ") + sets.join(QLatin1String(", ")),
                  binds, &error)
            || !scope.commit())
            return fail(error.isEmpty() ? scope.error() : error);
    }
    dropCached(columns);
    return true;
}

int SSAttributesManager::activatedObjectId() const
{
    return d->activatedObjectId;
}

bool SSAttributesManager::hasActivated() const
{
    return d->activatedObjectId >= 0;
}

void SSAttributesManager::updateView(bool updateActivatedSeismogram)
{
    emit updateContents(updateActivatedSeismogram);
}

void SSAttributesManager::updateView()
{
    emit updateContents(true);
}

void SSAttributesManager::objectRemoved(int objId)
{
    QString error;
    QSqlDatabase database = connectionOfThread(&error);
    if (!database.isValid())
        return;
    QSqlQuery query(database);
    if (scalar(query, QStringLiteral("SELECT count(*) FROM Object WHERE ObjId=?"), { objId },
               &error)
            .toInt()
        > 0)
        remove(objId);
}

void SSAttributesManager::objectUpdated(int objId)
{
    // A dataset without records here (a new one, updated while its import runs) costs neither a
    // look-up in the hub, which would wait for the import's writes, nor a read of the store.
    {
        QMutexLocker locker(&d->memoMutex);
        if (!d->storedObjects.contains(objId))
            return;
    }
    HubObject *object = hub()->object(objId);
    QString error;
    QSqlDatabase database = connectionOfThread(&error);
    if (!isDataset(object) || !database.isValid())
        return;
    QSqlQuery query(database);
    const QVariant stored = scalar(
        query, QStringLiteral("SELECT ObjName FROM Object WHERE ObjId=?"), { objId }, &error);
    if (stored.isValid() && stored.toString() != object->name()) {
        SSAttributesWriteScope scope(this);
        QSqlQuery update(scope.database());
        if (!scope.isReady()
            || !exec(update, QStringLiteral("UPDATE Object SET ObjName=? WHERE ObjId=?"),
                     { object->name(), objId }, &error)
            || !scope.commit()) {
            fail(error.isEmpty() ? scope.error() : error);
            return;
        }
    } else if (!inTransaction()) {
        clearCaches();
    }
    // A dataset the store holds no records of shows nothing in the table: a new one, updated
    // while its import runs, costs no refresh; nor does one whose records await their writer's
    // refresh.
    bool shown = stored.isValid() || !error.isEmpty();
    {
        QMutexLocker locker(&d->memoMutex);
        shown = shown && !d->unshownObjects.contains(objId);
    }
    if (shown && !inTransaction())
        emit updateContents(true);
}

// The row of the attached table's page that shows the record takes the written values.
void SSAttributesManager::refreshTableRow(int objectId, const SSKeysData &keys,
                                          const AttributesData &data)
{
    HubObject *object = hub()->object(objectId);
    if (!d->table || !isDataset(object) || QThread::currentThread() != thread())
        return;
    const int row = d->table->findRow(object->name(), object->typeId(), keys);
    if (row < 0)
        return;
    d->table->dropAnchors();
    QTableWidget *table = d->table->table();
    const AttributesFormat format = d->table->format();
    for (int i = 0; i < data.count(); ++i) {
        const int column = format.index(data.format().at(i).name());
        if (QTableWidgetItem *item = column >= 0 ? table->item(row, column) : nullptr)
            item->setData(Qt::UserRole, data.value(i));
    }
    d->table->updateFromModel(row, row);
    if (!inTransaction())
        emit changed();
}

void SSAttributesManager::activate(int objId, const SSKeysData &keys)
{
    if (d->table)
        d->table->activateSeismogram(objId, keys);
}

void SSAttributesManager::activateFirst()
{
    if (d->table)
        d->table->activateFirstSeismogram();
}

void SSAttributesManager::activatePrevious()
{
    if (d->table)
        d->table->activatePreviousSeismogram();
}

void SSAttributesManager::activateNext()
{
    if (d->table)
        d->table->activateNextSeismogram();
}

bool SSAttributesManager::canActivatePrevious() const
{
    return d->table && d->table->canActivatePrevious();
}

bool SSAttributesManager::canActivateNext() const
{
    return d->table && d->table->canActivateNext();
}

void SSAttributesManager::seismogramActivated(int objId, const SSKeysData &keys)
{
    d->activatedObjectId = objId;
    d->activatedKeys = keys;
    emit activated(d->activatedObjectId, d->activatedKeys);
}
