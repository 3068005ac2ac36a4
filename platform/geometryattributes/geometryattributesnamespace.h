#ifndef GEOMETRYATTRIBUTESNAMESPACE_H
#define GEOMETRYATTRIBUTESNAMESPACE_H

#include "geometryattributes_global.h"

#include <geoformat.h>

#include <QString>

namespace GeometryAttributesNameSpace {

// What a geometry-attribute word computes for each bin.
enum Word {
    FoldWord = 1,
    MinimumOffsetWord = 2,
    MaximumOffsetWord = 3,
    OffsetSumWord = 4,
    OffsetRoseWord = 5
};

// The standard words, one per type, in type order.
GEOMETRYATTRIBUTES_EXPORT GeoFormat standartFormat();
// One record of an offset-rose cache file: "Offset" (float) then "Angle" (whole degrees).
GEOMETRYATTRIBUTES_EXPORT GeoFormat cacheFormat();

// Internal name of a word type (also the name of its standard word); empty for no type.
GEOMETRYATTRIBUTES_EXPORT QString toString(Word word);
// Display text of a word type; empty for no type.
GEOMETRYATTRIBUTES_EXPORT QString realWordName(Word word);
// Coding of the word's value in a bin record (GeoNameSpace::DataCoding); 0 for no type.
GEOMETRYATTRIBUTES_EXPORT int dataCoding(Word word);

} // namespace GeometryAttributesNameSpace

#endif // GEOMETRYATTRIBUTESNAMESPACE_H
