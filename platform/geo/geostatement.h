#ifndef GEOSTATEMENT_H
#define GEOSTATEMENT_H

#include "geo_global.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

struct sqlite3;
struct sqlite3_stmt;

// A statement prepared once on an open connection of Qt's SQLite driver and run many times with
// values bound by position. Bulk writes and look-ups go through it to skip the driver's per-call
// bookkeeping (placeholder names, value lists, result buffers). Bound values are stored as the
// driver would store them, so the file is the same either way. The statement must be destroyed
// before its connection closes, or the connection cannot close.
class GEO_EXPORT GeoStatement
{
public:
    GeoStatement(const QSqlDatabase &database, const QString &sql);
    ~GeoStatement();

    GeoStatement(const GeoStatement &) = delete;
    GeoStatement &operator=(const GeoStatement &) = delete;

    bool isValid() const;
    // The reason the last run or step failed; empty after one that did not.
    QString lastError() const;
    int parameterCount() const;

    // Binds by 0-based position as the driver does: null as NULL, integers and booleans as
    // integers, doubles and floats as reals, byte arrays as blobs, anything else as its text.
    void bind(int index, const QVariant &value);
    // Binds the value as GeoNameSpace::toCoding gives it for the coding.
    void bindCoded(int index, const QVariant &value, int dataCoding);
    void bindNull(int index);
    void bindInt64(int index, qint64 value);
    void bindDouble(int index, double value);
    // The text is copied, so it may be a temporary; a null text binds as an empty one.
    void bindText(int index, const QString &text);
    // The same for text already in UTF-8, which the file stores as it is.
    void bindUtf8(int index, const QByteArray &text);

    // Runs the statement to its end and makes it ready for the next values.
    bool exec();

    // Steps to the next result row; false at the end or on an error (see lastError()).
    bool next();
    // A column of the current row: NULL as a null value, integers as qlonglong, reals as
    // double, text as QString, blobs as QByteArray.
    QVariant value(int column) const;
    qint64 int64Value(int column) const;
    // A column as a double without a variant (NULL as 0), for passes over many rows.
    double doubleValue(int column) const;
    // A text column's UTF-8 bytes as SQLite holds them, without a copy: valid until the next
    // step or reset. Null (and size 0) for a NULL value.
    const char *utf8Text(int column, int *size) const;
    bool isNull(int column) const;
    // Ends the current run: its read transaction and locks are released.
    void reset();

private:
    bool check(int code);

    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_stmt = nullptr;
    QString m_error;
};

#endif // GEOSTATEMENT_H
