/*
 * Builds the text of SPS test files in memory and writes it out byte for byte. A record starts as
 * its kind letter and grows from left to right as place() sets one field after another, and join()
 * turns the records into file contents with the line end the test wants.
 */
#include "spsfixtures.h"

#include <QFile>
#include <gtest/gtest.h>

namespace SpsFixtures {

namespace {

// Puts the text right-aligned into the columns first (0-based) up to last.
void place(QByteArray *line, int first, int last, const QString &text)
{
    // A text longer than its field is cut to the field's width, keeping its left end, so it can't
    // push later columns aside.
    const QByteArray field = text.toLatin1().rightJustified(last - first, ' ', true);
    // The line must reach the field's end before the replace. A line holding just "R" gets 10
    // blanks for the field 1 to 11, and those are then overwritten.
    if (line->size() < last)
        line->append(QByteArray(last - line->size(), ' '));
    line->replace(first, last - first, field);
}

} // namespace

QByteArray pointRecord(char kind, const QString &line, const QString &point, const QString &easting,
                       const QString &northing, const QString &elevation)
{
    QByteArray record(1, kind);
    place(&record, 1, 11, line);
    place(&record, 11, 21, point);
    place(&record, 21, 46, QString());
    place(&record, 46, 55, easting);
    place(&record, 55, 65, northing);
    place(&record, 65, 71, elevation);
    return record;
}

QByteArray relationRecord(int record, const QString &sourceLine, const QString &sourcePoint,
                          int fromChannel, int toChannel, const QString &receiverLine,
                          const QString &fromReceiver, const QString &toReceiver)
{
    QByteArray line("X");
    place(&line, 1, 7, QStringLiteral("T1"));
    place(&line, 7, 15, QString::number(record));
    place(&line, 15, 17, QStringLiteral("1V"));
    place(&line, 17, 27, sourceLine);
    place(&line, 27, 37, sourcePoint);
    place(&line, 37, 38, QStringLiteral("1"));
    place(&line, 38, 43, QString::number(fromChannel));
    place(&line, 43, 48, QString::number(toChannel));
    place(&line, 48, 49, QStringLiteral("1"));
    place(&line, 49, 59, receiverLine);
    place(&line, 59, 69, fromReceiver);
    place(&line, 69, 79, toReceiver);
    place(&line, 79, 80, QStringLiteral("1"));
    return line;
}

QByteArray header(const QString &text)
{
    return QByteArray("H26 ") + text.toLatin1();
}

QByteArray join(const QList<QByteArray> &lines, const QByteArray &lineEnd)
{
    QByteArray text;
    for (const QByteArray &line : lines)
        text += line + lineEnd;
    return text;
}

void writeFile(const QString &path, const QByteArray &contents)
{
    QFile file(path);
    // A failed ASSERT leaves just this function, so the calling test goes on without the file.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << qPrintable(path);
    ASSERT_EQ(file.write(contents), contents.size());
}

} // namespace SpsFixtures
