/*
 * Opens an SQLite file on a Qt connection of its own, restricts what its schema can run, then
 * checks it or changes it on request. open() must come first, since the other methods look the
 * connection up by name and do not open it. Neither check is run by open(); the caller asks for
 * each. Failures go through fail(), which keeps the text for lastError(). The cancel flag belongs
 * to the caller and is polled both by SQLite during a statement and between the statements of a
 * transaction.
 */
#include "hubarchiveddatabase.h"

#include <geosql.h>

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

#include <sqlite3.h>

namespace {

// SQLite looks at the flag every so many virtual-machine steps of a statement.
const int progressSteps = 1000;

// Schema objects our files never hold, each of which would run SQL of the file's own as we read
// or write: views, virtual tables, indexes on expressions or with a condition, and generated
// columns. Each statement names such objects.
const char *const foreignObjects[] = {
    "SELECT name FROM sqlite_master WHERE type = 'view'",
    "SELECT name FROM sqlite_master WHERE type = 'table' AND sql LIKE 'CREATE VIRTUAL%'",
    "SELECT m.name FROM sqlite_master m, pragma_index_xinfo(m.name) x "
    "WHERE m.type = 'index' AND x.cid = -2",
    "SELECT m.name FROM sqlite_master m, pragma_index_list(m.tbl_name) l "
    "WHERE m.type = 'index' AND l.name = m.name AND l.partial",
    "SELECT m.name FROM sqlite_master m, pragma_table_xinfo(m.name) c "
    "WHERE m.type = 'table' AND c.hidden IN (2, 3)"
};

// A non-zero result makes SQLite abort the running statement with an error, which the query then
// reports like any other.
int interrupted(void *flag)
{
    return static_cast<const QAtomicInt *>(flag)->loadAcquire() != 0;
}

} // namespace

bool HubArchivedDatabase::isDatabaseFile(const QString &fileName)
{
    // The length of 16 takes in the literal's closing zero byte, which belongs to the file
    // signature. A shorter file yields fewer bytes and so compares unequal.
    static const QByteArray magic("SQLite format 3", 16);
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) && file.read(magic.size()) == magic;
}

// Touches no file yet. The UUID keeps connection names apart, as adding a second connection under
// the same name would replace the first. The flag is not owned, must not be null and must outlive
// this object.
HubArchivedDatabase::HubArchivedDatabase(const QString &fileName, const QAtomicInt *cancelled)
    : m_fileName(fileName)
    , m_connection(
          QStringLiteral("HubArchivedDatabase-%1").arg(QUuid::createUuid().toString(QUuid::Id128)))
    , m_cancelled(cancelled)
{ }

HubArchivedDatabase::~HubArchivedDatabase()
{
    if (QSqlDatabase::contains(m_connection)) {
        // The temporary handle is gone at the end of this statement, before removeDatabase(),
        // which needs all copies of the connection released. Handles obtained from database() must
        // be gone by then too.
        QSqlDatabase::database(m_connection, false).close();
        QSqlDatabase::removeDatabase(m_connection);
    }
}

bool HubArchivedDatabase::open()
{
    QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    database.setDatabaseName(m_fileName);
    if (!database.open())
        return fail(database.lastError().text());
    // Nothing has read the schema yet: whatever it holds is switched off before it could run.
    sqlite3 *handle = GeoSql::handle(database);
    if (!handle)
        return fail(tr("No SQLite connection"));
    sqlite3_db_config(handle, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    sqlite3_db_config(handle, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
    // Defensive mode makes SQLite refuse SQL that could corrupt the file, such as direct writes to
    // the schema table.
    sqlite3_db_config(handle, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_progress_handler(handle, progressSteps, interrupted,
                             const_cast<QAtomicInt *>(m_cancelled));
    QSqlQuery query(database);
    return query.exec(QStringLiteral("PRAGMA trusted_schema=OFF"))
        || fail(query.lastError().text());
}

bool HubArchivedDatabase::checkIntegrity()
{
    QSqlQuery query(database());
    if (!query.exec(QStringLiteral("PRAGMA quick_check")))
        return fail(query.lastError().text());
    QStringList problems;
    while (query.next())
        problems << query.value(0).toString();
    // next() returns false for an error as well as after the last row, so a check that was
    // interrupted shows only here.
    if (query.lastError().isValid())
        return fail(query.lastError().text());
    // A sound file gives exactly one row, "ok"; otherwise the rows describe problems and the first
    // becomes the error.
    return problems == QStringList(QStringLiteral("ok"))
        || fail(problems.isEmpty() ? tr("The check gave no result") : problems.first());
}

bool HubArchivedDatabase::checkSchema(const Triggers &allowed)
{
    QSqlQuery query(database());
    for (const char *sql : foreignObjects) {
        if (!query.exec(QLatin1String(sql)))
            return fail(query.lastError().text());
        if (query.next())
            return fail(
                tr("it holds '%1', which our files never hold").arg(query.value(0).toString()));
    }
    Triggers found;
    if (!readTriggers(&found))
        return false;
    // Compared one way only: an allowed trigger the file lacks is no failure, but one whose text
    // differs by a single space is.
    for (auto it = found.cbegin(); it != found.cend(); ++it) {
        if (!allowed.contains(it.key()) || allowed.value(it.key()) != it.value())
            return fail(tr("it holds the trigger '%1'").arg(it.key()));
    }
    return true;
}

// After a failed read this returns what was gathered so far, possibly nothing; lastError() then
// holds the reason.
HubArchivedDatabase::Triggers HubArchivedDatabase::triggers()
{
    Triggers found;
    readTriggers(&found);
    return found;
}

bool HubArchivedDatabase::readTriggers(Triggers *triggers)
{
    QSqlQuery query(database());
    if (!query.exec(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'trigger'")))
        return fail(query.lastError().text());
    while (query.next())
        triggers->insert(query.value(0).toString(), query.value(1).toString());
    return !query.lastError().isValid() || fail(query.lastError().text());
}

bool HubArchivedDatabase::runInTransaction(const QStringList &statements)
{
    QSqlDatabase database = this->database();
    if (!database.transaction())
        return fail(database.lastError().text());
    QSqlQuery query(database);
    for (const QString &statement : statements) {
        if (isCancelled() || !query.exec(statement)) {
            // The error text is taken before the query is finished and the transaction rolled
            // back, so that neither can replace it. Finishing first releases the statement, which
            // could otherwise hinder the rollback.
            fail(isCancelled() ? tr("Cancelled") : query.lastError().text());
            query.finish();
            database.rollback();
            return false;
        }
    }
    query.finish();
    if (!database.commit()) {
        fail(database.lastError().text());
        // A failed commit can leave the transaction open, so it is rolled back explicitly.
        database.rollback();
        return false;
    }
    return true;
}

QSqlDatabase HubArchivedDatabase::database() const
{
    return QSqlDatabase::database(m_connection, false);
}

QString HubArchivedDatabase::lastError() const
{
    return m_error;
}

bool HubArchivedDatabase::fail(const QString &text)
{
    m_error = text;
    return false;
}

bool HubArchivedDatabase::isCancelled() const
{
    return m_cancelled->loadAcquire() != 0;
}
