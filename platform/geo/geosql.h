#ifndef GEOSQL_H
#define GEOSQL_H

#include "geo_global.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

struct sqlite3;

// SQL helpers shared by the geo files. Every identifier goes through quote(); every value is
// bound, never spliced into a statement.
namespace GeoSql {

GEO_EXPORT QString quote(const QString &identifier);
GEO_EXPORT QString quotedList(const QStringList &identifiers);
// "?, ?, ..." for that many bound values.
GEO_EXPORT QString placeholders(int count);
// "(?, ?), (?, ?), ..." for ROWS rows of COLUMNS bound values: what follows VALUES in an insert
// of several rows at once.
QString valueRows(int columns, int rows);
// The declared column type that gives SQLite the coding's affinity.
QString columnType(int dataCoding);
// Column names are compared the way SQLite does: ASCII letters without case.
QString foldedName(const QString &name);

bool prepare(QSqlQuery &query, const QString &sql, QString *error);
// Binds the values by position to a prepared statement and runs it.
bool run(QSqlQuery &query, const QVector<QVariant> &values, QString *error);
// Prepares and runs in one step.
GEO_EXPORT bool exec(QSqlQuery &query, const QString &sql, const QVector<QVariant> &values = {},
                     QString *error = nullptr);

// The SQLite connection under an open connection of the Qt driver; null for any other.
GEO_EXPORT sqlite3 *handle(const QSqlDatabase &database);
// SQLite takes a double-quoted name that matches no column for a text, so a missing column
// would read as its own name instead of failing. This makes such a name an error on the open
// connection; false when it is no SQLite connection.
GEO_EXPORT bool forbidQuotedTexts(const QSqlDatabase &database);

} // namespace GeoSql

#endif // GEOSQL_H
