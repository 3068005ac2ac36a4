/*
 * Writes small record files into a temporary directory, reads them back through HubSpsTextReader
 * and compares the records, warnings and information texts that come out. Most line rules are rows
 * of one table, run by a single loop through a shared reading helper that joins each record's
 * values into one text. The tests after it cover what a table row cannot show well: the bound on
 * warnings, cancelling, reading in batches, progress and the conversion of single values. A
 * RecordingRequester keeps the messages by kind, so their texts and order can be compared as whole
 * lists. The last test stands apart and checks the order in which HubSpsPointMap gives its points.
 */
#include "recordingrequester.h"
#include "spsfixtures.h"

#include <hubspslinereader.h>
#include <hubspsnamespace.h>
#include <hubspspointmap.h>
#include <hubspstextreader.h>
#include <spsnamespace.h>

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace SpsFixtures;

namespace {

// FIRST counts from 0 and LAST is one past the end, while the warnings count columns from 1 and
// include both ends: 22 and 24 cover two characters, reported as columns 23-24.
AsciiColumnWord column(int word, int first, int last)
{
    return AsciiColumnWord(SpsNameSpace::realWordName(word), first, last);
}

// The default R columns.
AsciiColumnFormat rFormat(int firstLine = 0, int lineCount = -1)
{
    // A negative count means no limit. The count is then stored as 0 with its flag off, so a count
    // of 0 that is meant as a limit stays distinct from none.
    AsciiColumnFormat format = HubSpsNameSpace::defaultFormat(HubSpsNameSpace::RKind);
    format.setFirstLine(firstLine);
    format.setApplyLineCount(lineCount >= 0);
    format.setLineCount(qMax(lineCount, 0));
    return format;
}

// A format adding a point-index (whole number) or point-code (text) column, over 22-23 unless
// placed elsewhere.
AsciiColumnFormat withColumn(int word, int first = 22, int last = 24)
{
    // The new word goes after the default ones, so its value comes last in a record, just ahead of
    // the line index.
    AsciiColumnFormat format = rFormat();
    format.addWord(column(word, first, last));
    return format;
}

// The default R columns with the point number in other columns.
AsciiColumnFormat withPointColumn(int first, int last)
{
    // The word is replaced at its own index, not removed and added, so the point number stays the
    // second value of each record.
    AsciiColumnFormat format = rFormat();
    format.setWord(format.index(SpsNameSpace::realWordName(SpsNameSpace::PointNumber)),
                   column(SpsNameSpace::PointNumber, first, last));
    return format;
}

// The easting is fixed and the numbers come back without trailing zeros, so a plain record reads
// as "1001|101|500000|6543210.5|10|" and its line index.
QByteArray record(const QString &line, const QString &point,
                  const QString &northing = QStringLiteral("6543210.5"))
{
    return pointRecord('R', line, point, QStringLiteral("500000.0"), northing);
}

// The rows of the table fill these fields by position, so a new field belongs at the end with a
// default; otherwise the existing rows would shift or have to be extended.
struct ReadCase
{
    // Shown by the trace of a failing row, since all rows share the same assertions.
    const char *name;
    QByteArray contents;
    // Carries the first line and the line limit as well as the columns.
    AsciiColumnFormat format;
    // Each record's values joined with "|", the line index last.
    QStringList records;
    // In the order they are expected. A %1 left in a text stands for the path of the file, which
    // is not known until the loop has its directory.
    QStringList warnings;
    // The kind read; none: every line.
    int kind = -1;
    // Header lines among those read, counted in the read's summary.
    int headers = 0;
};

// A line that failed, with the reason; no reason: an empty line.
QString warning(int line, const QString &reason = QStringLiteral("empty line"))
{
    return QStringLiteral("Cannot parse format in line '%1': %2. Skip...").arg(line).arg(reason);
}

// The path of the file the cases write.
const char CaseFile[] = "case.rps";

// The bound is taken from the line reader, so the expected text follows it when it changes.
QString tooLong(int line)
{
    return QStringLiteral("Line '%1' is longer than %2 characters. Skip...")
        .arg(line)
        .arg(HubSpsLineReader::MaximumLineLength);
}

// Its line number, 2001, differs from that of the R records, so a record of the wrong kind shows
// up at once in the compared texts.
QByteArray source(const QString &point)
{
    return pointRecord('S', QStringLiteral("2001"), point, QStringLiteral("500000.0"),
                       QStringLiteral("6543210.5"));
}

// Put among point records for the R and S readings to pass over without a record or a warning.
QByteArray relation()
{
    return relationRecord(1, QStringLiteral("2001"), QStringLiteral("7"), 1, 2,
                          QStringLiteral("1001"), QStringLiteral("101"), QStringLiteral("102"));
}

QList<ReadCase> readCases()
{
    // The two records differ just in their point number, which tells which of them was read.
    const QByteArray r1 = record("1001", "101");
    const QByteArray r2 = record("1001", "102");
    // The code overwrites offsets 22 and 23, the two characters that withColumn reads by default.
    // The plain records are blank there, which gives the blank column cases.
    QByteArray coded = record("1002", "7");
    coded.replace(22, 2, "G1");
    QByteArray blankPoint = record("1002", "");
    // Point 101 ends at column 21, so its digits fill columns 19-21. Read over 12-19 it gives 1
    // and leaves 01 behind; read over column 21 alone it gives 1 with 10 ahead of it. Both are
    // warned once for the file. Read over 12-20 it gives 10 and leaves a single digit, which may
    // be a field of its own, so no warning is expected. For line ends, CR LF is one end but LF CR
    // is two, which puts an empty line between the records.
    return {
        { "header lines pass without a word",
          join({ header("one"), header("two"), r1 }),
          rFormat(),
          { "1001|101|500000|6543210.5|10|2" },
          {},
          -1,
          2 },
        { "first line passes over headers",
          join({ header("one"), header("two"), r1 }),
          rFormat(2),
          { "1001|101|500000|6543210.5|10|2" },
          {} },
        { "first line 2 with 3 lines reads indexes 2 to 4",
          join({ r1, r1, r1, "", header("h"), r2, r2 }),
          rFormat(2, 3),
          { "1001|101|500000|6543210.5|10|2" },
          { warning(4) },
          -1,
          1 },
        { "line index of the fifth line is 4",
          join({ header("a"), header("b"), header("c"), header("d"), r2 }, "\n"),
          rFormat(4),
          { "1001|102|500000|6543210.5|10|4" },
          {} },
        { "decimal lines and points read",
          join({ record("1001.50", "2001.25") }),
          rFormat(),
          { "1001.5|2001.25|500000|6543210.5|10|0" },
          {} },
        { "blank number column skips the line",
          join({ r1, blankPoint }),
          rFormat(),
          { "1001|101|500000|6543210.5|10|0" },
          { warning(2, "columns 12-21 are blank, where Point Number needs a number") } },
        { "blank whole-number column skips the line",
          join({ r1 }),
          withColumn(SpsNameSpace::PointIndex),
          {},
          { warning(1, "columns 23-24 are blank, where Point Index needs a number") } },
        { "blank text column is read as it stands",
          join({ r1, coded }),
          withColumn(SpsNameSpace::PointCode),
          { "1001|101|500000|6543210.5|10|  |0", "1002|7|500000|6543210.5|10|G1|1" },
          {} },
        { "short line gives what it has",
          join({ r1.left(21) }),
          rFormat(),
          {},
          { warning(1,
                    "the line ends at column 21, before the end of Map Grid Easting in columns "
                    "47-55") } },
        { "a last line without its end is read",
          join({ r1 }) + r2,
          rFormat(),
          { "1001|101|500000|6543210.5|10|0", "1001|102|500000|6543210.5|10|1" },
          {} },
        { "a line longer than any read buffer, then a CR at the end",
          QByteArray(3 << 20, 'x') + "\r\n" + r1 + "\r",
          rFormat(),
          { "1001|101|500000|6543210.5|10|1" },
          { tooLong(1) } },
        { "a line one past the bound is reported and skipped",
          join({ QByteArray(HubSpsLineReader::MaximumLineLength + 1, ' '), r1 }, "\n"),
          rFormat(),
          { "1001|101|500000|6543210.5|10|1" },
          { tooLong(1) } },
        { "a record as long as the bound is read",
          join({ r1.leftJustified(HubSpsLineReader::MaximumLineLength, ' '), r2 }),
          rFormat(),
          { "1001|101|500000|6543210.5|10|0", "1001|102|500000|6543210.5|10|1" },
          {} },
        { "CR line ends",
          join({ header("h"), r1, r2 }, "\r"),
          rFormat(1),
          { "1001|101|500000|6543210.5|10|1", "1001|102|500000|6543210.5|10|2" },
          {} },
        { "LF, CR LF and CR ends in one file, an LF CR pair making an empty line",
          r1 + "\n" + r2 + "\r\n" + r1 + "\r" + r2 + "\n\r" + r1,
          rFormat(),
          { "1001|101|500000|6543210.5|10|0", "1001|102|500000|6543210.5|10|1",
            "1001|101|500000|6543210.5|10|2", "1001|102|500000|6543210.5|10|3",
            "1001|101|500000|6543210.5|10|5" },
          { warning(5) } },
        { "a byte-order mark before the first record",
          "\xef\xbb\xbf" + join({ r1, r2 }),
          rFormat(),
          { "1001|101|500000|6543210.5|10|0", "1001|102|500000|6543210.5|10|1" },
          {} },
        { "a byte-order mark only at the start",
          join({ r1, "\xef\xbb\xbf" + r2 }),
          rFormat(),
          { "1001|101|500000|6543210.5|10|0" },
          { warning(2,
                    QString::fromLatin1("'\xbb\xbfR      1' in columns 2-11 is not a number for "
                                        "Receiver Line")) } },
        { "a line cut inside its last number column",
          join({ r1.left(69), r2 }),
          rFormat(),
          { "1001|102|500000|6543210.5|10|1" },
          { warning(1,
                    "the line ends at column 69, before the end of Surface Elevation in columns "
                    "66-71") } },
        { "a line cut after a number column, inside a text column",
          join({ r1 + "G" }),
          withColumn(SpsNameSpace::PointCode, 71, 73),
          { "1001|101|500000|6543210.5|10|G|0" },
          {} },
        { "a first line and count past the largest int read nothing",
          join({ r1, r2 }),
          rFormat(std::numeric_limits<int>::max() - 1, 10),
          {},
          {} },
        { "records of other kinds pass without a word",
          join({ header("h"), r1, source("7"), relation(), "s" + r2.mid(1), r2 }),
          rFormat(),
          { "1001|101|500000|6543210.5|10|1", "1001|102|500000|6543210.5|10|5" },
          {},
          HubSpsNameSpace::RKind,
          1 },
        { "the S reader takes only S records, of either case",
          join({ r1, source("7"), "s" + source("8").mid(1), relation() }),
          rFormat(),
          { "2001|7|500000|6543210.5|10|1", "2001|8|500000|6543210.5|10|2" },
          {},
          HubSpsNameSpace::SKind },
        { "without a kind every line is a record line",
          join({ r1, source("7") }),
          rFormat(),
          { "1001|101|500000|6543210.5|10|0", "2001|7|500000|6543210.5|10|1" },
          {} },
        { "lines led by another letter are passed over and counted",
          join({ r1, "C  comment 1234567890", "Z" + r2.mid(1), "z", r2 }),
          rFormat(),
          { "1001|101|500000|6543210.5|10|0", "1001|102|500000|6543210.5|10|4" },
          { "Lines led by a letter other than R or H passed over: 3, the first is line 2." },
          HubSpsNameSpace::RKind },
        { "a number going on past its column into unread columns is read and warned once",
          join({ r1, r2 }),
          withPointColumn(11, 19),
          { "1001|1|500000|6543210.5|10|0", "1001|1|500000|6543210.5|10|1" },
          { QStringLiteral(
              "Numbers may be read cut in file '%1', in 2 of its lines; the first is line 1: "
              "'1' in columns 12-19 for Point Number runs on into '01' in columns "
              "20-21, which no word reads.") },
          HubSpsNameSpace::RKind },
        { "a number whose digits start ahead of its column",
          join({ r1 }),
          withPointColumn(20, 21),
          { "1001|1|500000|6543210.5|10|0" },
          { QStringLiteral(
              "Numbers may be read cut in file '%1', in 1 of its lines; the first is line 1: "
              "'1' in columns 21 for Point Number runs on into '10' in columns "
              "19-20, which no word reads.") },
          HubSpsNameSpace::RKind },
        { "a number beside a one-digit field is no cut number",
          join({ record("1001", "101") }),
          withPointColumn(11, 20),
          { "1001|10|500000|6543210.5|10|0" },
          {},
          HubSpsNameSpace::RKind },
        { "empty lines are warned, LF ends",
          join({ r1, "", r2 }, "\n"),
          rFormat(),
          { "1001|101|500000|6543210.5|10|0", "1001|102|500000|6543210.5|10|2" },
          { warning(2) } },
    };
}

// Pass a null requester where the messages do not matter. The reader expects its kind and
// requester to be set ahead of the reading, and a result other than Read fails the calling test
// without stopping it.
QStringList readAll(const QString &path, const AsciiColumnFormat &format,
                    RecordingRequester *requester, int kind = -1)
{
    HubSpsTextReader reader(format);
    reader.setRequester(requester);
    reader.setKind(kind);
    QStringList records;
    // Records arrive one at a time through the callback, so the list keeps the order in which the
    // reader hands them over.
    EXPECT_EQ(reader.read(path,
                          [&records](const QVector<QVariant> &values) {
                              QStringList texts;
                              for (const QVariant &value : values)
                                  texts << value.toString();
                              // Joining keeps blank text columns visible: two blanks stand between
                              // their bars, where a missing value would change the number of bars.
                              records << texts.join(QLatin1Char('|'));
                          }),
              HubSpsTextReader::Read);
    return records;
}

} // namespace

TEST(SpsTextReader, LineRules)
{
    QTemporaryDir dir;
    // The rows reuse one path, each writing its contents just before reading them, so a row does
    // not depend on those ahead of it.
    for (const ReadCase &c : readCases()) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QLatin1String(CaseFile));
        writeFile(path, c.contents);
        RecordingRequester requester;
        EXPECT_EQ(readAll(path, c.format, &requester, c.kind), c.records);
        QStringList warnings;
        // Texts without a place for the path are kept as they are, because QString::arg complains
        // when it finds no marker to replace.
        for (const QString &text : c.warnings)
            warnings << (text.contains(QLatin1String("%1")) ? text.arg(path) : text);
        EXPECT_EQ(requester.texts(ExeMessage::Warning), warnings);
        // The whole list is compared, so a header summary that should not be there fails too.
        // Headers ahead of the first line are not counted: the row starting at index 2 after two
        // headers expects no summary.
        QStringList information(QStringLiteral("Read data from file '%1'...").arg(path));
        if (c.headers > 0)
            information << QStringLiteral("Header lines passed over: %1.").arg(c.headers);
        EXPECT_EQ(requester.texts(ExeMessage::Information), information);
    }
}

// A file read through a wrong format must not crowd the log out: past the bound its failed lines
// are counted in one warning.
TEST(SpsTextReader, FailedLinesPastTheBoundAreCounted)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("wrong.rps"));
    QList<QByteArray> lines;
    // Seven lines more than the bound fail, and those seven must appear as a number in the last
    // warning, not as texts of their own.
    for (int i = 0; i < HubSpsTextReader::MaximumLineWarnings + 7; ++i)
        lines << record("LINE_1", "1");
    // A good record after all the failed ones shows that reaching the bound silences the warnings
    // but does not end the reading.
    lines << record("1001", "101");
    writeFile(path, join(lines));
    RecordingRequester requester;
    EXPECT_EQ(readAll(path, rFormat(), &requester).size(), 1);
    QStringList expected;
    for (int line = 1; line <= HubSpsTextReader::MaximumLineWarnings; ++line)
        expected << warning(line, "'LINE_1' in columns 2-11 is not a number for Receiver Line");
    expected
        << QStringLiteral("Cannot parse format in 7 more lines of file '%1'. Skip...").arg(path);
    // Comparing the whole list also fixes the place of the count: it follows the single warnings.
    EXPECT_EQ(requester.texts(ExeMessage::Warning), expected);
}

TEST(SpsTextReader, OneByteIsOneColumnWhateverTheBytes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("latin.rps"));
    QByteArray line = record("1001", "101");
    // The bytes lie between the point number and the easting. In UTF-8 the pair c3 a9 is one
    // letter, so decoding the line that way would move the easting and all columns after it to the
    // left.
    line.replace(30, 3, "\xe9\xc3\xa9");
    writeFile(path, join({ line }));
    EXPECT_EQ(readAll(path, rFormat(), nullptr),
              QStringList(QStringLiteral("1001|101|500000|6543210.5|10|0")));
}

TEST(SpsTextReader, UnopenableFileIsWarned)
{
    RecordingRequester requester;
    HubSpsTextReader reader(rFormat());
    reader.setRequester(&requester);
    // The callback fails the test if it is called at all, as no record can come from a file that
    // was not opened.
    EXPECT_EQ(reader.read(QStringLiteral("/nonexistent/x.rps"),
                          [](const QVector<QVariant> &) { ADD_FAILURE(); }),
              HubSpsTextReader::NotOpened);
    EXPECT_EQ(requester.texts(ExeMessage::Warning),
              QStringList(QStringLiteral("Cannot open file '/nonexistent/x.rps'. Skip...")));
}

TEST(SpsTextReader, CancelInTheHeaderReadsNoRecord)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("c.rps"));
    writeFile(path, join({ header("a"), header("b"), record("1", "1") }));
    RecordingRequester requester;
    HubSpsTextReader reader(rFormat(2));
    reader.setRequester(&requester);
    int asked = 0;
    // The second ask comes at the second header, ahead of the first line to read. The lines passed
    // over at the start must therefore ask too, or the record would be reached.
    reader.setCancelCheck([&asked] { return ++asked == 2; });
    EXPECT_EQ(reader.read(path, [](const QVector<QVariant> &) { ADD_FAILURE(); }),
              HubSpsTextReader::Cancelled);
    EXPECT_EQ(requester.texts(ExeMessage::Warning), QStringList(QStringLiteral("Cancel. Exit...")));
}

// Lines are parsed on several threads a batch at a time and taken in order: over many batches,
// with lines passed over, a line limit and a cancel inside them, records, indexes, warnings and
// header counts are those of a reading line by line.
TEST(SpsTextReader, ManyBatchesReadInLineOrder)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("many.rps"));
    const int lineCount = 5000;
    // Headers fall on indexes 7, 1507, 3007 and 4507, failing lines on 5, 1002, 1999, 2996, 3993
    // and 4990. The two sets do not meet, and the last of each lies past the limit, so reading too
    // far would show in the counts.
    const auto isHeader = [](int i) { return i % 1500 == 7; };
    const auto isBad = [](int i) { return i % 997 == 5; };
    QList<QByteArray> lines;
    for (int i = 0; i < lineCount; ++i) {
        if (isHeader(i))
            lines << header(QString::number(i));
        else
            lines << record(isBad(i) ? "LINE_1" : "1001", QString::number(i));
    }
    writeFile(path, join(lines));
    // Reading covers indexes 3 to 4502. Without a cancel that is 4500 lines: 3 headers, 5 failed
    // lines and 4492 records.
    const int firstLine = 3;
    const int limit = 4500;
    // The cancel check is asked before every line: cancelling at the ask after LAST lines.
    for (const int last : { firstLine + limit, 2599, 1024, 3 }) {
        SCOPED_TRACE(last);
        QStringList records, warnings;
        int headers = 0;
        // Builds the expected result line by line, as a plain single-threaded reading would. For
        // LAST 3 the loop has no turn: the cancel comes when the lines ahead of the first one have
        // passed, so no record is expected.
        for (int i = firstLine; i < last; ++i) {
            if (isHeader(i))
                ++headers;
            else if (isBad(i))
                warnings << warning(i + 1,
                                    "'LINE_1' in columns 2-11 is not a number for Receiver Line");
            else
                records << QStringLiteral("1001|%1|500000|6543210.5|10|%1").arg(i);
        }
        // At 4503 the line limit ends the reading, and the result has to be Read although the
        // check was set to cancel at that very ask.
        const bool cancelled = last < firstLine + limit;
        if (cancelled)
            warnings << QStringLiteral("Cancel. Exit...");
        RecordingRequester requester;
        HubSpsTextReader reader(rFormat(firstLine, limit));
        reader.setRequester(&requester);
        int asked = 0;
        // The count is compared before it rises, so ask number N, from 0, stands ahead of line
        // index N: with 2599 the lines up to index 2598 are taken and the next is not.
        reader.setCancelCheck([&asked, last] { return asked++ == last; });
        QStringList read;
        const HubSpsTextReader::Result result =
            reader.read(path, [&read](const QVector<QVariant> &values) {
                QStringList texts;
                for (const QVariant &value : values)
                    texts << value.toString();
                read << texts.join(QLatin1Char('|'));
            });
        EXPECT_EQ(result, cancelled ? HubSpsTextReader::Cancelled : HubSpsTextReader::Read);
        // Lines already parsed in the batch beyond the cancel must not come through, which a
        // comparison of the full lists shows.
        EXPECT_EQ(read, records);
        EXPECT_EQ(requester.texts(ExeMessage::Warning), warnings);
        if (!cancelled) {
            EXPECT_EQ(reader.headerLineCount(), headers);
        }
    }
}

TEST(SpsTextReader, StepProgressRisesByCharactersOnce)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("p.rps"));
    QList<QByteArray> lines;
    // With 300 lines of about equal length, some three lines share each percent. Reporting on each
    // line would repeat values and break the strict rise checked below.
    for (int i = 0; i < 300; ++i)
        lines << record("1", QString::number(i));
    writeFile(path, join(lines));
    RecordingRequester requester;
    readAll(path, rFormat(), &requester);
    ASSERT_FALSE(requester.intermediate.isEmpty());
    EXPECT_EQ(requester.intermediate.first(), 0);
    for (int i = 1; i < requester.intermediate.size(); ++i)
        EXPECT_GT(requester.intermediate.at(i), requester.intermediate.at(i - 1));
    // The last step stays under 100 but close to it, so progress has to follow the whole file and
    // not stop partway.
    EXPECT_LE(requester.intermediate.last(), 99);
    EXPECT_GE(requester.intermediate.last(), 95);
}

TEST(SpsTextReader, CodingsConvertInTheCLocale)
{
    struct Case
    {
        QString text;
        int coding;
        QVariant value;
    };
    // Blanks around a number are accepted and blanks inside it are not. A comma is no decimal
    // point whatever the system's locale, and a fraction does not pass as a whole number. Text
    // keeps its blanks. An empty QVariant stands for a failed conversion.
    const QList<Case> cases = {
        { " 12 ", GeoNameSpace::Int32Coding, 12 },
        { "1 2", GeoNameSpace::Int32Coding, QVariant() },
        { "1.5", GeoNameSpace::Int32Coding, QVariant() },
        { " 6543210.25", GeoNameSpace::DoubleCoding, 6543210.25 },
        { "1,5", GeoNameSpace::DoubleCoding, QVariant() },
        { "2.5", GeoNameSpace::FloatCoding, 2.5f },
        { "9000000000", GeoNameSpace::Int64Coding, qlonglong(9000000000LL) },
        { "   ", GeoNameSpace::Int64Coding, QVariant() },
        { " a ", GeoNameSpace::TextCoding, QStringLiteral(" a ") },
    };
    for (const Case &c : cases) {
        // The QStringRef points into the case's own string, which has to outlive the call.
        const QVariant value = HubSpsTextReader::convert(QStringRef(&c.text), c.coding);
        EXPECT_EQ(value, c.value) << qPrintable(c.text) << " " << c.coding;
        // Null is what tells a failed conversion from a value, so it is checked on its own.
        EXPECT_EQ(value.isNull(), c.value.isNull()) << qPrintable(c.text);
    }
}

// The byte conversion takes a short cut for plain numbers: it must answer exactly what the text
// conversion answers, value, type and sign of zero included, for whatever a column holds.
TEST(SpsTextReader, ByteConversionAgreesWithTheTextConversion)
{
    // The whole numbers stand on both sides of the 32-bit and 64-bit limits, such as 2147483647
    // and 2147483648, where a short cut could overflow unseen. The byte a0 is written apart from
    // the 5 after it because a hex escape takes in all hex digits that follow.
    QList<QByteArray> texts = { "",
                                "0",
                                "-0",
                                "-0.0",
                                "007",
                                "+5",
                                "1.",
                                ".5",
                                "-.5",
                                "1e3",
                                "1E-2",
                                " 1 ",
                                "\t12\r",
                                "\xa0"
                                "5",
                                "5\x85",
                                "6543210.25",
                                "6543210.0",
                                "0.1",
                                "2147483647",
                                "2147483648",
                                "-2147483648",
                                "-2147483649",
                                "999999999999999999",
                                "9223372036854775807",
                                "9223372036854775808",
                                "-9223372036854775808",
                                "123456789012345678901234567890.5",
                                "0.000000000000000000000000000001",
                                "1.7976931348623157e308",
                                "3.5e38",
                                "1e-50",
                                "nan",
                                "inf",
                                "-",
                                "1-",
                                "1,5",
                                "1 2",
                                "\xb9",
                                "0x10" };
    // Random texts over the characters that matter.
    const QByteArray alphabet("0123456789-+.eE \t\xa0");
    // A fixed seed gives the same 20000 texts in each run, so a failure can be repeated. The
    // arithmetic wraps at 32 bits, which is defined for unsigned numbers.
    quint32 seed = 12345;
    for (int n = 0; n < 20000; ++n) {
        seed = seed * 1664525u + 1013904223u;
        QByteArray text;
        // The top four bits give a length from 0 to 15, so empty texts occur as well.
        for (int length = int(seed >> 28); length > 0; --length) {
            seed = seed * 1664525u + 1013904223u;
            // The character is picked from the higher bits, since the low bits of such a generator
            // repeat after a few steps.
            text += alphabet.at(int((seed >> 16) % uint(alphabet.size())));
        }
        texts << text;
    }
    const int codings[] = { GeoNameSpace::Int32Coding, GeoNameSpace::FloatCoding,
                            GeoNameSpace::DoubleCoding, GeoNameSpace::Int64Coding,
                            GeoNameSpace::TextCoding };
    for (const QByteArray &text : texts) {
        // Latin-1 maps each byte to one character of the same code, so both conversions see the
        // same columns, bytes above 7f included.
        const QString string = QString::fromLatin1(text);
        for (const int coding : codings) {
            const QVariant expected = HubSpsTextReader::convert(QStringRef(&string), coding);
            const QVariant value = HubSpsTextReader::convert(text.constData(), text.size(), coding);
            // Types are compared first, because an int and a double of equal value could print
            // alike below. Asserting stops at the first difference instead of flooding the output,
            // and the text is shown in hex as it may hold unprintable bytes. Comparing printed
            // values also lets two NaNs agree, which they would not as numbers; 17 digits tell any
            // two doubles apart.
            ASSERT_EQ(value.userType(), expected.userType()) << text.toHex().constData();
            ASSERT_EQ(value.isNull(), expected.isNull()) << text.toHex().constData();
            // Bit by bit, so -0 and 0 differ.
            ASSERT_EQ(QByteArray::number(value.toDouble(), 'g', 17) + value.toString().toUtf8()
                          + (std::signbit(value.toDouble()) ? "-" : "+"),
                      QByteArray::number(expected.toDouble(), 'g', 17)
                          + expected.toString().toUtf8()
                          + (std::signbit(expected.toDouble()) ? "-" : "+"))
                << text.toHex().constData() << " " << coding;
        }
    }
    // No column at all: null for every coding.
    for (const int coding : codings)
        EXPECT_TRUE(HubSpsTextReader::convert(nullptr, 0, coding).isNull()) << coding;
}

TEST(SpsPointMap, KeepsEveryPointInCoordinateThenReadingOrder)
{
    HubSpsPointMap map;
    // The two y values at x 5 differ by a quarter. A float has steps of 0.5 at that size and would
    // merge them, so the map has to compare doubles.
    const QList<QPointF> coordinates = { { 5, 6543210.25 }, { 5, 6543210.0 }, { 1, 1 },
                                         { 5, 6543210.25 }, { 1, 1 },         { 1, 1 } };
    for (int i = 0; i < coordinates.size(); ++i) {
        GeoPoint point(coordinates.at(i));
        point.setWordCount(1);
        // Word 0 carries the reading index, which identifies points that share a coordinate.
        point.setWordValue(0, i);
        map.add(point);
    }
    // Points at a coordinate held by more than one are all counted: three at (1, 1) and two at (5,
    // 6543210.25). Point 1 is alone.
    EXPECT_EQ(map.sharedCount(), 5);
    const std::vector<GeoPoint> &points = map.sortedPoints();
    QList<int> order;
    for (const GeoPoint &point : points)
        order << point.wordValue(0).toInt();
    // Sorted by x, then y, then reading order: 2, 4 and 5 at x 1, then 1 with the smaller y at x
    // 5, then 0 and 3.
    EXPECT_EQ(order, QList<int>({ 2, 4, 5, 1, 0, 3 }));
    EXPECT_EQ(points.at(3).coordinate(), QPointF(5, 6543210.0));
}
