/*
 * Converts SEG-D files built by SegDWriter and compares the SEG-Y output with values worked out
 * from the same Options. Many tests go through ConversionTest::convert, which writes the input,
 * runs tapeConv and hands back the whole output, and checkFileLayout then covers what those
 * outputs have in common. Others call tapeConv for its reason text, run TapeConv with an
 * ExportJob, or drive SampleConverter alone. Offsets count from 0, and an expected float sample is
 * the writer's sample times 2 to the power of its channel set's multiplier.
 */
#include "tapeconvtest.h"

#include "abstracttrace.h"
#include "headerconfiguration.h"
#include "sampleconverter.h"
#include "segdfile.h"
#include "tapeconv.h"
#include "tapeconvfunction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QtEndian>

#include <cmath>

#include <unistd.h>

using namespace tapeconv;
using SegDWriter::ChannelSet;
using SegDWriter::Options;

namespace {

// EBCDIC (code page 500) of the characters the text header template uses.
QByteArray toEbcdic(const QByteArray &ascii)
{
    // Written out by hand so that the expected text header does not depend on the converter's own
    // table.
    QHash<char, uchar> table { { ' ', 0x40 }, { '-', 0x60 }, { '/', 0x61 },
                               { ':', 0x7a }, { '.', 0x4b }, { '(', 0x4d },
                               { ')', 0x5d }, { '+', 0x4e }, { ',', 0x6b } };
    // EBCDIC letters lie in three separate runs, A to I, J to R and S to Z, so one offset from
    // ASCII cannot serve them all.
    for (int k = 0; k < 9; ++k) {
        table.insert(char('A' + k), uchar(0xc1 + k));
        table.insert(char('J' + k), uchar(0xd1 + k));
    }
    for (int k = 0; k < 8; ++k)
        table.insert(char('S' + k), uchar(0xe2 + k));
    for (int k = 0; k < 10; ++k)
        table.insert(char('0' + k), uchar(0xf0 + k));
    QByteArray out;
    for (char c : ascii) {
        // A character outside the table, a line break for instance, fails the test here, so the
        // template may hold only the characters listed above.
        EXPECT_TRUE(table.contains(c)) << c;
        out.append(char(table.value(c)));
    }
    return out;
}

class ConversionTest : public TapeConvTest
{
protected:
    // The file names are fixed, so a second call within a test replaces the first output. An
    // unexpected result is recorded but does not stop the test, and the bytes come back empty if
    // there is no output to read.
    QByteArray convert(const Options &options, bool expectSuccess = true)
    {
        const QString input = writeSegD("input.segd", options);
        const QString output = path("output.sgy");
        EXPECT_EQ(tapeConv(input, output), expectSuccess);
        return readAll(output);
    }

    // Suits outputs with 4-byte samples at a 1 ms interval, since the interval word is fixed at
    // 1000 microseconds. The number of traces covers the whole file, over all records and input
    // files.
    static void checkFileLayout(const QByteArray &out, int traces, int samples)
    {
        // 3200 bytes of text header, 400 of binary header, then 240 bytes of header and 4 per
        // sample for each trace. Five traces of 21 samples give 3600 + 5 * 324 = 5220. Asserted
        // first, because the reads below need a file of this length.
        ASSERT_EQ(out.size(), 3600 + traces * (240 + 4 * samples));
        EXPECT_EQ(out.left(3200), toEbcdic(readAll(":/files/SegYHeader.txt")));
        // Binary header words by file offset: sample interval, samples per trace, format code 5
        // for IEEE floats, sorting code, then revision 1.0 as 0x0100, the fixed-length flag and no
        // extended text headers.
        const QHash<int, int> words { { 3216, 1000 }, { 3220, samples }, { 3224, 5 }, { 3228, 1 },
                                      { 3500, 256 },  { 3502, 1 },       { 3504, 0 } };
        // Walks all 200 words of the binary header; one missing from the table must be 0, so a
        // stray write shows up too.
        for (int offset = 3200; offset < 3600; offset += 2)
            EXPECT_EQ(int16At(out, offset), words.value(offset, 0)) << offset;
        for (int t = 0; t < traces; ++t) {
            const int base = 3600 + t * (240 + 4 * samples);
            // The sequence number runs on through channel sets, records and input files without
            // starting again.
            EXPECT_EQ(int32At(out, base + 4), t + 1) << t;
            EXPECT_EQ(uint16At(out, base + 114), samples) << t;
            EXPECT_EQ(int16At(out, base + 136), -10);
            EXPECT_EQ(int16At(out, base + 138), -10);
        }
    }

    // Start of a trace header, counting traces from 0, for 4-byte samples: trace 4 of 21 samples
    // starts at 3600 + 4 * 324 = 4896.
    static int traceBase(int trace, int samples) { return 3600 + trace * (240 + 4 * samples); }
};

// Revision 2.1, IEEE samples; two channel sets with different multipliers, one of +0.5.
Options twoMultipliers()
{
    Options o;
    o.recordLengthMs = 20;
    o.samples = 21;
    o.fileNumber = 4321;
    // Traces 0 to 2 belong to set 1 and traces 3 and 4 to set 2. The multipliers differ in sign
    // and size, so a trace scaled with the other set's multiplier gives wrong samples.
    o.channelSets = { ChannelSet { 1, 1, 3, 0.5 }, ChannelSet { 1, 2, 2, -3.25 } };
    return o;
}

// Revision 1.5 with the recorder's blocks: two traces of 11 samples.
Options shortFairFieldRecord()
{
    Options o;
    o.major = 1;
    o.minor = 5;
    o.generalBlocks = 2;
    o.extendedBlocks = 2;
    o.recordLengthMs = 10;
    o.samples = 11;
    // The writer puts in the recorder values, the shot time among them, only when there are this
    // many extension blocks.
    o.traceExtensions = SegDWriter::FairFieldPositions::Blocks;
    o.channelSets = { ChannelSet { 1, 1, 2, 0.0 } };
    return o;
}

} // namespace

// Checks the headers and all samples of a file whose two channel sets need different scaling.
TEST_F(ConversionTest, RevisionTwoFileFieldByField)
{
    const Options o = twoMultipliers();
    const QByteArray out = convert(o);
    checkFileLayout(out, 5, 21);
    const int channelSetOf[] = { 1, 1, 1, 2, 2 };
    // The trace number starts again at 1 in each channel set, unlike the sequence number that
    // checkFileLayout compares.
    const int traceNumberOf[] = { 1, 2, 3, 1, 2 };
    for (int t = 0; t < 5; ++t) {
        const int base = traceBase(t, 21);
        EXPECT_EQ(int32At(out, base + 8), 4321);
        EXPECT_EQ(int32At(out, base + 12), traceNumberOf[t]);
        EXPECT_EQ(int16At(out, base + 132), channelSetOf[t]);
        EXPECT_EQ(int16At(out, base + 30), 3); // sensor type
        // No shot time in a revision 2.1 layout: the six date words hold 0.
        for (int k = 0; k < 6; ++k)
            EXPECT_EQ(int16At(out, base + 164 + 2 * k), 0) << k;
        // The multiplier is an exponent of 2. Sample 0 of trace 0 is 1.0 and comes out as 2^0.5,
        // about 1.4142; sample 0 of trace 3 is 4.0 and comes out as 4 * 2^-3.25, about 0.4204.
        const double multiplier = channelSetOf[t] == 1 ? 0.5 : -3.25;
        for (int i = 0; i < 21; ++i)
            EXPECT_FLOAT_EQ(floatAt(out, base + 240 + 4 * i),
                            float(o.sample(t, i) * std::exp2(multiplier)))
                << t << " " << i;
    }
}

// Checks that the recorder's fields reach their places in the trace header, over four records of
// 24 traces in one file.
TEST_F(ConversionTest, RevisionOneFiveFileOfFourRecords)
{
    Options o = shortFairFieldRecord();
    o.externalBlocks = 2;
    o.records = 4;
    o.recordLengthMs = 4000;
    o.samples = 4001;
    o.channelSets = { ChannelSet { 1, 1, 24, 1.0 } };
    const QByteArray out = convert(o);
    checkFileLayout(out, 96, 4001);
    // Steps of 19 visit traces 0, 19, 38, 57, 76 and 95: the first and last trace of the file and
    // at least one from each record.
    for (int t = 0; t < 96; t += 19) {
        const int base = traceBase(t, 4001);
        EXPECT_EQ(int16At(out, base + 16), 2); // record type
        EXPECT_EQ(int16At(out, base + 18), 1); // shot status
        EXPECT_EQ(int16At(out, base + 22), 2); // source type
        EXPECT_FLOAT_EQ(floatAt(out, base + 24), 12.5f);
        EXPECT_EQ(int32At(out, base + 32), 11); // source line
        // The fraction is cut off, not rounded, which would give 2002.
        EXPECT_EQ(int32At(out, base + 36), 2001); // source point 2001.5
        EXPECT_EQ(int16At(out, base + 40), 1);
        EXPECT_EQ(int32At(out, base + 42), SegDWriter::sourceX(t));
        EXPECT_EQ(int32At(out, base + 46), -SegDWriter::sourceX(t));
        EXPECT_EQ(int32At(out, base + 50), -1234);
        EXPECT_EQ(int32At(out, base + 58), SegDWriter::receiverLine(t));
        EXPECT_EQ(int32At(out, base + 62), SegDWriter::receiverPoint(t));
        EXPECT_EQ(int16At(out, base + 66), 3);
        EXPECT_EQ(int32At(out, base + 68), SegDWriter::receiverX(t));
        EXPECT_EQ(int32At(out, base + 72), SegDWriter::receiverX(t) + 7);
        EXPECT_EQ(int32At(out, base + 76), -55);
        EXPECT_FLOAT_EQ(floatAt(out, base + 148), SegDWriter::rmsNoise(t));
        // 10^15 microseconds / 10^6 = 10^9 seconds.
        EXPECT_EQ(int32At(out, base + 176), 1000000000); // epoch seconds
        // All nine values differ, so any two words that change places fail the test.
        const float tilt[] = { 0.25f, 3.25f, 6.25f, 1.25f, 4.25f, 7.25f, 2.25f, 5.25f, 8.25f };
        for (int k = 0; k < 9; ++k)
            EXPECT_FLOAT_EQ(floatAt(out, base + 204 + 4 * k), tilt[k]) << k;
        EXPECT_FLOAT_EQ(floatAt(out, base + 192), 90.5f);
        EXPECT_FLOAT_EQ(floatAt(out, base + 196), -1.5f);
        EXPECT_FLOAT_EQ(floatAt(out, base + 200), 2.75f);
        // 10^15 microseconds: 2001-09-09 01:46:40 UTC; bytes 168 and 169 are the day.
        const int date[] = { 2001, 9, 9, 1, 46, 40 };
        // Year, month, day, hour, minute and second, two bytes each from offset 164.
        for (int k = 0; k < 6; ++k)
            EXPECT_EQ(int16At(out, base + 164 + 2 * k), date[k]) << k;
        // The multiplier 1.0 doubles the sample: for trace 0, 1 + 7/1024 becomes 2.013671875.
        EXPECT_FLOAT_EQ(floatAt(out, base + 240 + 4 * 7), o.sample(t, 7) * 2.0f);
    }
}

TEST_F(ConversionTest, DateWordsFollowTheLocalTimeZone)
{
    // In a POSIX zone string the sign is that of the hours added to local time to get UTC, so
    // JST-9 lies nine hours east. 01:46:40 UTC becomes 10:46:40 on the same day.
    setTimeZone("JST-9");
    const QByteArray out = convert(shortFairFieldRecord());
    // 11 samples of 4 bytes make the 44.
    ASSERT_EQ(out.size(), 3600 + 2 * (240 + 44));
    const int date[] = { 2001, 9, 9, 10, 46, 40 };
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(int16At(out, 3600 + 164 + 2 * k), date[k]) << k;
}

TEST_F(ConversionTest, EachConversionOnOneThreadTakesTheZoneOfItsTime)
{
    // The same shot time twice on this thread, the zone changed between: no words of the
    // first zone are kept for the second.
    const struct
    {
        const char *zone;
        int hour;
    } conversions[] = { { "UTC", 1 }, { "JST-9", 10 }, { "UTC", 1 } };
    // The last round returns to UTC, so words kept from the second conversion would show as well
    // as words kept from the first.
    for (const auto &c : conversions) {
        setTimeZone(c.zone);
        const QByteArray out = convert(shortFairFieldRecord());
        ASSERT_EQ(out.size(), 3600 + 2 * (240 + 44)) << c.zone;
        // The hour is the fourth date word, 3 * 2 bytes after offset 164.
        EXPECT_EQ(int16At(out, 3600 + 164 + 6), c.hour) << c.zone;
    }
}

TEST_F(ConversionTest, DateWordsWithoutAShotTimeAreZero)
{
    Options revisionTwo = twoMultipliers();
    Options noShotTime = shortFairFieldRecord();
    // A shot time of 0 counts as none, not as the first instant of 1970.
    noShotTime.shotEpochMicros = 0;
    struct Case
    {
        const char *name;
        const char *zone;
        Options options;
    };
    // West of Greenwich the instant 0 is still 1969 in local time.
    const Case cases[] = { { "revision 2.1", "UTC", revisionTwo },
                           { "revision 2.1, western zone", "EST5EDT", revisionTwo },
                           { "revision 1.5 without shot time", "EST5EDT", noShotTime } };
    for (const Case &c : cases) {
        // Treating 0 as an instant would write 1970, 1, 1, 0, 0, 0 under UTC and 1969, 12, 31, 19,
        // 0, 0 under EST5EDT. With both zones in the table, neither set of words can pass for
        // zeros.
        setTimeZone(c.zone);
        const QByteArray out = convert(c.options);
        // The cases differ in length: 21 samples make 324 bytes a trace, 11 samples make 284.
        const int traceBytes = 240 + 4 * c.options.samples;
        ASSERT_EQ(out.size(), 3600 + SegDWriter::traceCount(c.options) * traceBytes) << c.name;
        for (int t = 0; t < SegDWriter::traceCount(c.options); ++t) {
            for (int k = 0; k < 6; ++k)
                EXPECT_EQ(int16At(out, 3600 + t * traceBytes + 164 + 2 * k), 0)
                    << c.name << " trace " << t << " word " << k;
        }
    }
}

// Zeros at the end of the first trace are data. They must not shorten the count of samples per
// trace or shift the traces that follow, even when no trace header extension is there to give the
// count.
TEST_F(ConversionTest, FirstTracesEndingInZeroConvertWhole)
{
    for (const SegDCase &c : zeroEndedFirstTraces()) {
        const QByteArray out = convert(c.options);
        const int traceBytes = 240 + 4 * 251;
        ASSERT_EQ(out.size(), 3600 + 6 * traceBytes) << c.name;
        // 4 ms in microseconds. checkFileLayout expects 1000 here, so this test compares the words
        // itself.
        EXPECT_EQ(int16At(out, 3216), 4000) << c.name;
        EXPECT_EQ(int16At(out, 3220), 251) << c.name;
        for (int t = 0; t < 6; ++t) {
            const int base = 3600 + t * traceBytes;
            EXPECT_EQ(int32At(out, base + 4), t + 1) << c.name;
            EXPECT_EQ(uint16At(out, base + 114), 251) << c.name;
            EXPECT_EQ(int32At(out, base + 12), t + 1) << c.name;
            // The two samples at each end show a shift or a lost last sample. The multiplier is
            // 0.0, so the values come through unscaled and can be compared exactly.
            for (int i : { 0, 1, 249, 250 })
                EXPECT_EQ(floatAt(out, base + 240 + 4 * i), c.options.sample(t, i))
                    << c.name << " trace " << t << " sample " << i;
        }
    }
}

// Each refusal must return false, give a reason on one line, and leave both the named output and
// the list of files in the folder as they were.
TEST_F(ConversionTest, RefusedConversionsSayWhyAndLeaveTheOutputAlone)
{
    const Options good = twoMultipliers();
    const QByteArray goodBytes = SegDWriter::build(good);
    const QString input = writeFile("in.segd", goodBytes);
    Options revision16 = good;
    revision16.major = 1;
    revision16.minor = 6;
    revision16.generalBlocks = 2;
    Options integer = good;
    integer.format = 8036;
    Options unconfirmed = good;
    // With no extension to state the count, the samples must agree with the record length, and 19
    // fits neither possible count.
    unconfirmed.traceExtensions = 0;
    unconfirmed.samples = 19; // 20 ms at 1 ms gives 20 or 21
    Options longer = good;
    // A valid record on its own, but with 31 samples per trace it cannot follow a record of 21 in
    // one output.
    longer.recordLengthMs = 30;
    longer.samples = 31;
    const QByteArray junk(100, 'x');
    const QString hardLink = path("hard.sgy");
    // A hard link has another name but is the same file, so comparing paths would miss it, and
    // writing to it would destroy the input.
    ASSERT_EQ(::link(QFile::encodeName(input).constData(), QFile::encodeName(hardLink).constData()),
              0);
    const QString symbolicLink = path("symbolic.sgy");
    ASSERT_TRUE(QFile::link(input, symbolicLink));
    ASSERT_TRUE(QDir(m_work.path()).mkdir("folder.sgy"));
    // Stands for a good result of an earlier run, which a refused conversion must not touch.
    const QByteArray earlier("an earlier good SEG-Y file");
    const QString output = writeFile("out.sgy", earlier);
    struct Case
    {
        const char *name;
        QString input;
        QString output;
        QString reason;
    };
    // Every input is written while this table is built, so the folder listing taken in the loop
    // already holds them all. Cutting 9 bytes removes two samples and one byte of a third from the
    // last trace.
    const Case cases[] = {
        { "unknown revision", writeSegD("r16.segd", revision16), output,
          "Unknown SEG-D revision 1.6" },
        { "format code", writeSegD("8036.segd", integer), output, "format code 8036" },
        { "sample count", writeSegD("count.segd", unconfirmed), output,
          "Samples per trace not confirmed" },
        { "short file", writeFile("cut.segd", goodBytes.chopped(9)), output,
          "The file is short: trace 5 of 5" },
        { "bytes after the last trace", writeFile("junk.segd", goodBytes + junk), output,
          "100 bytes follow the last trace and are not a SEG-D record" },
        { "record of another layout", writeFile("two.segd", goodBytes + SegDWriter::build(longer)),
          output,
          QStringLiteral("The record at byte %1 differs from the first").arg(goodBytes.size()) },
        { "missing input", path("missing.segd"), output, "The file does not exist" },
        { "hard link to the input", input, hardLink, "is the same file as the input" },
        { "symbolic link to the input", input, symbolicLink, "is the same file as the input" },
        { "folder", input, path("folder.sgy"), "is not a regular file" },
        { "missing output folder", input, path("no/such/out.sgy"), "Cannot write" },
    };
    for (const Case &c : cases) {
        // For a link these are the input's own bytes. For the folder and the missing output folder
        // nothing can be read and both arrays are empty, so there the listing carries the check.
        const QByteArray before = readAll(c.output);
        const QStringList entries = QDir(m_work.path()).entryList(QDir::AllEntries);
        QString reason;
        EXPECT_FALSE(tapeConv(c.input, c.output, &reason)) << c.name;
        // Looks for a part of the text, as the full reason may hold more, such as a path.
        EXPECT_TRUE(reason.contains(c.reason)) << c.name << ": " << reason.toStdString();
        EXPECT_FALSE(reason.contains('\n')) << c.name;
        EXPECT_EQ(readAll(c.output), before) << c.name;
        // Shows an unfinished output or a working file left under a new name.
        EXPECT_EQ(QDir(m_work.path()).entryList(QDir::AllEntries), entries) << c.name;
    }
    // Both links lead to this file, so a write through either would show here.
    EXPECT_EQ(readAll(input), goodBytes);
    // Replacing the link with a regular file would leave the input whole and still be wrong.
    EXPECT_TRUE(QFileInfo(symbolicLink).isSymLink());

    // A conversion that succeeds replaces the earlier file and says nothing.
    QString reason = "stale";
    // The reason starts out filled, so a success that does not clear it fails the next check.
    ASSERT_TRUE(tapeConv(input, output, &reason));
    EXPECT_TRUE(reason.isEmpty());
    EXPECT_EQ(readAll(output).size(), 3600 + 5 * (240 + 4 * 21));
}

// The three records have 5, 4 and 5 traces. They share the samples per trace but differ in channel
// sets and header length, so each has to be read by its own headers.
TEST_F(ConversionTest, RecordsOneAfterAnotherConvertEachThroughItsOwnHeaders)
{
    // Without trace header extensions the record length alone gives the samples per trace.
    for (int extensions : { 1, 0 }) {
        Options first = twoMultipliers();
        first.traceExtensions = extensions;
        Options second = first;
        second.fileNumber = 4322;
        second.channelSets = { ChannelSet { 1, 1, 1, 2.0 }, ChannelSet { 1, 2, 3, 0.0 } };
        // Lengthens this record's headers, so its traces begin further in than those of the first
        // record.
        second.externalBlocks = 2;
        second.sample = [](int trace, int sample) { return float(100 * (trace + 1) + sample); };
        // One file made by joining whole records; the third repeats the first, to show that
        // nothing of the second is kept.
        const QString input = writeFile("records.segd",
                                        SegDWriter::build(first) + SegDWriter::build(second)
                                            + SegDWriter::build(first));
        QString reason;
        ASSERT_TRUE(tapeConv(input, path("records.sgy"), &reason))
            << extensions << " " << reason.toStdString();
        const QByteArray out = readAll(path("records.sgy"));
        checkFileLayout(out, 14, 21);
        for (int t = 0; t < 14; ++t) {
            const int base = traceBase(t, 21);
            const bool inSecond = t >= 5 && t < 9;
            // The writer counts traces from 0 in each record. Traces 0 to 4 keep their number, 5
            // to 8 become 0 to 3, and 9 to 13 become 0 to 4 through t % 9.
            const int k = inSecond ? t - 5 : t % 9;
            EXPECT_EQ(int32At(out, base + 8), inSecond ? 4322 : 4321) << t;
            const double multiplier = inSecond ? (k == 0 ? 2.0 : 0.0) : (k < 3 ? 0.5 : -3.25);
            const Options &o = inSecond ? second : first;
            // The last sample is the first to go wrong when a length is off. For t = 5 it is 100 *
            // 1 + 20 = 120, times 2^2 = 480.
            EXPECT_FLOAT_EQ(floatAt(out, base + 240 + 4 * 20),
                            float(o.sample(k, 20) * std::exp2(multiplier)))
                << extensions << " trace " << t;
        }
    }
}

// The same layout with IBM floats as input; the output is still IEEE, as format code 5 in
// checkFileLayout requires.
TEST_F(ConversionTest, IbmInputGivesTheSameSamples)
{
    Options o = twoMultipliers();
    o.minor = 0;
    o.format = 8048;
    // Values such as 0.375 and 4.375 need few bits and are exact in both formats, so the encoding
    // adds no error. The changing sign tests the sign bit.
    o.sample = [](int trace, int sample) { return (sample % 2 ? -1.0f : 1.0f) * (trace + 0.375f); };
    const QByteArray out = convert(o);
    checkFileLayout(out, 5, 21);
    for (int t = 0; t < 5; ++t) {
        const double multiplier = t < 3 ? 0.5 : -3.25;
        for (int i = 0; i < 21; ++i)
            EXPECT_FLOAT_EQ(floatAt(out, traceBase(t, 21) + 240 + 4 * i),
                            float(o.sample(t, i) * std::exp2(multiplier)));
    }
}

// One record longer than the output's batch of writes: every trace comes out whole and in turn,
// those on either side of the batch's end too.
TEST_F(ConversionTest, RecordLongerThanOneWriteComesOutWhole)
{
    Options o;
    o.recordLengthMs = 4000;
    o.samples = 4001;
    // 100 traces of 240 + 4 * 4001 = 16244 bytes come to 1624400 bytes.
    o.channelSets = { ChannelSet { 1, 1, 100, 0.0 } };
    // Each value names its trace and sample, since samples stay below 10000. The largest, 994000,
    // is below 2^24 and so exact in a float.
    o.sample = [](int trace, int sample) { return float(trace * 10000 + sample); };
    const QByteArray out = convert(o);
    checkFileLayout(out, 100, 4001);
    for (int t = 0; t < 100; ++t) {
        for (int i : { 0, 2000, 4000 })
            EXPECT_EQ(floatAt(out, traceBase(t, 4001) + 240 + 4 * i), o.sample(t, i)) << t;
    }
}

// Written straight into a file of the caller's and left unsynced, a conversion gives the bytes
// a saved one gives, and fails for the same reason.
TEST_F(ConversionTest, UnsyncedConversionGivesTheSameBytes)
{
    Options fourRecords = shortFairFieldRecord();
    fourRecords.externalBlocks = 2;
    fourRecords.records = 4;
    Options longRecord;
    longRecord.recordLengthMs = 4000;
    longRecord.samples = 4001;
    longRecord.channelSets = { ChannelSet { 1, 1, 100, 0.0 } };
    const QByteArray good = SegDWriter::build(twoMultipliers());
    // Three inputs that convert, among them several records and a long one, and one that fails
    // part of the way through its traces.
    const struct
    {
        const char *name;
        QString input;
        bool converts;
    } cases[] = {
        { "two multipliers", writeSegD("two.segd", twoMultipliers()), true },
        { "four records", writeSegD("four.segd", fourRecords), true },
        { "longer than one write", writeSegD("long.segd", longRecord), true },
        { "short file", writeFile("cut.segd", good.chopped(9)), false },
    };
    for (const auto &c : cases) {
        QString savedReason;
        QString unsyncedReason;
        const bool saved = tapeConv(c.input, path("saved.sgy"), &savedReason);
        const bool unsynced = tapeConvUnsynced(c.input, path("unsynced.sgy"), &unsyncedReason);
        EXPECT_EQ(saved, c.converts) << c.name;
        EXPECT_EQ(unsynced, c.converts) << c.name;
        // The two calls write to different paths, so equal reasons also show that the output path
        // is not part of the text.
        EXPECT_EQ(unsyncedReason, savedReason) << c.name;
        // After a failure there are no finished files to compare, and only the reasons count.
        if (saved) {
            EXPECT_EQ(readAll(path("unsynced.sgy")), readAll(path("saved.sgy"))) << c.name;
        }
    }
}

// An IBM float has a sign bit, a 7-bit power of 16 with 64 added, and a 24-bit fraction. 1.0 is
// 1/16 * 16^1, which gives 0x41 and 0x100000.
TEST_F(ConversionTest, IbmEncoderTable)
{
    struct Case
    {
        float value;
        quint32 bits;
    };
    // The smallest subnormal float: 2^-149 = 0.5 * 16^-37, so the exponent byte is 64 - 37 = 0x1b
    // and the fraction 0x800000.
    const float smallest = std::ldexp(1.0f, -149);
    // 0.1 shows that the fraction is truncated, as rounding would end in 9a. Infinities and NaN
    // take the largest magnitude and keep their sign, and -0.0 keeps its sign too.
    const Case cases[] = {
        { 1.0f, 0x41100000u },          { -1.0f, 0xc1100000u },     { -118.625f, 0xc276a000u },
        { 0.0f, 0x00000000u },          { -0.0f, 0x80000000u },     { 0.1f, 0x40199999u },
        { INFINITY, 0x7fffffffu },      { -INFINITY, 0xffffffffu }, { NAN, 0x7fffffffu },
        { -NAN, 0xffffffffu },          { smallest, 0x1b800000u },  { 1.0e-40f, 0x1f8b6100u },
        { 3.4028235e38f, 0x60ffffffu },
    };
    for (const Case &c : cases) {
        uchar bytes[4];
        SampleConverter::encodeIbm(c.value, bytes);
        EXPECT_EQ(qFromBigEndian<quint32>(bytes), c.bits) << c.value;
        // Infinities, NaN, zeros and subnormals are compared with the table alone. For the rest,
        // 21 bits keep the relative error below 2^-20, about 9.5e-7, just inside the tolerance of
        // 1e-6.
        if (std::isfinite(c.value) && c.value != 0.0f && std::fabs(c.value) > 1e-30f) {
            // The truncated fraction keeps at least 21 bits.
            EXPECT_NEAR(SampleConverter::decodeIbm(bytes), c.value, std::fabs(c.value) * 1e-6);
            EXPECT_EQ(c.bits, SegDWriter::ibmBits(c.value)) << c.value;
        }
    }
}

// Follows N, the power of 2 by which a whole trace is multiplied for integer output, for a small
// peak and for one too large to fit.
TEST_F(ConversionTest, IntegerOutputsScaleAndClamp)
{
    Options o = twoMultipliers();
    o.channelSets = { ChannelSet { 1, 1, 2, 0.0 } };
    o.sample = [](int trace, int sample) {
        // Trace 0 repeats 0.25, -0.125 and 0.0 for a peak of 0.25; trace 1 alternates 3.0 and
        // -3.0.
        const float values[] = { 0.25f, -0.125f, 0.0f, 3.0f, -3.0f };
        return trace == 0 ? values[sample % 3] : values[3 + sample % 2];
    };
    ASSERT_EQ(HeaderConfiguration::instance()->configuration("FairFieldExport") != nullptr, true);
    SegDFile file;
    ASSERT_TRUE(file.loadFile(writeSegD("int.segd", o)));
    SampleConverter converter;
    QByteArray out;
    int length = 0;
    EXPECT_EQ(converter.convert(*file.trace(), out, length), -1); // nothing selected
    // Input code first, then output code; the codes used below give 4, 2 and 1 bytes per sample.
    converter.select(8058, 8038);
    ASSERT_TRUE(file.nextTrace(true));
    // Peak 0.25: two halvings, N = 2 + 30; 0.25 * 2^32 = 2^30.
    EXPECT_EQ(converter.convert(*file.trace(), out, length), 32);
    EXPECT_EQ(length, 4 * 21);
    EXPECT_EQ(int32At(out, 0), 1 << 30);
    // N is shared by the whole trace, so -0.125 keeps its ratio to the peak: -0.125 * 2^32 =
    // -2^29.
    EXPECT_EQ(int32At(out, 4), -(1 << 29));
    EXPECT_EQ(int32At(out, 8), 0);
    ASSERT_TRUE(file.nextTrace(true));
    // Peak 3.0: N = 30, 3 * 2^30 is clamped to the 32-bit range.
    EXPECT_EQ(converter.convert(*file.trace(), out, length), 30);
    EXPECT_EQ(int32At(out, 0), 2147483647);
    // Written as a subtraction because 2147483648 does not fit an int.
    EXPECT_EQ(int32At(out, 4), -2147483647 - 1);

    converter.select(8058, 8039);
    // Converts the same trace again, with no call of nextTrace between. 3 * 2^14 = 49152 exceeds
    // the 16-bit range and is clamped.
    EXPECT_EQ(converter.convert(*file.trace(), out, length), 14);
    EXPECT_EQ(length, 2 * 21);
    EXPECT_EQ(int16At(out, 0), 32767);
    EXPECT_EQ(int16At(out, 2), -32768);
    converter.select(8058, 8040);
    // 3 * 2^6 = 192, clamped to 127.
    EXPECT_EQ(converter.convert(*file.trace(), out, length), 6);
    EXPECT_EQ(qint8(out.at(0)), 127);
    converter.select(8058, 8041);
    // An output code that the converter does not take leaves it unready, even though the selection
    // before it worked.
    EXPECT_FALSE(converter.isReady());
}

// Joins two files in one job: the sequence numbers run on from 1 to 10 while the file number
// changes with the input.
TEST_F(ConversionTest, TwoInputFilesContinueTheSequence)
{
    Options first = twoMultipliers();
    Options second = twoMultipliers();
    second.fileNumber = 77;
    TapeConv converter;
    ExportJob job;
    job.inputFiles = QStringList { writeSegD("a.segd", first), writeSegD("b.segd", second) };
    job.outputFile = path("joined.sgy");
    job.layoutName = "FairFieldExport";
    int found = -1;
    // The direct connection runs the lambda in the thread that emits the signal. A queued call
    // would need an event loop here, and this thread is blocked in wait().
    QObject::connect(
        &converter, &AbstractExporter::tracesFound, &converter,
        [&found](int value) { found = value; }, Qt::DirectConnection);
    // Nothing else starts the work, so the job must be filled in and the signal connected before
    // this call. Results are read only after wait().
    converter.addJob(job);
    converter.wait();
    EXPECT_TRUE(converter.succeeded());
    EXPECT_EQ(found, 10);
    const QByteArray out = readAll(job.outputFile);
    checkFileLayout(out, 10, 21);
    // Traces 4 and 5 lie on either side of the join.
    EXPECT_EQ(int32At(out, traceBase(4, 21) + 8), 4321);
    EXPECT_EQ(int32At(out, traceBase(5, 21) + 8), 77);
}

TEST_F(ConversionTest, WeightingFactorOutsideRevisionOneFiveLayouts)
{
    // A layout of another revision gets N at bytes 168 and 169.
    QFile layout(userLayoutFolder() + "/IntExport.segwr");
    ASSERT_TRUE(layout.open(QIODevice::WriteOnly));
    layout.write("<Configuration direction=\"output\" majorRevision=\"1\" minorRevision=\"0\">\n"
                 "  <element id=\"FFID\" header=\"7\" startByte=\"8\" format=\"2\" "
                 "inputID=\"D_TR_F\" useExt=\"1\"/>\n</Configuration>\n");
    // Closing writes out the buffered text, which must be on disk before the registry reads it.
    layout.close();
    // SetUp loaded the registry before this file existed.
    HeaderConfiguration::instance()->load();
    Options o = twoMultipliers();
    o.sample = [](int, int) { return 0.5f; };
    TapeConv converter;
    ExportJob job;
    job.inputFiles = QStringList { writeSegD("w.segd", o) };
    job.outputFile = path("w.sgy");
    job.format = FormatInteger16;
    job.layoutName = "IntExport";
    converter.addJob(job);
    converter.wait();
    ASSERT_TRUE(converter.succeeded());
    const QByteArray out = readAll(job.outputFile);
    // Integer samples take 2 bytes, so traceBase and checkFileLayout do not fit this output.
    ASSERT_EQ(out.size(), 3600 + 5 * (240 + 2 * 21));
    // Format code 3 is the 2-byte integer.
    EXPECT_EQ(int16At(out, 3224), 3);
    // Channel set 1: 0.5 * 2^0.5 = 0.707: one halving, N = 1 + 14.
    EXPECT_EQ(int16At(out, 3600 + 168), 15);
    EXPECT_EQ(int32At(out, 3600 + 8), 4321);
    // N = 15 multiplies by 2^15 = 32768: 0.5 * 1.41421 * 32768 = 23170.5, cut to 23170.
    EXPECT_EQ(int16At(out, 3600 + 240), qint16(std::trunc(0.5 * std::sqrt(2.0) * 32768.0)));
}

// Looks at the result alone, over faults of the input, the output and the folder; the reasons are
// compared in the test of refused conversions.
TEST_F(ConversionTest, FailuresAreNeverReportedAsSuccess)
{
    const Options good = twoMultipliers();
    const QByteArray goodBytes = SegDWriter::build(good);
    struct Case
    {
        const char *name;
        QString input;
        QString output;
    };
    const QString input = writeFile("in.segd", goodBytes);
    const QString link = path("link.sgy");
    ASSERT_TRUE(QFile::link(input, link));
    // /dev/full answers writes with a no-space error. Whether the path is refused at the start or
    // the write fails, the result must be false.
    const Case cases[] = {
        { "missing input", path("missing.segd"), path("a.sgy") },
        { "not a field tape", writeFile("junk.segd", QByteArray(5000, 'x')), path("b.sgy") },
        { "truncated last trace", writeFile("cut.segd", goodBytes.chopped(9)), path("c.sgy") },
        { "full disk", input, QStringLiteral("/dev/full") },
        { "output is the input", input, input },
        { "output folder missing", input, path("no/such/folder/out.sgy") },
    };
    for (const Case &c : cases)
        EXPECT_FALSE(tapeConv(c.input, c.output)) << c.name;
    // The field tape named as output is left untouched.
    EXPECT_EQ(readAll(input), goodBytes);
    // A missing input leaves no output behind.
    EXPECT_FALSE(QFile::exists(path("a.sgy")));
    // Shows that the input itself converts, so the failures above that use it come from their
    // output paths.
    EXPECT_TRUE(tapeConv(input, path("ok.sgy")));
}

// A job with an unusable format or layout must end, report failure and create no file; wait()
// would hang if such a job were never finished.
TEST_F(ConversionTest, JobsThatCannotRunFailAtOnce)
{
    // This input converts elsewhere, which leaves the format or the layout as the cause of
    // failure.
    const QString input = writeSegD("in.segd", twoMultipliers());
    struct Case
    {
        const char *name;
        int format;
        QString layout;
    };
    // The input layout is a case of its own: a layout name can be known to the registry and still
    // not serve for output.
    const Case cases[] = { { "unknown layout", FormatIeeeFloat32, "NoSuchLayout" },
                           { "input layout", FormatIeeeFloat32, "segDRev21" },
                           { "fixed point with gain", FormatFixedGain32, "FairFieldExport" },
                           { "unknown format", 1234, "FairFieldExport" } };
    for (const Case &c : cases) {
        // A new converter for each case, so succeeded() speaks of this job alone.
        TapeConv converter;
        ExportJob job;
        job.inputFiles = QStringList { input };
        job.outputFile = path("never.sgy");
        job.format = c.format;
        job.layoutName = c.layout;
        converter.addJob(job);
        converter.wait();
        EXPECT_FALSE(converter.succeeded()) << c.name;
        EXPECT_FALSE(QFile::exists(job.outputFile)) << c.name;
    }
}
