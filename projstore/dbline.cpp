/*
 * Adds to a dataset nothing but its type, Line.
 */
#include "dbline.h"

DBLine::DBLine(DBManager *manager, int objectId)
    : DBDataset(manager, objectId)
{ }

DBNameSpace::ObjectType DBLine::type() const
{
    return DBNameSpace::Line;
}
