/*
 * Builds pieces of SQL text, runs statements on a QSqlQuery and reaches the sqlite3 connection
 * under Qt's driver. Text is composed from small parts: quotedList rests on quote, valueRows on
 * placeholders. exec chains prepare and run, and both report failure by their result, with the
 * driver's text in error when the caller gives one.
 */
#include "geosql.h"
#include "geonamespace.h"

#include <QSqlDriver>
#include <QSqlError>

#include <sqlite3.h>

namespace GeoSql {

sqlite3 *handle(const QSqlDatabase &database)
{
    if (!database.isOpen() || !database.driver())
        return nullptr;
    const QVariant value = database.driver()->handle();
    // The type name guards the cast below: the variant's data is the stored pointer itself, so it
    // is read as a pointer to sqlite3*.
    if (qstrcmp(value.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(value.data());
}

bool forbidQuotedTexts(const QSqlDatabase &database)
{
    sqlite3 *connection = handle(database);
    // The two settings are switched one after the other, so a false result can leave the first
    // already off.
    return connection
        && sqlite3_db_config(connection, SQLITE_DBCONFIG_DQS_DML, 0, nullptr) == SQLITE_OK
        && sqlite3_db_config(connection, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr) == SQLITE_OK;
}

QString quote(const QString &identifier)
{
    QString escaped = identifier;
    // Doubling keeps an inner quote from ending the name: a"b becomes "a""b".
    escaped.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

QString quotedList(const QStringList &identifiers)
{
    QStringList quoted;
    quoted.reserve(identifiers.size());
    for (const QString &identifier : identifiers)
        quoted << quote(identifier);
    return quoted.join(QLatin1String(", "));
}

QString placeholders(int count)
{
    QStringList marks;
    for (int i = 0; i < count; ++i)
        marks << QStringLiteral("?");
    return marks.join(QLatin1String(", "));
}

QString valueRows(int columns, int rows)
{
    // For 2 columns and 3 rows the result is (?, ?), (?, ?), (?, ?), which takes 6 values, row
    // after row.
    const QString row = QLatin1Char('(') + placeholders(columns) + QLatin1Char(')');
    QStringList list;
    for (int i = 0; i < rows; ++i)
        list << row;
    return list.join(QLatin1String(", "));
}

QString columnType(int dataCoding)
{
    switch (dataCoding) {
    case GeoNameSpace::Int32Coding:
    case GeoNameSpace::Int64Coding:
        return QStringLiteral("INTEGER");
    case GeoNameSpace::FloatCoding:
    case GeoNameSpace::DoubleCoding:
        return QStringLiteral("REAL");
    case GeoNameSpace::TextCoding:
        return QStringLiteral("TEXT");
    default:
        return QString();
    }
}

QString foldedName(const QString &name)
{
    QString folded = name;
    for (QChar &c : folded) {
        // Only A to Z move, by 32: P (80) becomes p (112). QString::toLower would also fold
        // letters such as É, which SQLite keeps distinct.
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + ('a' - 'A'));
    }
    return folded;
}

bool prepare(QSqlQuery &query, const QString &sql, QString *error)
{
    if (query.prepare(sql))
        return true;
    if (error)
        *error = query.lastError().text();
    return false;
}

bool run(QSqlQuery &query, const QVector<QVariant> &values, QString *error)
{
    for (int i = 0; i < values.size(); ++i) {
        const QVariant &value = values.at(i);
        // The driver would bind a float as text; a double keeps it a number.
        query.bindValue(i,
                        value.userType() == QMetaType::Float ? QVariant(value.toDouble()) : value);
    }
    if (query.exec())
        return true;
    if (error)
        *error = query.lastError().text();
    return false;
}

bool exec(QSqlQuery &query, const QString &sql, const QVector<QVariant> &values, QString *error)
{
    // A failed prepare stops here, so error keeps its reason and nothing is bound.
    return prepare(query, sql, error) && run(query, values, error);
}

} // namespace GeoSql
