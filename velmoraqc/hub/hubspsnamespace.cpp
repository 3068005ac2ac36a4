#include "hubspsnamespace.h"

#include <spsnamespace.h>

#include <QCoreApplication>

#include <algorithm>

namespace HubSpsNameSpace {

namespace {

using namespace SpsNameSpace;

const char Context[] = "HubImportSpsWizard";

struct Column
{
    int word;
    int first;
    int last;
};

} // namespace

QVector<int> fieldWords(Kind kind)
{
    switch (kind) {
    case RKind:
        return { RecordIdentification, ReceiverLine, PointNumber,
                 PointIndex,           PointCode,    StaticCorrection,
                 PointDepth,           SeismicDatum, UpholeTime,
                 WaterDepth,           Easting,      Northing,
                 SurfaceElevation,     DayOfYear,    TimeOfDay };
    case SKind:
        return { RecordIdentification, SourceLine,   PointNumber,
                 PointIndex,           PointCode,    StaticCorrection,
                 PointDepth,           SeismicDatum, UpholeTime,
                 WaterDepth,           Easting,      Northing,
                 SurfaceElevation,     DayOfYear,    TimeOfDay };
    case XKind:
        break;
    }
    return { RecordIdentification, FieldTapeNumber, FieldRecordNumber, FieldRecordIncrement,
             InstrumentCode,       SourceLine,      PointNumber,       PointIndex,
             FromChannel,          ToChannel,       ChannelIncrement,  ReceiverLine,
             FromReceiver,         ToReceiver,      ReceiverIndex };
}

QStringList fields(Kind kind)
{
    QStringList names;
    for (int word : fieldWords(kind))
        names << realWordName(word);
    return names;
}

AsciiColumnFormat defaultFormat(Kind kind)
{
    QVector<Column> columns;
    switch (kind) {
    case RKind:
    case SKind:
        columns = { { kind == RKind ? ReceiverLine : SourceLine, 1, 11 },
                    { PointNumber, 11, 21 },
                    { Easting, 46, 55 },
                    { Northing, 55, 65 },
                    { SurfaceElevation, 65, 71 } };
        break;
    case XKind:
        columns = { { FieldRecordNumber, 7, 15 }, { SourceLine, 17, 27 }, { PointNumber, 27, 37 },
                    { FromChannel, 38, 43 },      { ToChannel, 43, 48 },  { ReceiverLine, 49, 59 },
                    { FromReceiver, 59, 69 },     { ToReceiver, 69, 79 } };
        break;
    }
    AsciiColumnFormat format;
    for (const Column &column : columns)
        format.addWord(AsciiColumnWord(realWordName(column.word), column.first, column.last));
    return format;
}

QVector<int> requiredWords(Kind kind)
{
    if (kind == XKind)
        return { FieldRecordNumber, SourceLine,   PointNumber,  FromChannel,
                 ToChannel,         ReceiverLine, FromReceiver, ToReceiver };
    return { Easting, Northing };
}

QString missingWordsMessage(Kind kind, const AsciiColumnFormat &format)
{
    const QVector<int> words = requiredWords(kind);
    const bool complete = std::all_of(words.begin(), words.end(), [&format](int word) {
        return format.index(realWordName(word)) >= 0;
    });
    if (complete)
        return QString();

    QString message;
    switch (kind) {
    case RKind:
        message = QCoreApplication::translate(
            Context,
            "Please, define valid format to R files.<br />Format must contain following "
            "words:<br />* <b>%1</b>,<br />* <b>%2</b>.");
        break;
    case SKind:
        message = QCoreApplication::translate(
            Context,
            "Please, define valid format to S files.<br />Format must contain following "
            "words:<br />* <b>%1</b>,<br />* <b>%2</b>.");
        break;
    case XKind:
        message = QCoreApplication::translate(
            Context,
            "Please, define valid format to X files.<br />Format must contain following "
            "words:<br />* <b>%1</b>,<br />* <b>%2</b>,<br />* <b>%3</b>,<br />* "
            "<b>%4</b>,<br />* <b>%5</b>,<br />* <b>%6</b>,<br />* <b>%7</b>,<br />* "
            "<b>%8</b>.<br />");
        break;
    }
    for (int word : words)
        message = message.arg(realWordName(word));
    return message;
}

char letter(Kind kind)
{
    return "rsx"[kind];
}

QString formatHeader(Kind kind)
{
    switch (kind) {
    case RKind:
        return QCoreApplication::translate(Context, "Velmora QC R File Format");
    case SKind:
        return QCoreApplication::translate(Context, "Velmora QC S File Format");
    case XKind:
        break;
    }
    return QCoreApplication::translate(Context, "Velmora QC X File Format");
}

} // namespace HubSpsNameSpace

GeoFormat spsGeoFormat(const AsciiColumnFormat &format)
{
    GeoFormat geoFormat;
    for (const AsciiColumnWord &column : format.words()) {
        const int word = SpsNameSpace::word(column.name());
        geoFormat += GeoWord(SpsNameSpace::toString(word), SpsNameSpace::realWordName(word),
                             SpsNameSpace::dataCoding(word));
    }
    return geoFormat;
}
