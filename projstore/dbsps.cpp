/*
 * Names three files that differ only in their suffix.
 */
#include "dbsps.h"

DBSps::DBSps(DBManager *manager, int objectId)
    : DBObject(manager, objectId)
{ }

DBNameSpace::ObjectType DBSps::type() const
{
    return DBNameSpace::Sps;
}

QString DBSps::spsFileName(const QString &suffix) const
{
    // One arg() call fills both places, so a "%2" inside the object's name is not replaced.
    return filePath(QStringLiteral("%1.%2").arg(name(), suffix));
}

QString DBSps::rFileName() const
{
    return spsFileName(QStringLiteral("r"));
}
QString DBSps::sFileName() const
{
    return spsFileName(QStringLiteral("s"));
}
QString DBSps::xFileName() const
{
    return spsFileName(QStringLiteral("x"));
}
