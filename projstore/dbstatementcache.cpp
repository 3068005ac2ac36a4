/*
 * Runs SQL through statements that are prepared once and reused, found by connection name and then
 * by SQL text. Both ways to execute go through run(), which resets the thread's failure flag, gets
 * the statement from prepared(), binds the values by position and executes it. The mutex covers
 * the map and the preparing, not the execution, which relies on a connection staying with one
 * thread. exec() leaves the rows to its caller, while execRow() copies one row and finishes the
 * query.
 */
#include "dbstatementcache.h"

#include <QHash>
#include <QMutex>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <memory>

namespace {

struct Statement
{
    QSqlQuery query;
    int columnCount = -1; // known after the first row
};

using Statements = QHash<QString, std::shared_ptr<Statement>>;

QMutex cacheMutex;
QHash<QString, Statements> cache; // by connection name
// Per thread, as connections are: set by each statement the thread runs.
thread_local bool driverFailed = false;

std::shared_ptr<Statement> prepared(QSqlDatabase &database, const QString &text, QString *error)
{
    QMutexLocker locker(&cacheMutex);
    Statements &statements = cache[database.connectionName()];
    std::shared_ptr<Statement> statement = statements.value(text);
    if (statement)
        return statement;
    statement = std::make_shared<Statement>(Statement { QSqlQuery(database) });
    // Rows are read once, in order: no need to keep them.
    statement->query.setForwardOnly(true);
    // A statement that fails here is not stored, so the next call prepares it again.
    if (!statement->query.prepare(text)) {
        driverFailed = true;
        if (error)
            *error = statement->query.lastError().text();
        return nullptr;
    }
    statements.insert(text, statement);
    return statement;
}

std::shared_ptr<Statement> run(QSqlDatabase &database, const QString &text,
                               const QVariantList &values, QString *error)
{
    driverFailed = false;
    const std::shared_ptr<Statement> statement = prepared(database, text, error);
    if (!statement)
        return nullptr;
    QSqlQuery &query = statement->query;
    for (int i = 0; i < values.size(); ++i)
        query.bindValue(i, values.at(i));
    if (query.exec())
        return statement;
    driverFailed = true;
    if (error)
        *error = query.lastError().text();
    query.finish();
    return nullptr;
}

} // namespace

QSqlQuery *DBStatementCache::exec(QSqlDatabase &database, const QString &statement,
                                  const QVariantList &values, QString *error)
{
    const std::shared_ptr<Statement> done = run(database, statement, values, error);
    // The cache shares ownership, so the pointer outlives this function, but only until release()
    // drops the connection's statements.
    return done ? &done->query : nullptr;
}

bool DBStatementCache::execRow(QSqlDatabase &database, const QString &statement,
                               const QVariantList &values, QVariantList *row, QString *error)
{
    const std::shared_ptr<Statement> done = run(database, statement, values, error);
    if (!done)
        return false;
    QSqlQuery &query = done->query;
    const bool found = query.next();
    if (found) {
        // record() describes all columns, so it is built once per statement and not for each row.
        if (done->columnCount < 0)
            done->columnCount = query.record().count();
        row->clear();
        for (int i = 0; i < done->columnCount; ++i)
            row->append(query.value(i));
    } else {
        // No row leaves the driver without an error; a failed step does not.
        driverFailed = query.lastError().type() != QSqlError::NoError;
        if (error)
            *error = query.lastError().text();
    }
    // The statement stays in the cache; left unfinished, it could hold driver resources such as a
    // read lock until its next run.
    query.finish();
    return found;
}

bool DBStatementCache::lastFailedInDriver()
{
    return driverFailed;
}

void DBStatementCache::release(const QString &connectionName)
{
    QMutexLocker locker(&cacheMutex);
    cache.remove(connectionName);
}
