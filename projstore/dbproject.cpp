/*
 * Builds the names of two project files from the project's own name and a fixed suffix, and lets
 * filePath() place them.
 */
#include "dbproject.h"

DBProject::DBProject(DBManager *manager, int objectId)
    : DBObject(manager, objectId)
{ }

DBNameSpace::ObjectType DBProject::type() const
{
    return DBNameSpace::Project;
}

QString DBProject::attributesFileName() const
{
    return filePath(QStringLiteral("%1.%2").arg(name(), QStringLiteral("att")));
}

QString DBProject::geometryAttributesFormatFileName() const
{
    return filePath(QStringLiteral("%1.%2").arg(name(), QStringLiteral("gaf")));
}
