/*
 * Declares the descriptor of window objects; its constructor is protected, and
 * DBManagerImplementation reaches it as a friend.
 */
#ifndef DBWINDOWTYPE_H
#define DBWINDOWTYPE_H

#include "dbdeclinedobjecttype.h"

#include <QList>

class PROJSTORE_EXPORT DBWindowType : public DBDeclinedObjectType
{
public:
    DBNameSpace::ObjectType typeId() const override;

protected:
    DBWindowType();

private:
    friend class DBManagerImplementation;
};

#endif // DBWINDOWTYPE_H
