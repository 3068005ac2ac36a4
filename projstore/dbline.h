/*
 * Declares the single-file 2D line, a dataset that the befriended DBManagerImplementation can
 * construct.
 */
#ifndef DBLINE_H
#define DBLINE_H

#include "dbdataset.h"

class PROJSTORE_EXPORT DBLine : public DBDataset
{
public:
    DBNameSpace::ObjectType type() const override;

protected:
    DBLine(DBManager *manager, int objectId);

private:
    friend class DBManagerImplementation;
};

#endif // DBLINE_H
