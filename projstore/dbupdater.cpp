/*
 * Runs script lines against a database, either as they stand or under the number check. For a
 * numbered line, execNumbered() compares its number with the stored one, and runNumbered()
 * executes the statement and stores the number in one transaction. A success does not clear
 * lastError(), so its text has meaning only after a failure.
 */
#include "dbupdater.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

DBUpdater::DBUpdater(QSqlDatabase *database)
    : m_database(database)
{ }

DBUpdater::~DBUpdater() = default;

void DBUpdater::setCheckLastQueryNumber(bool check)
{
    m_checkLastQueryNumber = check;
}
bool DBUpdater::isCheckLastQueryNumber() const
{
    return m_checkLastQueryNumber;
}
QString DBUpdater::lastError() const
{
    return m_lastError;
}

bool DBUpdater::exec(const QString &line)
{
    return m_checkLastQueryNumber ? execNumbered(line) : run(line);
}

bool DBUpdater::run(const QString &statement)
{
    QSqlQuery query(*m_database);
    if (query.exec(statement))
        return true;
    m_lastError = query.lastError().text();
    return false;
}

bool DBUpdater::execNumbered(const QString &line)
{
    QSqlQuery query(*m_database);
    if (!query.exec(QStringLiteral("SELECT LastQueryNumber FROM System")) || !query.next()) {
        m_lastError = query.lastError().text();
        return false;
    }
    const int lastNumber = query.value(0).toInt();
    query.finish();
    const QStringList parts = line.split(QLatin1Char(':'));
    const int number = parts.first().simplified().toInt(nullptr, 10);
    if (lastNumber >= number)
        return true;
    return runNumbered(parts.value(1).simplified(), number);
}

bool DBUpdater::runNumbered(const QString &statement, int number)
{
    if (!m_database->transaction()) {
        m_lastError = m_database->lastError().text();
        return false;
    }
    QSqlQuery update(*m_database);
    update.prepare(QStringLiteral("UPDATE System SET LastQueryNumber = ?"));
    update.addBindValue(number);
    bool ok = run(statement);
    // Each step runs only if the one before it succeeded, and the error text is saved before
    // rollback() can change it.
    if (ok && !(ok = update.exec()))
        m_lastError = update.lastError().text();
    if (ok && !(ok = m_database->commit()))
        m_lastError = m_database->lastError().text();
    if (!ok)
        m_database->rollback();
    return ok;
}
