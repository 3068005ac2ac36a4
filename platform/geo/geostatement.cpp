/*
 * Runs one SQLite statement directly on the connection under Qt's driver. The constructor compiles
 * the text; callers then bind values and either call exec, which runs to the end and resets, or
 * step through rows with next and read columns. After next, reset must come before new values are
 * bound, because SQLite refuses to bind on a statement in mid-run. Failures pass through check,
 * which keeps SQLite's message for lastError.
 */
#include "geostatement.h"
#include "geonamespace.h"
#include "geosql.h"

#include <QCoreApplication>

#include <sqlite3.h>

GeoStatement::GeoStatement(const QSqlDatabase &database, const QString &sql)
    : m_db(GeoSql::handle(database))
{
    if (!m_db) {
        m_error = QCoreApplication::translate("GeoStatement", "No open SQLite connection");
        return;
    }
    // The length is given in bytes: a text of 10 UTF-16 units counts as 20. The persistent flag
    // tells SQLite that the statement will be kept and reused.
    const int code = sqlite3_prepare16_v3(m_db, sql.utf16(), int(sql.size() * sizeof(QChar)),
                                          SQLITE_PREPARE_PERSISTENT, &m_stmt, nullptr);
    // SQLite reports success with a null statement for a text that is blank or only a comment, so
    // the code alone does not prove there is something to run.
    if (code != SQLITE_OK || !m_stmt) {
        m_error = code == SQLITE_OK ? QCoreApplication::translate("GeoStatement", "Empty statement")
                                    : QString::fromUtf8(sqlite3_errmsg(m_db));
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
    }
}

GeoStatement::~GeoStatement()
{
    // Finalizing a null statement does nothing, so one that failed to prepare needs no check.
    sqlite3_finalize(m_stmt);
}

bool GeoStatement::isValid() const
{
    return m_stmt != nullptr;
}

QString GeoStatement::lastError() const
{
    return m_error;
}

int GeoStatement::parameterCount() const
{
    return m_stmt ? sqlite3_bind_parameter_count(m_stmt) : 0;
}

void GeoStatement::bindNull(int index)
{
    // SQLite numbers parameters from 1, callers from 0; each bind call here adds the 1.
    sqlite3_bind_null(m_stmt, index + 1);
}

void GeoStatement::bindInt64(int index, qint64 value)
{
    sqlite3_bind_int64(m_stmt, index + 1, value);
}

void GeoStatement::bindDouble(int index, double value)
{
    sqlite3_bind_double(m_stmt, index + 1, value);
}

void GeoStatement::bindText(int index, const QString &text)
{
    // SQLITE_TRANSIENT makes SQLite take its copy before the call returns, so the caller's string
    // may change or go at once.
    sqlite3_bind_text16(m_stmt, index + 1, text.utf16(), int(text.size() * sizeof(QChar)),
                        SQLITE_TRANSIENT);
}

void GeoStatement::bindUtf8(int index, const QByteArray &text)
{
    sqlite3_bind_text(m_stmt, index + 1, text.constData(), text.size(), SQLITE_TRANSIENT);
}

void GeoStatement::bind(int index, const QVariant &value)
{
    if (value.isNull()) {
        bindNull(index);
        return;
    }
    switch (value.userType()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
        bindInt64(index, value.toLongLong());
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        bindDouble(index, value.toDouble());
        break;
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        // The bytes live in a local, so SQLite has to copy them here as well.
        sqlite3_bind_blob(m_stmt, index + 1, bytes.constData(), bytes.size(), SQLITE_TRANSIENT);
        break;
    }
    default:
        bindText(index, value.toString());
        break;
    }
}

void GeoStatement::bindCoded(int index, const QVariant &value, int dataCoding)
{
    if (value.isNull()) {
        bindNull(index);
        return;
    }
    // Tells whether the value fitted the coding. Under Int32Coding the text "12" is bound as the
    // integer 12, while "abc" clears the flag and reaches bind() below, which stores it as text.
    bool ok = true;
    switch (dataCoding) {
    case GeoNameSpace::Int32Coding: {
        const int number = value.toInt(&ok);
        if (ok)
            bindInt64(index, number);
        break;
    }
    case GeoNameSpace::Int64Coding: {
        const qlonglong number = value.toLongLong(&ok);
        if (ok)
            bindInt64(index, number);
        break;
    }
    case GeoNameSpace::FloatCoding: {
        // Passing through float rounds to single precision first: a double 0.1 is stored as about
        // 0.100000001490116.
        const float number = value.toFloat(&ok);
        if (ok)
            bindDouble(index, double(number));
        break;
    }
    case GeoNameSpace::DoubleCoding: {
        const double number = value.toDouble(&ok);
        if (ok)
            bindDouble(index, number);
        break;
    }
    case GeoNameSpace::TextCoding:
        bindText(index, value.toString());
        break;
    default:
        // An unknown coding takes the same way as a failed conversion.
        ok = false;
        break;
    }
    // A value that does not convert is kept as it is.
    if (!ok)
        bind(index, value);
}

bool GeoStatement::check(int code)
{
    if (code == SQLITE_OK || code == SQLITE_ROW || code == SQLITE_DONE)
        return true;
    m_error = QString::fromUtf8(sqlite3_errmsg(m_db));
    return false;
}

bool GeoStatement::exec()
{
    // m_error is left alone, so lastError() still gives the reason the prepare failed.
    if (!m_stmt)
        return false;
    m_error.clear();
    int code;
    // Result rows are stepped over and dropped; the loop ends at SQLITE_DONE or at an error.
    do
        code = sqlite3_step(m_stmt);
    while (code == SQLITE_ROW);
    const bool ok = check(code);
    // The reset also follows a failed run, or the next bind would be refused. It does not clear
    // the bindings: a position not bound again keeps its last value.
    sqlite3_reset(m_stmt);
    return ok;
}

bool GeoStatement::next()
{
    if (!m_stmt)
        return false;
    m_error.clear();
    const int code = sqlite3_step(m_stmt);
    if (code == SQLITE_ROW)
        return true;
    // SQLITE_DONE passes the check and leaves the error empty, so only lastError() tells the end
    // of the rows from a failure.
    check(code);
    return false;
}

QVariant GeoStatement::value(int column) const
{
    switch (sqlite3_column_type(m_stmt, column)) {
    case SQLITE_INTEGER:
        return qlonglong(sqlite3_column_int64(m_stmt, column));
    case SQLITE_FLOAT:
        return sqlite3_column_double(m_stmt, column);
    case SQLITE_TEXT: {
        // The text is asked for before its size, so that the size is that of the UTF-16 form: 5
        // units give 10 bytes, halved again below. The QString is a copy and outlives the next
        // step.
        const void *text = sqlite3_column_text16(m_stmt, column);
        const int bytes = sqlite3_column_bytes16(m_stmt, column);
        return QString(static_cast<const QChar *>(text), bytes / int(sizeof(QChar)));
    }
    case SQLITE_BLOB: {
        const void *blob = sqlite3_column_blob(m_stmt, column);
        return QByteArray(static_cast<const char *>(blob), sqlite3_column_bytes(m_stmt, column));
    }
    default:
        return QVariant();
    }
}

qint64 GeoStatement::int64Value(int column) const
{
    return sqlite3_column_int64(m_stmt, column);
}

double GeoStatement::doubleValue(int column) const
{
    return sqlite3_column_double(m_stmt, column);
}

const char *GeoStatement::utf8Text(int column, int *size) const
{
    // Asking for the text first makes the byte count that follows refer to its UTF-8 form.
    const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column));
    *size = sqlite3_column_bytes(m_stmt, column);
    return text;
}

bool GeoStatement::isNull(int column) const
{
    return sqlite3_column_type(m_stmt, column) == SQLITE_NULL;
}

void GeoStatement::reset()
{
    if (m_stmt)
        sqlite3_reset(m_stmt);
}
