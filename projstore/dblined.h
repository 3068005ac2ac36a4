/*
 * Declares the multi-file line; type() alone does not distinguish it from DBLine.
 */
#ifndef DBLINED_H
#define DBLINED_H

#include "dbdatasetd.h"

class PROJSTORE_EXPORT DBLineD : public DBDatasetD
{
public:
    DBNameSpace::ObjectType type() const override;

protected:
    DBLineD(DBManager *manager, int objectId);
};

#endif // DBLINED_H
