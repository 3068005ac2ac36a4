/*
 * Gives the multi-file dataset the type Line.
 */
#include "dblined.h"

DBLineD::DBLineD(DBManager *manager, int objectId)
    : DBDatasetD(manager, objectId)
{ }

DBNameSpace::ObjectType DBLineD::type() const
{
    return DBNameSpace::Line;
}
