/*
 * Keeps one text with its kind and moves both between memory, a URL and the database. Each
 * override runs the DBObject step first and then handles its own two fields. The database holds
 * the text as it is, while the URL holds it in hex.
 */
#include "dbbody.h"

#include "dburlquery.h"

DBBody::DBBody(DBManager *manager, int objectId)
    : DBObject(manager, objectId)
{ }

DBNameSpace::ObjectType DBBody::type() const
{
    return DBNameSpace::Body;
}
DBNameSpace::BodyType DBBody::dataType() const
{
    return m_dataType;
}
void DBBody::setDataType(DBNameSpace::BodyType type)
{
    m_dataType = type;
}
QString DBBody::data() const
{
    return m_data;
}
void DBBody::setData(const QString &data)
{
    m_data = data;
}

// An object of another class passes on only its DBObject part; kind and text then stay as they
// were.
void DBBody::fill(DBObject *other)
{
    DBObject::fill(other);
    if (const DBBody *body = dynamic_cast<const DBBody *>(other)) {
        m_dataType = body->m_dataType;
        m_data = body->m_data;
    }
}

void DBBody::writeItems(DBUrlQuery::Writer &writer) const
{
    DBObject::writeItems(writer);
    writer.add(QStringLiteral("dataType"), int(m_dataType));
    // UTF-8 and then hex, so characters such as '&' or '=' cannot break the query; readFromUrl
    // undoes the two steps in reverse order.
    writer.add(QStringLiteral("data"), toHex(m_data.toUtf8()));
}

void DBBody::readFromUrl(const QUrl &url)
{
    DBObject::readFromUrl(url);
    // A value that is not a number becomes 0 before the cast.
    m_dataType =
        DBNameSpace::BodyType(DBUrlQuery::itemValue(url, QStringLiteral("dataType")).toInt());
    m_data = QString::fromUtf8(fromHex(DBUrlQuery::itemValue(url, QStringLiteral("data"))));
}

bool DBBody::read(QSqlDatabase *database, QString *error)
{
    QVariantList row;
    // Kind and text are replaced only after both reads succeed.
    if (!DBObject::read(database, error)
        || !selectOwnRow(database, { QStringLiteral("DataType"), QStringLiteral("Data") }, &row,
                         error))
        return false;
    m_dataType = DBNameSpace::BodyType(row.value(0).toInt());
    m_data = row.value(1).toString();
    return true;
}

bool DBBody::write(QSqlDatabase *database, QString *error) const
{
    // The base record is written first; if that fails, the own row is not touched.
    return DBObject::write(database, error)
        && updateOwnRow(database,
                        { { QStringLiteral("DataType"), int(m_dataType) },
                          { QStringLiteral("Data"), m_data } },
                        error);
}
