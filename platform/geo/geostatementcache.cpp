/*
 * Hands out prepared statements by their SQL text, preparing on a miss and keeping the result in a
 * map that owns it.
 */
#include "geostatementcache.h"

#include "geostatement.h"

GeoStatementCache::GeoStatementCache() = default;

GeoStatementCache::~GeoStatementCache() = default;

GeoStatement *GeoStatementCache::statement(const QSqlDatabase &database, const QString &sql,
                                           QString *error)
{
    auto found = m_statements.find(sql);
    // The text alone is the key, so the database goes unused on a hit: calls must pass the same
    // connection until clear().
    if (found != m_statements.end())
        return found->second.get();
    std::unique_ptr<GeoStatement> statement = prepare(database, sql, error);
    // A failure is not kept; the next call prepares again.
    if (!statement)
        return nullptr;
    return m_statements.emplace(sql, std::move(statement)).first->second.get();
}

void GeoStatementCache::clear()
{
    m_statements.clear();
}

std::unique_ptr<GeoStatement> GeoStatementCache::prepare(const QSqlDatabase &database,
                                                         const QString &sql, QString *error)
{
    auto statement = std::make_unique<GeoStatement>(database, sql);
    if (statement->isValid())
        return statement;
    if (error)
        *error = statement->lastError();
    return nullptr;
}
