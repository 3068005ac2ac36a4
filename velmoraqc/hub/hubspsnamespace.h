#ifndef HUBSPSNAMESPACE_H
#define HUBSPSNAMESPACE_H

#include <asciicolumnformat.h>
#include <geoformat.h>

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

// The three kinds of SPS text files and what the import asks of their column formats.
namespace HubSpsNameSpace {

enum Kind { RKind = 0, SKind = 1, XKind = 2 };
const int KindCount = 3;

// The SPS revisions whose columns the import knows; a file declares its revision in its H00
// header record.
enum Revision { UnknownRevision = 0, Revision1 = 1, Revision21 = 2 };

// The kind's letter, lower case: it opens the record lines of its text files and is the extension
// of its geo file.
char letter(Kind kind);
// The letter in upper case, as users name the kinds.
QString kindName(Kind kind);
// The kind whose letter, in either case, opens a record line; -1 for any other character.
int kindOfLetter(char letter);
// The SPS words a kind's format editor offers, in the order of the fields in its records.
QVector<int> fieldWords(Kind kind);
// The display names of fieldWords, as format editors list them.
QStringList fields(Kind kind);
// The columns of the revision (unknown: revision 2.1).
AsciiColumnFormat defaultFormat(Kind kind, Revision revision = Revision21);
// The revision an "H00" record declares ("SPS001", "SPS V2.1"); unknown for any other line.
Revision declaredRevision(const QByteArray &line);
// The words a format must hold before an import may start, in the order the message names them.
QVector<int> requiredWords(Kind kind);
// Empty when the format holds every required word; else the kind's warning naming all of them.
QString missingWordsMessage(Kind kind, const AsciiColumnFormat &format);
// The translated header of the kind's block in a format file.
QString formatHeader(Kind kind);
// The format's words with their columns, counted from 1 as SPS documents count them, for
// messages.
QString formatText(const AsciiColumnFormat &format);
// The column's columns counted from 1, as the format editor shows them: "2-11", or "26" for one.
QString columnsText(const AsciiColumnWord &column);
// A standard SPS word in the interface's language, followed in brackets by the name the format
// editor lists (and a format file keeps) where the two differ: "Восточная координата (Map Grid
// Easting)".
QString wordTitle(int word);
// The column's SPS word as wordTitle gives it; a name the sps library does not know is the
// user's own and stays as written.
QString columnWordName(const AsciiColumnWord &column);

} // namespace HubSpsNameSpace

// The geo-file words of the format's columns, in their order, with their SPS names and codings.
GeoFormat spsGeoFormat(const AsciiColumnFormat &format);

#endif // HUBSPSNAMESPACE_H
