/*
 * Reports the Survey type for objects built on DBDatasetD.
 */
#include "dbsurveyd.h"

DBSurveyD::DBSurveyD(DBManager *manager, int objectId)
    : DBDatasetD(manager, objectId)
{ }

DBNameSpace::ObjectType DBSurveyD::type() const
{
    return DBNameSpace::Survey;
}
