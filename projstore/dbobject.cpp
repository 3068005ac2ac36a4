/*
 * Holds the columns common to all records in memory and moves them between three forms: members,
 * URL items and rows of the Object table. read() and readFromUrl() fill the members, while write()
 * and writeToUrl() send them out; setters change memory only. Subclasses extend these virtual
 * methods and use selectOwnRow() and updateOwnRow() for the table that the manager's descriptor
 * names for their type(). SQL goes through DBStatementCache with bound values, and times stay text
 * until creationTime() or modificationTime() parses them.
 */
#include "dbobject.h"

#include "dbmanager.h"
#include "dbobjecttype.h"
#include "dbstatementcache.h"
#include "dburlquery.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

namespace {

// isoTimeText() relies on this layout: 19 characters with the blank at index 10. Change both
// together.
const char *const storedTimeFormat = "yyyy-MM-dd hh:mm:ss";

} // namespace

const QString DBObject::rowInfo = QStringLiteral(
    "<tr><td bgcolor='#C0C0C0'><p><b>%1</b></p></td><td bgcolor='#DDDDDD'><p>%2</p></td></tr>");

// Loads nothing: until read() or readFromUrl() runs, the record has parent -1, an empty name and
// both flags set.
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
    return parseTime(m_creationTime);
}
QDateTime DBObject::modificationTime() const
{
    return parseTime(m_modificationTime);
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

// Passes the name and parent held in memory, so after setName() the manager is asked with the new
// name even before write() has stored it.
QString DBObject::internalPath() const
{
    return m_manager->internalPath(type(), m_name, m_parentId);
}

QString DBObject::dbPath() const
{
    return m_manager->databasePath(m_objectId);
}

// The two-argument arg() fills both places in one pass, so a "%1" or "%2" inside a label or value
// stays as it is.
QString DBObject::infoRow(const QString &label, const QString &value)
{
    return rowInfo.arg(label, value);
}

QString DBObject::objectInfo() const
{
    QString info = QStringLiteral("<p><h2>%1</h2></p>").arg(QObject::tr("System Properties"));
    info += QLatin1String("<table border='0' style='font-size: 10pt'>");
    info += infoRow(QObject::tr("Name"), m_name);
    info += infoRow(QObject::tr("Creation time"), creationTime().toString(storedTimeFormat));
    info +=
        infoRow(QObject::tr("Modification time"), modificationTime().toString(storedTimeFormat));
    info +=
        infoRow(QObject::tr("State"), m_enabled ? QObject::tr("Enabled") : QObject::tr("Disabled"));
    info += QLatin1String("</table>");
    return info;
}

// The rows are appended after arg() has run, so percent signs in them are not taken for place
// markers.
QString DBObject::sectionInfo(const QString &rows) const
{
    return QStringLiteral("<p><h2>%1</h2></p>")
               .arg(QObject::tr("%1 Properties").arg(typeName(RussianNameSpace::Genitive, 1)))
        + QLatin1String("<table border='0' style='font-size: 10pt'>") + rows
        + QLatin1String("</table>");
}

// Only builds the path and does not check that the file exists; a fileName that is already
// absolute comes back unchanged.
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
    DBUrlQuery::Writer writer(url);
    writeItems(writer);
}

void DBObject::writeToUrl(QString &text) const
{
    DBUrlQuery::Writer writer(text);
    writeItems(writer);
}

// The keys must match those readFromUrl() looks up. Times go out as the text held, without
// parsing.
void DBObject::writeItems(DBUrlQuery::Writer &writer) const
{
    writer.add(QStringLiteral("objectId"), m_objectId);
    writer.add(QStringLiteral("type"), int(type()));
    writer.add(QStringLiteral("name"), m_name);
    writer.add(QStringLiteral("parentId"), m_parentId);
    writer.add(QStringLiteral("creationTime"), m_creationTime);
    writer.add(QStringLiteral("modificationTime"), m_modificationTime);
    writer.add(QStringLiteral("enabled"), m_enabled);
    writer.add(QStringLiteral("visible"), m_visible);
}

// Takes neither objectId nor type from the URL: the id stays as given to the constructor, and the
// type is fixed by the class.
void DBObject::readFromUrl(const QUrl &url)
{
    const DBUrlQuery::Reader items(url);
    auto item = [&items](const char *key) { return QVariant(items.value(QLatin1String(key))); };
    m_name = item("name").toString();
    m_parentId = item("parentId").toInt();
    m_creationTime = isoTimeText(item("creationTime").toString());
    m_modificationTime = isoTimeText(item("modificationTime").toString());
    // QVariant reads empty text, "0" and "false" as false and other text as true.
    m_enabled = item("enabled").toBool();
    m_visible = item("visible").toBool();
}

bool DBObject::read(QSqlDatabase *database, QString *error)
{
    QVariantList row;
    if (!DBStatementCache::execRow(*database,
                                   QStringLiteral("SELECT TypeId, ObjName, ParentId, CreationTime, "
                                                  "ModificationTime, Enabled, Visible FROM Object "
                                                  "WHERE ObjId = ?"),
                                   { m_objectId }, &row, error))
        return false;
    // Checked before the first member is assigned, so a row of another type leaves the record as
    // it was.
    if (row.at(0).toInt() != int(type())) {
        if (error)
            *error = QObject::tr("TypeId of database record mismatch '%L1'").arg(int(type()));
        return false;
    }
    m_name = row.at(1).toString();
    m_parentId = row.at(2).toInt();
    m_creationTime = isoTimeText(row.at(3).toString());
    m_modificationTime = isoTimeText(row.at(4).toString());
    m_enabled = row.at(5).toBool();
    m_visible = row.at(6).toBool();
    return true;
}

// Stamps the row with the current time, but m_modificationTime keeps its old value until the
// record is read again. TypeId and CreationTime are not in the statement, so they stay as stored.
bool DBObject::write(QSqlDatabase *database, QString *error) const
{
    return execute(
        *database,
        QStringLiteral("UPDATE Object SET ParentId = ?, ObjName = ?, ModificationTime = ?, "
                       "Enabled = ?, Visible = ? WHERE ObjId = ?"),
        { m_parentId, m_name, timeText(QDateTime::currentDateTime()), m_enabled ? 1 : 0,
          m_visible ? 1 : 0, m_objectId },
        error);
}

bool DBObject::execute(QSqlDatabase &database, const QString &statement, const QVariantList &values,
                       QString *error)
{
    QSqlQuery *query = DBStatementCache::exec(database, statement, values, error);
    // The statement stays in the cache for reuse and is not deleted here; finish() releases what
    // this run still holds. A null pointer means failure and becomes false.
    if (query)
        query->finish();
    return query;
}

// Looks the descriptor up by the virtual type(), so the same code serves each subclass. An
// unregistered type fails with a message, if the caller passed a place for it.
bool DBObject::ownTable(QString *table, QString *error) const
{
    if (const DBObjectType *descriptor = m_manager->objectType(type()))
        return descriptor->tableName(table, error);
    if (error)
        *error = QObject::tr("The object type %1 is unknown").arg(int(type()));
    return false;
}

bool DBObject::selectOwnRow(QSqlDatabase *database, const QStringList &columns, QVariantList *row,
                            QString *error) const
{
    QString table;
    // If the table name cannot be found, && stops before any SQL runs. Column names become part of
    // the statement text, so they must be real column names, never user input; only the id is
    // bound.
    return ownTable(&table, error)
        && DBStatementCache::execRow(*database,
                                     QStringLiteral("SELECT %1 FROM %2 WHERE ObjId = ?")
                                         .arg(columns.join(QLatin1String(", ")), table),
                                     { m_objectId }, row, error);
}

// Needs at least one column, since an empty list would leave SET without an assignment and the
// statement invalid.
bool DBObject::updateOwnRow(QSqlDatabase *database, const Columns &columns, QString *error) const
{
    QString table;
    if (!ownTable(&table, error))
        return false;
    QStringList assignments;
    QVariantList values;
    for (const auto &column : columns) {
        // Columns A = 5 and B = 7 of record 12 give "SET A = ?, B = ? WHERE ObjId = ?" with the
        // values 5, 7, 12. Both lists grow in the same loop so that places and values stay in
        // step.
        assignments << column.first + QLatin1String(" = ?");
        values << column.second;
    }
    // The id belongs to the last place, in WHERE, so it is added after the column values.
    values << m_objectId;
    return execute(*database,
                   QStringLiteral("UPDATE %1 SET %2 WHERE ObjId = ?")
                       .arg(table, assignments.join(QLatin1String(", "))),
                   values, error);
}

// Converts to local time first because the text carries no zone: 12:00 UTC is written as 15:00:00
// where local time is three hours ahead. Milliseconds are dropped.
QString DBObject::timeText(const QDateTime &time)
{
    return time.toLocalTime().toString(QLatin1String(storedTimeFormat));
}

QString DBObject::isoTimeText(const QString &text)
{
    static const int blank = 10; // "yyyy-MM-dd hh:mm:ss"
    // "2024-03-05 14:07:09" has 19 characters and a blank at index 10, so it becomes
    // "2024-03-05T14:07:09". Text already in ISO form, empty or of another length is returned
    // unchanged, so a second call does no harm.
    if (text.size() != 19 || text.at(blank) != QLatin1Char(' '))
        return text;
    QString iso = text;
    iso[blank] = QLatin1Char('T');
    return iso;
}

// Tries the stored form, then ISO, which is what isoTimeText() leaves in the members. Text that
// fits neither gives an invalid QDateTime, which callers can test with isValid().
QDateTime DBObject::parseTime(const QString &text)
{
    QDateTime time = QDateTime::fromString(text, QLatin1String(storedTimeFormat));
    if (!time.isValid())
        time = QDateTime::fromString(text, Qt::ISODate);
    return time;
}

// Two digits per byte: the bytes of "AB" become "4142", so the text holds only 0-9 and a-f.
QString DBObject::toHex(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toHex());
}

// Qt skips characters that are not hexadecimal digits, so damaged text gives other bytes rather
// than an error.
QByteArray DBObject::fromHex(const QString &text)
{
    return QByteArray::fromHex(text.toLatin1());
}
