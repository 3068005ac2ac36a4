#ifndef SPSNAMESPACE_H
#define SPSNAMESPACE_H

#include "geonamespace.h"
#include "sps_global.h"

#include <QString>
#include <QVariant>

// The words of SPS receiver, source and relation records (SPS revision 2.1), with the column
// names under which geo files store them and the names shown to the user.
namespace SpsNameSpace {

enum Word {
    NoWord = 0,
    RecordIdentification = 1,
    ReceiverLine = 2,
    SourceLine = 3,
    PointNumber = 4,
    PointIndex = 5,
    PointCode = 6,
    StaticCorrection = 7,
    PointDepth = 8,
    SeismicDatum = 9,
    UpholeTime = 10,
    WaterDepth = 11,
    Easting = 12,
    Northing = 13,
    SurfaceElevation = 14,
    DayOfYear = 15,
    TimeOfDay = 16,
    FieldTapeNumber = 17,
    FieldRecordNumber = 18,
    FieldRecordIncrement = 19,
    InstrumentCode = 20,
    FromChannel = 21,
    ToChannel = 22,
    ChannelIncrement = 23,
    FromReceiver = 24,
    ToReceiver = 25,
    ReceiverIndex = 26,
    // The 0-based line of the record in its text file: the rows' natural order.
    LineIndex = 27,
    FirstWord = RecordIdentification,
    LastWord = LineIndex
};

// The column name of the word (no spaces); empty for a number that is no word.
SPS_EXPORT QString toString(int word);
// The display name, untranslated: it is stored in formats and format files, which must load
// under any interface language.
SPS_EXPORT QString realWordName(int word);
// The display name in the interface language, for showing only.
SPS_EXPORT QString translatedWordName(int word);
// The word of a column name or of a display name; NoWord for any other text.
SPS_EXPORT Word word(const QString &name);
// A GeoNameSpace::DataCoding: text for record identification, point code and tape number,
// double for lines, points, depths, coordinates and elevation, whole numbers for the rest;
// 0 for a number that is no word.
SPS_EXPORT int dataCoding(int word);
// 0, or an empty text for text words; null for a number that is no word.
SPS_EXPORT QVariant defaultValue(int word);

} // namespace SpsNameSpace

#endif // SPSNAMESPACE_H
