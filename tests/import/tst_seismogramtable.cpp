/*
 * Tests the grouping of traces into seismograms by key words. Most tests write a small SEG-Y file
 * in memory, scan it and let the scan's visitor pass each trace with its source and receiver point
 * to a HubSeismogramTable; others feed the table directly, trace by trace or in blocks. The table
 * must be prepared with the header layout and attribute parameters before traces arrive. What it
 * then holds for each key, namely the record, query text and position, is checked, and so are the
 * file offsets it gives to points in key order.
 */
#include <hubsegyfunctions.h>
#include <hubseismogramtable.h>
#include <hubtracescan.h>

#include <attributesnamespace.h>
#include <datasettrace.h>
#include <headerwordparameters.h>
#include <pointorder.h>
#include <tracefixtures.h>

#include <QBuffer>
#include <gtest/gtest.h>

#include <cstring>
#include <limits>

using namespace DatasetNameSpace;
using TraceFixtures::SegyFixture;
using TraceFixtures::SegyTrace;

namespace {

// Zero-based byte positions in the trace header. They have to agree with defaultDatasetHeader(),
// through which the scan reads the words back.
enum {
    FfidPos = 8,
    ChanPos = 12,
    SouElevPos = 44,
    ScalcoPos = 70,
    SouXPos = 72,
    SouYPos = 76,
    RecXPos = 80,
    RecYPos = 84
};

// Coordinates are raw header integers; the scalar word goes in beside them. A negative scalar
// divides, so 12345 with -100 is read as 123.45.
SegyTrace trace(int ffid, int chan, QPoint source, QPoint receiver, int elevation = 0,
                qint16 scalar = 1)
{
    SegyTrace t;
    t.words4 = { { FfidPos, ffid },        { ChanPos, chan },       { SouElevPos, elevation },
                 { SouXPos, source.x() },  { SouYPos, source.y() }, { RecXPos, receiver.x() },
                 { RecYPos, receiver.y() } };
    t.words2 = { { ScalcoPos, scalar } };
    return t;
}

// The order of the words is the order of the key values: keys.value(0) belongs to the first word
// given.
SSKeysFormat keysOf(const QVector<HeaderWord> &words)
{
    AttributesFormat format;
    for (HeaderWord word : words)
        format.append(AttributeWord::fromHeaderWord(word));
    return SSKeysFormat(format);
}

// Used both as the name of the record attribute and as the name of its parameters; the two are
// matched by this name, so they must stay the same.
const QString Elevation = QStringLiteral("Elevation");

// The keys come first, so a key has the same index in a record as in SSKeysData. Counters, flags
// and the elevation follow them.
AttributesFormat recordFormatOf(const SSKeysFormat &keys)
{
    AttributesFormat format = keys;
    format.append(AttributeWord::fromType(AttributesNameSpace::TraceCountAttribute));
    format.append(AttributeWord::fromType(AttributesNameSpace::UnqualifiedAttribute));
    format.append(AttributeWord::fromType(AttributesNameSpace::UserUnqualifiedAttribute));
    format.append(AttributeWord(Elevation, 4, Elevation, QString(),
                                AttributesNameSpace::HeaderWordAttribute));
    return format;
}

// The caller owns the result. The tests append it to an AttributesParameters and free it with
// deleteAll() once the Grouping constructor has scanned its traces.
HeaderWordParameters *headerWordParameters(const QString &name, const QString &wordName)
{
    auto *parameters = new HeaderWordParameters;
    parameters->setName(name);
    parameters->setWordName(wordName);
    return parameters;
}

// Scans the fixture and groups its traces.
struct Grouping
{
    Grouping(const SSKeysFormat &keys, bool receiverKeys, const SegyFixture &fixture,
             const AttributesParameters &parameters)
        : table(keys, recordFormatOf(keys), receiverKeys)
        , scan(defaultDatasetHeader())
    {
        // Must come before the scan, as the visitor adds traces to the table while the file is
        // being read.
        table.prepare(scan.header(), parameters);
        // The visitor holds this object's address, so a Grouping has to stay where it was built: a
        // copy's scan would still fill the table of the first.
        scan.setTraceVisitor([this](const DatasetTrace &t, const QPointF &s, const QPointF &r) {
            table.addTrace(t, s, r);
        });
        add(fixture);
    }

    // Scans the fixture's traces into the table as it stands.
    void add(const SegyFixture &fixture)
    {
        // Declared before the buffer that reads it, so that the bytes outlive the buffer.
        QByteArray bytes = fixture.bytes();
        QBuffer segy(&bytes);
        segy.open(QIODevice::ReadOnly);
        HubSegyLayout layout;
        EXPECT_TRUE(readSegyLayout(&segy, &layout));
        // The scan writes its records here; they are dropped, since these tests look at the table
        // and the points alone.
        QByteArray mhd;
        QBuffer out(&mhd);
        out.open(QIODevice::WriteOnly);
        EXPECT_TRUE(
            scan.scan(&segy, layout.firstTraceOffset, layout.traceSize, layout.traceCount, &out));
    }

    // Fits tables with a single key word, as it sets key value 0 alone. The format is borrowed
    // from an existing record, and a key that is not there gives a default-made record, whose
    // trace count reads as 0.
    AttributesData record(double key) const
    {
        SSKeysData keys(table.records().keys().value(0).format());
        keys.setValue(0, key);
        return table.records().value(keys);
    }

    HubSeismogramTable table;
    HubTraceScan scan;
};

// One IEEE float sample makes each trace 244 bytes, about the shortest a trace with data can be;
// the tests depend on the header words only.
SegyFixture fixtureOf(const QVector<SegyTrace> &traces)
{
    SegyFixture fixture;
    fixture.formatCode = 5;
    fixture.sampleCount = 1;
    fixture.traces = traces;
    return fixture;
}

const QString TraceCount = AttributesNameSpace::toString(AttributesNameSpace::TraceCountAttribute);
const QString Unqualified =
    AttributesNameSpace::toString(AttributesNameSpace::UnqualifiedAttribute);

} // namespace

TEST(SeismogramTable, SeismogramSpreadOverTheFile)
{
    // FFID 1 appears at traces 0, 2 and 4, with FFID 2 between them, so grouping has to go by key
    // and not by neighbouring traces.
    const SegyFixture fixture =
        fixtureOf({ trace(1, 1, { 10, 0 }, { 0, 0 }, 7), trace(2, 1, { 20, 0 }, { 0, 0 }, 8),
                    trace(1, 2, { 30, 0 }, { 1, 0 }, 9), trace(2, 2, { 40, 0 }, { 1, 0 }, 10),
                    trace(1, 3, { 50, 0 }, { 2, 0 }, 11) });
    AttributesParameters parameters;
    parameters.append(headerWordParameters(Elevation, toString(SourceElevationWord)));
    Grouping g(keysOf({ FieldRecordWord }), false, fixture, parameters);
    parameters.deleteAll();

    // Fatal, because the lookups below would otherwise compare defaults.
    ASSERT_EQ(g.table.records().size(), 2);
    EXPECT_EQ(g.record(1).value(TraceCount).toInt(), 3);
    EXPECT_EQ(g.record(2).value(TraceCount).toInt(), 2);
    // Attributes and position from the first trace of each seismogram.
    EXPECT_EQ(g.record(1).value(Elevation).toDouble(), 7);
    EXPECT_EQ(g.record(2).value(Elevation).toDouble(), 8);
    EXPECT_EQ(g.record(1).value(0).toDouble(), 1);
    EXPECT_FALSE(g.record(1).value(Unqualified).toBool());
    const QList<SSKeysData> sorted = g.table.sortedKeys();
    ASSERT_EQ(sorted.size(), 2);
    // Without receiver keys a seismogram takes its position from the source point: x = 10 from the
    // first trace of FFID 1, not 30 or 50 from the later ones.
    EXPECT_EQ(g.table.positions().value(sorted.at(0)), QPointF(10, 0));
    EXPECT_EQ(g.table.positions().value(sorted.at(1)), QPointF(20, 0));
    EXPECT_EQ(g.table.queries().value(sorted.at(0)), QStringLiteral("FFID 1"));
}

TEST(SeismogramTable, FileOffsetsFollowKeyOrder)
{
    // Shot keys 1, 2, 3 at source points A, A, B: A keeps the later record's offset.
    const QPoint a(100, 0), b(200, 0);
    const SegyFixture fixture =
        fixtureOf({ trace(3, 1, b, { 0, 0 }), trace(1, 1, a, { 1, 0 }), trace(2, 1, a, { 2, 0 }) });
    Grouping g(keysOf({ FieldRecordWord }), false, fixture, {});
    // An offset is the record's place in key order times the record size, here 100. Keys 1, 2, 3
    // get 0, 100, 200; A is written twice and ends at 100, B gets 200 although its trace is first
    // in the file.
    ASSERT_TRUE(g.table.assignFileOffsets(&g.scan.sourcePoints(), 100, {}));
    EXPECT_EQ(g.scan.sourcePoints().value(a).fileOffset, 100);
    EXPECT_EQ(g.scan.sourcePoints().value(b).fileOffset, 200);
    // A fileOffset of -1 means none was assigned; the receivers keep it because source points were
    // passed.
    for (const HubPointRecord &receiver : g.scan.receiverPoints())
        EXPECT_EQ(receiver.fileOffset, -1);

    // With receiver keys the receivers carry the offsets.
    Grouping byReceiver(keysOf({ ReceiverXWord }), true, fixture, {});
    ASSERT_TRUE(byReceiver.table.assignFileOffsets(&byReceiver.scan.receiverPoints(), 100, {}));
    EXPECT_EQ(byReceiver.scan.receiverPoints().value(QPointF(0, 0)).fileOffset, 0);
    EXPECT_EQ(byReceiver.scan.receiverPoints().value(QPointF(2, 0)).fileOffset, 200);

    // A position without a point gets one with zero originals; cancel stops before a record.
    HubPointMap<HubPointRecord> none;
    // With a record size of 64, A belongs to keys 1 and 2 and ends at 64. Three records leave two
    // points, as two of them share A.
    ASSERT_TRUE(g.table.assignFileOffsets(&none, 64, {}));
    ASSERT_EQ(none.size(), 2);
    EXPECT_EQ(none.value(a).originalX, 0);
    EXPECT_EQ(none.value(a).fileOffset, 64);
    int asked = 0;
    HubPointMap<HubPointRecord> cancelled;
    // The callback is asked once before each record and says stop on the third call. Two records
    // are done by then, both at A, hence one point in the map.
    EXPECT_FALSE(g.table.assignFileOffsets(&cancelled, 64, [&] { return ++asked > 2; }));
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(cancelled.size(), 1);
}

TEST(SeismogramTable, ScaledKeysWithRawQueryText)
{
    const SegyFixture fixture = fixtureOf({ trace(5, 1, { 12345, 700 }, { 0, 0 }, 0, -100),
                                            trace(5, 2, { 12345, 700 }, { 9, 0 }, 0, -100) });
    // The key and the position use scaled coordinates, 12345 / 100 = 123.45 and 700 / 100 = 7,
    // while the query text keeps the raw header number that a search of the file would meet.
    Grouping g(keysOf({ FieldRecordWord, SourceXWord }), false, fixture, {});
    ASSERT_EQ(g.table.records().size(), 1);
    const SSKeysData keys = g.table.records().keys().first();
    EXPECT_DOUBLE_EQ(keys.value(1).toDouble(), 123.45);
    EXPECT_EQ(g.table.queries().value(keys), QStringLiteral("FFID 5 : SOU_X 12345"));
    EXPECT_EQ(g.table.positions().value(keys), QPointF(123.45, 7));
}

// A run of traces is one seismogram only while its scaled keys stay: a key word that stays
// under a scalar that changes opens another, and key and scalar words that change together
// into the same scaled key do not.
TEST(SeismogramTable, RunsOfAScaledKeyWhoseScalarChanges)
{
    const struct
    {
        const char *what;
        QVector<QPair<int, qint16>> sourceXs; // word and scalar of each trace
        QVector<QPair<double, int>> counts; // scaled key and trace count
    } cases[] = {
        { "scalar changes",
          { { 12000, -100 }, { 12000, -100 }, { 12000, -10 }, { 12000, -10 } },
          { { 120, 2 }, { 1200, 2 } } },
        { "word and scalar change together",
          { { 12000, -100 }, { 1200, -10 }, { 12000, -100 } },
          { { 120, 3 } } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QVector<SegyTrace> traces;
        for (const auto &x : c.sourceXs)
            traces.append(trace(5, traces.size() + 1, { x.first, 0 }, { 0, 0 }, 0, x.second));
        Grouping g(keysOf({ FieldRecordWord, SourceXWord }), false, fixtureOf(traces), {});
        // The number of records is compared too, since a stray extra seismogram would not show in
        // the lookups below.
        EXPECT_EQ(g.table.records().size(), c.counts.size());
        for (const auto &count : c.counts) {
            // Both key values are needed to find a record: the constant FFID 5 and the scaled
            // source X.
            SSKeysData keys(g.table.records().keys().value(0).format());
            keys.setValue(0, 5);
            keys.setValue(1, count.first);
            EXPECT_EQ(g.table.records().value(keys).value(TraceCount).toInt(), count.second)
                << count.first;
        }
    }
}

TEST(SeismogramTable, KeyWordIsNoHeaderWordAttribute)
{
    // FFID is a key and a type-12 word with parameters that would read the channel.
    AttributesParameters parameters;
    // If these parameters were applied, the FFID in the record would be overwritten with the
    // channel, 9 instead of 4.
    parameters.append(headerWordParameters(toString(FieldRecordWord), toString(ChannelWord)));
    // A word name the header layout does not contain drops the attribute, and its field in the
    // record stays blank instead of becoming 0.
    parameters.append(headerWordParameters(Elevation, QStringLiteral("NO_SUCH_WORD")));
    const SegyFixture fixture = fixtureOf({ trace(4, 9, { 0, 0 }, { 0, 0 }, 3) });
    Grouping g(keysOf({ FieldRecordWord }), false, fixture, parameters);
    parameters.deleteAll();
    EXPECT_TRUE(g.table.headerWordAttributes().isEmpty());
    EXPECT_EQ(g.record(4).value(0).toDouble(), 4);
    EXPECT_TRUE(AttributesData::isBlank(g.record(4).value(Elevation)));
}

TEST(SeismogramTable, UnqualifiedByTheLimitsOfTheFirstTrace)
{
    AttributesParameters parameters;
    HeaderWordParameters *elevation =
        headerWordParameters(Elevation, toString(SourceElevationWord));
    elevation->setApplyLimitations(true);
    // The limits are inclusive: elevation 10 of FFID 2 equals the maximum and stays qualified.
    elevation->setMinimum(0);
    elevation->setMaximum(10);
    parameters.append(elevation);
    const SegyFixture fixture =
        fixtureOf({ trace(1, 1, { 0, 0 }, { 0, 0 }, 50), trace(2, 1, { 0, 0 }, { 0, 0 }, 10),
                    trace(1, 2, { 0, 0 }, { 0, 0 }, 5) });
    Grouping g(keysOf({ FieldRecordWord }), false, fixture, parameters);
    parameters.deleteAll();
    // FFID 1 starts with elevation 50, outside 0 to 10; its later trace with 5 does not clear the
    // flag. The limits set this flag alone and leave the user's own one false.
    EXPECT_TRUE(g.record(1).value(Unqualified).toBool());
    EXPECT_FALSE(g.record(2).value(Unqualified).toBool());
    EXPECT_FALSE(
        g.record(1)
            .value(AttributesNameSpace::toString(AttributesNameSpace::UserUnqualifiedAttribute))
            .toBool());
}

namespace {

// A record of HEADER whose word INDEX holds the float VALUE, the others zero.
DatasetTrace floatKeyTrace(const DatasetHeader &header, int index, float value)
{
    // A built record has four bytes for each header word, so word INDEX starts at byte 4 * INDEX;
    // memcpy stores the float's bits unchanged.
    QByteArray record(4 * header.count(), '\0');
    std::memcpy(record.data() + 4 * index, &value, 4);
    return DatasetTrace(record.constData(), record.size(), header);
}

// The standard layout with its FFID, at *FFID, coded as a float.
DatasetHeader floatFfidHeader(int *ffid)
{
    // An integer FFID can hold neither NaN nor a negative zero; coded as a float it can, which the
    // run tests need.
    DatasetHeader header = defaultDatasetHeader();
    *ffid = header.index(toString(FieldRecordWord));
    header[*ffid].setDataCoding(IeeeFloatCoding);
    return header;
}

} // namespace

// Traces of one seismogram in runs are counted whole whatever comes between the runs; a copy
// of the records taken between two traces keeps its counts; a NaN key matches no record, run
// or no run.
TEST(SeismogramTable, RunsOfTracesOfOneSeismogram)
{
    int ffid = -1;
    const DatasetHeader header = floatFfidHeader(&ffid);
    const SSKeysFormat keys = keysOf({ FieldRecordWord });
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        const char *what;
        QVector<float> ffids;
        QVector<QPair<float, int>> counts; // key and trace count, for keys other than NaN
        int records;
    };
    // A run broken by another key must go on in its old record: FFID 1 has 3 + 2 = 5 traces. Zeros
    // of either sign are equal keys and give one record. NaN equals nothing, itself included, so
    // three NaN traces add three records to the one of key 1, four in all.
    const Case cases[] = {
        { "runs", { 1, 1, 1, 2, 2, 1, 1, 3 }, { { 1, 5 }, { 2, 2 }, { 3, 1 } }, 3 },
        { "signed zeros", { 0.0f, -0.0f, -0.0f, 0.0f }, { { 0, 4 } }, 1 },
        { "NaN runs", { 1, nan, nan, 1, nan }, { { 1, 2 } }, 4 }, // one record a NaN trace
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        HubSeismogramTable table(keys, recordFormatOf(keys), false);
        table.prepare(header, AttributesParameters());
        QHash<SSKeysData, AttributesData> copy;
        for (int t = 0; t < c.ffids.size(); ++t) {
            table.addTrace(floatKeyTrace(header, ffid, c.ffids.at(t)), QPointF(t, 0),
                           QPointF(t, 1));
            if (t == 1)
                copy = table.records();
        }
        for (const auto &count : c.counts) {
            SSKeysData key(keys);
            key.setValue(0, count.first);
            EXPECT_EQ(table.records().value(key).value(TraceCount).toInt(), count.second)
                << count.first;
        }
        EXPECT_EQ(table.records().size(), c.records);
        int copied = 0;
        for (const AttributesData &record : copy)
            copied += record.value(TraceCount).toInt();
        // Two traces had been added when the copy was made, in one record or, with the NaN case,
        // in two of one trace each.
        EXPECT_EQ(copied, 2);
        // Summed over the records rather than looked up, because a NaN key cannot be found again.
        int total = 0;
        for (const AttributesData &record : table.records())
            total += record.value(TraceCount).toInt();
        EXPECT_EQ(total, c.ffids.size());
        // Queries and positions keep one entry for each record, those with NaN keys included.
        EXPECT_EQ(table.queries().size(), table.records().size());
        EXPECT_EQ(table.positions().size(), table.records().size());
    }
}

namespace {

// What a table holds, seismogram by seismogram in key order: trace count, query and position.
QStringList tableRows(const HubSeismogramTable &table)
{
    // Rows follow sortedKeys(), so two tables compare equal only if their order agrees as well as
    // their contents; the hashes themselves have no fixed order.
    QStringList rows;
    for (const SSKeysData &keys : table.sortedKeys()) {
        const QPointF position = table.positions().value(keys);
        rows.append(QStringLiteral("%1 %2 %3 %4")
                        .arg(table.records().value(keys).value(TraceCount).toInt())
                        .arg(table.queries().value(keys))
                        .arg(position.x())
                        .arg(position.y()));
    }
    return rows;
}

} // namespace

// The keys sorted once serve every later call until a seismogram is added: then they are
// sorted again with it.
TEST(SeismogramTable, SortedKeysTakeInSeismogramsAddedLater)
{
    const QPoint a(100, 0), b(200, 0);
    Grouping g(keysOf({ FieldRecordWord }), false,
               fixtureOf({ trace(3, 1, b, { 0, 0 }), trace(1, 1, a, { 1, 0 }) }), {});
    // This comparison also makes the table sort its keys, without which the next step would not
    // test a second sort.
    EXPECT_EQ(tableRows(g.table), QStringList({ "1 FFID 1 100 0", "1 FFID 3 200 0" }));
    // Adds one new key that belongs between the two sorted ones and one more trace for a known
    // key: FFID 3 rises to a count of 2 and keeps its position.
    g.add(fixtureOf({ trace(2, 1, a, { 2, 0 }), trace(3, 2, b, { 3, 0 }) }));
    EXPECT_EQ(tableRows(g.table),
              QStringList({ "1 FFID 1 100 0", "1 FFID 2 100 0", "2 FFID 3 200 0" }));
}

// Traces handed on a block at a time are grouped as traces handed on one by one, however the
// runs of a seismogram fall across the blocks.
TEST(SeismogramTable, BlocksOfTracesGroupedAsTracesInTurn)
{
    int ffid = -1;
    const DatasetHeader header = floatFfidHeader(&ffid);
    const SSKeysFormat keys = keysOf({ FieldRecordWord });
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct
    {
        const char *what;
        QVector<float> ffids;
    } cases[] = {
        { "runs", { 1, 1, 1, 2, 2, 1, 1, 3, 3, 3, 3, 2 } },
        { "signed zeros", { 0.0f, -0.0f, -0.0f, 0.0f, 5, 5 } },
        { "NaN runs", { 1, nan, nan, 1, 1, nan, 2 } },
        { "one run", { 4, 4, 4, 4, 4, 4, 4 } },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const int count = c.ffids.size();
        QByteArray records;
        QVector<QPointF> points;
        // The reference for the comparison: the same traces, passed singly through addTrace().
        HubSeismogramTable inTurn(keys, recordFormatOf(keys), false);
        inTurn.prepare(header, AttributesParameters());
        for (int t = 0; t < count; ++t) {
            const DatasetTrace trace = floatKeyTrace(header, ffid, c.ffids.at(t));
            records.append(trace.headerData(), trace.headerCount());
            // Points lie in pairs, source then receiver, so trace t has entries 2t and 2t + 1;
            // addTraces() takes them in this layout.
            points << QPointF(t, 0) << QPointF(t, 1);
            inTurn.addTrace(trace, points.at(2 * t), points.at(2 * t + 1));
        }
        const int recordBytes = 4 * header.count();
        // Different sizes cut the runs at different places: blocks of 2 split the three leading 1s
        // of the first case after the second, and the last size passes everything at once.
        for (int blockTraces : { 1, 2, 3, count }) {
            SCOPED_TRACE(blockTraces);
            HubSeismogramTable blocks(keys, recordFormatOf(keys), false);
            blocks.prepare(header, AttributesParameters());
            // The last block may be short: 7 traces in blocks of 3 go as 3, 3 and 1, and qMin
            // keeps the call from reading past the records.
            for (int first = 0; first < count; first += blockTraces)
                blocks.addTraces(records.constData() + first * recordBytes, recordBytes,
                                 points.constData() + 2 * first, qMin(blockTraces, count - first));
            EXPECT_EQ(blocks.records().size(), inTurn.records().size());
            EXPECT_EQ(tableRows(blocks), tableRows(inTurn));
        }
    }
}
