/*
 * Adds to DBDataset only the answer that its type is Survey.
 */
#include "dbsurvey.h"

DBSurvey::DBSurvey(DBManager *manager, int objectId)
    : DBDataset(manager, objectId)
{ }

DBNameSpace::ObjectType DBSurvey::type() const
{
    return DBNameSpace::Survey;
}
