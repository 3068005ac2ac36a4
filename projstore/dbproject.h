#ifndef DBPROJECT_H
#define DBPROJECT_H

#include "dbobject.h"

// The container of all other objects; it has no table of its own.
class PROJSTORE_EXPORT DBProject : public DBObject
{
public:
    DBNameSpace::ObjectType type() const override;

    // The project's attributes database and geometry-attributes format database.
    QString attributesFileName() const;
    QString geometryAttributesFormatFileName() const;

protected:
    DBProject(DBManager *manager, int objectId);

private:
    friend class DBManagerImplementation;
};

#endif // DBPROJECT_H
