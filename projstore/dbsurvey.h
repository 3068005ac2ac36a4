/*
 * Declares a dataset that differs from DBDataset in its reported type and is constructed by
 * DBManagerImplementation.
 */
#ifndef DBSURVEY_H
#define DBSURVEY_H

#include "dbdataset.h"

class PROJSTORE_EXPORT DBSurvey : public DBDataset
{
public:
    DBNameSpace::ObjectType type() const override;

protected:
    DBSurvey(DBManager *manager, int objectId);

private:
    friend class DBManagerImplementation;
};

#endif // DBSURVEY_H
