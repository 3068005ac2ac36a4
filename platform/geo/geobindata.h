#ifndef GEOBINDATA_H
#define GEOBINDATA_H

#include "geoformat.h"
#include "geopoint.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVector>

#include <vector>

// The text form of the points of one level-of-detail row: records "x,y,w0,w1,..." joined by ";".
// Numbers are written in their shortest exact form; text escapes "%", "," and ";" as percent
// codes, so any text survives. An empty field stands for a null value.
namespace GeoBinData {

QString encode(const QList<GeoPoint> &points, const GeoFormat &format);
// The same text as UTF-8, as the file stores it; RECORDSTARTS, when given, receives where each
// point's record starts in it.
QByteArray encodeUtf8(const QList<GeoPoint> &points, const GeoFormat &format,
                      std::vector<int> *recordStarts = nullptr);
// Appends a record of SIZE bytes taken from such text, so that records of rows already encoded
// make another row's text without encoding their points again.
void appendRecord(QByteArray *text, const char *record, int size);
QString encodeValue(const QVariant &value, int dataCoding);
// Appends the decoded points to the list.
void decode(const QString &text, const GeoFormat &format, QList<GeoPoint> *points);
// The same, false (the list then holds the records before it) at the first record with fewer
// fields than the coordinates and the format's words.
bool decodeComplete(const QString &text, const GeoFormat &format, QList<GeoPoint> *points);
QVariant decodeValue(const QString &field, int dataCoding);
// Appends the coordinates of the records in the UTF-8 bytes, words skipped; a coordinate that is
// not a number reads as 0, as decode gives it.
void decodeCoordinates(const char *text, int size, QVector<QPointF> *coordinates);
// The same with the value of one word of each record as a number, read the way coordinates are:
// a field that is not a number (text, empty, a missing word) reads as 0, as a null value does.
void decodeCoordinatesAndValues(const char *text, int size, int word,
                                QVector<QPointF> *coordinates, QVector<double> *values);

} // namespace GeoBinData

#endif // GEOBINDATA_H
