#include "spsfixtures.h"

#include <hubspslinereader.h>

#include <QBuffer>
#include <gtest/gtest.h>

namespace {

// Every line, a too long one as "<n too long>" with its length.
QByteArrayList lines(const QByteArray &contents, int maximumLineLength, int chunk)
{
    QByteArray bytes = contents;
    QBuffer device(&bytes);
    EXPECT_TRUE(device.open(QIODevice::ReadOnly));
    HubSpsLineReader reader(&device, maximumLineLength, chunk);
    QByteArrayList result;
    const char *line = nullptr;
    int size = 0;
    while (!reader.atEnd()) {
        EXPECT_TRUE(reader.next(&line, &size));
        if (reader.isTooLong()) {
            result << "<" + QByteArray::number(reader.length()) + " too long>";
        } else {
            result << QByteArray(line, size);
            EXPECT_EQ(reader.length(), size);
        }
    }
    // atEnd() and next() have to agree: "a mark alone" expects an empty list, so there atEnd() is
    // true before the first next(), and next() returns false.
    EXPECT_FALSE(reader.next(&line, &size));
    return result;
}

} // namespace

// Small bounds and reads put every line end and mark across the edges of what is held.
TEST(SpsLineReader, LineEndsMarksAndBoundsAtEveryReadSize)
{
    struct Case
    {
        const char *name;
        QByteArray contents;
        QByteArrayList lines;
    };
    const QList<Case> cases = {
        { "LF", "ab\ncd\n", { "ab", "cd" } },
        { "CR LF", "ab\r\ncd\r\n", { "ab", "cd" } },
        { "CR", "ab\rcd\r", { "ab", "cd" } },
        { "mixed, last line without end", "ab\r\ncd\ref\ngh", { "ab", "cd", "ef", "gh" } },
        { "LF CR is two ends", "ab\n\rcd", { "ab", "", "cd" } },
        { "empty lines", "\r\n\r\n\n\r", { "", "", "", "" } },
        { "a mark before the first line",
          "\xef\xbb\xbf"
          "ab\ncd",
          { "ab", "cd" } },
        { "a mark alone", "\xef\xbb\xbf", {} },
        { "half a mark is kept", "\xef\xbb\n", { "\xef\xbb" } },
        { "a mark on the second line is kept",
          "ab\n\xef\xbb\xbf"
          "cd",
          { "ab",
            "\xef\xbb\xbf"
            "cd" } },
        { "at the bound", "abcdef\r\n12", { "abcdef", "12" } },
        { "one past the bound", "abcdefg\r\n12", { "<7 too long>", "12" } },
        { "too long ending with CR LF", "abcdefghijklmnopq\r\nxy", { "<17 too long>", "xy" } },
        { "too long last line without end", "12\nabcdefghijk", { "12", "<11 too long>" } },
        { "too long ending with CR", "abcdefghij\r", { "<10 too long>" } },
    };
    for (const Case &c : cases) {
        // With a bound of 6, reads of 1 to 9 bytes lie on both sides of it. At size 1 the CR and
        // LF of one end arrive apart, yet "abcdefg\r\n12" must still give 7 as the length and then
        // "12".
        for (int chunk = 1; chunk <= 9; ++chunk) {
            SCOPED_TRACE(QStringLiteral("%1, reads of %2").arg(c.name).arg(chunk).toStdString());
            EXPECT_EQ(lines(c.contents, 6, chunk), c.lines);
        }
    }
}
