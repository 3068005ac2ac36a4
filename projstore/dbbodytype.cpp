/*
 * Gives bodies a type id and answers each name, comment and icon query with an empty value,
 * whatever the case or count.
 */
#include "dbbodytype.h"

DBBodyType::DBBodyType() = default;

DBNameSpace::ObjectType DBBodyType::typeId() const
{
    return DBNameSpace::Body;
}
QString DBBodyType::typeName(RussianNameSpace::Case, int) const
{
    return QString();
}
QString DBBodyType::typeNames(RussianNameSpace::Case) const
{
    return QString();
}
QString DBBodyType::typeNamesConst() const
{
    return QString();
}
QString DBBodyType::comment() const
{
    return QString();
}
QIcon DBBodyType::icon() const
{
    return QIcon();
}
