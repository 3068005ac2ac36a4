/*
 * Declares the 2D line's type descriptor, constructed by the befriended DBManagerImplementation or
 * a subclass.
 */
#ifndef DBLINETYPE_H
#define DBLINETYPE_H

#include "dbdeclinedobjecttype.h"

#include <QList>

class PROJSTORE_EXPORT DBLineType : public DBDeclinedObjectType
{
public:
    DBNameSpace::ObjectType typeId() const override;

protected:
    DBLineType();

private:
    friend class DBManagerImplementation;
};

#endif // DBLINETYPE_H
