/*
 * Declares the DBDatasetD subclass that reports the same type as DBSurvey.
 */
#ifndef DBSURVEYD_H
#define DBSURVEYD_H

#include "dbdatasetd.h"

class PROJSTORE_EXPORT DBSurveyD : public DBDatasetD
{
public:
    DBNameSpace::ObjectType type() const override;

protected:
    DBSurveyD(DBManager *manager, int objectId);
};

#endif // DBSURVEYD_H
