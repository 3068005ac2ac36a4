#ifndef SPSFIXTURES_H
#define SPSFIXTURES_H

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <ostream>

// Readable QString values in assertion failures.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

// SPS revision 2.1 record lines, laid out in the columns of the default formats.
namespace SpsFixtures {

// An R or S point record: line in columns 2-11, point 12-21, easting 47-55, northing 56-65,
// elevation 66-71. Numbers are right-aligned in their fields.
QByteArray pointRecord(char kind, const QString &line, const QString &point, const QString &easting,
                       const QString &northing, const QString &elevation = QStringLiteral("10.0"));
// An X record: field record number 8-15, source line 18-27, point 28-37, channels 39-43 and
// 44-48, receiver line 50-59, receivers 60-69 and 70-79.
QByteArray relationRecord(int record, const QString &sourceLine, const QString &sourcePoint,
                          int fromChannel, int toChannel, const QString &receiverLine,
                          const QString &fromReceiver, const QString &toReceiver);
QByteArray header(const QString &text);
// The lines joined with the line end, one after the last too.
QByteArray join(const QList<QByteArray> &lines, const QByteArray &lineEnd = "\r\n");
void writeFile(const QString &path, const QByteArray &contents);

} // namespace SpsFixtures

#endif // SPSFIXTURES_H
