#ifndef DBOBJECTTYPE_H
#define DBOBJECTTYPE_H

#include "dbnamespace.h"
#include "projstore_global.h"
#include "russiannamespace.h"

#include <QIcon>
#include <QString>
#include <QUrl>

class QSqlDatabase;

// Describes one object type: its declined display names, folder name, comment, icon and the
// short name that is also the name of the type's own table. Descriptors are created and
// owned by the type registry of a storage back end.
class PROJSTORE_EXPORT DBObjectType
{
    Q_DISABLE_COPY(DBObjectType)

public:
    virtual ~DBObjectType();

    virtual DBNameSpace::ObjectType typeId() const = 0;
    virtual QString typeName(RussianNameSpace::Case c, int count) const = 0;
    virtual QString typeNames(RussianNameSpace::Case c) const = 0;
    // The fixed plural name: the folder that keeps a project's objects of this type.
    virtual QString typeNamesConst() const = 0;
    virtual QString comment() const = 0;
    virtual QIcon icon() const = 0;
    virtual bool isContainer() const;

    virtual void readFromUrl(const QUrl &url);
    virtual void writeToUrl(QUrl &url) const;

    QString shortName() const;
    // The short name quoted as a table name; false when it is not a plain identifier.
    bool tableName(QString *table, QString *error) const;

protected:
    DBObjectType();

    // Loads the short name from the ObjectType table; false with the driver's text on failure.
    virtual bool read(QSqlDatabase *database, QString *error);
    // Runs a one-column lookup of this type's ObjectType row.
    bool readColumn(QSqlDatabase *database, const QString &column, QString *value,
                    QString *error) const;

    // The translated form between its first and last blank (the last word is a marker).
    static QString declinedName(const char *key, RussianNameSpace::Case c, int count);
    // The translated text before its last blank.
    static QString declinedNames(const char *key);
    static bool isCase(RussianNameSpace::Case c);

private:
    friend class DBManagerImplementation;
    friend class DBManagerLocalImplementation;

    QString m_shortName;
};

#endif // DBOBJECTTYPE_H
