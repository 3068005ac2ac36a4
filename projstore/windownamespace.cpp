/*
 * Turns window types and limitation types into display names through Qt translation; values
 * without a name, the undefined ones included, give a null QString, which tests as empty.
 */
#include "windownamespace.h"

#include <QObject>

namespace WindowNameSpace {

QString toString(Type type)
{
    switch (type) {
    case Quadrangle:
        return QObject::tr("Quadrangle");
    case MoveoutCurve:
        return QObject::tr("Moveout Curve");
    default:
        return QString();
    }
}

QString toString(LimitationType type)
{
    switch (type) {
    case OffsetLimitation:
        return QObject::tr("OFFSET");
    case ChannelLimitation:
        return QObject::tr("CHAN");
    default:
        return QString();
    }
}

} // namespace WindowNameSpace
