#include "dbspstype.h"

#include <QObject>

DBSpsType::DBSpsType() = default;

DBNameSpace::ObjectType DBSpsType::typeId() const
{
    return DBNameSpace::Sps;
}
// The same for every count and case; a value that is no case still gives nothing.
QString DBSpsType::typeName(RussianNameSpace::Case c, int) const
{
    return typeNames(c);
}

QString DBSpsType::typeNames(RussianNameSpace::Case c) const
{
    return isCase(c) ? QObject::tr("SPS") : QString();
}
QString DBSpsType::typeNamesConst() const
{
    return QStringLiteral("SPS");
}

QString DBSpsType::comment() const
{
    return QObject::tr("%1 is seismic object").arg(typeName(RussianNameSpace::Nominative, 1));
}

QIcon DBSpsType::icon() const
{
    return QIcon(QStringLiteral(":/images/objects/sps.svg"));
}
