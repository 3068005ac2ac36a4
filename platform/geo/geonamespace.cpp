/*
 * Two switches over a coding, one giving its byte width, the other converting a value to its type.
 * Both expect a single coding: a combined mask falls to the default.
 */
#include "geonamespace.h"

namespace GeoNameSpace {

int dataSize(int coding)
{
    switch (coding) {
    case Int32Coding:
    case FloatCoding:
        return 4;
    case DoubleCoding:
    case Int64Coding:
        return 8;
    default:
        return 0;
    }
}

QVariant toCoding(const QVariant &value, int coding)
{
    // A typed null integer would otherwise convert to a plain 0.
    if (value.isNull())
        return value;
    bool ok = true;
    QVariant converted;
    switch (coding) {
    case Int32Coding:
        converted = value.toInt(&ok);
        break;
    case FloatCoding:
        converted = value.toFloat(&ok);
        break;
    case DoubleCoding:
        converted = value.toDouble(&ok);
        break;
    case Int64Coding:
        converted = value.toLongLong(&ok);
        break;
    case TextCoding:
        converted = value.toString();
        break;
    default:
        return value;
    }
    // Text leaves ok true; "abc" under Int32Coding clears it and stays text.
    return ok ? converted : value;
}

} // namespace GeoNameSpace
