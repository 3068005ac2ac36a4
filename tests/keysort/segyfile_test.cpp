/*
 * Checks the SEG-Y reader by building files in memory, saving them in a temporary folder and
 * reading them back. A typical test takes a fixture, changes the part under test, writes its
 * bytes, opens a reader on the path and compares the results with the fixture's own values.
 * Samples and raw trace headers come from the SEG-Y file, while the header words of listed traces
 * come from a second file, whose path and record size the tests set before opening it. Samples are
 * mostly small integers, so they can be compared exactly; fractional IBM values are first passed
 * through the fixture's own encoder and decoder.
 */
#include "segyfile.h"
#include "tracefixtures.h"
#include "traceheadermap.h"

#include "qtprinters.h"
#include <QTemporaryDir>
#include <QtConcurrent>
#include <cmath>
#include <functional>

#include <gtest/gtest.h>

using TraceFixtures::SegyFixture;
using TraceFixtures::SegyTrace;

namespace {

// Gives each test a temporary folder of its own, so equal file names in two tests never meet. The
// folder is removed with this object, after the test body, so readers and threads must be done
// with their files by then.
class SegyFileTest : public ::testing::Test
{
protected:
    // A fatal failure in SetUp() keeps the test body from running, so no test goes on without a
    // folder.
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(name);
        // EXPECT and not ASSERT: a failing ASSERT returns without a value, which does not compile
        // in a function that returns the path.
        EXPECT_TRUE(TraceFixtures::writeFile(path, bytes));
        return path;
    }

    QTemporaryDir dir;
};

// Samples that every coding holds exactly (small integers, also within int8).
QVector<double> rampSamples(int count, int traceIndex)
{
    QVector<double> samples;
    // The remainder is 0 to 199, so samples lie between -100 and 99. Trace 2 has (7 + 26) % 200 -
    // 100 = -67 at k = 1. The 13 added per trace makes neighbouring traces differ at each k, so
    // reading the wrong trace shows up.
    for (int k = 0; k < count; ++k)
        samples.append(double((k * 7 + traceIndex * 13) % 200 - 100));
    return samples;
}

// Builds traces that can be told apart by their samples and by the number at header byte 8: 1000,
// 1001 and so on. The sample count is stored for the file and again at byte 114 of each trace
// header, so a test that changes f.sampleCount afterwards leaves the trace headers with the old
// count.
SegyFixture fixture(int formatCode, int sampleCount, int traceCount)
{
    SegyFixture f;
    f.formatCode = formatCode;
    f.sampleCount = sampleCount;
    for (int i = 0; i < traceCount; ++i) {
        SegyTrace t;
        t.words4.insert(8, 1000 + i); // field record
        t.words2.insert(114, qint16(sampleCount));
        t.samples = rampSamples(sampleCount, i);
        f.traces.append(t);
    }
    return f;
}

// Describes a header record of consecutive signed 4-byte words, W0, W1 and so on. A record
// therefore takes 4 * words bytes, and that is the number to pass to setHeaderSize() when this map
// is used.
TraceHeaderMap int4Map(int words)
{
    TraceHeaderMap map;
    for (int i = 0; i < words; ++i) {
        TraceHeaderWord w;
        w.name = QStringLiteral("W%1").arg(i);
        w.type = 4;
        map.append(w);
    }
    return map;
}

struct SizeCase
{
    int extraBytes; // relative to 3600 + traces * traceLength, with TRACES whole traces
    int traces;
    bool opens;
    const char *error;
};

TEST_F(SegyFileTest, OpenJudgesTheFileLength)
{
    const QByteArray full = fixture(1, 4, 2).bytes(); // trace length 256
    // The full file has 3600 + 2 * 256 = 4112 bytes, and each case keeps only its beginning: one
    // whole trace and one byte more is 3600 + 256 + 1 = 3857. Exactly 3600 bytes is refused as
    // well, because a file needs at least one trace.
    const SizeCase cases[] = {
        { -1, 0, false, "The size of file is less than 3600 bytes." },
        { 0, 0, false, "Wrong file length" },
        { 0, 1, true, "" },
        { 1, 1, false, "Wrong file length" },
        { 0, 2, true, "" },
        { -1, 2, false, "Wrong file length" },
    };
    for (const SizeCase &c : cases) {
        // A case must not ask for more than the full 4112 bytes: left() would return the whole
        // array, and the file would be shorter than the size the test expects.
        const int size = 3600 + c.traces * 256 + c.extraBytes;
        const QString path = write(QStringLiteral("size%1.sgy").arg(size), full.left(size));
        SegyFile file(path);
        EXPECT_EQ(file.open(), c.opens) << size;
        EXPECT_EQ(file.lastError(), QString::fromLatin1(c.error)) << size;
        if (c.opens) {
            EXPECT_EQ(file.numTraces(), c.traces);
            EXPECT_EQ(file.traceLength(), 256);
            EXPECT_EQ(file.headerSize(), 240);
            EXPECT_EQ(file.size(), size);
        }
    }
}

// Text headers in either code, extended text headers and binary headers the reader refuses.
TEST_F(SegyFileTest, OpeningTable)
{
    // Each change is applied to a fresh file of three traces with 5 IBM samples, 240 + 5 * 4 = 260
    // bytes per trace and 780 in all. An accepted file starts its traces at 3600, plus 3200 for
    // each extended header the reader takes into account.
    const struct
    {
        const char *name;
        std::function<void(SegyFixture &)> change;
        qint64 firstTrace; // 0: refused
        const char *error;
    } cases[] = {
        { "EBCDIC text", [](SegyFixture &) {}, 3600, "" },
        { "ASCII text",
          [](SegyFixture &f) {
              f.asciiText = true;
              f.revision = 0x0100;
          },
          3600, "" },
        { "two extended headers",
          [](SegyFixture &f) {
              f.revision = 0x0100;
              f.extendedTexts = QStringList { "((SEG: ONE))", "((SEG: TWO))" };
          },
          3600 + 2 * 3200, "" },
        { "revision 0 leaves the count unread",
          [](SegyFixture &f) { f.declaredExtendedHeaders = 2; }, 3600, "" },
        // Writers that count extended headers in a revision 0 file, and write them.
        { "revision 0 takes the count where only it fits",
          [](SegyFixture &f) {
              // After the first 3600 bytes come 6400 + 780 = 7180, which is no multiple of 260.
              // Skipping the two counted headers leaves 780 bytes, exactly three traces, so the
              // count is used.
              f.extendedTexts = QStringList { "((ONE))", "((TWO))" };
          },
          3600 + 2 * 3200, "" },
        { "revision 0 fitting neither",
          [](SegyFixture &f) {
              // One header is written but two are counted. The 3200 + 780 = 3980 bytes after the
              // first 3600 are no multiple of 260, and they are too few to hold 6400 bytes of
              // headers, so both readings fail.
              f.extendedTexts = QStringList { "((ONE))" };
              f.declaredExtendedHeaders = 2;
          },
          0,
          "Wrong file length: the binary header counts 2 extended text headers, which revision 0 "
          "does not define; the file's length fits neither" },
        { "variable count",
          [](SegyFixture &f) {
              f.revision = 0x0100;
              f.declaredExtendedHeaders = -1;
          },
          0, "A variable number of extended textual headers (count -1) is not supported" },
        { "negative count",
          [](SegyFixture &f) {
              f.revision = 0x0100;
              f.declaredExtendedHeaders = -3;
          },
          0, "Wrong number of extended textual headers: -3" },
        { "fewer extended headers than counted",
          [](SegyFixture &f) {
              f.revision = 0x0100;
              f.extendedTexts = QStringList { "((SEG: ONE))" };
              f.declaredExtendedHeaders = 2;
          },
          0, "Wrong file length" },
        { "no samples per trace",
          [](SegyFixture &f) {
              f.sampleCount = 0;
              // The traces give up their samples too, so the bytes written agree with the count of
              // 0 and do not add a second mismatch.
              for (SegyTrace &t : f.traces)
                  t.samples.clear();
          },
          0, "The binary header gives 0 samples per trace" },
    };
    TraceHeaderMap map = int4Map(1);
    for (const auto &c : cases) {
        SegyFixture f = fixture(1, 5, 3);
        f.text = QStringLiteral("C 1 CLIENT VELMORA LINE 7 X 15");
        c.change(f);
        SegyFile file(write(QStringLiteral("%1.sgy").arg(c.name), f.bytes()));
        const bool opens = file.open();
        EXPECT_EQ(opens, c.firstTrace > 0) << c.name << ": " << qPrintable(file.lastError());
        EXPECT_EQ(file.lastError(), QString::fromLatin1(c.error)) << c.name;
        if (!opens) {
            // The cast selects the overload that delivers raw bytes. After a refused open() it has
            // to return false without writing, as there is no buffer behind the pointer.
            EXPECT_FALSE(file.traceData(0, static_cast<char *>(nullptr))) << c.name;
            continue;
        }
        EXPECT_EQ(file.firstTraceOffset(), c.firstTrace) << c.name;
        EXPECT_TRUE(file.ebcdic().startsWith("C 1 CLIENT VELMORA LINE 7 X 15   ")) << c.name;
        EXPECT_EQ(file.numTraces(), 3) << c.name;
        EXPECT_EQ(file.hword4i(2, 8), 1002) << c.name;
        char header[240];
        ASSERT_TRUE(file.traceHeaderSEGY(1, header)) << c.name;
        // The raw header keeps the byte order of the file, so the caller converts it; hword4i()
        // above returns a number that is already converted.
        EXPECT_EQ(qFromBigEndian<qint32>(header + 8), 1001) << c.name;
        QVector<float> samples(5);
        ASSERT_TRUE(file.traceData(2, samples.data())) << c.name;
        for (int k = 0; k < 5; ++k)
            EXPECT_EQ(samples[k], float(f.traces[2].samples[k])) << c.name << " " << k;
        const QString mhd = write(QStringLiteral("%1.mhd").arg(c.name),
                                  TraceFixtures::mhdBytes({ { 1 }, { 2 }, { 3 } }));
        file.setDatasetHeaderPath(mhd);
        // After open() the header size is 240, that of a SEG-Y trace header. The header file has
        // records of one 4-byte word here, so its size is set after open() and before
        // openHeaderFile().
        file.setHeaderSize(4);
        ASSERT_TRUE(file.openHeaderFile());
        TraceList list = file.traceList(1, 2, map);
        // The traces are allocated for the caller. Copying a list clears autoDelete, so the flag
        // is set on the list that stays in scope here.
        list.autoDelete = true;
        ASSERT_EQ(list.count(), 2) << c.name;
        EXPECT_EQ(list[1]->samples[4], float(f.traces[2].samples[4])) << c.name;
    }
}

TEST_F(SegyFileTest, MissingAndEmptyFiles)
{
    SegyFile missing(dir.filePath("none.sgy"));
    EXPECT_FALSE(missing.open());
    // Only the start of the message is fixed; the text after the line break is left open.
    EXPECT_TRUE(missing.lastError().startsWith(
        QStringLiteral("Cannot open file %1.\n ").arg(dir.filePath("none.sgy"))))
        << qPrintable(missing.lastError());

    SegyFile empty(write("empty.sgy", QByteArray()));
    EXPECT_FALSE(empty.open());
    EXPECT_EQ(empty.lastError(), QStringLiteral("The size of file is zero."));
    EXPECT_EQ(empty.size(), 0);
}

// Where a revision 0 file's length fits both with and without the headers it counts, the
// count stays unread: revision 0 defines none.
TEST_F(SegyFileTest, RevisionZeroFittingBothWaysLeavesTheCountUnread)
{
    SegyFixture f = fixture(1, 40, 3); // traces of 400 bytes: 8 fill one text header
    f.extendedTexts = QStringList { "((ONE))" };
    SegyFile file(write("both.sgy", f.bytes()));
    ASSERT_TRUE(file.open()) << qPrintable(file.lastError());
    EXPECT_EQ(file.firstTraceOffset(), 3600);
    // The unread text header is counted as trace data: 3200 + 3 * 400 = 4400 bytes follow the
    // first 3600 and make 11 traces, the first eight of them being that header's bytes.
    EXPECT_EQ(file.numTraces(), 3 + 8);
}

// The header's code is judged from all of its bytes, not from the first one.
TEST_F(SegyFileTest, TextHeaderCodeComesFromTheWholeHeader)
{
    const QString card = QStringLiteral("C 1 COMPANY Geom");
    const QByteArray ebcdic = SegyFixture().bytes().left(3200);
    QByteArray counting(3200, '\0');
    // Repeats the 256 byte values twelve and a half times, so the header holds plenty of bytes
    // that do not fit either code.
    for (int i = 0; i < counting.size(); ++i)
        counting[i] = char(i % 256);
    const struct
    {
        const char *name;
        QByteArray text; // padded with ASCII blanks, unless 3200 bytes long
        QByteArray shown; // how the reader's text starts
    } cases[] = {
        { "ASCII after NULs", QByteArray(160, '\0') + card.toLatin1(),
          QByteArray(160, ' ') + card.toLatin1() },
        { "ASCII after blanks", QByteArray(5, ' ') + card.toLatin1(),
          QByteArray(5, ' ') + card.toLatin1() },
        { "ASCII with a degree sign", card.toLatin1() + " 45\xF8N",
          card.toLatin1() + " 45\xF8N   " },
        { "EBCDIC", ebcdic, "C 1 VELMORA TEST FIXTURE   " },
        { "EBCDIC blanks", QByteArray(3200, '\x40'), QByteArray(80, ' ') },
        // Neither code: read through the EBCDIC table as before.
        { "every byte value", counting, QByteArray(74, ' ') + "[.<(+!&         ]$*);^-/" },
    };
    for (const auto &c : cases) {
        QByteArray bytes = fixture(1, 5, 1).bytes();
        // Pads or cuts to exactly 3200 bytes, so the replacement leaves the binary header and the
        // traces at their offsets.
        bytes.replace(0, 3200, c.text.leftJustified(3200, ' ', true));
        SegyFile file(write(QStringLiteral("%1.sgy").arg(c.name), bytes));
        ASSERT_TRUE(file.open()) << c.name << ": " << qPrintable(file.lastError());
        EXPECT_EQ(file.ebcdic().left(c.shown.size()), c.shown) << c.name;
    }
}

TEST_F(SegyFileTest, ReadableFormatsGiveTheWrittenSamples)
{
    const int formats[] = { 1, 2, 3, 5, 8 };
    // Bytes per sample, in the same order as formats: format 3 at index 2 takes 2 bytes, so its
    // traces are 240 + 9 * 2 = 258 bytes long.
    const int sampleSizes[] = { 4, 4, 2, 4, 1 };
    TraceHeaderMap map = int4Map(3);
    for (int n = 0; n < 5; ++n) {
        const int code = formats[n];
        SegyFixture f = fixture(code, 9, 3);
        // The integer formats cannot hold a fraction, so only the two float formats get one. The
        // value -118.625 is exact in both of them.
        if (code == 1 || code == 5) // fractional values too
            f.traces[1].samples[2] = -118.625;
        const QString path = write(QStringLiteral("f%1.sgy").arg(code), f.bytes());
        const QString mhd =
            write(QStringLiteral("f%1.mhd").arg(code),
                  TraceFixtures::mhdBytes({ { 1, 2, 3 }, { 4, 5, 6 }, { 7, 8, 9 } }));
        SegyFile file(path);
        ASSERT_TRUE(file.open()) << code << qPrintable(file.lastError());
        EXPECT_EQ(file.format(), code);
        EXPECT_EQ(file.sampleSize(), sampleSizes[n]);
        EXPECT_EQ(file.numTraces(), 3);
        EXPECT_EQ(file.numSamples(), 9);
        EXPECT_EQ(file.sampleInterval(), 2000);
        file.setDatasetHeaderPath(mhd);
        file.setHeaderSize(12);
        ASSERT_TRUE(file.openHeaderFile());

        for (int i = 0; i < 3; ++i) {
            QVector<float> out(9);
            ASSERT_TRUE(file.traceData(i, out.data())) << code;
            Trace t(&map);
            ASSERT_TRUE(file.traceData(i, &t)) << code;
            ASSERT_EQ(t.sampleCount, 9);
            for (int k = 0; k < 9; ++k) {
                const double v = f.traces[i].samples[k];
                // For IBM samples the expected value takes the same way through the fixture's
                // encoder and decoder, so the test asks for what the format can hold and not for
                // the double it started from.
                const float expected = code == 1
                    ? float(TraceFixtures::ibmDecode(TraceFixtures::ibmEncode(v)))
                    : float(v);
                EXPECT_EQ(out[k], expected) << "format " << code << " trace " << i << " k " << k;
                EXPECT_EQ(t.samples[k], expected);
            }
        }
        TraceList list = file.traceList(1, 2, map);
        list.autoDelete = true;
        ASSERT_EQ(list.count(), 2) << code;
        // The list starts at trace 1, so its first entry has the second record { 4, 5, 6 } and its
        // second entry the third, { 7, 8, 9 }. The number stays at -1, the value a new Trace has.
        EXPECT_EQ(list[0]->wordValue(0), 4.0);
        EXPECT_EQ(list[1]->wordValue(2), 9.0);
        EXPECT_EQ(list[1]->samples[8], float(f.traces[2].samples[8]));
        EXPECT_EQ(list[0]->number, -1);
    }
}

TEST_F(SegyFileTest, FixedPointOpensButDoesNotConvert)
{
    SegyFile file(write("f4.sgy", fixture(4, 5, 2).bytes()));
    ASSERT_TRUE(file.open());
    EXPECT_EQ(file.format(), 4);
    EXPECT_EQ(file.formatName(), QStringLiteral("4-byte fixed-point with gain"));
    // The buffer starts at 42 so that a refused conversion which had already written something
    // would be noticed.
    QVector<float> out(5, 42.0f);
    EXPECT_FALSE(file.traceData(0, out.data()));
    EXPECT_TRUE(file.lastError().contains(QLatin1String("format 4")))
        << qPrintable(file.lastError());
    EXPECT_EQ(out[0], 42.0f);
    Trace t;
    EXPECT_FALSE(file.traceData(0, &t));
    EXPECT_EQ(t.sampleCount, 0);
    // The raw overload converts nothing, so it still works for this format: 5 samples of 4 bytes
    // need 20 bytes.
    QByteArray raw(20, '\0');
    EXPECT_TRUE(file.traceData(1, raw.data()));
}

TEST_F(SegyFileTest, RefusedFormatCodesKeepTheCode)
{
    // 256 and 1280 are 0x0100 and 0x0500, the codes 1 and 5 with their two bytes swapped. They are
    // reported as little-endian data and not as unknown codes.
    const struct
    {
        int code;
        bool little;
        const char *text;
    } cases[] = {
        { 6, false, "8-byte IEEE" },      { 0, false, "Unknown format code 0" },
        { 7, false, "Unknown format code 7" },   { 9, false, "Unknown format code 9" },
        { 16, false, "Unknown format code 16" },  { 256, false, "little-endian" },
        { 1280, false, "little-endian" }, { 1, true, "little-endian" },
        { 5, true, "little-endian" },
    };
    for (const auto &c : cases) {
        SegyFixture f = fixture(c.code, 4, 2);
        f.littleEndian = c.little;
        SegyFile file(
            write(QStringLiteral("refused%1%2.sgy").arg(c.code).arg(c.little), f.bytes()));
        EXPECT_FALSE(file.open()) << c.code;
        EXPECT_TRUE(file.lastError().contains(QLatin1String(c.text)))
            << c.code << ": " << qPrintable(file.lastError());
        // For a big-endian file the refused code must still be readable after open() has failed,
        // so a caller can report it.
        if (!c.little) {
            EXPECT_EQ(file.format(), c.code);
        }
        EXPECT_FALSE(file.traceData(0, static_cast<char *>(nullptr)));
    }
    SegyFixture exact = fixture(9, 4, 1);
    SegyFile file(write("unknown9.sgy", exact.bytes()));
    EXPECT_FALSE(file.open());
    EXPECT_EQ(file.lastError(), QStringLiteral("Unknown format code 9"));
}

TEST_F(SegyFileTest, SampleCountAboveSignedRangeIsAWrongLength)
{
    SegyFixture f = fixture(8, 0, 0);
    f.sampleCount = 40000; // reads back as -25536
    // One trace header and 40000 samples of one byte make 240 + 40000 = 40240 bytes. The length
    // would fit an unsigned count, so the refusal shows that the count is taken as signed.
    QByteArray bytes = f.bytes() + QByteArray(40240, '\0');
    SegyFile file(write("long.sgy", bytes));
    EXPECT_FALSE(file.open());
    EXPECT_EQ(file.lastError(), QStringLiteral("Wrong file length"));
    EXPECT_LT(file.numSamples(), 0);
}

TEST_F(SegyFileTest, HeadersTextAndHeaderWords)
{
    SegyFixture f = fixture(3, 6, 3);
    f.text = QStringLiteral("C 1 CLIENT VELMORA line 7");
    f.traces[2].words4.insert(16, -77);
    f.traces[1].words2.insert(28, -5);
    SegyFile file(write("headers.sgy", f.bytes()));
    ASSERT_TRUE(file.open());
    EXPECT_TRUE(file.ebcdic().startsWith("C 1 CLIENT VELMORA line 7   "));
    EXPECT_EQ(file.ebcdic().size(), 3200);
    EXPECT_EQ(file.binhdr().size(), 400);

    char header[240];
    ASSERT_TRUE(file.traceHeaderSEGY(2, header));
    EXPECT_EQ(qFromBigEndian<qint32>(header + 8), 1002);
    EXPECT_FALSE(file.traceHeaderSEGY(3, header));
    EXPECT_EQ(file.lastError(), QStringLiteral("No such trace: 3"));
    // A Trace made without a map has a header size of 0, so the 240 bytes of a SEG-Y header have
    // no room in it and the call must fail.
    Trace small;
    EXPECT_FALSE(file.traceHeaderSEGY(0, &small));

    EXPECT_EQ(file.hword4i(2, 16), -77);
    EXPECT_EQ(file.hword4i(0, 8), 1000);
    EXPECT_EQ(file.hword2i(1, 28), -5);
    EXPECT_EQ(file.hword2i(0, 114), 6);
    EXPECT_EQ(file.hword2i(3, 0), SegyFile::hword2iFailure);
    EXPECT_EQ(file.hword4i(3, 0), SegyFile::hword4iFailure);
    // The two lines above compare with the named constants; these literals pin the values
    // themselves, so changing a constant breaks the test.
    EXPECT_EQ(file.hword2i(100, 0), -32765);
    EXPECT_EQ(file.hword4i(7, 0), -2147483646);
}

TEST_F(SegyFileTest, TraceHeaderFileRecordsOfFourBytesPerWord)
{
    const int words = 5;
    QVector<QVector<qint32>> records;
    // Record i can be recognised by its words: record 3 is { 3, -3, 300, 9, 7 }.
    for (int i = 0; i < 4; ++i)
        records.append({ i, -i, 100 * i, i * i, 7 });
    SegyFile file(write("mhd.sgy", fixture(5, 3, 4).bytes()));
    ASSERT_TRUE(file.open());
    file.setDatasetHeaderPath(write("mhd.mhd", TraceFixtures::mhdBytes(records)));
    file.setHeaderSize(4 * words);
    ASSERT_TRUE(file.openHeaderFile());
    TraceHeaderMap map = int4Map(words);

    Trace t(&map);
    ASSERT_TRUE(file.traceHeader(3, &t));
    EXPECT_EQ(t.wordValue(2), 300.0);
    EXPECT_EQ(t.wordValue(1), -3.0);
    // The third argument asks for a seek first. In traceList() below, true as the last argument
    // means the opposite: read on from the current position and ignore the trace number.
    ASSERT_TRUE(file.traceHeader(2, &t, true));
    EXPECT_EQ(t.wordValue(3), 4.0);
    EXPECT_FALSE(file.traceHeader(4, &t)); // past the end
    // A read that does not seek continues where the last read ended.
    ASSERT_TRUE(file.traceHeader(1, &t, true));
    ASSERT_TRUE(file.traceHeader(0, &t, false));
    EXPECT_EQ(t.wordValue(0), 2.0);
    ASSERT_TRUE(file.traceHeader(0, &t, false));
    EXPECT_EQ(t.wordValue(0), 3.0);

    TraceList headers = file.traceHeaderList(1, 3, map);
    headers.autoDelete = true;
    ASSERT_EQ(headers.count(), 3);
    EXPECT_EQ(headers[2]->wordValue(0), 3.0);
    EXPECT_EQ(headers[0]->sampleCount, 0);

    // Places the reader at trace 1, so the sequential read returns traces 1 and 2 although it is
    // given 0 as the first trace.
    ASSERT_TRUE(file.seekAt(1));
    TraceList sequential = file.traceList(0, 2, map, true); // continues at trace 1
    sequential.autoDelete = true;
    ASSERT_EQ(sequential.count(), 2);
    EXPECT_EQ(sequential[0]->wordValue(0), 1.0);
    EXPECT_EQ(sequential[1]->wordValue(0), 2.0);

    // Trace 3 is the last one, and a request that runs past the end gives an empty list, not the
    // one trace that exists.
    EXPECT_TRUE(file.traceList(3, 2, map).isEmpty()); // one record short
    // Two words cover 8 bytes but a record has 20, so the list is refused when the map is shorter
    // than the record.
    TraceHeaderMap tooSmall = int4Map(2);
    EXPECT_TRUE(file.traceList(0, 1, tooSmall).isEmpty());

    SegyFile noHeader(file.name());
    noHeader.setDatasetHeaderPath(dir.filePath("absent.mhd"));
    EXPECT_FALSE(noHeader.openHeaderFile());
    EXPECT_TRUE(noHeader.lastError().startsWith(
        QStringLiteral("Cannot open file %1.\n ").arg(dir.filePath("absent.mhd"))));
}

// A trace of 32000 * 4 = 128000 bytes, with the count still inside the signed 16-bit range. The
// sine gives fractions that IBM floats round, so the expected values pass through the fixture's
// encoder and decoder.
TEST_F(SegyFileTest, LongIbmTraceReadsCorrectly)
{
    const int n = 32000;
    SegyFixture f = fixture(1, n, 2);
    for (int k = 0; k < n; ++k)
        f.traces[1].samples[k] = std::sin(k * 0.01) * 1000.0;
    SegyFile file(write("long32000.sgy", f.bytes()));
    ASSERT_TRUE(file.open());
    QVector<float> out(n);
    ASSERT_TRUE(file.traceData(1, out.data()));
    Trace t;
    ASSERT_TRUE(file.traceData(1, &t));
    for (int k = 0; k < n; ++k) {
        const float expected =
            float(TraceFixtures::ibmDecode(TraceFixtures::ibmEncode(f.traces[1].samples[k])));
        ASSERT_EQ(out[k], expected) << k;
        ASSERT_EQ(t.samples[k], expected) << k;
    }
}

TEST_F(SegyFileTest, TwoReadersInTwoThreadsDoNotShareBuffers)
{
    const int n = 3000;
    SegyFixture a = fixture(1, n, 20);
    SegyFixture b = fixture(3, n, 20);
    // The value ranges do not overlap: a holds 1000 to 1196 and b holds -200 to 0. A sample that
    // came from the other reader's data is therefore counted as wrong.
    for (int i = 0; i < 20; ++i) {
        for (int k = 0; k < n; ++k) {
            a.traces[i].samples[k] = 1000 + i * 10 + k % 7;
            b.traces[i].samples[k] = -(i * 10 + k % 11);
        }
    }
    const QString pathA = write("a.sgy", a.bytes());
    const QString pathB = write("b.sgy", b.bytes());
    // Each call opens its own reader and gets its own copy of the expected data. It returns the
    // number of wrong samples, or 1 if opening or reading fails, so only 0 means success.
    const auto readAll = [n](QString path, SegyFixture expected) {
        SegyFile file(path);
        if (!file.open())
            return 1;
        int wrong = 0;
        Trace t;
        for (int round = 0; round < 30; ++round) {
            for (int i = 0; i < 20; ++i) {
                if (!file.traceData(i, &t))
                    return 1;
                for (int k = 0; k < n; ++k)
                    wrong += t.samples[k] != float(expected.traces[i].samples[k]);
            }
        }
        return wrong;
    };
    QFuture<int> first = QtConcurrent::run(readAll, pathA, a);
    QFuture<int> second = QtConcurrent::run(readAll, pathB, b);
    // result() waits for its thread. EXPECT lets the second wait happen even if the first result
    // is wrong, so both threads have ended before their data and the folder go away.
    EXPECT_EQ(first.result(), 0);
    EXPECT_EQ(second.result(), 0);
}

TEST_F(SegyFileTest, CopiesOpenTheirOwnDevices)
{
    SegyFile original(write("copy.sgy", fixture(2, 4, 3).bytes()));
    ASSERT_TRUE(original.open());
    SegyFile copy(original);
    EXPECT_EQ(copy.numTraces(), 3);
    // Closing the original must not affect the copy, which goes on reading through a device of its
    // own; the same is tried below with assignment.
    original.close();
    QVector<float> out(4);
    EXPECT_FALSE(original.traceData(0, out.data()));
    ASSERT_TRUE(copy.traceData(2, out.data()));
    EXPECT_EQ(out[1], float(rampSamples(4, 2)[1]));

    SegyFile assigned;
    assigned = copy;
    copy.close();
    ASSERT_TRUE(assigned.traceData(1, out.data()));
    EXPECT_EQ(out[3], float(rampSamples(4, 1)[3]));
    EXPECT_EQ(assigned.getType(), QStringLiteral("segy"));
    EXPECT_EQ(assigned.passportExt(), QStringLiteral("psp"));
    EXPECT_EQ(assigned.fileExt(), QStringLiteral("sgy"));
}

TEST(AbstractFileFormat, SetFormatSetsOnlyTheSampleSize)
{
    // Pairs of bits per sample and resulting bytes. Sizes other than 8, 16 and 32 fall back to 4
    // bytes, and the format code stays at 0.
    const int bits[][2] = { { 8, 1 }, { 16, 2 }, { 32, 4 }, { 0, 4 }, { 64, 4 } };
    for (const auto &b : bits) {
        SegyFile file;
        file.setFormat(b[0]);
        EXPECT_EQ(file.sampleSize(), b[1]) << b[0];
        EXPECT_EQ(file.format(), 0);
    }
    // This numbering is not the one open() judges by: 6 is named a 1-byte integer here, while a
    // SEG-Y file with code 6 is refused with a text about 8-byte IEEE.
    EXPECT_EQ(AbstractFile::formatName(6), QStringLiteral("1-byte Integer"));
    EXPECT_EQ(AbstractFile::formatName(9), QStringLiteral("Unknown"));
    EXPECT_EQ(AbstractFile::formatName(1), QStringLiteral("IBM float"));
}

} // namespace
