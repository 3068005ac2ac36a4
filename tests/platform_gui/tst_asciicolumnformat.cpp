/*
 * Checks an ASCII column format both as an object and as text. written() and readText() pass a
 * format through the writer and the reader over in-memory buffers, so the tests can compare exact
 * bytes, round trips, several blocks in one stream, and the error code and line number that bad
 * input yields. receiverFormat() is the sample to compare against, and also the earlier content
 * that a failed read must leave alone.
 */
#include "asciicolumnformat.h"
#include "asciicolumnformatreader.h"
#include "asciicolumnformatwriter.h"

#include <QBuffer>
#include <gtest/gtest.h>

namespace {

AsciiColumnFormat receiverFormat()
{
    AsciiColumnFormat format;
    format.addWord(AsciiColumnWord(QStringLiteral("Receiver line"), 1, 11));
    format.addWord(AsciiColumnWord(QStringLiteral("Point number"), 11, 21));
    // The name itself holds the field separator. Split at semicolons, "Восток; easting;46;55"
    // gives four parts, so the round trip holds only if the last two are taken as columns and the
    // rest as the name. The Cyrillic letters tie the text to UTF-8.
    format.addWord(AsciiColumnWord(QStringLiteral("Восток; easting"), 46, 55));
    format.setFirstLine(3);
    format.setApplyLineCount(true);
    format.setLineCount(120);
    return format;
}

QByteArray written(const AsciiColumnFormat &format, const QString &header)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    AsciiColumnFormatWriter writer(&buffer);
    writer.setHeader(header);
    EXPECT_TRUE(writer.write(format));
    return buffer.data();
}

int readText(const QByteArray &text, AsciiColumnFormat *format, int *line)
{
    QBuffer buffer;
    // setData() has to come before open(), because QBuffer ignores it on an open device.
    buffer.setData(text);
    buffer.open(QIODevice::ReadOnly);
    AsciiColumnFormatReader reader(&buffer);
    return reader.read(*format, line);
}

} // namespace

TEST(AsciiColumnFormat, WordsAndLookup)
{
    const AsciiColumnFormat format = receiverFormat();
    EXPECT_EQ(format.count(), 3);
    EXPECT_EQ(format.index(QStringLiteral("Point number")), 1);
    EXPECT_EQ(format.index(QStringLiteral("point number")), -1);
    // The first column is included and the last is not: 1 to 11 covers characters 1 to 10, which
    // is ten characters. Leading blanks are kept in the value.
    EXPECT_EQ(format.word(0).value(QStringLiteral("R      1001      2001")),
              QStringLiteral("      1001"));
    EXPECT_EQ(format.word(0).width(), 10);
    EXPECT_FALSE(AsciiColumnWord(QStringLiteral("x"), 5, 5).isValid());
    EXPECT_FALSE(AsciiColumnWord(QStringLiteral("x"), -1, 5).isValid());
}

TEST(AsciiColumnFormat, WriterLayoutAndRoundTrip)
{
    const QByteArray text = written(receiverFormat(), QStringLiteral("Velmora QC R File Format"));
    EXPECT_EQ(text,
              QStringLiteral("Velmora QC R File Format\r\n3;1;120\r\nReceiver line;1;11\r\n"
                             "Point number;11;21\r\nВосток; easting;46;55\r\n")
                  .toUtf8());
    AsciiColumnFormat read;
    // Starting from -1 shows that a successful read sets the line to 0 and does not merely leave
    // it untouched.
    int line = -1;
    EXPECT_EQ(readText(text, &read, &line), AsciiColumnFormatReader::NoError);
    EXPECT_EQ(read, receiverFormat());
    EXPECT_EQ(line, 0);

    // The header text is not compared; LF line ends read as well.
    AsciiColumnFormat other;
    EXPECT_EQ(readText("Anything else\n0;0;0\nA;0;4\n", &other, nullptr), 0);
    EXPECT_EQ(other.names(), QStringList { QStringLiteral("A") });
}

TEST(AsciiColumnFormat, ThreeBlocksInOneFile)
{
    // As the SPS wizard stores them: blocks separated by CR LF, each read up to the empty line.
    AsciiColumnFormat second;
    second.addWord(AsciiColumnWord(QStringLiteral("Line"), 0, 5));
    // Each written block already ends in CR LF, so one more CR LF makes the empty line that closes
    // it. The last block has no words and ends with the data.
    QByteArray file = written(receiverFormat(), "R") + "\r\n" + written(second, "S") + "\r\n"
        + written(AsciiColumnFormat(), "X");
    QBuffer buffer(&file);
    buffer.open(QIODevice::ReadOnly);
    AsciiColumnFormatReader reader(&buffer);
    AsciiColumnFormat a, b, c;
    c.addWord(AsciiColumnWord(QStringLiteral("stale"), 0, 1));
    EXPECT_EQ(reader.read(a), 0);
    EXPECT_EQ(reader.read(b), 0);
    EXPECT_EQ(reader.read(&c), 0);
    EXPECT_EQ(a, receiverFormat());
    EXPECT_EQ(b, second);
    EXPECT_EQ(c, AsciiColumnFormat());
}

TEST(AsciiColumnFormat, ReaderErrors)
{
    struct Case
    {
        const char *text;
        int error;
        int line;
    };
    // Lines are counted from 1, and a missing line is reported at the place where it was expected.
    // The first line plus the line count must fit an int: 2147483000 + 1000 is 353 above
    // 2147483647. The sum is checked even when the count is not applied, as in "1;0;2147483647".
    const Case cases[] = {
        { "", AsciiColumnFormatReader::EmptyBlock, 1 },
        { "\r\nH\r\n0;0;0\r\n", AsciiColumnFormatReader::EmptyBlock, 1 },
        { "H\r\n", AsciiColumnFormatReader::EmptyBlock, 2 },
        { "H\r\n0;0\r\n", AsciiColumnFormatReader::MalformedLine, 2 },
        { "H\r\n0;2;0\r\n", AsciiColumnFormatReader::MalformedLine, 2 },
        { "H\r\n-1;0;0\r\n", AsciiColumnFormatReader::MalformedLine, 2 },
        { "H\r\nx;0;0\r\n", AsciiColumnFormatReader::MalformedLine, 2 },
        { "H\r\n2147483000;1;1000\r\n", AsciiColumnFormatReader::MalformedLine, 2 },
        { "H\r\n1;0;2147483647\r\n", AsciiColumnFormatReader::MalformedLine, 2 },
        { "H\r\n0;0;0\r\nA;1\r\n", AsciiColumnFormatReader::MalformedLine, 3 },
        { "H\r\n0;0;0\r\n;1;2\r\n", AsciiColumnFormatReader::MalformedLine, 3 },
        { "H\r\n0;0;0\r\nA;one;2\r\n", AsciiColumnFormatReader::MalformedLine, 3 },
        { "H\r\n0;0;0\r\nA;0;2\r\nB;2;4\r\nA;4;6\r\n", AsciiColumnFormatReader::DuplicateName, 5 },
        { "H\r\n0;0;0\r\nA;-1;2\r\n", AsciiColumnFormatReader::BadColumns, 3 },
        { "H\r\n0;0;0\r\nA;4;4\r\n", AsciiColumnFormatReader::BadColumns, 3 },
        { "H\r\n0;0;0\r\nA;5;4\r\n", AsciiColumnFormatReader::BadColumns, 3 },
    };
    for (const Case &c : cases) {
        // The target starts filled, so a reader that stored words before it met the bad line would
        // fail the last comparison.
        AsciiColumnFormat format = receiverFormat();
        int line = -1;
        EXPECT_EQ(readText(c.text, &format, &line), c.error) << c.text;
        EXPECT_EQ(line, c.line) << c.text;
        EXPECT_EQ(format, receiverFormat()) << c.text;
    }
}
