/*
 * Turns column names and coding numbers into SQL text, and runs statements with their values.
 * Values take the form their column's coding calls for along two routes: bindValue() yields a
 * QVariant, bind() writes straight into a GeoStatement. For QSqlQuery, scalar() goes through
 * exec(), which prepares and hands over to execPrepared(). Failures come back as a return value
 * plus a text in the caller's error string. Transaction brackets such calls and rolls back what
 * was not committed.
 */
#include "ssattributessql.h"

#include "attributesdata.h"
#include "attributesnamespace.h"
#include "geostatement.h"

#include <QSqlError>
#include <QStringBuilder>
#include <QStringList>

namespace SSAttributesSql {

// Embedded quote marks are doubled, as SQL identifiers require: a"b becomes "a""b".
QString quote(const QString &name)
{
    if (name.isEmpty())
        return QString();
    const QLatin1Char mark('"');
    if (!name.contains(mark))
        return mark % name % mark;
    QString text = name;
    text.replace(mark, QLatin1String("\"\""));
    return mark % text % mark;
}

QString quotedList(const QStringList &names)
{
    QStringList quoted;
    for (const QString &name : names) {
        // One empty name empties the whole list; skipping it would shift the later columns against
        // their names.
        if (name.isEmpty())
            return QString();
        quoted << quote(name);
    }
    return quoted.join(QLatin1String(", "));
}

bool isObjectColumn(const QString &name)
{
    return name == QLatin1String("ObjName") || name == QLatin1String("TypeId");
}

QString columnType(int coding)
{
    switch (coding) {
    case 1:
    case 8:
        return QStringLiteral("INTEGER");
    case 2:
    case 4:
        return QStringLiteral("REAL");
    case 16:
        return QStringLiteral("TEXT");
    default:
        return QString();
    }
}

QString columnDefinition(const QString &name, int coding)
{
    // The default is our own constant, so it can stand in the text.
    const QString blank = AttributesNameSpace::valueToString(4, AttributesData::blankValue(), 20);
    // The three-argument arg() substitutes in one pass, so a column name containing "%2" stays
    // intact.
    return QStringLiteral("%1 %2 NOT NULL DEFAULT '%3'")
        .arg(quote(name), columnType(coding), blank);
}

QVariant bindValue(int coding, const QVariant &value)
{
    switch (coding) {
    case 1:
    case 8:
        return value.toLongLong();
    case 2:
        // Rounding to float first gives the value single precision: 0.1 is bound as about
        // 0.100000001.
        return double(value.toFloat());
    case 4:
        return value.toDouble();
    case 16:
        return text(value.toString());
    default:
        return value;
    }
}

void bind(GeoStatement *statement, int index, int coding, const QVariant &value)
{
    // The values a record holds mostly have their column's type already: those are read
    // straight, anything else converts as the variant converts it.
    const int type = value.userType();
    // This untyped pointer may only be read as the exact type that userType() reported, hence the
    // test before each cast.
    const void *data = value.constData();
    switch (coding) {
    case 1:
    case 8:
        if (type == QMetaType::Int)
            statement->bindInt64(index, *static_cast<const int *>(data));
        else if (type == QMetaType::LongLong)
            statement->bindInt64(index, *static_cast<const qlonglong *>(data));
        else
            statement->bindInt64(index, value.toLongLong());
        break;
    case 2:
        if (type == QMetaType::Float)
            statement->bindDouble(index, double(*static_cast<const float *>(data)));
        else if (type == QMetaType::Double)
            statement->bindDouble(index, double(float(*static_cast<const double *>(data))));
        else
            statement->bindDouble(index, double(value.toFloat()));
        break;
    case 4:
        if (type == QMetaType::Double)
            statement->bindDouble(index, *static_cast<const double *>(data));
        else
            statement->bindDouble(index, value.toDouble());
        break;
    case 16:
        // A null text binds as an empty one.
        statement->bindText(index, value.toString());
        break;
    default:
        statement->bind(index, value);
        break;
    }
}

bool run(GeoStatement *statement, QString *error)
{
    if (statement->exec())
        return true;
    *error = statement->lastError();
    return false;
}

QVariant text(const QString &value)
{
    // A null text would bind as NULL, which the NOT NULL columns refuse.
    return value.isNull() ? QVariant(QStringLiteral("")) : QVariant(value);
}

bool exec(QSqlQuery &query, const QString &sql, const QVariantList &values, QString *error)
{
    if (sql.isEmpty()) {
        *error = QStringLiteral("Empty statement (a name is missing)");
        return false;
    }
    if (!query.prepare(sql)) {
        *error = query.lastError().text();
        return false;
    }
    return execPrepared(query, values, error);
}

bool execPrepared(QSqlQuery &query, const QVariantList &values, QString *error)
{
    // Values match the placeholders by position, counted from 0, so their order must follow the
    // statement's text.
    for (int i = 0; i < values.size(); ++i)
        query.bindValue(i, values.at(i));
    if (!query.exec()) {
        *error = query.lastError().text();
        return false;
    }
    return true;
}

// An invalid result can mean no row as well as a failed statement; when exec() fails, the error
// text is set.
QVariant scalar(QSqlQuery &query, const QString &sql, const QVariantList &values, QString *error)
{
    QVariant result;
    if (exec(query, sql, values, error) && query.next())
        result = query.value(0);
    // The value has been copied out by now, so the statement can be reset and stops holding its
    // read on the database.
    query.finish();
    return result;
}

Transaction::Transaction(QSqlDatabase database, bool alreadyOpen)
    : m_database(database)
{
    if (alreadyOpen) {
        // The surrounding transaction stays in charge: commit() here just reports success.
        m_active = true;
        return;
    }
    m_own = m_database.transaction();
    // If the begin fails, both flags are false: commit() returns false and the destructor does
    // nothing.
    m_active = m_own;
}

Transaction::~Transaction()
{
    if (m_own && m_active)
        m_database.rollback();
}

bool Transaction::commit(QString *error)
{
    if (!m_own)
        return m_active;
    // Cleared before the attempt, so the destructor does not roll back again after a failed
    // commit.
    m_active = false;
    if (m_database.commit())
        return true;
    *error = m_database.lastError().text();
    // SQLite can leave the transaction open when a commit fails, for example on a busy database.
    // The error is read first, since the rollback may replace it.
    m_database.rollback();
    return false;
}

} // namespace SSAttributesSql
