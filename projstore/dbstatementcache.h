#ifndef DBSTATEMENTCACHE_H
#define DBSTATEMENTCACHE_H

#include "projstore_global.h"

#include <QString>
#include <QVariantList>

class QSqlDatabase;
class QSqlQuery;

// Prepared statements kept per connection, so that reading a thousand records does not parse
// the same SQL a thousand times. A connection belongs to one thread, and so do its statements.
class PROJSTORE_EXPORT DBStatementCache
{
public:
    // Prepares (once per connection) and runs a statement with its values bound in order.
    // Rows are read through the returned query; finish() it when done. Null on failure, with
    // the driver's text in *error.
    static QSqlQuery *exec(QSqlDatabase &database, const QString &statement,
                           const QVariantList &values, QString *error);
    // Runs a statement that gives at most one row of interest: *row receives its values.
    // False when it fails or gives no row (then the error text is empty).
    static bool execRow(QSqlDatabase &database, const QString &statement,
                        const QVariantList &values, QVariantList *row, QString *error);
    // Whether the calling thread's last statement failed in the driver or its connection (a
    // lock, an I/O error, a statement the schema refuses), as against running and giving no row.
    static bool lastFailedInDriver();
    // Drops the statements of a connection before it is removed.
    static void release(const QString &connectionName);
};

#endif // DBSTATEMENTCACHE_H
