#include "geodatabasefile.h"
#include "geoconnections.h"
#include "geosql.h"
#include "geostatement.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtEndian>

#include <map>

namespace {

const QString FormatTable = QStringLiteral("Format");

// What an SQLite file starts with, and where its application id lies.
const QByteArray SqliteMagic("SQLite format 3\0", 16);
const int ApplicationIdOffset = 68;
const int HeaderSize = 100;

// The rows of an insert run at most, and the values it binds at most: past a few dozen rows a
// run saves little more, and any SQLite takes this many values.
const int maximumRunRows = 32;
const int maximumBoundValues = 999;

// The index a deferred statement makes: the first quoted name of
// "CREATE INDEX IF NOT EXISTS \"Name\" ON ...".
QString indexName(const QString &statement)
{
    const int start = statement.indexOf(QLatin1Char('"')) + 1;
    return statement.mid(start, statement.indexOf(QLatin1Char('"'), start) - start);
}

enum FileState { MissingFile, EmptyFile, OwnFile, ForeignFile };

// Reads only the header, so a file of another kind is never touched.
FileState fileState(const QString &path, qint32 applicationId)
{
    QFile file(path);
    if (!file.exists())
        return MissingFile;
    if (!file.open(QIODevice::ReadOnly))
        return ForeignFile;
    if (file.size() == 0)
        return EmptyFile;
    const QByteArray header = file.read(HeaderSize);
    if (header.size() < HeaderSize || !header.startsWith(SqliteMagic))
        return ForeignFile;
    const qint32 id = qFromBigEndian<qint32>(header.constData() + ApplicationIdOffset);
    return id == applicationId ? OwnFile : ForeignFile;
}

} // namespace

struct GeoDatabaseFilePrivate
{
    QString fileName;
    QString table;
    QVector<GeoDatabaseFile::Column> leading;
    qint32 applicationId = 0;

    mutable QMutex mutex;
    const std::shared_ptr<GeoConnections> connections = GeoConnections::create();
    bool opened = false;
    GeoFormat format;
    // The inserts of the current format by the rows they take at once, each built once per
    // format and shared by every thread, and the coding of each column.
    QHash<int, QString> insertSql;
    QVector<int> insertCodings;
    QSet<QString> indexedKeys;
    // The main table's indexes while they may be missing.
    mutable QStringList dueIndexes;
    mutable QString lastError;

    // The connections while the file is open, null otherwise.
    std::shared_ptr<GeoConnections> current() const
    {
        QMutexLocker locker(&mutex);
        return opened ? connections : nullptr;
    }
};

GeoDatabaseFile::GeoDatabaseFile(const QString &fileName, const QString &table,
                                 const QVector<Column> &leading, qint32 applicationId)
    : d(new GeoDatabaseFilePrivate)
{
    d->fileName = fileName;
    d->table = table;
    d->leading = leading;
    d->applicationId = applicationId;
}

GeoDatabaseFile::~GeoDatabaseFile()
{
    // Connections must not outlive the file object.
    close();
    delete d;
}

QString GeoDatabaseFile::fileName() const
{
    QMutexLocker locker(&d->mutex);
    return d->fileName;
}

void GeoDatabaseFile::setFileName(const QString &fileName)
{
    close();
    QMutexLocker locker(&d->mutex);
    d->fileName = fileName;
}

void GeoDatabaseFile::setSynchronous(bool synchronous)
{
    d->connections->setSynchronous(synchronous);
}

bool GeoDatabaseFile::open()
{
    close();
    const QString path = fileName();
    if (!checkPath(path))
        return false;
    switch (fileState(path, d->applicationId)) {
    case ForeignFile:
        return fail(
            QCoreApplication::translate("GeoDatabaseFile", "'%1' is not a geo file of this kind")
                .arg(path));
    case MissingFile:
    case EmptyFile: {
        const GeoFormat empty;
        return openConnection(&empty);
    }
    case OwnFile:
        return openConnection(nullptr);
    }
    return false;
}

bool GeoDatabaseFile::create(const GeoFormat &format)
{
    close();
    const QString path = fileName();
    if (!checkPath(path))
        return false;
    if (QFileInfo::exists(path) || QFileInfo(path).isSymLink())
        return fail(
            QCoreApplication::translate("GeoDatabaseFile", "'%1' exists already").arg(path));
    return openConnection(&format);
}

bool GeoDatabaseFile::checkPath(const QString &path)
{
    if (path.isEmpty())
        return fail(QCoreApplication::translate("GeoDatabaseFile", "No file name"));
    // A missing file is made, but never its folder.
    if (!QFileInfo::exists(path) && !QFileInfo(path).absoluteDir().exists())
        return fail(
            QCoreApplication::translate("GeoDatabaseFile", "The folder of '%1' does not exist")
                .arg(path));
    return true;
}

bool GeoDatabaseFile::openConnection(const GeoFormat *newFormat)
{
    {
        QMutexLocker locker(&d->mutex);
        d->connections->setPath(QFileInfo(d->fileName).absoluteFilePath());
        d->opened = true;
        d->format.clear();
        d->insertSql.clear();
        d->insertCodings.clear();
        d->indexedKeys.clear();
    }
    if ((newFormat && !createSchema(*newFormat)) || !readFormat()) {
        close();
        return false;
    }
    QMutexLocker locker(&d->mutex);
    d->dueIndexes = deferredIndexes();
    return true;
}

bool GeoDatabaseFile::createSchema(const GeoFormat &format)
{
    // The header and tables go in before the journal becomes a write-ahead log, so the main
    // file shows what it is from the start.
    QSqlDatabase *db = database();
    if (!db)
        return false;
    QSqlQuery query(*db);
    // Set before the first table and outside a transaction, while the file is still empty. Geo
    // files are written in bulk and their rows are long: larger pages mean far fewer page splits
    // and index levels, and an import writes a third less.
    if (!execute(query, QStringLiteral("PRAGMA page_size = 32768")))
        return false;
    // A file whose commits need not wait for the disk is dropped when its build fails: its
    // schema and the switch to the log need no rollback journal, each of which was a file made
    // and deleted beside it.
    if (!d->connections->isSynchronous()
        && !execute(query, QStringLiteral("PRAGMA journal_mode = MEMORY")))
        return false;
    // One write for the whole schema: each statement on its own made, synced and deleted a
    // rollback journal of its own, which cost an import more than its points.
    if (!beginTransaction())
        return false;
    QStringList statements;
    statements << QStringLiteral("PRAGMA application_id = %1").arg(d->applicationId)
               << QStringLiteral("CREATE TABLE IF NOT EXISTS %1(\"Position\" INTEGER PRIMARY KEY, "
                                 "\"Name\" TEXT NOT NULL, \"RealName\" TEXT, "
                                 "\"DataCoding\" INTEGER NOT NULL)")
                      .arg(GeoSql::quote(FormatTable))
               << extraSchema();
    bool ok = true;
    for (const QString &sql : statements)
        ok = ok && execute(query, sql);
    // The format's own transaction nests in this one; it rolls back all of it when it fails.
    if (!ok || !replaceFormat(format)) {
        if (d->connections->inTransaction())
            rollbackTransaction();
        return false;
    }
    {
        // Not at this commit: the indexes wait for the first rows, as after any new format.
        QMutexLocker locker(&d->mutex);
        d->dueIndexes.clear();
    }
    return endTransaction() && execute(query, QStringLiteral("PRAGMA journal_mode = WAL"));
}

bool GeoDatabaseFile::readFormat()
{
    QSqlDatabase *db = database();
    if (!db)
        return false;
    QSqlQuery query(*db);
    if (!execute(query,
                 QStringLiteral("SELECT \"Name\", \"RealName\", \"DataCoding\" FROM %1 "
                                "ORDER BY \"Position\"")
                     .arg(GeoSql::quote(FormatTable))))
        return false;
    GeoFormat format;
    while (query.next())
        format << GeoWord(query.value(0).toString(), query.value(1).toString(),
                          query.value(2).toInt());
    setCurrentFormat(format);
    return true;
}

bool GeoDatabaseFile::isOpen() const
{
    return d->current() != nullptr;
}

void GeoDatabaseFile::close()
{
    // A write under way in any thread is dropped by the close; the next open sees to the
    // indexes then.
    if (isOpen() && !d->connections->inTransaction()) {
        if (QSqlDatabase *db = database()) {
            QSqlQuery query(*db);
            buildDueIndexes(query);
        }
    }
    {
        QMutexLocker locker(&d->mutex);
        d->opened = false;
        d->format.clear();
        d->insertSql.clear();
        d->insertCodings.clear();
        d->indexedKeys.clear();
        d->dueIndexes.clear();
    }
    d->connections->removeAll();
}

void GeoDatabaseFile::releaseConnection()
{
    if (std::shared_ptr<GeoConnections> connections = d->current())
        connections->removeCurrent();
}

GeoFormat GeoDatabaseFile::format() const
{
    QMutexLocker locker(&d->mutex);
    return d->format;
}

int GeoDatabaseFile::count() const
{
    QSqlDatabase *db = database();
    if (!db)
        return 0;
    QSqlQuery query(*db);
    if (!execute(query, QStringLiteral("SELECT COUNT(*) FROM %1").arg(GeoSql::quote(d->table)))
        || !query.next())
        return 0;
    return query.value(0).toInt();
}

QSqlDatabase *GeoDatabaseFile::database() const
{
    std::shared_ptr<GeoConnections> connections = d->current();
    if (!connections)
        return nullptr;
    QString error;
    QSqlDatabase *db = connections->database(&error);
    if (!db)
        fail(error);
    return db;
}

bool GeoDatabaseFile::beginTransaction()
{
    std::shared_ptr<GeoConnections> connections = d->current();
    std::atomic<int> *depth = connections ? connections->transactionDepth() : nullptr;
    if (!depth)
        return fail(QCoreApplication::translate("GeoDatabaseFile", "The file is not open"));
    if (*depth == 0) {
        // Taking the write lock at once avoids a deadlock between two readers turned writers.
        QSqlQuery query(*connections->database());
        if (!execute(query, QStringLiteral("BEGIN IMMEDIATE")))
            return false;
        startWrite();
    }
    ++*depth;
    return true;
}

bool GeoDatabaseFile::endTransaction()
{
    std::shared_ptr<GeoConnections> connections = d->current();
    std::atomic<int> *depth = connections ? connections->transactionDepth() : nullptr;
    if (!depth || *depth == 0)
        return fail(QCoreApplication::translate("GeoDatabaseFile", "No transaction to end"));
    if (--*depth > 0)
        return true;
    const bool finished = finishWrite();
    QSqlQuery query(*connections->database());
    const bool indexed = buildDueIndexes(query);
    return execute(query, QStringLiteral("COMMIT")) && finished && indexed;
}

bool GeoDatabaseFile::rollbackTransaction()
{
    std::shared_ptr<GeoConnections> connections = d->current();
    std::atomic<int> *depth = connections ? connections->transactionDepth() : nullptr;
    if (!depth || *depth == 0)
        return fail(QCoreApplication::translate("GeoDatabaseFile", "No transaction to roll back"));
    *depth = 0;
    QSqlQuery query(*connections->database());
    const bool rolledBack = execute(query, QStringLiteral("ROLLBACK"));
    // A format replaced inside the dropped write goes back to the file's, with the statements
    // prepared for it.
    connections->releaseStatements();
    readFormat();
    // Indexes built inside the dropped write went with it.
    QMutexLocker locker(&d->mutex);
    d->dueIndexes = deferredIndexes();
    return rolledBack;
}

void GeoDatabaseFile::ensureIndexes() const
{
    std::shared_ptr<GeoConnections> connections = d->current();
    if (!connections)
        return;
    {
        QMutexLocker locker(&d->mutex);
        if (d->dueIndexes.isEmpty())
            return;
    }
    std::atomic<int> *depth = connections->transactionDepth();
    if (!depth || (*depth == 0 && connections->inTransaction()))
        return;
    QSqlQuery query(*connections->database());
    buildDueIndexes(query);
}

bool GeoDatabaseFile::buildDueIndexes(QSqlQuery &query) const
{
    QStringList statements;
    {
        QMutexLocker locker(&d->mutex);
        statements.swap(d->dueIndexes);
    }
    for (int i = 0; i < statements.size(); ++i) {
        if (!execute(query, statements.at(i))) {
            QMutexLocker locker(&d->mutex);
            d->dueIndexes = statements.mid(i);
            return false;
        }
    }
    return true;
}

QList<QVector<QVariant>> GeoDatabaseFile::values(const QStringList &keys,
                                                 const QVector<QVariant> &keyValues,
                                                 const QStringList &columns) const
{
    QList<QVector<QVariant>> rows;
    if (!isOpen()) {
        fail(QCoreApplication::translate("GeoDatabaseFile", "The file is not open"));
        return rows;
    }
    if (keys.size() != keyValues.size()) {
        fail(QCoreApplication::translate("GeoDatabaseFile", "%1 keys but %2 key values")
                 .arg(keys.size())
                 .arg(keyValues.size()));
        return rows;
    }
    const GeoFormat words = format();
    QStringList names = columns.isEmpty() ? words.names() : columns;
    QVector<int> codings;
    for (const QString &name : names + keys) {
        const int index = words.index(name);
        int coding = index >= 0 ? words.at(index).dataCoding() : 0;
        for (const Column &column : d->leading) {
            if (column.name == name)
                coding = column.dataCoding;
        }
        if (coding == 0) {
            fail(QCoreApplication::translate("GeoDatabaseFile", "No column '%1'").arg(name));
            return rows;
        }
        codings << coding;
    }
    QSqlDatabase *db = database();
    if (!db)
        return rows;
    QSqlQuery query(*db);
    if (!keys.isEmpty()) {
        const QString keyList = keys.join(QChar(0x1f));
        bool indexed;
        {
            QMutexLocker locker(&d->mutex);
            indexed = d->indexedKeys.contains(keyList);
        }
        if (!indexed) {
            const QString name =
                QStringLiteral("%1Keys%2").arg(d->table).arg(qHash(keyList), 0, 16);
            if (!execute(query,
                         QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2(%3)")
                             .arg(GeoSql::quote(name), GeoSql::quote(d->table),
                                  GeoSql::quotedList(keys))))
                return rows;
            QMutexLocker locker(&d->mutex);
            d->indexedKeys.insert(keyList);
        }
    }
    QStringList conditions;
    for (const QString &key : keys)
        conditions << GeoSql::quote(key) + QStringLiteral(" = ?");
    QString sql =
        QStringLiteral("SELECT %1 FROM %2").arg(GeoSql::quotedList(names), GeoSql::quote(d->table));
    if (!conditions.isEmpty())
        sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    sql += QStringLiteral(" ORDER BY rowid");
    // Look-ups come by the thousand with the same keys: the statement is prepared once.
    QSqlQuery *kept = executeKept(sql, keyValues);
    if (!kept)
        return rows;
    while (kept->next()) {
        QVector<QVariant> row(names.size());
        for (int i = 0; i < names.size(); ++i)
            row[i] = readValue(*kept, i, codings.at(i));
        rows << row;
    }
    kept->finish();
    return rows;
}

QString GeoDatabaseFile::lastError() const
{
    QMutexLocker locker(&d->mutex);
    return d->lastError;
}

QStringList GeoDatabaseFile::extraSchema() const
{
    return {};
}

QStringList GeoDatabaseFile::mainTableExtras() const
{
    return {};
}

QStringList GeoDatabaseFile::deferredIndexes() const
{
    return {};
}

void GeoDatabaseFile::startWrite() { }

bool GeoDatabaseFile::finishWrite()
{
    return true;
}

bool GeoDatabaseFile::replaceFormat(const GeoFormat &format)
{
    // Rows keep their insertion order by rowid, which a column of that name would hide.
    QSet<QString> names { QStringLiteral("rowid"), QStringLiteral("oid"),
                          QStringLiteral("_rowid_") };
    for (const Column &column : d->leading)
        names.insert(GeoSql::foldedName(column.name));
    QStringList columns;
    for (const Column &column : d->leading)
        columns << GeoSql::quote(column.name) + QLatin1Char(' ')
                + GeoSql::columnType(column.dataCoding);
    for (const GeoWord &word : format) {
        const QString folded = GeoSql::foldedName(word.name());
        if (word.name().isEmpty() || names.contains(folded))
            return fail(
                QCoreApplication::translate("GeoDatabaseFile", "Word name '%1' is empty or taken")
                    .arg(word.name()));
        if (GeoSql::columnType(word.dataCoding()).isEmpty())
            return fail(
                QCoreApplication::translate("GeoDatabaseFile", "Word '%1' has no known coding")
                    .arg(word.name()));
        names.insert(folded);
        columns << GeoSql::quote(word.name()) + QLatin1Char(' ')
                + GeoSql::columnType(word.dataCoding());
    }
    std::shared_ptr<GeoConnections> connections = d->current();
    if (!connections)
        return fail(QCoreApplication::translate("GeoDatabaseFile", "The file is not open"));
    connections->releaseStatements();
    {
        // The table goes with its indexes; they are due again after its first write.
        QMutexLocker locker(&d->mutex);
        d->dueIndexes.clear();
    }
    if (!beginTransaction())
        return false;
    QSqlQuery query(*connections->database());
    QStringList statements;
    statements << QStringLiteral("DROP TABLE IF EXISTS %1").arg(GeoSql::quote(d->table))
               << QStringLiteral("DELETE FROM %1").arg(GeoSql::quote(FormatTable));
    // SQLite has no table without columns; a relation file without words gets its table with
    // its first word.
    if (!columns.isEmpty()) {
        statements << QStringLiteral("CREATE TABLE %1(%2)")
                          .arg(GeoSql::quote(d->table), columns.join(QStringLiteral(", ")))
                   << mainTableExtras();
    }
    bool ok = true;
    for (const QString &sql : statements)
        ok = ok && execute(query, sql);
    const QString insert = QStringLiteral("INSERT INTO %1(\"Position\", \"Name\", \"RealName\", "
                                          "\"DataCoding\") VALUES(?, ?, ?, ?)")
                               .arg(GeoSql::quote(FormatTable));
    for (int i = 0; ok && i < format.size(); ++i) {
        const GeoWord &word = format.at(i);
        ok = execute(query, insert, { i, word.name(), word.realName(), word.dataCoding() });
    }
    query.finish();
    if (!ok) {
        rollbackTransaction();
        return false;
    }
    if (!endTransaction())
        return false;
    setCurrentFormat(format);
    // Due once the rows of the next write are in.
    QMutexLocker locker(&d->mutex);
    d->dueIndexes = columns.isEmpty() ? QStringList() : deferredIndexes();
    return true;
}

bool GeoDatabaseFile::emptyTables(const std::function<bool()> &emptying)
{
    QSqlDatabase *db = database();
    if (!db)
        return fail(QCoreApplication::translate("GeoDatabaseFile", "The file is not open"));
    if (!beginTransaction())
        return false;
    {
        QMutexLocker locker(&d->mutex);
        d->dueIndexes.clear();
    }
    QSqlQuery query(*db);
    bool ok = true;
    for (const QString &statement : deferredIndexes()) {
        const QString name = GeoSql::quote(indexName(statement));
        ok = ok && execute(query, QStringLiteral("DROP INDEX IF EXISTS %1").arg(name));
    }
    query.finish();
    if (!(ok && emptying())) {
        // Tables emptied in part would pass for a file of fewer rows: keep them as they were.
        rollbackTransaction();
        return false;
    }
    const bool ended = endTransaction();
    // Due whatever the outcome: a failed commit may still have dropped them.
    QMutexLocker locker(&d->mutex);
    d->dueIndexes = deferredIndexes();
    return ended;
}

bool GeoDatabaseFile::execute(QSqlQuery &query, const QString &sql,
                              const QVector<QVariant> &values) const
{
    QString error;
    if (GeoSql::exec(query, sql, values, &error))
        return true;
    return fail(error);
}

QSqlQuery *GeoDatabaseFile::executeKept(const QString &sql, const QVector<QVariant> &values) const
{
    std::shared_ptr<GeoConnections> connections = d->current();
    if (!connections) {
        fail(QCoreApplication::translate("GeoDatabaseFile", "The file is not open"));
        return nullptr;
    }
    QString error;
    QSqlQuery *query = connections->statement(sql, &error);
    if (query && GeoSql::run(*query, values, &error))
        return query;
    fail(error);
    return nullptr;
}

void GeoDatabaseFile::setCurrentFormat(const GeoFormat &format)
{
    const QString insert = insertStatement(format);
    QVector<int> codings;
    for (const Column &column : d->leading)
        codings << column.dataCoding;
    for (const GeoWord &word : format)
        codings << word.dataCoding();
    QMutexLocker locker(&d->mutex);
    d->format = format;
    d->insertSql = { { 1, insert } };
    d->insertCodings = codings;
    d->indexedKeys.clear();
}

GeoStatement *GeoDatabaseFile::keptWrite(const QString &sql) const
{
    std::shared_ptr<GeoConnections> connections = d->current();
    if (!connections) {
        fail(QCoreApplication::translate("GeoDatabaseFile", "The file is not open"));
        return nullptr;
    }
    QString error;
    GeoStatement *statement = connections->writeStatement(sql, &error);
    if (!statement)
        fail(error);
    return statement;
}

bool GeoDatabaseFile::insertRow(const QVector<QVariant> &row) const
{
    QVector<int> codings;
    GeoStatement *statement = keptInsert(row.size(), &codings);
    if (!statement)
        return false;
    for (int i = 0; i < row.size(); ++i)
        statement->bindCoded(i, row.at(i), codings.at(i));
    return statement->exec() || fail(statement->lastError());
}

GeoStatement *GeoDatabaseFile::keptInsert(int columns, QVector<int> *codings, int rows) const
{
    std::shared_ptr<GeoConnections> connections;
    QString sql;
    {
        QMutexLocker locker(&d->mutex);
        if (d->opened) {
            connections = d->connections;
            QString &kept = d->insertSql[rows];
            if (kept.isEmpty())
                kept = insertStatement(d->format, rows);
            sql = kept;
            *codings = d->insertCodings;
        }
    }
    if (!connections) {
        fail(QCoreApplication::translate("GeoDatabaseFile", "The file is not open"));
        return nullptr;
    }
    if (columns != codings->size()) {
        fail(QCoreApplication::translate("GeoDatabaseFile", "A row needs %1 values, not %2")
                 .arg(codings->size())
                 .arg(columns));
        return nullptr;
    }
    QString error;
    GeoStatement *statement = rows > 1 ? connections->writeStatement(sql, &error)
                                       : connections->insertStatement(sql, &error);
    if (!statement)
        fail(error);
    return statement;
}

bool GeoDatabaseFile::insertRows(int count, int columns, const RowsInsert &insert,
                                 const RowBinder &bind) const
{
    // Runs of a power of two rows, the longest first: a few statements, each looked up once
    // here, take any count in a few runs.
    const int longest = qBound(1, maximumBoundValues / qMax(1, columns), maximumRunRows);
    std::map<int, GeoStatement *> statements;
    for (int item = 0; item < count;) {
        int rows = 1;
        while (rows * 2 <= qMin(longest, count - item))
            rows *= 2;
        GeoStatement *&statement = statements[rows];
        if (!statement && !(statement = insert(rows)))
            return false;
        for (int r = 0; r < rows; ++r)
            bind(statement, r * columns, item + r);
        if (!statement->exec())
            return fail(statement->lastError());
        item += rows;
    }
    return true;
}

QString GeoDatabaseFile::insertStatement(const GeoFormat &format, int rows) const
{
    QStringList columns;
    for (const Column &column : d->leading)
        columns << column.name;
    columns << format.names();
    return QStringLiteral("INSERT INTO %1(%2) VALUES%3")
        .arg(GeoSql::quote(d->table), GeoSql::quotedList(columns),
             GeoSql::valueRows(columns.size(), rows));
}

QVariant GeoDatabaseFile::readValue(const QSqlQuery &query, int column, int dataCoding)
{
    return GeoNameSpace::toCoding(query.value(column), dataCoding);
}

bool GeoDatabaseFile::fail(const QString &error) const
{
    QMutexLocker locker(&d->mutex);
    d->lastError = error;
    return false;
}
