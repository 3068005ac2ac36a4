/*
 * Declares a project object that pairs a text with its kind. The text is opaque here: setters take
 * it unchecked, and its meaning depends on the kind alone.
 */
#ifndef DBBODY_H
#define DBBODY_H

#include "dbobject.h"

// A named text of some kind: a template or a settings document.
class PROJSTORE_EXPORT DBBody : public DBObject
{
public:
    DBNameSpace::ObjectType type() const override;
    void fill(DBObject *other) override;
    void readFromUrl(const QUrl &url) override;

    DBNameSpace::BodyType dataType() const;
    void setDataType(DBNameSpace::BodyType type);
    QString data() const;
    void setData(const QString &data);

protected:
    void writeItems(DBUrlQuery::Writer &writer) const override;
    // Protected, so that instances come from the befriended DBManagerImplementation.
    DBBody(DBManager *manager, int objectId);
    bool read(QSqlDatabase *database, QString *error) override;
    bool write(QSqlDatabase *database, QString *error) const override;

private:
    friend class DBManagerImplementation;

    // Stays undefined until setDataType, fill, readFromUrl or read gives it a value.
    DBNameSpace::BodyType m_dataType = DBNameSpace::UndefinedBody;
    QString m_data;
};

#endif // DBBODY_H
