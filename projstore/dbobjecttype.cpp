/*
 * Implements what object type descriptors share: loading the short name from the database or a
 * URL, writing it back to a URL, and cutting display names out of marked translations. The short
 * name is empty until read() or readFromUrl() fills it, and tableName() fails until then. Database
 * lookups use the derived class's typeId() as the row key.
 */
#include "dbobjecttype.h"

#include "dburlquery.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

DBObjectType::DBObjectType() = default;
DBObjectType::~DBObjectType() = default;

bool DBObjectType::isContainer() const
{
    return false;
}
QString DBObjectType::shortName() const
{
    return m_shortName;
}

void DBObjectType::readFromUrl(const QUrl &url)
{
    m_shortName = DBUrlQuery::itemValue(url, QStringLiteral("shortName"));
}

void DBObjectType::writeToUrl(QUrl &url) const
{
    DBUrlQuery::addItem(url, QStringLiteral("shortName"), m_shortName);
}

bool DBObjectType::tableName(QString *table, QString *error) const
{
    static const QRegularExpression identifier(
        QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z][A-Za-z0-9_]*")));
    // A table name cannot be bound as a value, so the whole name must match: "ab_1" comes out in
    // double quotes, while "1a", "a b" and an empty name fail.
    if (identifier.match(m_shortName).hasMatch()) {
        *table = QLatin1Char('"') + m_shortName + QLatin1Char('"');
        return true;
    }
    if (error)
        *error = QCoreApplication::translate("QObject", "Invalid table name '%1' of object type %2")
                     .arg(m_shortName)
                     .arg(int(typeId()));
    return false;
}

bool DBObjectType::read(QSqlDatabase *database, QString *error)
{
    QString shortName;
    if (!readColumn(database, QStringLiteral("ShortName"), &shortName, error))
        return false;
    // Replaced only after a successful lookup, so a failure keeps the former name.
    m_shortName = shortName;
    return true;
}

bool DBObjectType::readColumn(QSqlDatabase *database, const QString &column, QString *value,
                              QString *error) const
{
    // The column name is one of this class's constants, never outside text.
    QSqlQuery query(*database);
    query.prepare(QStringLiteral("SELECT %1 FROM ObjectType WHERE TypeId = ?").arg(column));
    query.addBindValue(int(typeId()));
    if (query.exec() && query.next()) {
        *value = query.value(0).toString();
        return true;
    }
    if (error)
        *error = query.lastError().text();
    return false;
}

bool DBObjectType::isCase(RussianNameSpace::Case c)
{
    // Relies on the case values lying without gaps between these two.
    return c >= RussianNameSpace::Nominative && c <= RussianNameSpace::Locative;
}

QString DBObjectType::declinedName(const char *key, RussianNameSpace::Case c, int count)
{
    // The key already carries the case; c only rejects values out of range.
    if (!isCase(c))
        return QString();
    const QString text = QCoreApplication::translate("QObject", key, nullptr, count);
    const int first = text.indexOf(QLatin1Char(' '));
    const int last = text.lastIndexOf(QLatin1Char(' '));
    if (first < 0)
        return text;
    if (first == last)
        return text.mid(first + 1);
    // For "5 Project Genitive" the blanks are at 1 and 9, so 7 characters from position 2 give
    // "Project".
    return text.mid(first + 1, last - first - 1);
}

QString DBObjectType::declinedNames(const char *key)
{
    const QString text = QCoreApplication::translate("QObject", key);
    const int last = text.lastIndexOf(QLatin1Char(' '));
    return last < 0 ? text : text.left(last);
}
