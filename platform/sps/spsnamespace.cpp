/*
 * Answers questions about a word number from one table and one switch: its column name, its
 * display name, its data coding and its default value. The enum values double as indexes into the
 * table, so the enum and the table must change together. Each lookup by number checks it with
 * isWord() first, and word() goes the other way by searching the table. defaultValue() builds on
 * dataCoding(), so a change of coding carries over to the default.
 */
#include "spsnamespace.h"


#include <QCoreApplication>

namespace SpsNameSpace {

namespace {

// Both texts are plain Latin-1 literals. The display text is also the key under which its
// translation is looked up, so changing it loses the translation.
struct WordName
{
    const char *column;
    const char *display;
};

// Indexed by word number; entry 0 stands for no word.
const WordName Names[] = {
    { "", "" },
    { "RecordIdentification", QT_TRANSLATE_NOOP("SpsNameSpace", "Record Identification") },
    { "ReceiverLine", QT_TRANSLATE_NOOP("SpsNameSpace", "Receiver Line") },
    { "SourceLine", QT_TRANSLATE_NOOP("SpsNameSpace", "Source Line") },
    { "PointNumber", QT_TRANSLATE_NOOP("SpsNameSpace", "Point Number") },
    { "PointIndex", QT_TRANSLATE_NOOP("SpsNameSpace", "Point Index") },
    { "PointCode", QT_TRANSLATE_NOOP("SpsNameSpace", "Point Code") },
    { "StaticCorrection", QT_TRANSLATE_NOOP("SpsNameSpace", "Static Correction") },
    { "PointDepth", QT_TRANSLATE_NOOP("SpsNameSpace", "Point Depth") },
    { "SeismicDatum", QT_TRANSLATE_NOOP("SpsNameSpace", "Seismic Datum") },
    { "UpholeTime", QT_TRANSLATE_NOOP("SpsNameSpace", "Uphole Time") },
    { "WaterDepth", QT_TRANSLATE_NOOP("SpsNameSpace", "Water Depth") },
    { "Easting", QT_TRANSLATE_NOOP("SpsNameSpace", "Map Grid Easting") },
    { "Northing", QT_TRANSLATE_NOOP("SpsNameSpace", "Map Grid Northing") },
    { "SurfaceElevation", QT_TRANSLATE_NOOP("SpsNameSpace", "Surface Elevation") },
    { "DayOfYear", QT_TRANSLATE_NOOP("SpsNameSpace", "Day of Year") },
    { "TimeOfDay", QT_TRANSLATE_NOOP("SpsNameSpace", "Time of Day") },
    { "FieldTapeNumber", QT_TRANSLATE_NOOP("SpsNameSpace", "Field Tape Number") },
    { "FieldRecordNumber", QT_TRANSLATE_NOOP("SpsNameSpace", "Field Record Number") },
    { "FieldRecordIncrement", QT_TRANSLATE_NOOP("SpsNameSpace", "Field Record Increment") },
    { "InstrumentCode", QT_TRANSLATE_NOOP("SpsNameSpace", "Instrument Code") },
    { "FromChannel", QT_TRANSLATE_NOOP("SpsNameSpace", "From Channel") },
    { "ToChannel", QT_TRANSLATE_NOOP("SpsNameSpace", "To Channel") },
    { "ChannelIncrement", QT_TRANSLATE_NOOP("SpsNameSpace", "Channel Increment") },
    { "FromReceiver", QT_TRANSLATE_NOOP("SpsNameSpace", "From Receiver") },
    { "ToReceiver", QT_TRANSLATE_NOOP("SpsNameSpace", "To Receiver") },
    { "ReceiverIndex", QT_TRANSLATE_NOOP("SpsNameSpace", "Receiver Index") },
    { "LineIndex", QT_TRANSLATE_NOOP("SpsNameSpace", "Line Index") },
};

// Guards each index into Names, whose last entry is 27. NoWord, -1 and 28 all fail, so entry 0 is
// not reached through the lookups.
bool isWord(int word)
{
    return word >= FirstWord && word <= LastWord;
}

} // namespace

QString toString(int word)
{
    return isWord(word) ? QString::fromLatin1(Names[word].column) : QString();
}

QString realWordName(int word)
{
    return isWord(word) ? QString::fromLatin1(Names[word].display) : QString();
}

QString translatedWordName(int word)
{
    // The context must equal the one in the QT_TRANSLATE_NOOP marks above. Without a matching
    // translation Qt returns the untranslated display name.
    return isWord(word) ? QCoreApplication::translate("SpsNameSpace", Names[word].display)
                        : QString();
}

Word word(const QString &name)
{
    // The comparison is exact and case-sensitive: "Easting" and "Map Grid Easting" both give
    // Easting, while "easting" gives NoWord. Translated names are not searched.
    for (int w = FirstWord; w <= LastWord; ++w) {
        if (name == QLatin1String(Names[w].column) || name == QLatin1String(Names[w].display))
            return Word(w);
    }
    return NoWord;
}

int dataCoding(int word)
{
    // Must come before the switch, whose default would report a number that is no word as an
    // integer.
    if (!isWord(word))
        return 0;
    switch (word) {
    case RecordIdentification:
    case PointCode:
    case FieldTapeNumber:
        return GeoNameSpace::TextCoding;
    case ReceiverLine:
    case SourceLine:
    case PointNumber:
    case PointDepth:
    case WaterDepth:
    case Easting:
    case Northing:
    case SurfaceElevation:
    case FromReceiver:
    case ToReceiver:
        // SPS 2.1 writes lines and points as F10.2: "1001.50" must read.
        return GeoNameSpace::DoubleCoding;
    // Any word not listed above ends here, such as PointIndex or TimeOfDay. A new word that holds
    // text or fractions needs its own case.
    default:
        return GeoNameSpace::Int32Coding;
    }
}

QVariant defaultValue(int word)
{
    if (!isWord(word))
        return QVariant();
    if (dataCoding(word) == GeoNameSpace::TextCoding)
        return QString();
    // An int variant for double words too; only text words get a different type.
    return 0;
}

} // namespace SpsNameSpace
