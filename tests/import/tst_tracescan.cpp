#include <hubsegyfunctions.h>
#include <hubtracescan.h>

#include <datasettrace.h>
#include <pointorder.h>
#include <tracefixtures.h>

#include <QBuffer>
#include <QFile>
#include <QLineF>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

using namespace DatasetNameSpace;
using TraceFixtures::SegyFixture;
using TraceFixtures::SegyTrace;

namespace {

DatasetHeaderWord word(const QString &name, int position, DataCoding coding)
{
    DatasetHeaderWord w;
    w.setName(name);
    w.setPosition(position);
    w.setDataCoding(coding);
    return w;
}

void putBytes(QByteArray *header, int position, const QByteArray &bytes)
{
    header->replace(position, bytes.size(), bytes);
}

// Positions of the standard layout.
enum {
    FfidPos = 8,
    ChanPos = 12,
    ScalcoPos = 70,
    SouXPos = 72,
    SouYPos = 76,
    RecXPos = 80,
    RecYPos = 84
};

SegyTrace trace(int ffid, int chan, qint16 scalar, QPoint source, QPoint receiver)
{
    SegyTrace t;
    t.words4 = { { FfidPos, ffid },       { ChanPos, chan },         { SouXPos, source.x() },
                 { SouYPos, source.y() }, { RecXPos, receiver.x() }, { RecYPos, receiver.y() } };
    t.words2 = { { ScalcoPos, scalar } };
    return t;
}

// 70 traces over three read blocks: trace T has FFID T and source and receiver X T.
SegyFixture longFixture()
{
    SegyFixture fixture;
    fixture.formatCode = 5;
    fixture.sampleCount = 32767; // about 30 traces a read block
    for (int t = 0; t < 70; ++t)
        fixture.traces.append(trace(t, 1, 1, { t, 0 }, { t, 1 }));
    return fixture;
}

struct ScanRun
{
    bool done = false;
    QByteArray mhd;
    QVector<int> progress;
    QVector<QPair<QPointF, QPointF>> visited;
};

ScanRun runScan(HubTraceScan *scan, const SegyFixture &fixture)
{
    ScanRun run;
    QByteArray segyBytes = fixture.bytes();
    QBuffer segy(&segyBytes);
    segy.open(QIODevice::ReadOnly);
    HubSegyLayout layout;
    EXPECT_TRUE(readSegyLayout(&segy, &layout));
    QBuffer mhd(&run.mhd);
    mhd.open(QIODevice::WriteOnly);
    scan->setProgressReporter([&](int p) { run.progress.append(p); });
    scan->setTraceVisitor([&](const DatasetTrace &, const QPointF &s, const QPointF &r) {
        run.visited.append({ s, r });
    });
    run.done =
        scan->scan(&segy, layout.firstTraceOffset, layout.traceSize, layout.traceCount, &mhd);
    return run;
}

qint32 slot(const QByteArray &mhd, int record, int words, int index)
{
    return qFromLittleEndian<qint32>(mhd.constData() + 4 * (record * words + index));
}

} // namespace

TEST(TraceHeaderRecord, GoldenBytesForEveryCoding)
{
    QByteArray traceHeader(240, '\0');
    putBytes(&traceHeader, 0, QByteArray::fromHex("42640000")); // IBM 100
    putBytes(&traceHeader, 4, QByteArray::fromHex("c0490fdb")); // IEEE -3.1415927
    putBytes(&traceHeader, 8, QByteArray::fromHex("fe05")); // bytes -2 and 5
    putBytes(&traceHeader, 10, QByteArray::fromHex("ff9c0102")); // shorts -100 and 258
    putBytes(&traceHeader, 16, QByteArray::fromHex("01020304")); // int 0x01020304
    putBytes(&traceHeader, 20, QByteArray::fromHex("ffffffff")); // read by no word
    putBytes(&traceHeader, 24, QByteArray::fromHex("c276a000")); // IBM -118.625
    putBytes(&traceHeader, 236, QByteArray::fromHex("80000001")); // last 4 bytes

    DatasetHeader header;
    header.append(word("IBM", 0, IbmFloatCoding));
    header.append(word("IEEE", 4, IeeeFloatCoding));
    header.append(word("BYTE-", 8, Integer1Coding));
    header.append(word("BYTE+", 9, Integer1Coding));
    header.append(word("SHORT-", 10, Integer2Coding));
    header.append(word("SHORT+", 12, Integer2Coding));
    header.append(word("INT", 16, Integer4Coding));
    header.append(word("NOPOS", -1, Integer4Coding));
    header.append(word("NOCODE", 20, NoneCoding));
    header.append(word("IBM-", 24, IbmFloatCoding));
    header.append(word("PAST", 238, Integer4Coding));
    header.append(word("LAST", 236, Integer4Coding));

    QByteArray record(4 * header.count(), char(0x55));
    HubTraceScan::fillRecord(header, traceHeader.constData(), record.data());
    const QByteArray golden = QByteArray::fromHex("0000c842" // IBM 100 as IEEE
                                                  "db0f49c0" // IEEE swapped
                                                  "feffffff" // -2 in the low byte
                                                  "05000000" // 5
                                                  "9cffffff" // -100 in the low bytes
                                                  "02010000" // 258
                                                  "04030201" // int swapped
                                                  "00000000" // no position
                                                  "00000000" // no coding
                                                  "0040edc2" // IBM -118.625 as IEEE
                                                  "00000000" // reaches past the header
                                                  "01000080"); // last word
    EXPECT_EQ(record.toHex(), golden.toHex());

    // The dataset library reads the record back by the words' codings.
    const DatasetTrace decoded(record.constData(), record.size(), header);
    const double values[] = { 100.0, -3.1415927410125732, -2, 5, -100,
                              258,   0x01020304,          0,  0, -118.625,
                              0,     -2147483647 };
    for (int i = 0; i < header.count(); ++i)
        EXPECT_EQ(decoded.headerValue(i), values[i]) << qPrintable(header.at(i).name());
}

TEST(TraceScan, NoTraces)
{
    SegyFixture fixture;
    fixture.formatCode = 5;
    fixture.sampleCount = 4;
    // Ranges left from an earlier file do not survive a file without traces.
    DatasetHeader scanned = defaultDatasetHeader();
    scanned[0].setMinimum(5);
    scanned[0].setMaximum(9);
    HubTraceScan scan(scanned);
    const ScanRun run = runScan(&scan, fixture);
    EXPECT_TRUE(run.done);
    EXPECT_TRUE(run.mhd.isEmpty());
    EXPECT_TRUE(run.progress.isEmpty());
    EXPECT_TRUE(scan.sourcePoints().isEmpty());
    EXPECT_TRUE(scan.receiverPoints().isEmpty());
    EXPECT_TRUE(scan.cdpPoints().isEmpty());
    EXPECT_EQ(scan.header(), defaultDatasetHeader());
}

TEST(TraceScan, PointsScaledKeysWithRawOriginals)
{
    struct Case
    {
        qint16 scalar;
        double factor;
    };
    for (const Case &c : { Case { -100, 0.01 }, Case { 10, 10.0 }, Case { 0, 1.0 } }) {
        SegyFixture fixture;
        fixture.formatCode = 1;
        fixture.sampleCount = 3;
        // One source with two receivers, then a second source on the first receiver.
        fixture.traces = { trace(1, 1, c.scalar, { 123457, -98765 }, { 123557, -98765 }),
                           trace(1, 2, c.scalar, { 123457, -98765 }, { 123657, -98665 }),
                           trace(2, 1, c.scalar, { 200001, 5 }, { 123557, -98765 }) };
        HubTraceScan scan(defaultDatasetHeader());
        const ScanRun run = runScan(&scan, fixture);
        ASSERT_TRUE(run.done);

        const QPointF s1(123457 * c.factor, -98765 * c.factor);
        const QPointF s2(200001 * c.factor, 5 * c.factor);
        const QPointF r1(123557 * c.factor, -98765 * c.factor);
        const QPointF r2(123657 * c.factor, -98665 * c.factor);
        ASSERT_EQ(scan.sourcePoints().keys(), QList<QPointF>({ s1, s2 })) << c.scalar;
        EXPECT_EQ(scan.sourcePoints().value(s1).originalX, 123457);
        EXPECT_EQ(scan.sourcePoints().value(s1).originalY, -98765);
        EXPECT_EQ(scan.sourcePoints().value(s1).fileOffset, -1);
        EXPECT_EQ(scan.sourcePoints().value(s2).originalX, 200001);
        ASSERT_EQ(scan.receiverPoints().keys(), QList<QPointF>({ r1, r2 })) << c.scalar;
        EXPECT_EQ(scan.receiverPoints().value(r2).originalY, -98665);

        ASSERT_EQ(scan.cdpPoints().size(), 3);
        const QPointF m1 = s1 + (r1 - s1) * 0.5;
        EXPECT_DOUBLE_EQ(scan.cdpPoints().value(m1), QLineF(s1, m1).length());

        const QVector<QPair<QPointF, QPointF>> visited = { { s1, r1 }, { s1, r2 }, { s2, r1 } };
        EXPECT_EQ(run.visited, visited);

        // Ranges of the raw words; the scalar word itself is a constant.
        const DatasetHeader header = scan.header();
        const int souX = header.index(toString(SourceXWord));
        EXPECT_EQ(header.at(souX).minimum(), 123457);
        EXPECT_EQ(header.at(souX).maximum(), 200001);
        const int chan = header.index(toString(ChannelWord));
        EXPECT_EQ(header.at(chan).minimum(), 1);
        EXPECT_EQ(header.at(chan).maximum(), 2);
        const int scalco = header.index(toString(CoordinateScalarWord));
        EXPECT_EQ(header.at(scalco).minimum(), c.scalar);
        EXPECT_EQ(header.at(scalco).maximum(), c.scalar);

        // One record per trace, slots in layout order.
        ASSERT_EQ(run.mhd.size(), 3 * 4 * header.count());
        EXPECT_EQ(slot(run.mhd, 2, header.count(), souX), 200001);
        EXPECT_EQ(slot(run.mhd, 2, header.count(), scalco), c.scalar);
        EXPECT_EQ(slot(run.mhd, 1, header.count(), chan), 2);
    }
}

TEST(TraceScan, StepProgressOncePerWholePercent)
{
    SegyFixture fixture;
    fixture.formatCode = 3;
    fixture.sampleCount = 1;
    for (int t = 0; t < 50; ++t)
        fixture.traces.append(trace(1, t + 1, 1, { 0, 0 }, { t, 0 }));
    HubTraceScan scan(defaultDatasetHeader());
    const ScanRun run = runScan(&scan, fixture);
    ASSERT_TRUE(run.done);
    ASSERT_EQ(run.progress.size(), 50);
    EXPECT_EQ(run.progress.first(), 2);
    EXPECT_EQ(run.progress.at(1), 4);
    EXPECT_EQ(run.progress.at(24), 50); // 49.5 rounds up
    EXPECT_EQ(run.progress.last(), 99);
    for (int i = 1; i < run.progress.size(); ++i)
        EXPECT_GT(run.progress.at(i), run.progress.at(i - 1));
}

TEST(TraceScan, CancelBeforeATrace)
{
    SegyFixture fixture;
    fixture.formatCode = 5;
    fixture.sampleCount = 2;
    for (int t = 0; t < 4; ++t)
        fixture.traces.append(trace(1, t + 1, 1, { t, 0 }, { t, 1 }));
    const int words = defaultDatasetHeader().count();
    // Asked once before each trace: a cancel after the last one is never seen.
    for (int checks : { 0, 1, 3, 4 }) {
        HubTraceScan scan(defaultDatasetHeader());
        int asked = 0;
        scan.setCancelCheck([&] { return asked++ >= checks; });
        const ScanRun run = runScan(&scan, fixture);
        EXPECT_EQ(run.done, checks == 4) << checks;
        EXPECT_EQ(asked, qMin(checks + 1, 4)) << checks;
        EXPECT_EQ(run.visited.size(), checks) << checks;
        EXPECT_EQ(run.mhd.size(), 4 * words * checks) << checks;
    }
}

TEST(TraceScan, TracesAcrossReadBlocksStayInFileOrder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("long.sgy");
    ASSERT_TRUE(longFixture().write(path));
    QFile segy(path);
    ASSERT_TRUE(segy.open(QIODevice::ReadOnly));
    HubSegyLayout layout;
    ASSERT_TRUE(readSegyLayout(&segy, &layout));
    ASSERT_EQ(layout.traceCount, 70);
    QByteArray mhd;
    QBuffer out(&mhd);
    out.open(QIODevice::WriteOnly);
    HubTraceScan scan(defaultDatasetHeader());
    ASSERT_TRUE(
        scan.scan(&segy, layout.firstTraceOffset, layout.traceSize, layout.traceCount, &out));
    const int words = scan.header().count();
    const int ffid = scan.header().index(toString(FieldRecordWord));
    ASSERT_EQ(mhd.size(), 70 * 4 * words);
    for (int t = 0; t < 70; ++t)
        EXPECT_EQ(slot(mhd, t, words, ffid), t);
    EXPECT_EQ(scan.sourcePoints().size(), 70);
}

namespace {

// Everything a scan leaves: its files, what it reported and what it kept.
struct ScanResult
{
    ScanRun run;
    DatasetHeader header;
    QList<QPair<QPointF, QPair<qint32, qint32>>> sources, receivers;
    QMap<QPointF, double> cdps;

    bool operator==(const ScanResult &o) const
    {
        return run.done == o.run.done && run.mhd == o.run.mhd && run.visited == o.run.visited
            && run.progress == o.run.progress && header == o.header && sources == o.sources
            && receivers == o.receivers && cdps == o.cdps;
    }
};

QList<QPair<QPointF, QPair<qint32, qint32>>> pointsOf(const HubPointMap<HubPointRecord> &map)
{
    QList<QPair<QPointF, QPair<qint32, qint32>>> points;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        points.append({ it.key(), { it->originalX, it->originalY } });
    return points;
}

// Scans TRACECOUNT traces of TRACESIZE bytes from byte 3600 of SEGY with HEADER, reading
// READAHEAD blocks ahead, in blocks of BLOCKBYTES (0: the scan's own); CANCELAFTER checks (-1:
// never) cancel it.
ScanResult scanDevice(QIODevice *segy, const DatasetHeader &header, qint64 traceSize,
                      qint64 traceCount, int readAhead, int cancelAfter, qint64 blockBytes = 0)
{
    ScanResult result;
    QBuffer mhd(&result.run.mhd);
    mhd.open(QIODevice::WriteOnly);
    HubTraceScan scan(header);
    scan.setReadAhead(readAhead);
    if (blockBytes > 0)
        scan.setReadBlockSize(blockBytes);
    int asked = 0;
    scan.setCancelCheck([&] { return cancelAfter >= 0 && asked++ >= cancelAfter; });
    scan.setProgressReporter([&](int p) { result.run.progress.append(p); });
    scan.setTraceVisitor([&](const DatasetTrace &, const QPointF &s, const QPointF &r) {
        result.run.visited.append({ s, r });
    });
    result.run.done = scan.scan(segy, 3600, traceSize, traceCount, &mhd);
    result.header = scan.header();
    result.sources = pointsOf(scan.sourcePoints());
    result.receivers = pointsOf(scan.receiverPoints());
    const HubPointMap<double> &cdps = scan.cdpPoints();
    for (auto it = cdps.cbegin(); it != cdps.cend(); ++it)
        result.cdps.insert(it.key(), *it);
    return result;
}

// The same for TRACECOUNT traces of BYTES, whose trace layout the fixture gives.
ScanResult scanWith(const QByteArray &bytes, const SegyFixture &fixture, qint64 traceCount,
                    int readAhead, int cancelAfter, qint64 blockBytes = 0)
{
    QByteArray segyBytes = bytes;
    QBuffer segy(&segyBytes);
    segy.open(QIODevice::ReadOnly);
    const qint64 traceSize = 240 + 4 * qint64(fixture.sampleCount);
    return scanDevice(&segy, defaultDatasetHeader(), traceSize, traceCount, readAhead, cancelAfter,
                      blockBytes);
}

} // namespace

// Reading ahead, building the records and mapping the points on threads of their own changes
// nothing the scan leaves: the same trace-header file, points, ranges, progress and visiting
// order as doing it all block by block on the scanning thread, on files of several read blocks,
// cut short, or cancelled anywhere.
TEST(TraceScan, ReadingAheadLeavesWhatReadingInTurnLeaves)
{
    SegyFixture fixture;
    fixture.formatCode = 5;
    fixture.sampleCount = 32767; // about 30 traces a read block
    for (int t = 0; t < 95; ++t) {
        const qint16 scalar = qint16(t % 3 == 0 ? -100 : t % 3 == 1 ? 10 : 0);
        fixture.traces.append(
            trace(t / 10, t % 10 + 1, scalar, { 1000 * t + 7, -33 * t }, { 17 * t, 5000 - t }));
    }
    const QByteArray whole = fixture.bytes();
    const qint64 traceSize = 240 + 4 * 32767;
    const int words = defaultDatasetHeader().count();
    const struct
    {
        const char *name;
        QByteArray bytes;
        qint64 traces;
        int cancelAfter;
    } cases[] = {
        { "whole file", whole, 95, -1 },
        { "one trace", whole.left(int(3600 + traceSize)), 1, -1 },
        { "cut in the second block", whole.left(int(3600 + 40 * traceSize + 100)), 95, -1 },
        { "cancelled at once", whole, 95, 0 },
        { "cancelled in the first block", whole, 95, 5 },
        { "cancelled at the start of the third block", whole, 95, 62 },
        { "cancelled in the third block", whole, 95, 70 },
        { "cancelled at the last trace", whole, 95, 94 },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const ScanResult inTurn = scanWith(c.bytes, fixture, c.traces, 0, c.cancelAfter);
        for (int readAhead : { 1, 2, 3, 4 }) {
            const ScanResult ahead = scanWith(c.bytes, fixture, c.traces, readAhead, c.cancelAfter);
            EXPECT_TRUE(ahead == inTurn) << readAhead;
            EXPECT_EQ(ahead.run.mhd.size(), inTurn.run.mhd.size()) << readAhead;
        }
        EXPECT_EQ(inTurn.run.done, c.cancelAfter < 0);
        if (c.cancelAfter >= 0) {
            EXPECT_EQ(inTurn.run.visited.size(), c.cancelAfter);
            EXPECT_EQ(inTurn.run.mhd.size(), 4 * words * c.cancelAfter);
        }
    }
}

namespace {

qint32 floatBits(float value)
{
    qint32 bits;
    std::memcpy(&bits, &value, 4);
    return bits;
}

// The bits of every word's minimum and maximum: NaNs and signed zeros compare as they are.
QByteArray rangeBits(const DatasetHeader &header)
{
    QByteArray bits;
    for (int i = 0; i < header.count(); ++i) {
        const double range[] = { header.at(i).minimum(), header.at(i).maximum() };
        bits.append(reinterpret_cast<const char *>(range), sizeof range);
    }
    return bits;
}

int wordAt(const DatasetHeader &header, int position)
{
    for (int i = 0; i < header.count(); ++i) {
        if (header.at(i).position() == position)
            return i;
    }
    return -1;
}

} // namespace

// A file is read at the blocks' positions by several threads at once, and each block's records
// and ranges are built on the thread that read it. The scan leaves what one in turn leaves, run
// after run, cancelled while blocks are being built or not; the ranges of float words are those
// of the traces in file order even where a NaN or a signed zero opens a block.
TEST(TraceScan, FileScannedOnThreadsLeavesWhatAScanInTurnLeaves)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    DatasetHeader header = defaultDatasetHeader();
    const int shifted = wordAt(header, 36), nanFirst = wordAt(header, 40),
              zeros = wordAt(header, 48);
    ASSERT_GE(shifted, 0);
    ASSERT_GE(nanFirst, 0);
    ASSERT_GE(zeros, 0);
    for (int i : { shifted, nanFirst, zeros })
        header[i].setDataCoding(IeeeFloatCoding);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // 31 traces a block, read one by one; 52 a block, read three at a time.
    for (int samples : { 32767, 20000 }) {
        SCOPED_TRACE(samples);
        SegyFixture fixture;
        fixture.formatCode = 5;
        fixture.sampleCount = samples;
        for (int t = 0; t < 100; ++t) {
            SegyTrace s = trace(t / 7, t % 7 + 1, qint16(t % 2 ? -10 : 0), { 3 * t, 1 }, { t, -t });
            s.words4[36] = floatBits(t == 31 || t == 52 || t == 93 ? nan
                                         : t == 32                 ? -7.5f
                                                                   : float(t) / 4);
            s.words4[40] = floatBits(t == 0 ? nan : float(t));
            s.words4[48] = floatBits(t == 0 ? 0.0f : t == 40 ? -0.0f : float(t + 1));
            fixture.traces.append(s);
        }
        const QString path = dir.filePath(QStringLiteral("float%1.sgy").arg(samples));
        ASSERT_TRUE(fixture.write(path));
        const qint64 traceSize = 240 + 4 * samples;
        for (int cancelAfter : { -1, 0, 31, 45, 99 }) {
            SCOPED_TRACE(cancelAfter);
            const auto scanFile = [&](int readAhead) {
                QFile segy(path);
                EXPECT_TRUE(segy.open(QIODevice::ReadOnly));
                return scanDevice(&segy, header, traceSize, 100, readAhead, cancelAfter);
            };
            const ScanResult inTurn = scanFile(0);
            EXPECT_EQ(inTurn.run.done, cancelAfter < 0);
            EXPECT_EQ(inTurn.run.visited.size(), cancelAfter < 0 ? 100 : cancelAfter);
            EXPECT_EQ(inTurn.run.mhd.size(), 4 * header.count() * inTurn.run.visited.size());
            for (int readAhead : { 1, 3, 4, 4 }) {
                const ScanResult ahead = scanFile(readAhead);
                EXPECT_EQ(ahead.run.mhd, inTurn.run.mhd) << readAhead;
                EXPECT_EQ(ahead.run.done, inTurn.run.done) << readAhead;
                EXPECT_EQ(ahead.run.visited, inTurn.run.visited) << readAhead;
                EXPECT_EQ(ahead.run.progress, inTurn.run.progress) << readAhead;
                EXPECT_EQ(ahead.sources, inTurn.sources) << readAhead;
                EXPECT_EQ(ahead.receivers, inTurn.receivers) << readAhead;
                EXPECT_EQ(ahead.cdps, inTurn.cdps) << readAhead;
                EXPECT_EQ(rangeBits(ahead.header), rangeBits(inTurn.header)) << readAhead;
            }
            if (cancelAfter >= 0)
                continue;
            const DatasetHeader scanned = inTurn.header;
            EXPECT_EQ(scanned.at(shifted).minimum(), -7.5);
            EXPECT_EQ(scanned.at(shifted).maximum(), 99 / 4.0);
            EXPECT_TRUE(std::isnan(scanned.at(nanFirst).minimum()));
            EXPECT_TRUE(std::isnan(scanned.at(nanFirst).maximum()));
            EXPECT_EQ(scanned.at(zeros).minimum(), 0.0);
            EXPECT_FALSE(std::signbit(scanned.at(zeros).minimum()));
            EXPECT_EQ(scanned.at(zeros).maximum(), 100.0);
            EXPECT_EQ(scanned.at(wordAt(header, 8)).maximum(), 99 / 7);
        }
    }
}

// However the traces fall into read blocks, and however far the point maps and the visits of
// blocks lag behind the records written, the scan leaves what a scan of the file as one block
// leaves: on traces in no key order, with the last trace cut, over many more blocks than the
// scan keeps places for, cancelled among them.
TEST(TraceScan, BlocksOfAnySizeLeaveWhatOneBlockLeaves)
{
    SegyFixture fixture;
    fixture.formatCode = 5;
    fixture.sampleCount = 10;
    const int traces = 200;
    for (int t = 0; t < traces; ++t) {
        const int u = t * 73 % traces; // every number once, in no order
        fixture.traces.append(trace(u % 13, u % 5 + 1, qint16(u % 3 ? -10 : 0),
                                    { 7 * (u % 17), u % 4 }, { u % 23, -(u % 11) }));
    }
    const QByteArray whole = fixture.bytes();
    const qint64 traceSize = 240 + 4 * 10;
    const int recordSize = 4 * defaultDatasetHeader().count();
    const struct
    {
        const char *name;
        QByteArray bytes;
    } files[] = {
        { "whole file", whole },
        { "last trace cut", whole.left(whole.size() - 100) },
    };
    for (const auto &f : files) {
        SCOPED_TRACE(f.name);
        const ScanResult inOne = scanWith(f.bytes, fixture, traces, 0, -1, traces * traceSize);
        ASSERT_TRUE(inOne.run.done);
        for (const qint64 blockTraces : { 1, 2, 7, 64 }) {
            for (const int readAhead : { 0, 2 }) {
                SCOPED_TRACE(QStringLiteral("%1 traces a block, %2 ahead")
                                 .arg(blockTraces)
                                 .arg(readAhead)
                                 .toStdString());
                const qint64 blockBytes = blockTraces * traceSize;
                EXPECT_TRUE(scanWith(f.bytes, fixture, traces, readAhead, -1, blockBytes) == inOne);
                const ScanResult cancelled =
                    scanWith(f.bytes, fixture, traces, readAhead, 150, blockBytes);
                EXPECT_FALSE(cancelled.run.done);
                EXPECT_EQ(cancelled.run.mhd, inOne.run.mhd.left(150 * recordSize));
                EXPECT_EQ(cancelled.run.visited, inOne.run.visited.mid(0, 150));
            }
        }
    }
}

// The places a scan builds its blocks in are kept for the next scan: one after scans of longer
// records, larger blocks and more places than its own, and one cancelled among its blocks, leaves
// what the first scan of its file left, each record as the trace's own header gives it.
TEST(TraceScan, AScanAfterOthersLeavesWhatItsOwnTracesGive)
{
    SegyFixture fixture;
    fixture.formatCode = 5;
    fixture.sampleCount = 10;
    for (int t = 0; t < 120; ++t)
        fixture.traces.append(
            trace(t / 9, t % 9 + 1, qint16(t % 2 ? -10 : 100), { 11 * t, t % 5 }, { -t, 3 * t }));
    const QByteArray bytes = fixture.bytes();
    const qint64 traceSize = 240 + 4 * 10;
    const qint64 smallBlocks = 9 * traceSize;
    const ScanResult first = scanWith(bytes, fixture, 120, 2, -1, smallBlocks);
    ASSERT_TRUE(first.run.done);

    // Every word of the trace header a slot, each of another value in every trace.
    DatasetHeader wide;
    for (int position = 0; position < 240; position += 4)
        wide.append(word(QStringLiteral("W%1").arg(position), position, Integer4Coding));
    SegyFixture other;
    other.formatCode = 5;
    other.sampleCount = 3;
    for (int t = 0; t < 300; ++t) {
        SegyTrace s = trace(t, 1, 1, { t, t }, { t, -t });
        for (int position = 0; position < 240; position += 4)
            s.words4[position] = -1 - t - position;
        other.traces.append(s);
    }
    QByteArray otherBytes = other.bytes();
    QBuffer otherSegy(&otherBytes);
    otherSegy.open(QIODevice::ReadOnly);
    ASSERT_TRUE(scanDevice(&otherSegy, wide, 240 + 12, 300, 4, -1, 64 * 252).run.done);
    const DatasetHeader header = defaultDatasetHeader();
    const int recordSize = 4 * header.count();
    EXPECT_EQ(scanWith(bytes, fixture, 120, 2, 40, smallBlocks).run.mhd,
              first.run.mhd.left(40 * recordSize));

    const ScanResult again = scanWith(bytes, fixture, 120, 2, -1, smallBlocks);
    EXPECT_TRUE(again == first);
    ASSERT_EQ(again.run.mhd.size(), 120 * recordSize);
    QByteArray record(recordSize, '\0');
    for (int t = 0; t < 120; ++t) {
        HubTraceScan::fillRecord(header, bytes.constData() + 3600 + t * traceSize, record.data());
        EXPECT_EQ(again.run.mhd.mid(t * recordSize, recordSize).toHex(), record.toHex()) << t;
    }
}

namespace {

// A header file with room for CAPACITY bytes, as a full disk leaves it: a write that does not
// fit takes nothing and fails.
class FullDevice : public QIODevice
{
public:
    explicit FullDevice(qint64 capacity)
        : m_capacity(capacity)
    { }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *, qint64 bytes) override
    {
        if (bytes > m_capacity)
            return -1;
        m_capacity -= bytes;
        return bytes;
    }

private:
    qint64 m_capacity;
};

} // namespace

TEST(TraceScan, AHeaderFileThatTakesTooFewBytesFailsTheScan)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("long.sgy");
    ASSERT_TRUE(longFixture().write(path));
    const int recordSize = 4 * defaultDatasetHeader().count();
    // Room for: nothing, part of the first block, all but the last trace, every trace.
    for (const qint64 room : { 0, 5 * recordSize, 69 * recordSize, 70 * recordSize }) {
        QFile segy(path);
        ASSERT_TRUE(segy.open(QIODevice::ReadOnly));
        HubSegyLayout layout;
        ASSERT_TRUE(readSegyLayout(&segy, &layout));
        FullDevice out(room);
        out.open(QIODevice::WriteOnly);
        HubTraceScan scan(defaultDatasetHeader());
        const bool whole = room == 70 * recordSize;
        EXPECT_EQ(
            scan.scan(&segy, layout.firstTraceOffset, layout.traceSize, layout.traceCount, &out),
            whole)
            << room;
        EXPECT_EQ(scan.writeFailed(), !whole) << room;
    }
}

TEST(TraceScan, ACancelledScanIsNotAFailedWrite)
{
    HubTraceScan scan(defaultDatasetHeader());
    scan.setCancelCheck([] { return true; });
    SegyFixture fixture;
    fixture.traces = { trace(1, 1, 1, { 0, 0 }, { 0, 1 }) };
    EXPECT_FALSE(runScan(&scan, fixture).done);
    EXPECT_FALSE(scan.writeFailed());
}
