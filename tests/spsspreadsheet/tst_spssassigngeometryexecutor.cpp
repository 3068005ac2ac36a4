/*
 * Runs the geometry assignment executor on small SEG-Y files and compares the written files byte
 * by byte, along with its messages, progress and look-up count. The fixture imports sources,
 * receivers and relations as an SPS set and hands the executor its id and the trace header layout.
 * A trace's record and channel select a relation, which leads to a source and a receiver whose
 * numbers and coordinates go into the header. Output goes to a sibling file with a tilde in its
 * name, so the tests also check which of those files exist after a failure or a cancel.
 */
#include "recordingrequester.h"
#include "spsfixtures.h"
#include "spssfixture.h"
#include "tracefixtures.h"

#include <geopointfile.h>
#include <georelationfile.h>
#include <hubsegyfunctions.h>
#include <hubsps.h>
#include <hubspsnamespace.h>
#include <spsnamespace.h>
#include <spssassigngeometryexecutor.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QtEndian>

#include <cmath>
#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace SpsFixtures;
using TraceFixtures::SegyFixture;
using TraceFixtures::SegyTrace;

namespace {

// Trace-header byte positions of the standard layout.
enum Byte {
    // Positions count from zero, so 12 is the word that the SEG-Y standard lists as bytes 13 to
    // 16.
    ChannelByte = 12,
    RecordByte = 8,
    OffsetByte = 36,
    ReceiverElevationByte = 40,
    SourceElevationByte = 44,
    // The two scalars are two-byte words; the other entries are read as four-byte words.
    ElevationScalarByte = 68,
    CoordinateScalarByte = 70,
    SourceXByte = 72,
    SourceYByte = 76,
    ReceiverXByte = 80,
    ReceiverYByte = 84,
    SourcePointByte = 180,
    ReceiverPointByte = 184,
    SourceLineByte = 188,
    ReceiverLineByte = 192
};

// Eight samples of four bytes make 32 bytes of data, so a trace with its 240-byte header takes 272
// bytes.
const int SampleCount = 8;

// Builds a trace whose samples tell its record and channel: sample 4 of record 2, channel 3 is
// (200 + 30 + 4) / 2 = 117. Halves of small integers are exact in IBM and IEEE floats alike, so
// coding them loses nothing.
SegyTrace trace(int record, int channel, qint16 scalar = 0)
{
    SegyTrace t;
    t.words4[RecordByte] = record;
    t.words4[ChannelByte] = channel;
    t.words2[CoordinateScalarByte] = scalar;
    t.words2[ElevationScalarByte] = scalar;
    for (int i = 0; i < SampleCount; ++i)
        t.samples << (record * 100 + channel * 10 + i) * 0.5;
    return t;
}

// Header words are big-endian in the file. The byte is a position within the trace header, and
// traceStart is where that trace begins in the file.
qint32 word4(const QByteArray &file, qint64 traceStart, int byte)
{
    return qFromBigEndian<qint32>(file.constData() + traceStart + byte);
}

QByteArray sha(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// A file that can't be opened gives an empty array, so tests that go on to read at fixed positions
// assert the size first.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// A scaled value as the SEG-Y standard stores it under scalar S, rounded halves up.
qint32 scaled(double value, int s)
{
    // A negative scalar multiplies and a positive one divides; 0, 1 and -1 leave the value alone.
    // For 500010.25, scalar -100 gives 50001025, 10 gives 50001 and 0 gives 500010. Adding a half
    // and taking the floor sends halves up for negative values too, unlike rounding away from
    // zero.
    const double factor = s > 1 ? 1.0 / s : (s < -1 ? -double(s) : 1.0);
    return qint32(std::floor(value * factor + 0.5));
}

// Shared by sources and receivers. The numbers are doubles, which hold the quarter steps used
// below exactly.
struct Point
{
    double line, point, x, y, z;
};

} // namespace

// Holds one imported set, an executor bound to it, and a requester that records what the executor
// reports. The point tables are the expected values as well as the input, so changing an entry
// changes both sides of the comparison.
class AssignGeometryTest : public SpsSSFixture
{
protected:
    void SetUp() override
    {
        SpsSSFixture::SetUp();
        QList<QByteArray> r, s;
        // Two decimals are enough to write the quarter steps of the tables without loss, so the
        // imported values equal those the expectations are computed from.
        for (const Point &p : receivers)
            r << pointRecord('R', QString::number(p.line), QString::number(p.point),
                             QString::number(p.x, 'f', 2), QString::number(p.y, 'f', 2),
                             QString::number(p.z, 'f', 2));
        for (const Point &p : sources)
            s << pointRecord('S', QString::number(p.line), QString::number(p.point),
                             QString::number(p.x, 'f', 2), QString::number(p.y, 'f', 2),
                             QString::number(p.z, 'f', 2));
        sps = importSps(QStringLiteral("Set"), r, s, relations);
        ASSERT_NE(sps, nullptr);
        // The executor gets the id rather than the pointer. A test can therefore switch to another
        // set, or to an id that has no object, by calling this again.
        executor.setObjectId(sps->objectId());
        executor.setHeaderWords(defaultDatasetHeader());
    }

    // Format code 1 stores samples as IBM floats and 5 as IEEE floats, both four bytes wide, so
    // traceSize() holds for either.
    QString writeSegy(const QString &name, const QVector<SegyTrace> &traces, int formatCode = 1)
    {
        SegyFixture segy;
        segy.formatCode = formatCode;
        segy.sampleCount = SampleCount;
        segy.traces = traces;
        const QString path = workFile(name);
        EXPECT_TRUE(segy.write(path));
        return path;
    }

    qint64 traceSize() const { return 240 + SampleCount * 4; }

    // The result says whether the run went through, not whether the files succeeded: a run with
    // failed files still returns true, while a cancel or a missing SPS object returns false. The
    // requester keeps collecting from run to run, so a test that compares messages of a later run
    // must replace it first.
    bool run(const QStringList &files, bool keep = false)
    {
        executor.setFileNames(files);
        executor.setKeepTracesWithoutGeometry(keep);
        return executor.execute(&requester);
    }

    QStringList warnings() const { return requester.texts(ExeMessage::Warning); }
    QStringList errors() const { return requester.texts(ExeMessage::Error); }

    // Indexed by record - 1, since records 1 to 3 of the relations use points 101 to 103 in that
    // order.
    const Point sources[3] = { { 2001, 101, 500010.25, 6543000.75, 12.5 },
                               { 2001, 102, 500060.5, 6543001.25, 13.25 },
                               { 2001, 103, 500110.75, 6543002.5, 14.0 } };
    // Indexed by point - 101, so the points must stay consecutive from 101.
    const Point receivers[8] = {
        { 1001, 101, 500000.5, 6543210.5, 7.25 },   { 1001, 102, 500025.25, 6543211.0, 7.5 },
        { 1001, 103, 500050.0, 6543212.25, 7.75 },  { 1001, 104, 500075.75, 6543213.5, 8.0 },
        { 1001, 105, 500100.5, 6543214.75, 8.25 },  { 1001, 106, 500125.0, 6543215.0, 8.5 },
        { 1001, 107, 500150.25, 6543216.25, 8.75 }, { 1001, 108, 500175.5, 6543217.5, 9.0 }
    };
    // Record 1: one receiver per channel; record 2: channels 1-4 on 104-101, descending;
    // record 3: channels 1-3 on 101-105, every second point.
    const QList<QByteArray> relations = {
        relationRecord(1, "2001", "101", 1, 4, "1001", "101", "104"),
        relationRecord(2, "2001", "102", 1, 4, "1001", "104", "101"),
        relationRecord(3, "2001", "103", 1, 3, "1001", "101", "105"),
    };

    HubSps *sps = nullptr;
    SpsSSAssignGeometryExecutor executor;
    RecordingRequester requester;
};

TEST_F(AssignGeometryTest, GoldenHeadersForBothSampleCodings)
{
    // One scalar per record, to cover multiplying, dividing and leaving the value alone in a
    // single file.
    const int scalars[3] = { -100, 10, 0 };
    // The receivers each record's channels land on.
    const QVector<QVector<int>> expectedReceivers = { { 101, 102, 103, 104 },
                                                      { 104, 103, 102, 101 },
                                                      { 101, 103, 105 } };
    for (int formatCode : { 1, 5 }) {
        SCOPED_TRACE(formatCode);
        QVector<SegyTrace> traces;
        for (int record = 1; record <= 3; ++record) {
            for (int channel = 1; channel <= 4; ++channel)
                traces << trace(record, channel, qint16(scalars[record - 1]));
        }
        const QString path =
            writeSegy(QStringLiteral("golden%1.sgy").arg(formatCode), traces, formatCode);
        // The source must come through the run unchanged, so its hash is taken before and compared
        // after.
        const QByteArray before = sha(path);
        requester = RecordingRequester();
        ASSERT_TRUE(run({ path }));
        EXPECT_EQ(sha(path), before);
        const QByteArray source = readAll(path);
        const QByteArray out = readAll(workFile(QStringLiteral("golden%1~.sgy").arg(formatCode)));
        // Channel 4 of record 3 lies outside 1-3 and is left out.
        ASSERT_EQ(out.size(), 3600 + 11 * traceSize());
        EXPECT_EQ(out.left(3600), source.left(3600));

        // Runs through the output, which has one trace fewer than the source, so the source
        // position is worked out separately for each trace.
        qint64 at = 3600;
        for (int record = 1; record <= 3; ++record) {
            const int scalar = scalars[record - 1];
            const Point &s = sources[record - 1];
            for (int channel = 1; channel <= expectedReceivers[record - 1].size(); ++channel) {
                SCOPED_TRACE(
                    QStringLiteral("record %1 channel %2").arg(record).arg(channel).toStdString());
                // The source holds four traces for each record: channel 3 of record 2 is trace 6
                // counted from zero, at 3600 + 6 x 272 = 5232.
                const qint64 sourceAt = 3600 + ((record - 1) * 4 + channel - 1) * traceSize();
                // For record 3, channel 2 the table gives point 103, hence entry 2 of the
                // receivers.
                const Point &r = receivers[expectedReceivers[record - 1][channel - 1] - 101];
                EXPECT_EQ(word4(out, at, RecordByte), record);
                EXPECT_EQ(word4(out, at, ChannelByte), channel);
                EXPECT_EQ(word4(out, at, SourceLineByte), 2001);
                EXPECT_EQ(word4(out, at, SourcePointByte), int(s.point));
                EXPECT_EQ(word4(out, at, ReceiverLineByte), 1001);
                EXPECT_EQ(word4(out, at, ReceiverPointByte), int(r.point));
                EXPECT_EQ(word4(out, at, SourceXByte), scaled(s.x, scalar));
                EXPECT_EQ(word4(out, at, SourceYByte), scaled(s.y, scalar));
                EXPECT_EQ(word4(out, at, ReceiverXByte), scaled(r.x, scalar));
                EXPECT_EQ(word4(out, at, ReceiverYByte), scaled(r.y, scalar));
                EXPECT_EQ(word4(out, at, SourceElevationByte), scaled(s.z, scalar));
                EXPECT_EQ(word4(out, at, ReceiverElevationByte), scaled(r.z, scalar));
                // The offset is the rounded horizontal distance, without the coordinate scalar.
                // For record 1, channel 1 the differences are 9.75 and 209.75, the distance is
                // about 209.98, and 210 is stored.
                EXPECT_EQ(word4(out, at, OffsetByte),
                          qint32(std::floor(std::hypot(r.x - s.x, r.y - s.y) + 0.5)));
                // The scalar already in the header is applied but not replaced.
                EXPECT_EQ(qFromBigEndian<qint16>(out.constData() + at + CoordinateScalarByte),
                          scalar);
                // Samples go over untouched.
                EXPECT_EQ(out.mid(int(at + 240), int(traceSize() - 240)),
                          source.mid(int(sourceAt + 240), int(traceSize() - 240)));
                at += traceSize();
            }
        }
    }
}

// The traces are copied a block of about a mebibyte at a time: over several blocks, each comes
// out in its place as it does from a file of its own pattern, with its own samples.
TEST_F(AssignGeometryTest, TracesOverSeveralBlocksComeOutInOrder)
{
    QVector<SegyTrace> pattern;
    for (int record = 1; record <= 3; ++record) {
        for (int channel = 1; channel <= 4; ++channel)
            pattern << trace(record, channel, -100);
    }
    // Unmatched traces are kept here, so the reference has a header for each of the twelve pattern
    // traces, including the one that gets no geometry.
    ASSERT_TRUE(run({ writeSegy(QStringLiteral("pattern.sgy"), pattern) }, true));
    const QByteArray reference = readAll(workFile(QStringLiteral("pattern~.sgy")));
    ASSERT_EQ(reference.size(), 3600 + pattern.size() * traceSize());
    // About two and a half blocks of traces.
    const int count = 9000;
    QVector<SegyTrace> traces;
    for (int t = 0; t < count; ++t) {
        SegyTrace one = pattern.at(t % pattern.size());
        // Adding the trace number makes the samples differ between repeats of the pattern. Without
        // it, a trace swapped with one twelve places away would go unnoticed.
        for (double &sample : one.samples)
            sample += t;
        traces << one;
    }
    for (bool keep : { true, false }) {
        SCOPED_TRACE(keep);
        const QString name = keep ? QStringLiteral("kept") : QStringLiteral("left");
        const QString path = writeSegy(name + QStringLiteral(".sgy"), traces);
        ASSERT_TRUE(run({ path }, keep));
        const QByteArray source = readAll(path);
        const QByteArray out = readAll(workFile(name + QStringLiteral("~.sgy")));
        qint64 at = 3600;
        // Holds the first trace that differs, or -1. The loop stops there, so one misplaced trace
        // doesn't produce thousands of failures.
        int wrong = -1;
        for (int t = 0; t < count && wrong < 0; ++t) {
            // Channel 4 of record 3 has no geometry.
            const int kind = t % pattern.size();
            // A left-out trace takes no room in the output, so the output position stays where it
            // is while the source position moves on.
            if (kind == pattern.size() - 1 && !keep)
                continue;
            const qint64 sourceAt = 3600 + t * traceSize();
            const QByteArray header = reference.mid(int(3600 + kind * traceSize()), 240);
            if (out.mid(int(at), 240) != header
                || out.mid(int(at + 240), int(traceSize() - 240))
                    != source.mid(int(sourceAt + 240), int(traceSize() - 240)))
                wrong = t;
            at += traceSize();
        }
        EXPECT_EQ(wrong, -1);
        // Catches extra or missing bytes at the end: 2,451,600 bytes with the traces kept, and
        // 2,247,600 when the 750 unmatched ones are left out.
        EXPECT_EQ(out.size(), at);
    }
}

TEST_F(AssignGeometryTest, GoldenMessageSequence)
{
    // Record 9 is in no relation. Its trace is left out without a message, because the other trace
    // found its geometry and the file counts as done.
    const QString path = writeSegy(QStringLiteral("line.sgy"), { trace(1, 1), trace(9, 1) });
    ASSERT_TRUE(run({ path }));
    const QString native = QDir::toNativeSeparators(path);
    const QString destination = QDir::toNativeSeparators(workFile(QStringLiteral("line~.sgy")));
    // The number before the colon is the kind of message, 1 being information, and "-" stands for
    // a separator line. Text and order are both fixed here.
    EXPECT_EQ(requester.lines(),
              QStringList({ "1:Assign geometry...", "-",
                            QStringLiteral("1:Assign geometry from SEG-Y file '%1'...").arg(native),
                            QStringLiteral("1:Destination SEG-Y file is '%1'.").arg(destination),
                            "1:Assignment...", "1:Done.", "-",
                            "1:Assign geometry has been done successfully." }));
    EXPECT_EQ(requester.finished, 1);
    EXPECT_EQ(QFileInfo(workFile(QStringLiteral("line~.sgy"))).size(), 3600 + traceSize());
}

TEST_F(AssignGeometryTest, ProgressOfFourTraces)
{
    const QString path =
        writeSegy(QStringLiteral("p.sgy"), { trace(1, 1), trace(1, 2), trace(1, 3), trace(1, 4) });
    ASSERT_TRUE(run({ path }));
    // The whole sequence is compared, the 74 included, so a change in how progress is rounded or
    // how often it is reported shows up here.
    EXPECT_EQ(requester.progress, QList<int>({ 0, 0, 0, 25, 50, 74, 100 }));
}

TEST_F(AssignGeometryTest, EmptyListReportsSuccessOnly)
{
    // With no files there is nothing to fail, so the run succeeds with just its opening and
    // closing messages.
    EXPECT_TRUE(run({}));
    EXPECT_EQ(requester.lines(),
              QStringList({ "1:Assign geometry...", "-",
                            "1:Assign geometry has been done successfully." }));
    EXPECT_EQ(requester.progress, QList<int>({ 0, 100 }));
}

TEST_F(AssignGeometryTest, HeaderOnlySourceAndExtendedTextKeptVerbatim)
{
    // A file without traces isn't treated as a failure for lack of geometry: it is copied as it
    // stands and reported as done.
    SegyFixture bare;
    bare.sampleCount = SampleCount;
    ASSERT_TRUE(bare.write(workFile(QStringLiteral("bare.sgy"))));
    SegyFixture extended;
    extended.sampleCount = SampleCount;
    // Revision 1 allows extended text headers of 3200 bytes each after the first 3600 bytes, so
    // with one of them the traces start at 6800.
    extended.revision = 0x0100;
    extended.extendedTexts = QStringList { QStringLiteral("C 1 EXTENDED") };
    extended.traces = { trace(1, 2) };
    ASSERT_TRUE(extended.write(workFile(QStringLiteral("ext.sgy"))));
    ASSERT_TRUE(run({ workFile(QStringLiteral("bare.sgy")), workFile(QStringLiteral("ext.sgy")) }));
    EXPECT_EQ(requester.texts(ExeMessage::Information).count(QStringLiteral("Done.")), 2);
    EXPECT_EQ(readAll(workFile(QStringLiteral("bare~.sgy"))),
              readAll(workFile(QStringLiteral("bare.sgy"))));
    const QByteArray out = readAll(workFile(QStringLiteral("ext~.sgy")));
    ASSERT_EQ(out.size(), 6800 + traceSize());
    EXPECT_EQ(out.left(6800), readAll(workFile(QStringLiteral("ext.sgy"))).left(6800));
    // Channel 2 of record 1 lands on receiver 102, which shows that the trace was found behind the
    // extended header.
    EXPECT_EQ(word4(out, 6800, ReceiverPointByte), 102);
}

TEST_F(AssignGeometryTest, TemporaryNames)
{
    // This name is already taken, so the first case has to move on to a second tilde.
    writeFile(workFile(QStringLiteral("line~.sgy")));
    const struct
    {
        // The tilde goes before the first dot, not the last, as "line.001.sgy" shows. A name
        // without a dot gets the tilde and a trailing dot.
        const char *source, *destination;
    } cases[] = { { "line.sgy", "line~~.sgy" },
                  { "line.001.sgy", "line~.001.sgy" },
                  { "noext", "noext~." } };
    for (const auto &c : cases) {
        EXPECT_EQ(SpsSSAssignGeometryExecutor::temporaryFileName(workFile(c.source)),
                  workFile(c.destination));
    }
}

TEST_F(AssignGeometryTest, UnmatchedChannelKeptOrSkippedWithoutMessage)
{
    for (bool keep : { true, false }) {
        SCOPED_TRACE(keep);
        requester = RecordingRequester();
        // Record 3 covers channels 1 to 3, so its channel 4 has no receiver. The second trace does
        // match, which keeps the file from failing as a whole.
        const QString path = writeSegy(keep ? QStringLiteral("k.sgy") : QStringLiteral("s.sgy"),
                                       { trace(3, 4), trace(1, 1) });
        ASSERT_TRUE(run({ path }, keep));
        EXPECT_TRUE(warnings().isEmpty()) << qPrintable(warnings().join('\n'));
        // The output exists by now, so asking for a temporary name again yields one with two
        // tildes; cutting it back to one gives the name the run wrote to.
        const QByteArray out = readAll(SpsSSAssignGeometryExecutor::temporaryFileName(path).replace(
            QStringLiteral("~~"), QStringLiteral("~")));
        const QByteArray source = readAll(path);
        if (keep) {
            ASSERT_EQ(out.size(), source.size());
            // A kept trace without geometry goes over unchanged, header and samples, and the trace
            // behind it still gets its own geometry.
            EXPECT_EQ(out.mid(3600, int(traceSize())), source.mid(3600, int(traceSize())));
            EXPECT_EQ(word4(out, 3600 + traceSize(), ReceiverPointByte), 101);
        } else {
            ASSERT_EQ(out.size(), 3600 + traceSize());
            // The unmatched trace is gone, so the matching one now comes first.
            EXPECT_EQ(word4(out, 3600, ChannelByte), 1);
        }
    }
}

TEST_F(AssignGeometryTest, FirstOfTwoRowsHoldingTheChannelWins)
{
    // Both rows are for record 4 and both hold channel 2. The first puts it on receiver 102 and
    // the second on 108, so the result tells which one was used.
    sps->xFile()->addRelation({ 4, 2001, 101, 1, 4, 1001, 101, 104, 10 });
    sps->xFile()->addRelation({ 4, 2001, 101, 2, 2, 1001, 108, 108, 11 });
    const QString path = writeSegy(QStringLiteral("two.sgy"), { trace(4, 2) });
    ASSERT_TRUE(run({ path }));
    EXPECT_EQ(word4(readAll(workFile(QStringLiteral("two~.sgy"))), 3600, ReceiverPointByte), 102);
}

TEST_F(AssignGeometryTest, MissingPointsReportedSourceFirst)
{
    // Record 5: its source point is missing; record 6: its receiver point too.
    sps->xFile()->addRelation({ 5, 2001, 101, 1, 1, 1001, 109, 109, 10 });
    sps->xFile()->addRelation({ 6, 2001, 999, 1, 1, 1001, 109, 109, 11 });
    // Record 1 finds its geometry, so that the file is written.
    const QString path =
        writeSegy(QStringLiteral("miss.sgy"), { trace(5, 1), trace(6, 1), trace(1, 1) });
    ASSERT_TRUE(run({ path }, true));
    const QString rMessage = QStringLiteral(
        "Missing geometry for Receiver Line '1001.00', Point Number '109.00'. Keep source trace.");
    // Record 5 lacks its receiver and gives one warning; record 6 lacks both points and gives two,
    // the source first. The missing receiver is reported for both records, so its message isn't
    // held back the second time.
    EXPECT_EQ(warnings(),
              QStringList({ rMessage,
                            QStringLiteral("Missing geometry for Source Line '%L1', Point Number "
                                           "'%L2'. Keep source trace.")
                                .arg(2001.0, 0, 'f', 2)
                                .arg(999.0, 0, 'f', 2),
                            rMessage }));
    // With the S point found and the R point missing, the source header goes out unchanged.
    const int missed = int(3600 + 2 * traceSize());
    EXPECT_EQ(readAll(workFile(QStringLiteral("miss~.sgy"))).left(missed),
              readAll(path).left(missed));
}

// A file none of whose traces got geometry has failed, whether its traces were kept or left out;
// the run ends with errors and names each failed file with its reason.
TEST_F(AssignGeometryTest, FilesWithoutGeometryFailAndAreNamed)
{
    for (bool keep : { false, true }) {
        SCOPED_TRACE(keep);
        requester = RecordingRequester();
        // Record 9 is in no relation.
        const QString unmatched = writeSegy(QStringLiteral("unmatched.sgy"), { trace(9, 1) });
        const QString missing = workFile(QStringLiteral("missing.sgy"));
        const QString good = writeSegy(QStringLiteral("good.sgy"), { trace(1, 1) });
        // The good file stands last, so it also shows that the run goes on after two failures.
        ASSERT_TRUE(run({ unmatched, missing, good }, keep));
        const QString noGeometry =
            QStringLiteral("Failed: no trace of SEG-Y file '%1' got its geometry: no relation of "
                           "the SPS set holds the field record and channel of a trace.")
                .arg(QDir::toNativeSeparators(unmatched));
        const QString unopened = QStringLiteral("Failed: cannot open source SEG-Y file '%1'.")
                                     .arg(QDir::toNativeSeparators(missing));
        // Each failed file has its own message, in the order of the list. One summary follows that
        // repeats the names and reasons.
        EXPECT_EQ(errors(),
                  QStringList({ noGeometry, unopened,
                                QStringLiteral("Geometry is not assigned to 2 of 3 SEG-Y files:<br "
                                               "/>'%1': %2<br />'%3': %4")
                                    .arg(QDir::toNativeSeparators(unmatched), noGeometry,
                                         QDir::toNativeSeparators(missing), unopened) }));
        EXPECT_EQ(requester.lines().last(),
                  "1:Assign geometry has been done (<font color='#FF0000'>with errors</font>).");
        // Failed files leave no output behind, even when their traces were to be kept.
        EXPECT_EQ(QDir(work.path()).entryList({ "*~*" }), QStringList({ "good~.sgy" }));
        // Without this the second pass would find the name taken and write to "good~~.sgy", and
        // the check above would fail.
        QFile::remove(workFile(QStringLiteral("good~.sgy")));
    }
}

// A set whose point files cannot give geometry: the message names the file and the words it
// lacks; with the traces kept the file still fails, since none got geometry.
TEST_F(AssignGeometryTest, InvalidPointFormatNamesTheFileAndItsMissingWords)
{
    // The default source format without its elevation: the coordinates can still be read, but the
    // set can't supply a complete source point.
    AsciiColumnFormat flat = HubSpsNameSpace::defaultFormat(HubSpsNameSpace::SKind);
    flat.removeWord(flat.index(SpsNameSpace::realWordName(SpsNameSpace::SurfaceElevation)));
    const QString sText = workFile(QStringLiteral("flat.sps"));
    writeFile(sText, join({ pointRecord('S', "2001", "101", "500010.25", "6543000.75") }));
    const QString xText = workFile(QStringLiteral("flat.xps"));
    writeFile(xText, join(relations));
    HubSps *flatSet = importSpsFiles(QStringLiteral("Flat"), {}, { sText }, { xText },
                                     HubSpsNameSpace::defaultFormat(HubSpsNameSpace::RKind), flat,
                                     HubSpsNameSpace::defaultFormat(HubSpsNameSpace::XKind));
    ASSERT_NE(flatSet, nullptr);
    // Replaces the set chosen in SetUp(); the run looks its object up by this id.
    executor.setObjectId(flatSet->objectId());
    // The message names the file as the imported set knows it, so the path is taken from the set
    // and not from the text written above.
    const QString invalid = QStringLiteral("S file format is invalid: '%1' lacks Surface Elevation")
                                .arg(QDir::toNativeSeparators(flatSet->sFile()->fileName()));
    const QString path = writeSegy(QStringLiteral("flat.sgy"), { trace(1, 1), trace(1, 2) });
    const QString native = QDir::toNativeSeparators(path);

    // With traces to be left out, the invalid format itself is the reason for the failure.
    ASSERT_TRUE(run({ path }, false));
    const QString failed = QStringLiteral("Failed: %1.").arg(invalid);
    ASSERT_EQ(errors().size(), 2);
    EXPECT_EQ(errors().first(), failed);
    EXPECT_EQ(errors().last(),
              QStringLiteral("Geometry is not assigned to 1 of 1 SEG-Y files:<br />'%1': %2")
                  .arg(native, failed));

    requester = RecordingRequester();
    ASSERT_TRUE(run({ path }, true));
    // Two traces meet the same invalid format, but the warning comes once for the file.
    EXPECT_EQ(warnings(), QStringList(QStringLiteral("%1. Skip...").arg(invalid)));
    ASSERT_EQ(errors().size(), 2);
    // With traces kept, the run goes through the file first, so the message is the one for no
    // trace having geometry, with the format as its cause.
    EXPECT_EQ(errors().first(),
              QStringLiteral("Failed: no trace of SEG-Y file '%1' got its geometry: %2.")
                  .arg(native, invalid));
    EXPECT_TRUE(requester.lines().last().contains("with errors"));
    EXPECT_EQ(QDir(work.path()).entryList({ "flat~*" }), QStringList());
}

TEST_F(AssignGeometryTest, ScaledEastingRounding)
{
    const struct
    {
        // The value 7.5 becomes 750 under -100, 0.75 and so 1 under 10, and 8 under both 0 and 1,
        // where the half is rounded up.
        qint16 scalar;
        qint32 expected;
    } cases[] = { { -100, 750 }, { 10, 1 }, { 0, 8 }, { 1, 8 } };
    DatasetHeader header = defaultDatasetHeader();
    const DatasetHeaderWord sourceX = header[header.index(QStringLiteral("SOU_X"))];
    for (const auto &c : cases) {
        // A blank header of full length, since the word is written at its own position within the
        // 240 bytes.
        QByteArray bytes(240, '\0');
        const double factor = SpsSSAssignGeometryExecutor::scalarFactor(c.scalar);
        ASSERT_TRUE(
            SpsSSAssignGeometryExecutor::writeHeaderWord(bytes.data(), sourceX, 7.5, factor));
        EXPECT_EQ(word4(bytes, 0, SourceXByte), c.expected) << c.scalar;
    }
}

TEST_F(AssignGeometryTest, ValueThatDoesNotFitFailsTheFile)
{
    // Under scalar -1000 the northing 6543000.75 becomes 6,543,000,750, beyond the 2,147,483,647 a
    // four-byte word can hold. The easting, 500,010,250, would still fit.
    const QString path = writeSegy(QStringLiteral("big.sgy"), { trace(1, 1, -1000) });
    ASSERT_TRUE(run({ path }));
    // The file's error, then the run's list of failed files.
    ASSERT_EQ(errors().size(), 2);
    EXPECT_EQ(errors().last(),
              QStringLiteral("Geometry is not assigned to 1 of 1 SEG-Y files:<br />'%1': %2")
                  .arg(QDir::toNativeSeparators(path), errors().first()));
    EXPECT_TRUE(errors().first().startsWith("Failed: value ")) << qPrintable(errors().first());
    // Traces are numbered from one in the message.
    EXPECT_TRUE(errors().first().endsWith("does not fit (trace 1)."))
        << qPrintable(errors().first());
    EXPECT_FALSE(QFile::exists(workFile(QStringLiteral("big~.sgy"))));
    EXPECT_TRUE(requester.lines().last().contains("with errors"));
}

TEST_F(AssignGeometryTest, ParseFailures)
{
    SegyFixture badCode;
    // Sample format 4 is one the parser turns down, although the rest of the file is well formed.
    badCode.formatCode = 4;
    badCode.sampleCount = SampleCount;
    badCode.traces = { trace(1, 1) };
    ASSERT_TRUE(badCode.write(workFile(QStringLiteral("code4.sgy"))));
    SegyFixture negative;
    // The count is stored in a signed two-byte word, where 33000 reads back as 33000 - 65536 =
    // -32536.
    negative.sampleCount = 33000;
    ASSERT_TRUE(negative.write(workFile(QStringLiteral("neg.sgy"))));
    // One byte short of the 3600 bytes of file headers.
    writeFile(workFile(QStringLiteral("short.sgy")), QByteArray(3599, ' '));
    const QStringList names = { "code4.sgy", "neg.sgy", "short.sgy" };
    QStringList paths;
    for (const QString &name : names)
        paths << workFile(name);
    ASSERT_TRUE(run(paths));
    QStringList expected;
    for (const QString &path : paths)
        expected << QStringLiteral("Failed: cannot parse header of source SEG-Y file '%1'.")
                        .arg(QDir::toNativeSeparators(path));
    QStringList failed;
    // Pairs each path with its message while the list of expected errors still holds just the
    // single messages; the summary is appended afterwards.
    for (int i = 0; i < paths.size(); ++i)
        failed << QStringLiteral("'%1': %2")
                      .arg(QDir::toNativeSeparators(paths.at(i)), expected.at(i));
    expected << QStringLiteral("Geometry is not assigned to 3 of 3 SEG-Y files:<br />%1")
                    .arg(failed.join(QStringLiteral("<br />")));
    EXPECT_EQ(errors(), expected);
    EXPECT_EQ(QDir(work.path()).entryList({ "*~*" }), QStringList());
}

TEST_F(AssignGeometryTest, WriteFailureLeavesNoFileAndNoDone)
{
    // 64 traces of 272 bytes and the headers make 21,008 bytes, well over the limit of 8192 set
    // below, so writing is bound to fail part way.
    const QVector<SegyTrace> traces(64, trace(1, 1));
    const QString path = writeSegy(QStringLiteral("full.sgy"), traces);
    // Set directly instead of through run(), because the child has to execute with a requester of
    // its own.
    executor.setFileNames({ path });
    // The child's look-ups may not reach the database it inherited; kept traces are written
    // whatever they find.
    executor.setKeepTracesWithoutGeometry(true);
    // The file size limit holds for a whole process and can't be raised again without privileges,
    // so it is set in a child and the test program keeps writing normally.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // A disk that fills up after the file header.
        signal(SIGXFSZ, SIG_IGN);
        // Soft and hard limit alike. With SIGXFSZ ignored, a write beyond the limit returns an
        // error instead of killing the process, and that error is what the executor has to handle.
        rlimit limit { 8192, 8192 };
        setrlimit(RLIMIT_FSIZE, &limit);
        RecordingRequester local;
        // The run itself still returns true, as with other failed files; the failure must show in
        // the messages, with "Done." missing.
        const bool ran = executor.execute(&local);
        const bool done = local.texts().contains(QStringLiteral("Done."));
        const bool reported =
            local.texts(ExeMessage::Error)
                .contains(
                    QStringLiteral("Failed: cannot write destination "
                                   "SEG-Y file '%1'.")
                        .arg(QDir::toNativeSeparators(workFile(QStringLiteral("full~.sgy")))));
        if (!(ran && !done && reported))
            fprintf(stderr, "%s\n", qPrintable(local.lines().join('\n')));
        // _exit() skips destructors and exit handlers. The child shares the parent's work folder
        // and database, and must not clean them up or go on with the remaining tests. The exit
        // code carries its verdict.
        _exit(ran && !done && reported ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Tells a verdict from a crash: had the child been killed by a signal, its exit status would
    // mean nothing.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // The part written before the limit was reached must have been removed.
    EXPECT_EQ(QDir(work.path()).entryList({ "full~*" }), QStringList());
}

TEST_F(AssignGeometryTest, CancelInTheSecondOfThreeFiles)
{
    QStringList paths;
    for (const char *name : { "a.sgy", "b.sgy", "c.sgy" })
        paths << writeSegy(name, { trace(1, 1), trace(1, 2) });
    int assignments = 0;
    // "Assignment..." comes once for each file that is started, so the second one marks the moment
    // b.sgy is being worked on.
    requester.onMessage = [&](const ExeMessage &message) {
        if (message.message() == QStringLiteral("Assignment...") && ++assignments == 2)
            executor.setCancelled(true);
    };
    EXPECT_FALSE(run(paths));
    // The flag belongs to the executor, so it is cleared once the run is over.
    executor.setCancelled(false);
    EXPECT_TRUE(QFile::exists(workFile(QStringLiteral("a~.sgy"))));
    // The file finished before the cancel stays, the one in progress is removed, and the third
    // isn't started.
    EXPECT_EQ(QDir(work.path()).entryList({ "b~*", "c~*" }), QStringList());
    EXPECT_EQ(requester.texts(ExeMessage::Warning), QStringList({ "Cancel. Exit..." }));
    // A cancelled run doesn't report itself as finished, and the closing success message must be
    // missing too.
    EXPECT_EQ(requester.finished, 0);
    EXPECT_FALSE(requester.lines().last().startsWith("1:Assign geometry has been done"));
}

TEST_F(AssignGeometryTest, MissingObjectFailsBeforeAnyFile)
{
    // An id that no object has; the run stops before it opens the file.
    executor.setObjectId(987654);
    EXPECT_FALSE(run({ writeSegy(QStringLiteral("x.sgy"), { trace(1, 1) }) }));
    EXPECT_EQ(errors(), QStringList({ "Failed: SPS object is missing." }));
    // This id does exist but belongs to the project, not to an SPS set, and gives a different
    // message from a missing object.
    executor.setObjectId(projectId);
    requester = RecordingRequester();
    EXPECT_FALSE(run({}));
    ASSERT_EQ(errors().size(), 1);
    EXPECT_TRUE(errors().first().endsWith("'Survey' is missing.")) << qPrintable(errors().first());
    EXPECT_EQ(QDir(work.path()).entryList({ "x~*" }), QStringList());
}

TEST_F(AssignGeometryTest, LookupsAreCachedPerFile)
{
    QVector<SegyTrace> traces;
    // Twenty traces, each needing a relation, a source and a receiver: 60 look-ups if nothing were
    // remembered.
    for (int round = 0; round < 5; ++round) {
        for (int channel = 1; channel <= 4; ++channel)
            traces << trace(1, channel);
    }
    ASSERT_TRUE(run({ writeSegy(QStringLiteral("cache.sgy"), traces) }));
    // One relation look-up, one source and four receivers.
    EXPECT_EQ(executor.lookupCount(), 6);
}
