/*
 * Maps the three kinds of SPS files to their words, column layouts, letters and user-facing texts.
 * Words travel as numeric ids here, while a column format stores them by the name realWordName
 * gives, so building a format, checking it and turning it into geo words all go through that name.
 * Switches and letter lookups rest on the Kind values 0, 1 and 2. The functions keep no changing
 * state and can be called in any order.
 */
#include "hubspsnamespace.h"

#include <spsnamespace.h>

#include <QCoreApplication>
#include <QRegularExpression>

#include <algorithm>

namespace HubSpsNameSpace {

namespace {

using namespace SpsNameSpace;

// One row of a default layout. The range is half-open and counted from 0: first is the index of
// the first character, last the index just past the final one. So 1 and 11 cover ten characters,
// which columnsText shows as "2-11".
struct Column
{
    int word;
    int first;
    int last;
};

} // namespace

// The R and S lists differ only in their second word, ReceiverLine against SourceLine. X leaves
// the switch and takes the return at the end, so every path yields a list.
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

// The result holds each word that requiredWords asks of the kind, so an untouched default passes
// missingWordsMessage. Anything but Revision1 gets the revision 2.1 columns.
AsciiColumnFormat defaultFormat(Kind kind, Revision revision)
{
    // Revision 1 gives line names 16 characters and point numbers 8.
    const bool first = revision == Revision1;
    QVector<Column> columns;
    switch (kind) {
    case RKind:
    case SKind:
        // Only the line and point columns depend on the revision. The point number starts where
        // the line name stops: 1-17 then 17-25 in revision 1, 1-11 then 11-21 otherwise. Easting,
        // Northing and elevation stay put.
        columns = { { kind == RKind ? ReceiverLine : SourceLine, 1, first ? 17 : 11 },
                    { PointNumber, first ? 17 : 11, first ? 25 : 21 },
                    { Easting, 46, 55 },
                    { Northing, 55, 65 },
                    { SurfaceElevation, 65, 71 } };
        break;
    case XKind:
        // The ranges leave gaps on purpose of the layout: index 37, between PointNumber and
        // FromChannel, belongs to no word in either revision. Both layouts end at 79, but the
        // field widths differ, for example four characters for FieldRecordNumber here and eight in
        // the other branch.
        if (first) {
            columns = { { FieldRecordNumber, 7, 11 }, { SourceLine, 13, 29 },
                        { PointNumber, 29, 37 },      { FromChannel, 38, 42 },
                        { ToChannel, 42, 46 },        { ReceiverLine, 47, 63 },
                        { FromReceiver, 63, 71 },     { ToReceiver, 71, 79 } };
        } else {
            columns = { { FieldRecordNumber, 7, 15 }, { SourceLine, 17, 27 },
                        { PointNumber, 27, 37 },      { FromChannel, 38, 43 },
                        { ToChannel, 43, 48 },        { ReceiverLine, 49, 59 },
                        { FromReceiver, 59, 69 },     { ToReceiver, 69, 79 } };
        }
        break;
    }
    AsciiColumnFormat format;
    // The name must be the one realWordName gives, because missingWordsMessage looks words up by
    // it.
    for (const Column &column : columns)
        format.addWord(AsciiColumnWord(realWordName(column.word), column.first, column.last));
    return format;
}

// The test for "H00" is case-sensitive and holds only at the very start of the line, whereas the
// version may stand anywhere after it, in either case.
Revision declaredRevision(const QByteArray &line)
{
    if (!line.startsWith("H00"))
        return UnknownRevision;
    // The version follows the field's description: "SPS001" (revision 1), "SPS V2.1".
    static const QRegularExpression version(QStringLiteral("SPS\\s*V?\\s*0*(\\d+)(?:\\.(\\d+))?"),
                                            QRegularExpression::CaseInsensitiveOption);
    // Latin-1 turns every byte into one character, so header text in another encoding cannot upset
    // the decoding.
    const QRegularExpressionMatch match = version.match(QString::fromLatin1(line.mid(3)));
    if (!match.hasMatch())
        return UnknownRevision;
    // Leading zeros are eaten before the capture, so "SPS001" gives major 1. An absent minor part
    // is captured as empty and converts to 0, so "SPS 2" counts as 2.0 and is accepted, while 1.1
    // or 2.2 stays unknown.
    const int major = match.captured(1).toInt();
    const int minor = match.captured(2).toInt();
    if (major == 1 && minor == 0)
        return Revision1;
    if (major == 2 && minor <= 1)
        return Revision21;
    return UnknownRevision;
}

// For R and S only the coordinates are demanded; a format without line or point columns still
// passes.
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
    // Presence alone is checked, by name; the column ranges play no part.
    const bool complete = std::all_of(words.begin(), words.end(), [&format](int word) {
        return format.index(realWordName(word)) >= 0;
    });
    if (complete)
        return QString();

    // Qt finds a translation by context and source text together, so changing either one loses the
    // existing translations.
    QString message;
    switch (kind) {
    case RKind:
        message = QCoreApplication::translate(
            "HubImportSpsWizard",
            "Please, define valid format to R files.<br />Format must contain following "
            "words:<br />* <b>%1</b>,<br />* <b>%2</b>.");
        break;
    case SKind:
        message = QCoreApplication::translate(
            "HubImportSpsWizard",
            "Please, define valid format to S files.<br />Format must contain following "
            "words:<br />* <b>%1</b>,<br />* <b>%2</b>.");
        break;
    case XKind:
        message = QCoreApplication::translate(
            "HubImportSpsWizard",
            "Please, define valid format to X files.<br />Format must contain following "
            "words:<br />* <b>%1</b>,<br />* <b>%2</b>,<br />* <b>%3</b>,<br />* "
            "<b>%4</b>,<br />* <b>%5</b>,<br />* <b>%6</b>,<br />* <b>%7</b>,<br />* "
            "<b>%8</b>.<br />");
        break;
    }
    // Each arg call fills the lowest-numbered marker left, so the first required word lands in %1,
    // the second in %2. The number of markers in a text must therefore match requiredWords for its
    // kind: two for R and S, eight for X.
    for (int word : words)
        message = message.arg(wordTitle(word));
    return message;
}

// The Kind value is the index into the string, so the letters must stay in the order of the enum.
char letter(Kind kind)
{
    return "rsx"[kind];
}

QString kindName(Kind kind)
{
    return QString(QChar::fromLatin1("RSX"[kind]));
}

int kindOfLetter(char letter)
{
    // The loop stops at KindCount, before the terminating zero of the strings, so a zero character
    // answers -1 as well.
    for (int kind = 0; kind < KindCount; ++kind) {
        if (letter == "rsx"[kind] || letter == "RSX"[kind])
            return kind;
    }
    return -1;
}

QString formatHeader(Kind kind)
{
    switch (kind) {
    case RKind:
        return QCoreApplication::translate("HubImportSpsWizard", "Velmora QC R File Format");
    case SKind:
        return QCoreApplication::translate("HubImportSpsWizard", "Velmora QC S File Format");
    case XKind:
        break;
    }
    return QCoreApplication::translate("HubImportSpsWizard", "Velmora QC X File Format");
}

// Columns appear in the format's own order, joined by commas within one pair of brackets; a format
// without words gives "()".
QString formatText(const AsciiColumnFormat &format)
{
    QStringList columns;
    for (const AsciiColumnWord &column : format.words())
        columns << QStringLiteral("%1 %2").arg(columnWordName(column), columnsText(column));
    return QStringLiteral("(%1)").arg(columns.join(QStringLiteral(", ")));
}

QString columnsText(const AsciiColumnWord &column)
{
    // Adding 1 to first makes it count from 1; last needs no change, since an exclusive end
    // counted from 0 equals an inclusive one counted from 1. Thus 46 and 55 give "47-55", and 25
    // and 26 give just "26".
    return column.width() == 1 ? QString::number(column.last())
                               : QStringLiteral("%1-%2").arg(column.first() + 1).arg(column.last());
}

QString wordTitle(int word)
{
    const QString translated = translatedWordName(word);
    const QString listed = realWordName(word);
    // Both names go into a single arg call, so a percent sign followed by a digit in the first
    // cannot be taken for a marker by the second.
    return translated == listed ? listed : QStringLiteral("%1 (%2)").arg(translated, listed);
}

QString columnWordName(const AsciiColumnWord &column)
{
    const int word = SpsNameSpace::word(column.name());
    return word == SpsNameSpace::NoWord ? column.name() : wordTitle(word);
}

} // namespace HubSpsNameSpace

// Names and coding are looked up from the word id, not taken from the column, and the column
// positions are not carried over. An empty format gives an empty geo format.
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
