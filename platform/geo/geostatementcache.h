#ifndef GEOSTATEMENTCACHE_H
#define GEOSTATEMENTCACHE_H

#include "geo_global.h"

#include <QSqlDatabase>
#include <QString>

#include <map>
#include <memory>

class GeoStatement;

// The statements of one connection, prepared once per SQL text and kept for reuse. They must
// be cleared before the connection closes.
class GEO_EXPORT GeoStatementCache
{
public:
    GeoStatementCache();
    ~GeoStatementCache();

    GeoStatementCache(const GeoStatementCache &) = delete;
    GeoStatementCache &operator=(const GeoStatementCache &) = delete;

    // The kept statement of the text, prepared on the connection at its first use; null, with
    // the reason in error (when given), when it cannot be prepared.
    GeoStatement *statement(const QSqlDatabase &database, const QString &sql,
                            QString *error = nullptr);
    void clear();

    // A statement of the text prepared on the connection; null, with the reason in error (when
    // given), when it cannot be prepared.
    static std::unique_ptr<GeoStatement> prepare(const QSqlDatabase &database, const QString &sql,
                                                 QString *error);

private:
    std::map<QString, std::unique_ptr<GeoStatement>> m_statements;
};

#endif // GEOSTATEMENTCACHE_H
