#include "dbobject.h"

#include "dbmanager.h"
#include "dbobjecttype.h"
#include "dburlquery.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

namespace {

const char *const storedTimeFormat = "yyyy-MM-dd hh:mm:ss";

} // namespace

const QString DBObject::rowInfo = QStringLiteral(
    "<tr><td bgcolor='#C0C0C0'><p><b>%1</b></p></td><td bgcolor='#DDDDDD'><p>%2</p></td></tr>");

DBObject::DBObject(DBManager *manager, int objectId)
    : m_manager(manager)
    , m_objectId(objectId)
{ }

DBObject::~DBObject() = default;

int DBObject::objectId() const
{
    return m_objectId;
}
int DBObject::parentId() const
{
    return m_parentId;
}
QString DBObject::name() const
{
    return m_name;
}
void DBObject::setName(const QString &name)
{
    m_name = name;
}
bool DBObject::isEnabled() const
{
    return m_enabled;
}
void DBObject::setEnabled(bool enabled)
{
    m_enabled = enabled;
}
bool DBObject::isVisible() const
{
    return m_visible;
}
void DBObject::setVisible(bool visible)
{
    m_visible = visible;
}
QDateTime DBObject::creationTime() const
{
    return m_creationTime;
}
QDateTime DBObject::modificationTime() const
{
    return m_modificationTime;
}
DBManager *DBObject::manager() const
{
    return m_manager;
}

QString DBObject::typeName(RussianNameSpace::Case c, int count) const
{
    return m_manager->typeName(type(), c, count);
}

QString DBObject::typeNames(RussianNameSpace::Case c) const
{
    return m_manager->typeNames(type(), c);
}

QIcon DBObject::icon() const
{
    return m_manager->icon(type());
}

QString DBObject::internalPath() const
{
    return m_manager->internalPath(type(), m_name, m_parentId);
}

QString DBObject::dbPath() const
{
    return m_manager->databasePath(m_objectId);
}

QString DBObject::infoRow(const QString &label, const QString &value)
{
    return rowInfo.arg(label, value);
}

QString DBObject::objectInfo() const
{
    QString info = QStringLiteral("<p><h2>%1</h2></p>").arg(QObject::tr("System Properties"));
    info += QLatin1String("<table border='0' style='font-size: 10pt'>");
    info += infoRow(QObject::tr("Name"), m_name);
    info += infoRow(QObject::tr("Creation time"), m_creationTime.toString(storedTimeFormat));
    info +=
        infoRow(QObject::tr("Modification time"), m_modificationTime.toString(storedTimeFormat));
    info +=
        infoRow(QObject::tr("State"), m_enabled ? QObject::tr("Enabled") : QObject::tr("Disabled"));
    info += QLatin1String("</table>");
    return info;
}

QString DBObject::sectionInfo(const QString &rows) const
{
    return QStringLiteral("<p><h2>%1</h2></p>")
               .arg(QObject::tr("%1 Properties").arg(typeName(RussianNameSpace::Genitive, 1)))
        + QLatin1String("<table border='0' style='font-size: 10pt'>") + rows
        + QLatin1String("</table>");
}

QString DBObject::filePath(const QString &fileName) const
{
    return QDir(internalPath()).absoluteFilePath(fileName);
}

void DBObject::fill(DBObject *other)
{
    m_enabled = other->m_enabled;
    m_visible = other->m_visible;
}

void DBObject::writeToUrl(QUrl &url) const
{
    DBUrlQuery::addItem(url, QStringLiteral("objectId"), m_objectId);
    DBUrlQuery::addItem(url, QStringLiteral("type"), int(type()));
    DBUrlQuery::addItem(url, QStringLiteral("name"), m_name);
    DBUrlQuery::addItem(url, QStringLiteral("parentId"), m_parentId);
    DBUrlQuery::addItem(url, QStringLiteral("creationTime"), m_creationTime);
    DBUrlQuery::addItem(url, QStringLiteral("modificationTime"), m_modificationTime);
    DBUrlQuery::addItem(url, QStringLiteral("enabled"), m_enabled);
    DBUrlQuery::addItem(url, QStringLiteral("visible"), m_visible);
}

void DBObject::readFromUrl(const QUrl &url)
{
    auto item = [&url](const char *key) {
        return QVariant(DBUrlQuery::itemValue(url, QLatin1String(key)));
    };
    m_name = item("name").toString();
    m_parentId = item("parentId").toInt();
    m_creationTime = parseTime(item("creationTime").toString());
    m_modificationTime = parseTime(item("modificationTime").toString());
    m_enabled = item("enabled").toBool();
    m_visible = item("visible").toBool();
}

bool DBObject::execute(QSqlQuery &query, QString *error)
{
    if (query.exec())
        return true;
    if (error)
        *error = query.lastError().text();
    return false;
}

bool DBObject::read(QSqlDatabase *database, QString *error)
{
    QSqlQuery query(*database);
    query.prepare(QStringLiteral("SELECT TypeId, ObjName, ParentId, CreationTime, "
                                 "ModificationTime, Enabled, Visible FROM Object WHERE ObjId = ?"));
    query.addBindValue(m_objectId);
    if (!execute(query, error))
        return false;
    if (!query.next()) {
        if (error)
            *error = query.lastError().text();
        return false;
    }
    if (query.value(0).toInt() != int(type())) {
        if (error)
            *error = QObject::tr("TypeId of database record mismatch '%L1'").arg(int(type()));
        return false;
    }
    m_name = query.value(1).toString();
    m_parentId = query.value(2).toInt();
    m_creationTime = parseTime(query.value(3).toString());
    m_modificationTime = parseTime(query.value(4).toString());
    m_enabled = query.value(5).toBool();
    m_visible = query.value(6).toBool();
    return true;
}

bool DBObject::write(QSqlDatabase *database, QString *error) const
{
    QSqlQuery query(*database);
    query.prepare(QStringLiteral("UPDATE Object SET ParentId = ?, ObjName = ?, "
                                 "ModificationTime = ?, Enabled = ?, Visible = ? WHERE ObjId = ?"));
    query.addBindValue(m_parentId);
    query.addBindValue(m_name);
    query.addBindValue(timeText(QDateTime::currentDateTime()));
    query.addBindValue(m_enabled ? 1 : 0);
    query.addBindValue(m_visible ? 1 : 0);
    query.addBindValue(m_objectId);
    return execute(query, error);
}

bool DBObject::ownTable(QString *table, QString *error) const
{
    if (const DBObjectType *descriptor = m_manager->objectType(type()))
        return descriptor->tableName(table, error);
    if (error)
        *error = QObject::tr("The object type %1 is unknown").arg(int(type()));
    return false;
}

bool DBObject::selectOwnRow(QSqlDatabase *database, const QStringList &columns, QSqlQuery *query,
                            QString *error) const
{
    QString table;
    if (!ownTable(&table, error))
        return false;
    *query = QSqlQuery(*database);
    query->prepare(QStringLiteral("SELECT %1 FROM %2 WHERE ObjId = ?")
                       .arg(columns.join(QLatin1String(", ")), table));
    query->addBindValue(m_objectId);
    if (!execute(*query, error))
        return false;
    if (query->next())
        return true;
    if (error)
        *error = query->lastError().text();
    return false;
}

bool DBObject::updateOwnRow(QSqlDatabase *database, const Columns &columns, QString *error) const
{
    QString table;
    if (!ownTable(&table, error))
        return false;
    QStringList assignments;
    for (const auto &column : columns)
        assignments << column.first + QLatin1String(" = ?");
    QSqlQuery query(*database);
    query.prepare(QStringLiteral("UPDATE %1 SET %2 WHERE ObjId = ?")
                      .arg(table, assignments.join(QLatin1String(", "))));
    for (const auto &column : columns)
        query.addBindValue(column.second);
    query.addBindValue(m_objectId);
    return execute(query, error);
}

QString DBObject::timeText(const QDateTime &time)
{
    return time.toLocalTime().toString(QLatin1String(storedTimeFormat));
}

QDateTime DBObject::parseTime(const QString &text)
{
    QDateTime time = QDateTime::fromString(text, QLatin1String(storedTimeFormat));
    if (!time.isValid())
        time = QDateTime::fromString(text, Qt::ISODate);
    return time;
}

QString DBObject::toHex(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toHex());
}

QByteArray DBObject::fromHex(const QString &text)
{
    return QByteArray::fromHex(text.toLatin1());
}
