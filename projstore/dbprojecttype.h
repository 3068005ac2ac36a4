#ifndef DBPROJECTTYPE_H
#define DBPROJECTTYPE_H

#include "dbdeclinedobjecttype.h"

#include <QList>

class PROJSTORE_EXPORT DBProjectType : public DBDeclinedObjectType
{
public:
    DBNameSpace::ObjectType typeId() const override;

    bool isContainer() const override;
    void readFromUrl(const QUrl &url) override;
    void writeToUrl(QUrl &url) const override;

    // Types of the objects a project holds, as the store lists them.
    QList<DBNameSpace::ObjectType> childTypes() const;

protected:
    DBProjectType();
    bool read(QSqlDatabase *database, QString *error) override;

private:
    // Appends the values of a "2,4,8" list; text that is no number gives 0.
    void appendChildTypes(const QString &text);

    friend class DBManagerImplementation;

    QList<DBNameSpace::ObjectType> m_childTypes;
};

#endif // DBPROJECTTYPE_H
