#ifndef DBOBJECT_H
#define DBOBJECT_H

#include "dbnamespace.h"
#include "dburlquery.h"
#include "projstore_global.h"
#include "russiannamespace.h"

#include <QDateTime>
#include <QIcon>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>
#include <QVariant>

class DBManager;
class QSqlDatabase;

// One record of the project database: the columns every object has (table Object); each
// subclass adds the columns of its type's own table. Records belong to the cache of the
// storage back end; they write themselves as URL query items (server back end) and as SQL
// (local back end).
class PROJSTORE_EXPORT DBObject
{
    Q_DISABLE_COPY(DBObject)

public:
    // One row of an information table: label, value.
    static const QString rowInfo;

    virtual DBNameSpace::ObjectType type() const = 0;
    virtual QString objectInfo() const;
    // Copies another record's content (not its identity, name, parent or times).
    virtual void fill(DBObject *other);
    virtual void readFromUrl(const QUrl &url);
    // Appends the record's items to the URL, or to its travelling text ("?k=v&k=v").
    void writeToUrl(QUrl &url) const;
    void writeToUrl(QString &text) const;

    int objectId() const;
    int parentId() const;
    QString name() const;
    void setName(const QString &name);
    bool isEnabled() const;
    void setEnabled(bool enabled);
    bool isVisible() const;
    void setVisible(bool visible);
    QDateTime creationTime() const;
    QDateTime modificationTime() const;
    DBManager *manager() const;

    QString typeName(RussianNameSpace::Case c, int count) const;
    QString typeNames(RussianNameSpace::Case c) const;
    QIcon icon() const;
    // The folder of the object's files, and the display path of the record.
    QString internalPath() const;
    QString dbPath() const;

protected:
    // The items writeToUrl appends; each record class adds its own after its base's.
    virtual void writeItems(DBUrlQuery::Writer &writer) const;
    using Columns = QList<QPair<QString, QVariant>>;

    DBObject(DBManager *manager, int objectId);
    virtual ~DBObject();

    virtual bool read(QSqlDatabase *database, QString *error);
    virtual bool write(QSqlDatabase *database, QString *error) const;

    // The information section of a subclass: its title and rows around the given rows.
    QString sectionInfo(const QString &rows) const;
    static QString infoRow(const QString &label, const QString &value);
    // Absolute path of a file in the object's folder.
    QString filePath(const QString &fileName) const;

    // Reads this record's row of the type's own table: the columns in the given order.
    bool selectOwnRow(QSqlDatabase *database, const QStringList &columns, QVariantList *row,
                      QString *error) const;
    // Writes the given columns of this record's row of the type's own table.
    bool updateOwnRow(QSqlDatabase *database, const Columns &columns, QString *error) const;
    // Runs a statement that gives no rows, through the connection's prepared statements.
    static bool execute(QSqlDatabase &database, const QString &statement,
                        const QVariantList &values, QString *error);

    // Times as stored ("yyyy-MM-dd hh:mm:ss", local time) and as read (that form or ISO).
    static QString timeText(const QDateTime &time);
    static QDateTime parseTime(const QString &text);
    // The stored form made ISO without parsing it: the blank between date and time becomes "T".
    static QString isoTimeText(const QString &text);
    // Text as hexadecimal bytes (UTF-8) and back.
    static QString toHex(const QByteArray &bytes);
    static QByteArray fromHex(const QString &text);

private:
    friend class DBManagerImplementation;
    friend class DBManagerLocalImplementation;

    // The quoted name of the type's own table, from the registered descriptor.
    bool ownTable(QString *table, QString *error) const;

    DBManager *m_manager;
    int m_objectId;
    int m_parentId = -1;
    QString m_name;
    bool m_enabled = true;
    bool m_visible = true;
    // Times are kept as ISO text ("yyyy-MM-ddThh:mm:ss", local time) and parsed only when asked
    // for: converting local times costs a time-zone lookup, which would dominate listings.
    QString m_creationTime;
    QString m_modificationTime;
};

#endif // DBOBJECT_H
