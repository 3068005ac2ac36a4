/*
 * Checks how SegDFile loads, walks, indexes and refuses SEG-D files built by SegDWriter. Options
 * are varied, turned into bytes, written to disk and loaded, and the reader's answers are compared
 * with the options and with the writer's own lengths and counts. A load leaves the position before
 * the first trace, nextTrace moves through the record, and once the walk ends trailingBytes gives
 * what is left and loadNextRecord goes on with it. The last tests damage good bytes, by hand and
 * at random, and expect a refusal or a walk that stays within the trace count.
 */
#include "tapeconvtest.h"

#include "abstractheader.h"
#include "abstracttrace.h"
#include "bcdelement.h"
#include "headerconfiguration.h"
#include "segdfile.h"
#include "segdheader.h"
#include "segdtrace.h"

#include <QFile>

#include <random>

using namespace tapeconv;
using SegDWriter::ChannelSet;
using SegDWriter::Options;

namespace {

// Revision 2.1, IEEE, one scan type with channel sets of 24 and 3 channels.
Options twentySevenTraces()
{
    // Samples count both ends of the record: 100 ms at the 1 ms interval gives 100 + 1 = 101. A
    // ChannelSet starts with its scan type, its number in that scan type and its channels, so
    // there are 24 + 3 = 27 traces. A test that changes the length has to change the samples with
    // it, unless the mismatch is the point.
    Options o;
    o.recordLengthMs = 100;
    o.samples = 101;
    o.channelSets = { ChannelSet { 1, 1, 24, 0.0 }, ChannelSet { 1, 2, 3, 0.0 } };
    return o;
}

// A small file for the error cases: 5 traces of 11 samples.
Options smallFile()
{
    // The same rules in small: 10 ms + 1 gives 11 samples, and 3 + 2 channels give 5 traces. The
    // short size keeps the thousands of rewrites in the mutation tests quick.
    Options o;
    o.recordLengthMs = 10;
    o.samples = 11;
    o.channelSets = { ChannelSet { 1, 1, 3, 0.0 }, ChannelSet { 1, 2, 2, 0.0 } };
    o.extendedBlocks = 2;
    o.externalBlocks = 1;
    return o;
}

// GoogleTest builds a new fixture, and so a new SegDFile, for each test. Within a test the same
// object loads case after case, so a load must also replace whatever the one before left behind.
class SegDFileTest : public TapeConvTest
{
protected:
    SegDFile file;
};

} // namespace

TEST_F(SegDFileTest, TraceCountsOfChannelSetsScanTypesAndRecords)
{
    // The channels of both scan types add up: 10 + 11 + 12 + 13 = 46.
    Options twoScanTypes = twentySevenTraces();
    twoScanTypes.scanTypes = 2;
    twoScanTypes.channelSets = { ChannelSet { 1, 1, 10, 0 }, ChannelSet { 1, 2, 11, 0 },
                                 ChannelSet { 2, 1, 12, 0 }, ChannelSet { 2, 2, 13, 0 } };
    // Four records of 24 channels count as one run of 4 x 24 = 96 traces in a single load, unlike
    // appended records, which loadNextRecord takes one at a time.
    Options records = twentySevenTraces();
    records.major = 1;
    records.minor = 5;
    records.generalBlocks = 2;
    records.extendedBlocks = 2;
    records.records = 4;
    records.channelSets = { ChannelSet { 1, 1, 24, 0 } };
    Options rev10 = twentySevenTraces();
    rev10.major = 1;
    rev10.minor = 0;
    rev10.generalBlocks = 2;
    Options rev20 = twentySevenTraces();
    rev20.minor = 0;
    rev20.format = 8048;
    Options moreBlocks = twentySevenTraces();
    moreBlocks.extendedBlocks = 120; // counts beyond 99 escape to general header 2
    moreBlocks.externalBlocks = 3;
    moreBlocks.fileNumber = 123456;
    struct Case
    {
        const char *name;
        Options options;
        int traces;
    };
    const Case cases[] = { { "rev21", twentySevenTraces(), 27 },
                           { "scanTypes", twoScanTypes, 46 },
                           { "rev15", records, 96 },
                           { "rev10", rev10, 27 },
                           { "rev20ibm", rev20, 27 },
                           { "escapes", moreBlocks, 27 } };
    for (const Case &c : cases) {
        const QString path = writeSegD(QString(c.name) + ".segd", c.options);
        // A failed load ends the test here, because the checks below would only read leftovers.
        ASSERT_TRUE(file.loadFile(path)) << c.name;
        // The count is checked against a figure worked out by hand and against the writer's own,
        // so a mistake shared by reader and writer still shows.
        EXPECT_EQ(file.traces(), c.traces) << c.name;
        EXPECT_EQ(file.traces(), SegDWriter::traceCount(c.options)) << c.name;
        EXPECT_EQ(file.header()->headerLength(), SegDWriter::headerLength(c.options)) << c.name;
        EXPECT_EQ(file.trace()->samplesPerTrace(), c.options.samples) << c.name;
        // Loading does not move the position: the number stays 0 and only the first trace's offset
        // is known. The first trace's fields can be read all the same, as the D_TR_F check below
        // does without a call to nextTrace.
        EXPECT_EQ(file.currentTraceNumber(), 0) << c.name;
        EXPECT_EQ(file.traceOffsets().size(), 1) << c.name;
        EXPECT_TRUE(file.trace()->bigEndian()) << c.name;
        EXPECT_EQ(file.field("D_TR_F").toDouble(), c.options.fileNumber) << c.name;
    }
}

TEST_F(SegDFileTest, UnsupportedFormatsAndRevisionsAreRefused)
{
    Options integer = twentySevenTraces();
    integer.format = 8036;
    EXPECT_FALSE(file.loadFile(writeSegD("8036.segd", integer)));
    // A refused load must leave the file closed.
    EXPECT_FALSE(file.isOpen());
    Options revision3 = twentySevenTraces();
    revision3.major = 3;
    revision3.minor = 0;
    EXPECT_FALSE(file.loadFile(writeSegD("rev3.segd", revision3)));
    EXPECT_FALSE(file.loadFile(path("missing.segd")));
    EXPECT_FALSE(file.loadFile(writeFile("empty.segd", QByteArray())));
}

// A refused file says what it is: no SEG-D file at all, one this reader does not take, or one
// whose traces are still to come.
TEST_F(SegDFileTest, RefusalsTellNoFieldFileFromAnUnreadableAndAShortOne)
{
    Options integer = twentySevenTraces();
    integer.format = 8036;
    Options revision3 = twentySevenTraces();
    revision3.major = 3;
    revision3.minor = 0;
    const Options small = smallFile();
    const QByteArray whole = SegDWriter::build(small);
    // Revision 3.0 counts as no SEG-D file, while a known revision with format 8036 is recognised
    // but unreadable. The two cut files keep their whole header, which promises 3 + 2 = 5 traces,
    // and hold two and none of them.
    const struct
    {
        const char *name;
        QByteArray bytes;
        SegDFile::Refusal refusal;
    } cases[] = {
        { "text", "Field notes: shots 101 to 140 recorded, line 5, no spread changes.\n",
          SegDFile::NotSegD },
        { "empty", QByteArray(), SegDFile::NotSegD },
        { "revision 3.0", SegDWriter::build(revision3), SegDFile::NotSegD },
        { "format 8036", SegDWriter::build(integer), SegDFile::Unreadable },
        { "two traces of five",
          whole.left(SegDWriter::headerLength(small) + 2 * SegDWriter::traceLength(small)),
          SegDFile::Short },
        { "headers only", whole.left(SegDWriter::headerLength(small)), SegDFile::Short },
        { "whole", whole, SegDFile::NoRefusal },
    };
    // The order matters: "whole" comes last, so it also shows that a good load clears the refusal
    // left by "headers only".
    for (const auto &c : cases) {
        EXPECT_EQ(file.loadFile(writeFile("refused.segd", c.bytes)),
                  c.refusal == SegDFile::NoRefusal)
            << c.name;
        EXPECT_EQ(file.refusal(), c.refusal) << c.name << ": " << file.lastError().toStdString();
    }
}

TEST_F(SegDFileTest, SwappedHeadersAreRecognisedOnTheSecondPass)
{
    Options swapped = twentySevenTraces();
    swapped.swapHeaders = true;
    ASSERT_TRUE(file.loadFile(writeSegD("swapped.segd", swapped)));
    EXPECT_EQ(file.traces(), 27);
    // Both the file header and the trace must take on the swapped order. The format code 8058 and
    // the extension values below only come out right if the fields are decoded in that order too.
    EXPECT_FALSE(file.header()->bigEndian());
    EXPECT_FALSE(file.trace()->bigEndian());
    EXPECT_EQ(file.header()->formatCode(), 8058);
    ASSERT_TRUE(file.nextTrace(true));
    EXPECT_EQ(file.field("D_TRE_RPN", 0, true).toDouble(), SegDWriter::receiverPoint(0));
    EXPECT_EQ(file.field("D_TRE_NBS").toDouble(), 101.0);
}

TEST_F(SegDFileTest, SampleCountIsConfirmedByTwoTraces)
{
    // Without trace header extensions the count comes from the record length alone.
    Options o = twentySevenTraces();
    // 4000 ms at 1 ms makes 4001 samples if both ends are counted and 4000 if not. Either count is
    // accepted when the traces in the file bear it out.
    o.recordLengthMs = 4000;
    o.samples = 4001;
    o.traceExtensions = 0;
    o.channelSets = { ChannelSet { 1, 1, 3, 0 } };
    ASSERT_TRUE(file.loadFile(writeSegD("4001.segd", o)));
    EXPECT_EQ(file.trace()->samplesPerTrace(), 4001);

    o.samples = 4000;
    ASSERT_TRUE(file.loadFile(writeSegD("4000.segd", o)));
    EXPECT_EQ(file.trace()->samplesPerTrace(), 4000);

    // 3999 is one below the lower of the two possible counts, so nothing confirms it and the load
    // is refused.
    o.samples = 3999;
    EXPECT_FALSE(file.loadFile(writeSegD("3999.segd", o)));
    EXPECT_TRUE(file.lastError().startsWith("Samples per trace not confirmed"))
        << file.lastError().toStdString();

    // A single trace without an extension has no second trace to confirm its count, so it is
    // refused even though 101 samples fit the 100 ms.
    Options one = twentySevenTraces();
    one.traceExtensions = 0;
    one.channelSets = { ChannelSet { 1, 1, 1, 0 } };
    EXPECT_FALSE(file.loadFile(writeSegD("one.segd", one)));
    // Descriptors that are present but add up to 0 + 0 channels get a message of their own.
    Options none = twentySevenTraces();
    none.channelSets = { ChannelSet { 1, 1, 0, 0 }, ChannelSet { 1, 2, 0, 0 } };
    EXPECT_FALSE(file.loadFile(writeSegD("none.segd", none)));
    EXPECT_EQ(file.lastError(), "The channel set descriptors hold no channels");
}

TEST_F(SegDFileTest, SampleCountOfExtensionOneOrOfConsistentTraces)
{
    // Recorders that write file number 0 make a last sample of 0.0 look like the next trace's
    // file number when the count is one short: 1000 ms at 4 ms holds 251 samples.
    Options revisionOne = zeroEndedFirstTrace(false);
    revisionOne.major = 1;
    revisionOne.minor = 0;
    revisionOne.generalBlocks = 2;
    revisionOne.traceExtensions = 0;
    // One trace is enough here, unlike in the test above, because its extension 1 states the
    // sample count.
    Options oneTrace = zeroEndedFirstTrace(false);
    oneTrace.channelSets = { ChannelSet { 1, 1, 1, 0.0 } };
    // The first set has a single channel, so the trace that follows it already belongs to the
    // second set. The count still has to be found without an extension.
    Options auxiliarySet = zeroEndedFirstTrace(true);
    auxiliarySet.traceExtensions = 0;
    auxiliarySet.channelSets = { ChannelSet { 1, 1, 1, 0.0 }, ChannelSet { 1, 2, 4, 0.0 } };
    // The record length would give 1000 / 4 + 1 = 251 samples. The 300 stated in extension 1 must
    // win.
    Options samplesBeyondRecordLength = zeroEndedFirstTrace(false);
    samplesBeyondRecordLength.samples = 300;
    QVector<SegDCase> cases = zeroEndedFirstTraces();
    cases += { { "revision 1.0, no extension", revisionOne },
               { "one trace with extension 1", oneTrace },
               { "one-channel set first, no extension", auxiliarySet },
               { "extension 1 beyond the record length", samplesBeyondRecordLength } };
    for (const SegDCase &c : qAsConst(cases)) {
        ASSERT_TRUE(file.loadFile(writeSegD("zero.segd", c.options))) << c.name;
        EXPECT_EQ(file.trace()->samplesPerTrace(), c.options.samples) << c.name;
        EXPECT_EQ(file.traces(), SegDWriter::traceCount(c.options)) << c.name;
        EXPECT_TRUE(file.lastError().isEmpty()) << c.name;
        // Walking to the end tests the count on the whole file: a count one sample short would put
        // each later trace header further off, and the walk would not end exactly on the last
        // byte.
        int walked = 0;
        while (file.nextTrace(true))
            ++walked;
        EXPECT_EQ(walked, file.traces()) << c.name;
        EXPECT_EQ(file.trailingBytes(), 0) << c.name;
    }
}

TEST_F(SegDFileTest, RecordsOneAfterAnother)
{
    QVector<SegDCase> cases = zeroEndedFirstTraces();
    // The second record differs from the first in file number, 7, and in trace count, 2 + 1 = 3,
    // so values left over from the first record would be noticed.
    Options second = zeroEndedFirstTrace(false);
    second.fileNumber = 7;
    second.channelSets = { ChannelSet { 1, 1, 2, 0.0 }, ChannelSet { 1, 2, 1, 0.0 } };
    for (const SegDCase &c : qAsConst(cases)) {
        Options next = second;
        // Both records carry the same number of trace extensions, so a case without them has none
        // in its second record either.
        next.traceExtensions = c.options.traceExtensions;
        const QByteArray nextRecord = SegDWriter::build(next);
        ASSERT_TRUE(
            file.loadFile(writeFile("records.segd", SegDWriter::build(c.options) + nextRecord)))
            << c.name << ": " << file.lastError().toStdString();
        EXPECT_EQ(file.trace()->samplesPerTrace(), 251) << c.name;
        EXPECT_EQ(file.trailingBytes(), -1) << c.name; // not walked yet
        // The walk has to reach the end of the first record before the bytes behind it can be
        // counted. Until then the answer is -1.
        while (file.nextTrace(true))
            ;
        EXPECT_EQ(file.trailingBytes(), nextRecord.size()) << c.name;
        // Moving on starts afresh: the new record has its own trace count and the position is 0
        // again.
        ASSERT_TRUE(file.loadNextRecord()) << c.name << ": " << file.lastError().toStdString();
        EXPECT_EQ(file.traces(), 3) << c.name;
        EXPECT_EQ(file.currentTraceNumber(), 0) << c.name;
        ASSERT_TRUE(file.nextTrace(true)) << c.name;
        EXPECT_EQ(file.field("D_TR_F").toDouble(), 7.0) << c.name;
        while (file.nextTrace(true))
            ;
        EXPECT_EQ(file.currentTraceNumber(), 3) << c.name;
        EXPECT_EQ(file.trailingBytes(), 0) << c.name;
        // With no bytes left there is no further record, and the call says so by returning false.
        EXPECT_FALSE(file.loadNextRecord()) << c.name;
    }
}

TEST_F(SegDFileTest, NavigationAndIndex)
{
    ASSERT_TRUE(file.loadFile(writeSegD("nav.segd", twentySevenTraces())));
    const int traceBytes = SegDWriter::traceLength(twentySevenTraces());
    ASSERT_TRUE(file.nextTrace(true));
    // With only one trace read there is nothing to go back to, and the refused step leaves the
    // position at 1.
    EXPECT_FALSE(file.previousTrace());
    EXPECT_EQ(file.currentTraceNumber(), 1);
    ASSERT_TRUE(file.nextTrace(true));
    ASSERT_TRUE(file.nextTrace(false));
    EXPECT_EQ(file.field("D_TR_TN").toDouble(), 3.0);
    // After nextTrace or previousTrace the position is the one-based number of the trace in hand:
    // going back from 3 gives position 2 and trace 2, and the next step reads trace 3 again.
    ASSERT_TRUE(file.previousTrace());
    EXPECT_EQ(file.currentTraceNumber(), 2);
    EXPECT_EQ(file.field("D_TR_TN").toDouble(), 2.0);
    ASSERT_TRUE(file.nextTrace(true));
    EXPECT_EQ(file.field("D_TR_TN").toDouble(), 3.0);

    file.indexFile(true);
    // 27 trace starts and the end of the last trace make 28 offsets. Entry k lies at the header
    // length plus k trace lengths, so entry 27 is the end of the data. Indexing also puts the
    // position back to 0.
    ASSERT_EQ(file.traceOffsets().size(), 28);
    EXPECT_EQ(file.currentTraceNumber(), 0);
    for (int k = 0; k < 28; ++k)
        EXPECT_EQ(file.traceOffsets().at(k),
                  SegDWriter::headerLength(twentySevenTraces()) + qint64(k) * traceBytes);
    // loadTrace counts from zero: index 26 is the 27th trace, and 26 - 24 = 2 makes it the third
    // channel of set 2. The position stays at 26, so the nextTrace below reads the same trace once
    // more and the one after it fails.
    ASSERT_TRUE(file.loadTrace(26));
    EXPECT_EQ(file.currentTraceNumber(), 26);
    EXPECT_EQ(file.field("D_TR_CN").toDouble(), 2.0);
    EXPECT_EQ(file.field("D_TR_TN").toDouble(), 3.0);
    EXPECT_FALSE(file.loadTrace(27));
    EXPECT_FALSE(file.loadTrace(-1));
    ASSERT_TRUE(file.nextTrace(true));
    EXPECT_FALSE(file.nextTrace(true));

    // A reset with false forgets the index and keeps only the first offset. loadTrace(5) then has
    // to find the way itself, which leaves offsets 0 to 5, six in all.
    file.reset(false);
    EXPECT_EQ(file.traceOffsets().size(), 1);
    ASSERT_TRUE(file.loadTrace(5)); // learns the offsets up to trace 5
    EXPECT_EQ(file.traceOffsets().size(), 6);
    EXPECT_EQ(file.field("D_TR_TN").toDouble(), 6.0);

    int walked = 0;
    for (file.reset(true); file.nextTrace(true);)
        ++walked;
    EXPECT_EQ(walked, 27);
}

TEST_F(SegDFileTest, StatesAndFieldAccess)
{
    const QString path = writeSegD("states.segd", twentySevenTraces());
    // The field layout for revision 2.1 is chosen by hand, because the first field is read before
    // any file is loaded.
    HeaderConfiguration::instance()->selectInputLayout(2, 1, 0);
    BCDElement traceField;
    traceField.setHeader(TraceHeader);
    traceField.setLengthInBits(16);
    traceField.setAligned(true);
    EXPECT_EQ(file.field(&traceField), QVariant(0.0)); // no trace read yet

    ASSERT_TRUE(file.loadFile(path));
    // An unknown name gives the text "error", which turns into 0.0 as a number. A caller that only
    // looks at the number cannot tell it from a real zero.
    EXPECT_EQ(file.field("D_NOT_THERE").toString(), QStringLiteral("error"));
    EXPECT_EQ(file.field("D_NOT_THERE").toDouble(), 0.0);
    // A binary header field reads as 0.0, whereas header kind 9 below gives "error".
    BCDElement binaryHeaderField;
    binaryHeaderField.setHeader(BinaryHeader);
    binaryHeaderField.setLengthInBits(16);
    EXPECT_EQ(file.field(&binaryHeaderField), QVariant(0.0));
    BCDElement noKind;
    noKind.setHeader(9);
    EXPECT_EQ(file.field(&noKind).toString(), QStringLiteral("error"));
    EXPECT_EQ(file.field("D_G1_Y").toDouble(), 8058.0);
    EXPECT_DOUBLE_EQ(file.field("D_G1_I").toDouble(), 1.0);
    EXPECT_EQ(file.field("D_G1_R").toDouble(), 100.0);
    EXPECT_EQ(file.field("D_G1_DY").toDouble(), 128.0);
    EXPECT_EQ(file.field("D_G2_RMJ").toDouble(), 2.0);

    ASSERT_TRUE(file.nextTrace(true));
    // Valid indices end at sampleCount() - 1. One step further gives a null pointer and sets the
    // size to -1; a valid sample gives its size in bytes, 4.
    int size = 0;
    EXPECT_EQ(file.trace()->sample(file.trace()->sampleCount(), &size), nullptr);
    EXPECT_EQ(size, -1);
    EXPECT_NE(file.trace()->sample(0, &size), nullptr);
    EXPECT_EQ(size, 4);

    // The caller owns the clone. It must carry the extension bytes, one block of 32, or its
    // D_TRE_RPN could not match the file's.
    std::unique_ptr<AbstractTrace> copy(file.trace()->clone());
    EXPECT_EQ(static_cast<SegDTrace *>(copy.get())->extensions().size(), 32);
    EXPECT_EQ(copy->value("D_TRE_RPN", 0, true), file.field("D_TRE_RPN"));
    // The type has to be known to Qt under its full name and also under the short one;
    // QMetaType::type returns 0 for a name that is not registered.
    const QVariant wrapped = QVariant::fromValue(*static_cast<SegDTrace *>(copy.get()));
    EXPECT_EQ(QMetaType::typeName(wrapped.userType()), QByteArray("tapeconv::SegDTrace"));
    EXPECT_NE(QMetaType::type("SegDTrace"), 0);

    // pause closes the file but keeps the trace count and the position, so after reopen the next
    // trace is number 2, not 1.
    file.pause();
    EXPECT_FALSE(file.isOpen());
    EXPECT_EQ(file.traces(), 27);
    EXPECT_TRUE(file.reopen());
    EXPECT_TRUE(file.isOpen());
    ASSERT_TRUE(file.nextTrace(true));
    EXPECT_EQ(file.field("D_TR_TN").toDouble(), 2.0);
    // close still remembers the file name. clear forgets that as well, which leaves reopen nothing
    // to open.
    file.close();
    EXPECT_FALSE(file.isOpen());
    EXPECT_EQ(file.fileName(), path);
    file.clear();
    EXPECT_EQ(file.traces(), 0);
    EXPECT_TRUE(file.fileName().isEmpty());
    EXPECT_FALSE(file.reopen());
}

TEST_F(SegDFileTest, WritablePermissions)
{
    const QString path = writeSegD("perm.segd", twentySevenTraces());
    ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner));
    ASSERT_TRUE(file.loadFile(path));
    EXPECT_FALSE(file.isWritable());
    ASSERT_TRUE(file.setWritable());
    EXPECT_TRUE(file.isWritable());
    // Only the owner may gain the right to write; the bits for group and others must stay off.
    EXPECT_EQ(QFile::permissions(path) & (QFileDevice::WriteGroup | QFileDevice::WriteOther),
              QFileDevice::Permissions());
}

TEST_F(SegDFileTest, ShortLastTraceEndsTheWalk)
{
    const Options o = smallFile();
    // Seven missing bytes damage only the last of the five traces, so the load still succeeds,
    // four traces can be read and the fifth step fails.
    ASSERT_TRUE(file.loadFile(writeFile("short.segd", SegDWriter::build(o).chopped(7))));
    for (int k = 0; k < 4; ++k)
        EXPECT_TRUE(file.nextTrace(true));
    EXPECT_FALSE(file.nextTrace(true));
}

TEST_F(SegDFileTest, ShortExtensionBlockEndsTheWalk)
{
    // A trace with two extensions starts with 20 + 2 x 32 = 84 bytes before its samples. The cut
    // leaves 20 + 32 + 10 = 62 bytes of the fifth one, and the failed step must leave the position
    // at 4.
    Options o = smallFile();
    o.traceExtensions = 2;
    QByteArray bytes = SegDWriter::build(o);
    // The file ends inside the second extension block of the last trace.
    bytes.truncate(SegDWriter::headerLength(o) + 4 * SegDWriter::traceLength(o) + 20 + 32 + 10);
    ASSERT_TRUE(file.loadFile(writeFile("short.segd", bytes)));
    for (int k = 0; k < 4; ++k)
        EXPECT_TRUE(file.nextTrace(true));
    EXPECT_FALSE(file.nextTrace(true));
    EXPECT_EQ(file.currentTraceNumber(), 4);
}

TEST_F(SegDFileTest, DamagedFilesAreRefused)
{
    const Options o = smallFile();
    const QByteArray good = SegDWriter::build(o);
    // The undamaged bytes must load first, otherwise the refusals below would prove nothing about
    // the patches.
    ASSERT_TRUE(file.loadFile(writeFile("good.segd", good)));
    // The bytes are taken by value, so each case patches its own copy and the good file stays as
    // it was.
    auto patchedFrom = [](QByteArray bytes, int offset, std::initializer_list<int> values) {
        int k = offset;
        for (int v : values)
            bytes[k++] = char(v);
        return bytes;
    };
    auto patched = [&](int offset, std::initializer_list<int> values) {
        return patchedFrom(good, offset, values);
    };
    // Only the record length gives the sample count of a file without trace header extensions.
    Options plain = o;
    plain.traceExtensions = 0;
    const QByteArray withoutExtensions = SegDWriter::build(plain);
    // Channel set descriptors start behind the general header blocks of 32 bytes each.
    const int descriptor = 32 * o.generalBlocks;
    struct Case
    {
        const char *name;
        QByteArray bytes;
    };
    // One-byte counts hold two decimal digits, so 0x99 means 99, and 99 external blocks would need
    // 99 x 32 = 3168 bytes. An extended count of 0xff sends the reader to a two-byte count
    // instead, here 0xfff0 = 65520 blocks. The replace calls take a C string, so their new bytes
    // must not contain a zero.
    const Case cases[] = {
        { "truncated header", good.left(100) },
        { "zero base scan interval", patched(22, { 0x00 }) },
        { "interval beyond the record", patched(22, { 0xff }) },
        { "skew blocks", patched(29, { 0x01 }) },
        { "escaped general block count", patched(11, { 0xf1 }) },
        { "extended blocks beyond the file", patched(30, { 0xff }).replace(37, 2, "\xff\xf0") },
        { "external blocks beyond the file", patched(31, { 0x99 }) },
        { "channel sets beyond the file", patched(28, { 0x99 }) },
        { "scan types beyond the file", patched(27, { 0x99 }) },
        { "channels beyond the file", patched(descriptor + 8, { 0x99, 0x99 }) },
        { "record length beyond the file",
          patchedFrom(withoutExtensions, 32 + 14, { 0xff, 0xff, 0xff }) },
        { "zero record length", patched(32 + 14, { 0x00, 0x00, 0x00 }) },
        { "records beyond the file", patched(11, { 0x11 }).replace(42, 2, "\x01\x05") },
    };
    for (const Case &c : cases) {
        EXPECT_FALSE(file.loadFile(writeFile("damaged.segd", c.bytes))) << c.name;
    }
}

TEST_F(SegDFileTest, RandomMutationsNeverCrash)
{
    const Options o = smallFile();
    const QByteArray good = SegDWriter::build(o);
    // The fixed seed makes a failing run repeatable.
    std::mt19937 random(20261212);
    const int headerBytes = SegDWriter::headerLength(o);
    int loaded = 0;
    for (int round = 0; round < 3000; ++round) {
        QByteArray bytes = good;
        // One to four bytes change per round. They change before any cut, so the positions always
        // lie inside the full copy.
        const int changes = 1 + int(random() % 4);
        for (int k = 0; k < changes; ++k) {
            // Mostly header bytes, where the counts and codes live.
            const int span = random() % 4 == 0 ? bytes.size() : headerBytes + 60;
            bytes[int(random() % span)] = char(random() % 256);
        }
        // One round in eight also cuts the file, to anything from 0 bytes to one less than its
        // full length.
        if (random() % 8 == 0)
            bytes.truncate(int(random() % bytes.size()));
        if (!file.loadFile(writeFile("mutated.segd", bytes)))
            continue;
        ++loaded;
        int walked = 0;
        // The bound stops a walk that would not end by itself: with 5 traces the count can reach
        // 6, and then the check below fails instead of the test hanging.
        while (file.nextTrace(true) && walked <= file.traces())
            ++walked;
        EXPECT_LE(walked, file.traces());
        // The results do not matter here; these calls only have to survive the damaged data.
        file.previousTrace();
        file.indexFile(true);
        file.loadTrace(file.traces() - 1);
    }
    // If each mutated file were refused, the walk would never have been tried.
    EXPECT_GT(loaded, 0);
}

TEST_F(SegDFileTest, RandomMutationsOfTwoRecordsNeverCrash)
{
    const Options o = smallFile();
    const QByteArray record = SegDWriter::build(o);
    const QByteArray good = record + record;
    std::mt19937 random(20261213);
    int followed = 0;
    for (int round = 0; round < 1500; ++round) {
        QByteArray bytes = good;
        const int changes = 1 + int(random() % 4);
        for (int k = 0; k < changes; ++k) {
            // Mostly the second record's headers, where the walk meets them.
            const int start = random() % 4 == 0 ? 0 : record.size();
            const int span = random() % 4 == 0 ? bytes.size() - start : 200;
            bytes[start + int(random() % span)] = char(random() % 256);
        }
        // The cut falls at or after the end of the first record, so there is still one of full
        // length to walk.
        if (random() % 8 == 0)
            bytes.truncate(record.size() + int(random() % record.size()));
        if (!file.loadFile(writeFile("mutated.segd", bytes)))
            continue;
        // Two records were written, but damaged counts can divide the bytes differently, so the
        // number of records followed is limited to four.
        for (int records = 0; records < 4; ++records) {
            int walked = 0;
            while (file.nextTrace(true) && walked <= file.traces())
                ++walked;
            EXPECT_LE(walked, file.traces());
            if (!file.loadNextRecord())
                break;
            ++followed;
        }
    }
    // At least one round has to get past its first record, or loadNextRecord was never tested with
    // success.
    EXPECT_GT(followed, 0);
}
