/*
 * Declares the object type for basemaps, which differs from its base in texts and id.
 */
#ifndef DBBASEMAPTYPE_H
#define DBBASEMAPTYPE_H

#include "dbdeclinedobjecttype.h"

#include <QList>

class PROJSTORE_EXPORT DBBasemapType : public DBDeclinedObjectType
{
public:
    DBNameSpace::ObjectType typeId() const override;

protected:
    // Not public: the friend DBManagerImplementation can create it, ordinary callers cannot.
    DBBasemapType();

private:
    friend class DBManagerImplementation;
};

#endif // DBBASEMAPTYPE_H
