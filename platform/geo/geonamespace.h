#ifndef GEONAMESPACE_H
#define GEONAMESPACE_H

#include "geo_global.h"

#include <QVariant>

namespace GeoNameSpace {

// How a word's values are stored. The values are bit flags so that a mask can select codings.
enum DataCoding {
    Int32Coding = 1,
    FloatCoding = 2,
    DoubleCoding = 4,
    Int64Coding = 8,
    TextCoding = 16,
    // The codings a binary record holds (text takes no bytes there).
    NumberCodings = Int32Coding | FloatCoding | DoubleCoding | Int64Coding
};

// Bytes one value of the coding takes in a binary record; 0 for text and unknown codings.
GEO_EXPORT int dataSize(int coding);

// The value as the coding holds it (int, float, double, qlonglong or QString). A null value
// stays null; a value that does not convert is returned unchanged, so nothing is lost.
GEO_EXPORT QVariant toCoding(const QVariant &value, int coding);

} // namespace GeoNameSpace

#endif // GEONAMESPACE_H
