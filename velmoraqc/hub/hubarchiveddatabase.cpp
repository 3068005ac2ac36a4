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

int interrupted(void *flag)
{
    return static_cast<const QAtomicInt *>(flag)->loadAcquire() != 0;
}

} // namespace

bool HubArchivedDatabase::isDatabaseFile(const QString &fileName)
{
    static const QByteArray magic("SQLite format 3", 16);
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) && file.read(magic.size()) == magic;
}

HubArchivedDatabase::HubArchivedDatabase(const QString &fileName, const QAtomicInt *cancelled)
    : m_fileName(fileName)
    , m_connection(
          QStringLiteral("HubArchivedDatabase-%1").arg(QUuid::createUuid().toString(QUuid::Id128)))
    , m_cancelled(cancelled)
{ }

HubArchivedDatabase::~HubArchivedDatabase()
{
    if (QSqlDatabase::contains(m_connection)) {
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
    if (query.lastError().isValid())
        return fail(query.lastError().text());
    return problems == QStringList(QStringLiteral("ok"))
        || fail(problems.isEmpty() ? tr("The check gave no result") : problems.first());
}

bool HubArchivedDatabase::checkSchema(const Triggers &allowed)
{
    QSqlQuery query(database());
    if (!query.exec(QStringLiteral("SELECT type, name, sql FROM sqlite_master "
                                   "WHERE type IN ('view', 'trigger')")))
        return fail(query.lastError().text());
    while (query.next()) {
        const QString name = query.value(1).toString();
        if (query.value(0).toString() == QLatin1String("view"))
            return fail(tr("it holds the view '%1'").arg(name));
        if (!allowed.contains(name) || allowed.value(name) != query.value(2).toString())
            return fail(tr("it holds the trigger '%1'").arg(name));
    }
    return !query.lastError().isValid() || fail(query.lastError().text());
}

HubArchivedDatabase::Triggers HubArchivedDatabase::triggers()
{
    Triggers triggers;
    QSqlQuery query(database());
    query.exec(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type='trigger'"));
    while (query.next())
        triggers.insert(query.value(0).toString(), query.value(1).toString());
    return triggers;
}

bool HubArchivedDatabase::runInTransaction(const QStringList &statements)
{
    QSqlDatabase database = this->database();
    if (!database.transaction())
        return fail(database.lastError().text());
    QSqlQuery query(database);
    for (const QString &statement : statements) {
        if (isCancelled() || !query.exec(statement)) {
            fail(isCancelled() ? tr("Cancelled") : query.lastError().text());
            query.finish();
            database.rollback();
            return false;
        }
    }
    query.finish();
    if (!database.commit()) {
        fail(database.lastError().text());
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
