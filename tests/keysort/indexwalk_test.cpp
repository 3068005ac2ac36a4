/*
 * Checks the order and content of walks over a trace index on disk against answers worked out from
 * the records in memory. A fixture writes shuffled or nearly ordered records and has a core build
 * the index; the walk tests then pass a selection text to prepare(), position the walk and step
 * through it. Expected traces come from sorting and filtering the same records, or from a second
 * way of reading the same index. Some tests change, remove or damage the index files between
 * walks, so they depend on the order in which files are written, cores made and walks run.
 */
#include "indexfixture.h"
#include "qtprinters.h"
#include "trace.h"
#include "tracefixtures.h"

#include <QFile>
#include <QMap>
#include <algorithm>
#include <cstring>
#include <gtest/gtest.h>
#include <random>

namespace {

// Two-key dataset: FFID 8..14 without 13, CHAN 1..6, in shuffled trace order; ELEV signed 16-bit.
class IndexWalkTest : public IndexTestBase
{
protected:
    // Leaves 36 traces indexed by three keys, six channels for each of six FFID values, so FFID 8
    // takes index positions 0 to 5, FFID 9 takes 6 to 11 and so on.
    void SetUp() override
    {
        IndexTestBase::SetUp();
        std::mt19937 random(17);
        for (int ffid = 8; ffid <= 14; ++ffid) {
            if (ffid == 13)
                continue;
            // ELEV runs from -3 to 3 and sits in the low 16 bits of its slot: FFID 8, CHAN 1 gives
            // 8 % 7 - 3 = -2, stored as 0xFFFE.
            for (int chan = 1; chan <= 6; ++chan)
                records.append({ quint32(ffid), quint32(chan),
                                 quint32(qint16((ffid * chan) % 7 - 3)) & 0xFFFF });
        }
        std::shuffle(records.begin(), records.end(), random);
        writeDataset({ { "FFID", 4 }, { "CHAN", 258 }, { "ELEV", 2 } }, records);
        core = makeCore({ "FFID", "CHAN", "ELEV" });
        ASSERT_EQ(core->createIndex(), 1);
        order.clear();
        for (int i = 0; i < records.count(); ++i)
            order.append(quint32(i));
        // Works out the index order independently of the core. Each FFID and CHAN pair occurs
        // once, so the first two keys already settle every comparison.
        std::stable_sort(order.begin(), order.end(), [this](quint32 a, quint32 b) {
            const auto key = [this](quint32 t) {
                return std::make_tuple(int(records[t][0]), int(records[t][1]),
                                       int(qint16(records[t][2])));
            };
            return key(a) < key(b);
        });
    }

    // k counts both keys and record slots, which works because the core gets its keys in slot
    // order. Slot 2 goes through qint16, so 0xFFFE reads as -2 and not 65534.
    double value(quint32 trace, int k) const
    {
        return k == 2 ? double(qint16(records[trace][2])) : double(records[trace][k]);
    }

    // The traces a forward walk yields.
    QVector<quint32> walk(const QString &text)
    {
        QVector<quint32> out;
        EXPECT_TRUE(core->prepare(text));
        if (!core->firstTracePosition())
            return out;
        // The count check ends a walk that would not stop: it lets in 37 traces at most, one too
        // many to equal an expected list.
        while (core->next() && out.count() <= records.count())
            out.append(core->currentIndex());
        return out;
    }

    QVector<quint32> walkBack(const QString &text)
    {
        QVector<quint32> out;
        EXPECT_TRUE(core->prepare(text));
        if (!core->lastTracePosition())
            return out;
        while (core->previous() && out.count() <= records.count())
            out.append(core->currentIndex());
        return out;
    }

    // Brute force: the idx order filtered by every list (ascending, non-overlapping clauses).
    QVector<quint32> filter(const ClauseListArray &selection) const
    {
        QVector<quint32> out;
        // Going through order gives index order, which is the walk's order only while the clauses
        // of each list ascend: FFID 12, 10 would come out here as 10 before 12.
        for (const quint32 t : order) {
            bool taken = true;
            for (int i = 0; i < selection.count() && taken; ++i)
                taken = selection[i].isValid(value(t, i));
            if (taken)
                out.append(t);
        }
        return out;
    }

    QVector<quint32> tracesWith(std::function<bool(quint32)> predicate) const
    {
        QVector<quint32> out;
        for (const quint32 t : order) {
            if (predicate(t))
                out.append(t);
        }
        return out;
    }

    // The records in reverse trace order, written as the dataset: the same dop table, other
    // trace numbers.
    void reverseRecords()
    {
        // Trace n becomes trace 35 - n while each FFID keeps its six traces, so the run starts in
        // the dop table stay the same.
        std::reverse(records.begin(), records.end());
        writeDataset({ { "FFID", 4 }, { "CHAN", 258 }, { "ELEV", 2 } }, records);
    }

    // The traces BEFORE walked before reverseRecords(), as the index of the reversed records
    // walks them.
    QVector<quint32> reversedWalk(const QVector<quint32> &before) const
    {
        QVector<quint32> walked;
        for (const quint32 t : before)
            walked.append(quint32(records.count() - 1) - t);
        // FFID is not part of the sort key, so the traces passed in must share one FFID value.
        std::sort(walked.begin(), walked.end(), [this](quint32 a, quint32 b) {
            return std::make_tuple(records[a][1], qint16(records[a][2]), a)
                < std::make_tuple(records[b][1], qint16(records[b][2]), b);
        });
        return walked;
    }

    QVector<QVector<quint32>> records;
    // order[p] is the trace at index position p. reverseRecords() does not renew it, so filter()
    // and tracesWith() fit only the records as SetUp() left them.
    QVector<quint32> order;
    // A member of the derived fixture, so it is destroyed before the base's map and temporary
    // folder.
    std::unique_ptr<TestCore> core;
};

TEST_F(IndexWalkTest, SelectionTable)
{
    const auto ffidChan = [this](int f0, int f1, int c0, int c1) {
        return tracesWith([=](quint32 t) {
            return int(records[t][0]) >= f0 && int(records[t][0]) <= f1 && int(records[t][1]) >= c0
                && int(records[t][1]) <= c1;
        });
    };
    // Round brackets hold the step and square brackets the count taken from each step: FFID 1-100
    // (10) [2] means 1-2, 11-12, 21-22 and so on, of which the dataset holds 11 and 12. In CHAN *,
    // 2 the star already takes CHAN 2, which must not come twice.
    const struct
    {
        const char *text;
        QVector<quint32> expected;
    } cases[] = {
        { "FFID 10-12 : CHAN 5-6", ffidChan(10, 12, 5, 6) },
        { "FFID 12, 10", ffidChan(12, 12, 1, 6) + ffidChan(10, 10, 1, 6) },
        { "FFID 14, 10", ffidChan(14, 14, 1, 6) }, // 14 is the largest: the walk ends there
        { "FFID 1-100 (10) [2]", ffidChan(11, 12, 1, 6) },
        { "FFID 8-14 (2) : CHAN 2-6 (2)", tracesWith([this](quint32 t) {
              return records[t][0] % 2 == 0 && records[t][1] % 2 == 0 && records[t][1] >= 2;
          }) },
        { "FFID *", order },
        { "FFID * : CHAN 3", ffidChan(0, 99, 3, 3) },
        { "FFID 10 : CHAN *", ffidChan(10, 10, 1, 6) },
        { "FFID 14, 8 : CHAN *", ffidChan(14, 14, 1, 6) },
        { "FFID 9-12 : CHAN *, 2", ffidChan(9, 12, 1, 6) },
        { "FFID 100-200", {} },
        { "FFID 13", {} },
        { "FFID 9 : CHAN 4, 1-2", ffidChan(9, 9, 1, 2) + ffidChan(9, 9, 4, 4) },
        { "FFID 11-12 : CHAN 1-6 : ELEV -1 - 1", tracesWith([this](quint32 t) {
              const int e = qint16(records[t][2]);
              return records[t][0] >= 11 && records[t][0] <= 12 && e >= -1 && e <= 1;
          }) },
    };
    for (const auto &c : cases) {
        QVector<quint32> expected = c.expected;
        if (QByteArray(c.text) == "FFID 9 : CHAN 4, 1-2") // clauses of list 1 in the order written
            expected = ffidChan(9, 9, 4, 4) + ffidChan(9, 9, 1, 2);
        EXPECT_EQ(walk(c.text), expected) << c.text;
    }
}

TEST_F(IndexWalkTest, CurrentFirstKeyValueFollowsTheWalk)
{
    ASSERT_TRUE(core->prepare("FFID 10-12 : CHAN 5-6"));
    ASSERT_TRUE(core->firstTracePosition());
    QVector<double> firstValues;
    while (core->next())
        firstValues.append(core->currentFirstKeyValue());
    EXPECT_EQ(firstValues, QVector<double>({ 10, 10, 11, 11, 12, 12 }));
    EXPECT_FALSE(core->next());
    EXPECT_FALSE(core->next());
}

TEST_F(IndexWalkTest, EmptySelectionsFailToPosition)
{
    for (const char *text : { "", "FFID", "FFID abc", "FFID 1 : CHAN 2 : ELEV 3 : FFID 4" }) {
        // prepare() accepts even these texts; the failure shows only when the walk is positioned.
        EXPECT_TRUE(core->prepare(text));
        EXPECT_FALSE(core->firstTracePosition()) << text;
        EXPECT_EQ(core->lastError(), QStringLiteral("Preparing failed")) << text;
        EXPECT_FALSE(core->next());
    }
}

TEST_F(IndexWalkTest, CoreSelectionTextHasItsOwnRules)
{
    // The words after the star have no effect here: the selection is neither reversed nor limited.
    const ClauseListArray star = core->trans("FFID * ! LIMIT 3");
    ASSERT_EQ(star.count(), 1);
    EXPECT_TRUE(star[0][0].getStarFl());
    EXPECT_EQ(star[0][0].getLast(), 0.0);
    EXPECT_FALSE(star[0][0].isFull());
    EXPECT_FALSE(star.isReverse());
    EXPECT_EQ(star.limit(), 0);
    const ClauseListArray minMax = core->trans("FFID MIN - MAX");
    EXPECT_FALSE(minMax[0][0].getStarFl());
    EXPECT_EQ(minMax[0][0].getLast(), 0.0); // no FFID_max in the passport
    // A step of 0 is read as 1, since a step of 0 would not advance through the range.
    EXPECT_EQ(core->trans("FFID 1-5 (0)")[0][0].getIncrement(), 1);
}

// White space of any kind and amount, empty pieces and the alternatives after the first leave a
// selection text as its plain spelling reads.
TEST_F(IndexWalkTest, SelectionTextReadsAsItsPlainSpelling)
{
    // Text after a semicolon is a further alternative and is dropped, but empty pieces are skipped
    // first, so a text that opens with a semicolon still reads as the list behind it.
    const struct
    {
        // The literal with \xa0 is split in two because a hex escape takes in every hex digit that
        // follows and would swallow the 3.
        const char *text;
        const char *plain;
    } cases[] = {
        { "  FFID\t 9 -11 (2)[1] ;CHAN 3 ", "FFID 9-11 (2) [1]" },
        { "FFID 10 ,, 12 :: CHAN\n*", "FFID 10, 12 : CHAN *" },
        { ":FFID -3 :\r CHAN 2 - 4 : ", "FFID -3 : CHAN 2-4" },
        { " ; FFID MIN - 12 , *", "FFID MIN-12, *" },
        { "FFID\xa0" "3 : CHAN\f1", "FFID 3 : CHAN 1" },
        { "FFID : CHAN x", "" },
    };
    for (const auto &c : cases) {
        const ClauseListArray read = core->trans(QLatin1String(c.text));
        EXPECT_TRUE(read == core->trans(QLatin1String(c.plain))) << c.text;
        // Two empty selections compare equal as well, so this makes sure that a spelling with
        // content was really read.
        EXPECT_EQ(read.isEmpty(), QByteArray(c.plain).isEmpty()) << c.text;
    }
}

TEST_F(IndexWalkTest, ReadingTheCurrentTrace)
{
    Trace t(&map);
    Trace *p = &t;
    ASSERT_TRUE(core->prepare("FFID 11 : CHAN 4"));
    ASSERT_TRUE(core->firstTracePosition());
    EXPECT_FALSE(core->trace(&p)); // positioned, but no trace found yet
    ASSERT_TRUE(core->next());
    ASSERT_TRUE(core->trace(&p));
    const int number = t.number;
    EXPECT_EQ(records[number][0], 11u);
    EXPECT_EQ(t.wordValue(0), 11.0);
    EXPECT_EQ(t.wordValue(1), 4.0);
    ASSERT_EQ(t.sampleCount, 4);
    // writeDataset() gives sample k of trace i the value i + k / 10, so sample 0 is the trace
    // number and shows that samples and header belong to the same trace.
    EXPECT_EQ(t.samples[0], float(number));
    EXPECT_EQ(t.samples[3], float(number + 0.3));
    // FFID 11 with CHAN 4 is a single trace, so the second step ends the walk and leaves no
    // current trace to read.
    EXPECT_FALSE(core->next());
    EXPECT_FALSE(core->trace(&p));
    EXPECT_FALSE(core->traceHeader(&p));
}

TEST_F(IndexWalkTest, TraceListReadsConsecutiveNumbersAndSkipsAhead)
{
    ASSERT_TRUE(core->prepare("FFID *"));
    ASSERT_TRUE(core->firstTracePosition());
    ASSERT_TRUE(core->next());
    // traceList() reads on by trace number, so the records to compare are current, current + 1 and
    // current + 2. All three must exist, so the walk's first trace may be number 33 at most.
    const quint32 current = core->currentIndex();
    TraceList list = core->traceList(3);
    list.autoDelete = true;
    ASSERT_EQ(list.count(), 3);
    for (int j = 0; j < 3; ++j)
        EXPECT_EQ(list[j]->wordValue(0), double(records[current + j][0]));
    // The list counts as three steps of the walk, so the next trace is the one at index position
    // 3, although the list itself was read by trace number.
    ASSERT_TRUE(core->next());
    EXPECT_EQ(core->currentIndex(), order[3]);
    EXPECT_TRUE(core->traceList(0).isEmpty());
}

TEST_F(IndexWalkTest, ByNumberWalk)
{
    // The ranges are index positions, not key values, and the two lists follow each other instead
    // of narrowing each other. Position 1000 lies past the 36 entries and yields nothing.
    ASSERT_TRUE(core->prepare("# 0-2 : # 10, 1000"));
    ASSERT_TRUE(core->firstNumberPosition());
    QVector<quint32> traces;
    QVector<unsigned int> positions;
    while (core->nextByNumber()) {
        traces.append(core->currentIndex());
        positions.append(core->currentNumber());
    }
    EXPECT_EQ(positions, QVector<unsigned int>({ 0, 1, 2, 10 }));
    EXPECT_EQ(traces, QVector<quint32>({ order[0], order[1], order[2], order[10] }));
    EXPECT_FALSE(core->nextByNumber());
    ASSERT_TRUE(core->prepare(""));
    EXPECT_FALSE(core->firstNumberPosition());
}

TEST_F(IndexWalkTest, SteppingOverFirstKeyValues)
{
    // The value asked for need not be in the index: 13 is missing and has the neighbours 12 and
    // 14, while 99 has 14 before it and nothing after.
    const struct
    {
        double value;
        bool hasNext;
        double next;
        bool hasPrevious;
        double previous;
    } cases[] = { { 8, true, 9, false, 0 },     { 12, true, 14, true, 11 },
                  { 12.5, true, 14, true, 12 }, { 13, true, 14, true, 12 },
                  { 14, false, 0, true, 12 },   { 99, false, 0, true, 14 },
                  { 1, true, 8, false, 0 } };
    for (const auto &c : cases) {
        double next = -1;
        double previous = -1;
        EXPECT_EQ(core->nextFirstIndexValue(c.value, &next), c.hasNext) << c.value;
        if (c.hasNext) {
            EXPECT_EQ(next, c.next) << c.value;
        }
        EXPECT_EQ(core->previousFirstIndexValue(c.value, &previous), c.hasPrevious) << c.value;
        if (c.hasPrevious) {
            EXPECT_EQ(previous, c.previous) << c.value;
        }
    }
    EXPECT_EQ(core->indexNumbers(), QVector<unsigned int>({ 0, 6, 12, 18, 24, 30 }));
    EXPECT_EQ(core->keys(), QStringList({ "FFID", "CHAN", "ELEV" }));
    EXPECT_EQ(core->firstKey(), QStringLiteral("FFID"));
}

// A random list of ascending, non-overlapping clauses over [lo, hi].
QString randomList(std::mt19937 &random, const QString &word, int lo, int hi)
{
    const int count = 1 + int(random() % 3);
    QVector<int> cuts;
    for (int i = 0; i < 2 * count; ++i)
        cuts.append(lo + int(random() % unsigned(hi - lo + 1)));
    std::sort(cuts.begin(), cuts.end());
    QStringList clauses;
    int previousEnd = lo - 100;
    for (int i = 0; i < count; ++i) {
        // Moves a clause past the end of the one before, so no value is shared: cuts 8, 8, 8, 10
        // become 8 and 9 - 10. The shift can pass hi, as four cuts of 15 give 15 and 16.
        const int a = qMax(cuts[2 * i], previousEnd + 1);
        const int b = qMax(cuts[2 * i + 1], a);
        previousEnd = b;
        QString clause = a == b ? QString::number(a) : QStringLiteral("%1 - %2").arg(a).arg(b);
        if (a != b && random() % 3 == 0) {
            // The step is 2 to 4 and the count taken is never above it, so the groups of one
            // clause cannot overlap.
            const int increment = 2 + int(random() % 3);
            clause += QStringLiteral(" (%1) [%2]")
                          .arg(increment)
                          .arg(1 + int(random() % unsigned(increment)));
        }
        clauses << clause;
    }
    return word + ' ' + clauses.join(", ");
}

TEST_F(IndexWalkTest, RandomSelectionsMatchBruteForce)
{
    std::mt19937 random(99);
    for (int round = 0; round < 300; ++round) {
        const int lists = 1 + int(random() % 3);
        QStringList parts;
        // Each range reaches one value past the data on both sides, here 7 to 15 around FFID 8 to
        // 14, so bounds outside the index are drawn too.
        parts << randomList(random, "FFID", 7, 15);
        if (lists > 1)
            parts << randomList(random, "CHAN", 0, 7);
        if (lists > 2)
            parts << randomList(random, "ELEV", -4, 4);
        const QString text = parts.join(" : ");
        // The clauses come from the core's own reading of the text, so this compares walking with
        // filtering and does not check the reading itself.
        const QVector<quint32> expected = filter(core->trans(text));
        EXPECT_EQ(walk(text), expected) << text.toStdString();
        if (lists == 1) {
            QVector<quint32> reversed = expected;
            std::reverse(reversed.begin(), reversed.end());
            EXPECT_EQ(walkBack(text), reversed) << "backwards: " << text.toStdString();
        }
    }
}

TEST_F(IndexWalkTest, BackwardWalks)
{
    for (const char *text : { "FFID *", "FFID 9-12", "FFID 99", "FFID 14", "FFID 8",
                              "FFID 10 : CHAN *", "FFID 9-12 : CHAN *", "FFID 8 : CHAN 2-5" }) {
        QVector<quint32> forward = walk(text);
        std::reverse(forward.begin(), forward.end());
        EXPECT_EQ(walkBack(text), forward) << text;
    }
}

TEST_F(IndexWalkTest, MissingIndexFilesFailWithAMessage)
{
    for (const char *ext : { "idx", "val", "dop" }) {
        auto fresh = makeCore({ "FFID", "CHAN", "ELEV" });
        // Builds again what the round before removed, so each round lacks just one file.
        ASSERT_EQ(fresh->createIndex(), 1);
        QFile::remove(dataPath(QStringLiteral("L12_FFID_CHAN_ELEV.%1").arg(ext)));
        auto reader = makeCore({ "FFID", "CHAN", "ELEV" });
        ASSERT_TRUE(reader->prepare("FFID 10"));
        EXPECT_FALSE(reader->firstTracePosition()) << ext;
        EXPECT_FALSE(reader->lastError().isEmpty()) << ext;
        EXPECT_FALSE(reader->next());
        Trace t(&map);
        Trace *p = &t;
        EXPECT_FALSE(reader->trace(&p));
        // The count needs the dop table alone: FFID 10 starts at position 12 and FFID 11 at 18,
        // which makes 6.
        EXPECT_EQ(reader->ensembleCount(10), QByteArray(ext) == "dop" ? 0 : 6);
    }
}

// A core keeps its index files open from walk to walk; files removed since (a rebuild from
// headers in another trace order, or a removal) are what its next walk reads, never the old ones.
TEST_F(IndexWalkTest, EachWalkReadsTheIndexFilesAsTheyAreNow)
{
    const QVector<quint32> before = walk("FFID 10");
    ASSERT_EQ(before, tracesWith([this](quint32 t) { return records[t][0] == 10; }));

    reverseRecords();
    auto rebuilder = makeCore({ "FFID", "CHAN", "ELEV" });
    // The old files have to go first, since createIndex() keeps index files that are already
    // there.
    ASSERT_TRUE(rebuilder->clearIndex());
    ASSERT_EQ(rebuilder->createIndex(), 1);
    const QVector<quint32> expected = reversedWalk(before);
    // No whole number equals 35 minus itself, so stale trace numbers cannot pass for the new ones.
    EXPECT_NE(expected, before);
    EXPECT_EQ(walk("FFID 10"), expected);

    ASSERT_TRUE(rebuilder->clearIndex());
    EXPECT_TRUE(walk("FFID 10").isEmpty());
    EXPECT_EQ(core->lastError(), QStringLiteral("Opening failed"));
}

// What a walk buffers of the index files serves the next walk of the core only while the files
// stay as they were: index files written over in place (the same files, of the same size) are
// read anew as well.
TEST_F(IndexWalkTest, AWalkReadsIndexFilesWrittenOverInPlace)
{
    const QString base = QStringLiteral("L12_FFID_CHAN_ELEV.");
    const QVector<quint32> before = walk("FFID 10");
    ASSERT_EQ(before, tracesWith([this](quint32 t) { return records[t][0] == 10; }));

    // The index of the same records in another order, made elsewhere, then written over the
    // files the core holds open.
    QMap<QString, QByteArray> sound;
    // The dop table is not saved: both trace orders have the same run starts, so one table fits
    // either pair of files.
    for (const char *ext : { "idx", "val" })
        sound[ext] = readAll(base + ext);
    reverseRecords();
    auto rebuilder = makeCore({ "FFID", "CHAN", "ELEV" });
    ASSERT_TRUE(rebuilder->clearIndex());
    ASSERT_EQ(rebuilder->createIndex(), 1);
    QMap<QString, QByteArray> reversed;
    for (const char *ext : { "idx", "val" }) {
        reversed[ext] = readAll(base + ext);
        ASSERT_EQ(reversed[ext].size(), sound[ext].size()) << ext;
    }
    ASSERT_TRUE(rebuilder->clearIndex());
    // Puts back the pair for the old order while the header file already holds the reversed
    // records. walk() returns only trace numbers from the index, so the old expectation still
    // applies.
    for (const char *ext : { "idx", "val" })
        ASSERT_TRUE(TraceFixtures::writeFile(dataPath(base + ext), sound[ext]));
    ASSERT_EQ(rebuilder->createIndex(), 1); // the dop file alone
    rebuilder.reset();
    // A new core reads the old pair in the walk below, so that the last walk has something
    // outdated to drop.
    core = makeCore({ "FFID", "CHAN", "ELEV" });
    EXPECT_EQ(walk("FFID 10"), before);

    for (const char *ext : { "idx", "val" })
        ASSERT_TRUE(TraceFixtures::writeFile(dataPath(base + ext), reversed[ext]));
    EXPECT_EQ(walk("FFID 10"), reversedWalk(before));
}

// One damaged entry in the index files. The dop table (positions 0, 6, 12, 18, 24, 30 of FFID 8,
// 9, 10, 11, 12, 14) is checked when it is opened; the rest as the walk reads it. Every walk ends
// within a bounded number of steps, and an index found damaged names its file and is removed, so
// that the next build makes it anew from the trace headers.
TEST_F(IndexWalkTest, SingleEntryCorruptionsEndEveryWalk)
{
    const QString base = QStringLiteral("L12_FFID_CHAN_ELEV.");
    QMap<QString, QByteArray> sound;
    for (const char *ext : { "idx", "val", "dop" })
        sound[ext] = readAll(base + ext);
    // Position 11 for FFID 10 still lies above the 6 of FFID 9, so the table passes its check and
    // only a walk meets the wrong FFID; position 0 breaks the order at once. CHAN 60000 and trace
    // number 3 are possible values, so there a walk can only return wrong traces.
    const struct
    {
        const char *name;
        const char *ext;
        // Counted in bytes. A dop file has 8 bytes of count and mark, then 8 per entry, position
        // before value, so 8 + 2 * 8 is the position of FFID 10. A val entry takes 8 bytes with
        // FFID at 0 and CHAN at 4; an idx entry takes 4.
        int offset;
        int width;
        quint32 value;
        bool opens; // the dop table passes its check
        bool found; // refused at opening or reported by a walk; otherwise only wrong traces
    } cases[] = {
        { "dop count", "dop", 0, 4, 7, false, true },
        { "dop mark", "dop", 4, 4, 0x01010102, false, true },
        { "dop position back to 0", "dop", 8 + 2 * 8, 4, 0, false, true },
        { "dop position inside the run before", "dop", 8 + 2 * 8, 4, 11, true, true },
        { "dop position past the end", "dop", 8 + 5 * 8, 4, 1000, false, true },
        { "dop value out of order", "dop", 8 + 2 * 8 + 4, 4, 8, false, true },
        { "dop value still in order", "dop", 8 + 4 * 8 + 4, 4, 13, true, true },
        { "val first key above the rest", "val", 20 * 8, 4, 99, true, true },
        { "val first key at a run start", "val", 12 * 8, 4, 0, true, true },
        { "val second key", "val", 14 * 8 + 4, 2, 60000, true, false },
        { "idx trace number beyond the dataset", "idx", 7 * 4, 4, 0xFFFFFFFF, true, true },
        { "idx trace number of another trace", "idx", 7 * 4, 4, 3, true, false },
    };
    const char *selections[] = { "FFID *", "FFID 9-12 : CHAN 2-3, 5", "FFID 12, 10 : CHAN 6, 1",
                                 "FFID 10-14 : CHAN 2-5 : ELEV 0-3", "FFID 11" };
    for (const auto &c : cases) {
        // The case before may have damaged or removed the files, so all three are written back.
        for (auto it = sound.cbegin(); it != sound.cend(); ++it)
            ASSERT_TRUE(TraceFixtures::writeFile(dataPath(base + it.key()), it.value()));
        QByteArray bytes = sound[c.ext];
        // data() detaches bytes from the copy in sound, which later cases still need.
        std::memcpy(bytes.data() + c.offset, &c.value, size_t(c.width));
        ASSERT_TRUE(TraceFixtures::writeFile(dataPath(base + c.ext), bytes));

        auto damaged = makeCore({ "FFID", "CHAN", "ELEV" });
        EXPECT_EQ(damaged->verifyDopFile(), c.opens) << c.name;
        bool reported = false;
        for (const char *text : selections) {
            // An earlier selection may have found the damage and had the index removed, which
            // leaves nothing to walk.
            if (!damaged->indexExist())
                break;
            ASSERT_TRUE(damaged->prepare(text));
            if (!damaged->firstTracePosition()) {
                EXPECT_FALSE(c.opens) << c.name;
                EXPECT_TRUE(damaged->lastError().contains(dataPath(base)))
                    << c.name << ": " << qPrintable(damaged->lastError());
                continue;
            }
            int steps = 0;
            // Damage that sends a walk in circles fails here after 36 steps instead of hanging the
            // test.
            while (damaged->next())
                ASSERT_LE(++steps, records.count()) << c.name << ", " << text;
            EXPECT_FALSE(damaged->next()) << c.name << ", " << text;
            if (damaged->lastError().startsWith(QLatin1String("Damaged index file"))) {
                reported = true;
                EXPECT_TRUE(damaged->lastError().contains(dataPath(base))) << c.name;
                EXPECT_FALSE(damaged->indexExist()) << c.name;
            }
        }
        // Refusal of the table or a report from one selection is enough; selections that do not
        // touch the damaged entry may end without a message.
        EXPECT_EQ(!c.opens || reported, c.found) << c.name;
        if (!c.found)
            continue;
        auto rebuilt = makeCore({ "FFID", "CHAN", "ELEV" });
        ASSERT_EQ(rebuilt->createIndex(), 1) << c.name;
        core = std::move(rebuilt);
        EXPECT_EQ(walk("FFID 9-12 : CHAN 2-3, 5"), filter(core->trans("FFID 9-12 : CHAN 2-3, 5")))
            << c.name;
    }
}

} // namespace

// Seismograms of 12,000 traces, more than the second-key search reads in one go: CHAN takes the
// even values 2 .. 24,000 in shuffled trace order. Each selection walks as brute force says,
// forwards and back, wherever its second-key bound falls in the run.
TEST_F(IndexTestBase, SecondKeyBoundsInALongRunMatchBruteForce)
{
    constexpr int channels = 12000;
    QVector<QVector<quint32>> records;
    for (quint32 ffid = 1; ffid <= 3; ++ffid) {
        for (quint32 chan = 1; chan <= channels; ++chan)
            records.append({ ffid, 2 * chan });
    }
    std::mt19937 random(5);
    std::shuffle(records.begin(), records.end(), random);
    writeDataset({ { "FFID", 4 }, { "CHAN", 4 } }, records);
    const std::unique_ptr<TestCore> core = makeCore({ "FFID", "CHAN" });
    ASSERT_EQ(core->createIndex(), 1);
    // Sorting by FFID and CHAN gives the walk's order because each case has one ascending range
    // per key. The pairs can stand for trace numbers, as each occurs once.
    const auto expected = [&](int f0, int f1, int c0, int c1) {
        QVector<QPair<quint32, quint32>> keys;
        for (const QVector<quint32> &r : records) {
            if (int(r[0]) >= f0 && int(r[0]) <= f1 && int(r[1]) >= c0 && int(r[1]) <= c1)
                keys.append({ r[0], r[1] });
        }
        std::sort(keys.begin(), keys.end());
        return keys;
    };
    const auto walked = [&](const QString &text, bool backwards) {
        QVector<QPair<quint32, quint32>> keys;
        EXPECT_TRUE(core->prepare(text));
        if (!(backwards ? core->lastTracePosition() : core->firstTracePosition()))
            return keys;
        while ((backwards ? core->previous() : core->next()) && keys.count() <= records.count()) {
            const QVector<quint32> &r = records[int(core->currentIndex())];
            keys.append({ r[0], r[1] });
        }
        if (backwards)
            std::reverse(keys.begin(), keys.end());
        return keys;
    };
    // CHAN has even values only, so an odd bound falls between two entries: 11999 to 12001 gives
    // 12000 alone, and 16383 to 16386 gives 16384 and 16386 in each of three runs, six traces.
    // CHAN 0 lies before the first entry and 24001 past the last.
    const struct
    {
        int f0, f1, c0, c1;
    } cases[] = {
        { 2, 2, 0, 0 }, { 2, 2, 2, 2 }, { 2, 2, 1, 3 }, { 2, 2, 11999, 12001 },
        { 2, 2, 12000, 12000 }, { 2, 2, 23999, 24000 }, { 2, 2, 24000, 24000 },
        { 2, 2, 24001, 30000 }, { 1, 3, 16383, 16386 }, { 1, 3, 0, 24000 }, { 3, 3, 8191, 8192 },
    };
    for (const auto &c : cases) {
        const QString text =
            QStringLiteral("FFID %1-%2 : CHAN %3-%4").arg(c.f0).arg(c.f1).arg(c.c0).arg(c.c1);
        const auto wanted = expected(c.f0, c.f1, c.c0, c.c1);
        EXPECT_EQ(walked(text, false), wanted) << text.toStdString();
        EXPECT_EQ(walked(text, true), wanted) << "backwards: " << text.toStdString();
    }
}

// Mostly in file order, with swapped neighbours that break its runs (within a shot and across
// two) and a shot missing: read by runs, a walk yields what it yields step by step, with the
// same records and samples.
class IndexRunTest : public IndexTestBase
{
protected:
    // Makes 40 traces, eight channels for each of five FFID values.
    void SetUp() override
    {
        IndexTestBase::SetUp();
        for (int ffid = 1; ffid <= 6; ++ffid) {
            for (int chan = 1; ffid != 4 && chan <= 8; ++chan)
                records.append({ quint32(ffid), quint32(chan),
                                 quint32(qint16(chan % 3 - 1)) & 0xFFFF });
        }
        // Trace 5 is now CHAN 7 and trace 6 CHAN 6, so the index visits 6 before 5.
        std::swap(records[5], records[6]);
        std::swap(records[15], records[16]);
        writeDataset({ { "FFID", 4 }, { "CHAN", 258 }, { "ELEV", 2 } }, records);
        core = makeCore({ "FFID", "CHAN", "ELEV" });
        ASSERT_EQ(core->createIndex(), 1);
    }

    struct Read
    {
        quint32 number;
        QByteArray record;
        QVector<float> samples;
        bool operator==(const Read &o) const
        {
            return number == o.number && record == o.record && samples == o.samples;
        }
    };

    QVector<Read> stepByStep(const QString &text)
    {
        QVector<Read> out;
        Trace t(&map);
        Trace *p = &t;
        EXPECT_TRUE(core->prepare(text));
        EXPECT_TRUE(core->firstTracePosition());
        while (core->next() && out.count() <= records.count()) {
            QVector<float> samples(core->sampleCount());
            EXPECT_TRUE(core->traceHeader(&p) && core->traceSamples(samples.data()));
            // The header bytes are copied, since t is filled again at the next step.
            out.append({ core->currentIndex(), QByteArray(t.header, t.headerSize), samples });
        }
        return out;
    }

    // Reads the same walk in blocks: nextRun() returns the length of the next run, at most
    // maximum, and puts its first trace number in first; 0 ends the walk. Headers and samples are
    // then fetched for the whole block by trace number.
    QVector<Read> byRuns(const QString &text, int maximum)
    {
        QVector<Read> out;
        const int bytes = 4 * map.count();
        EXPECT_TRUE(core->prepare(text));
        EXPECT_TRUE(core->firstTracePosition());
        quint32 first = 0;
        while (const int count = core->nextRun(maximum, &first)) {
            QByteArray records(count * bytes, '\0');
            EXPECT_EQ(core->traceHeaders(first, count, records.data()), count);
            QVector<QVector<float>> samples(count, QVector<float>(core->sampleCount()));
            QVector<float *> to;
            // The inner vectors start as shared copies of one buffer. Going through them by
            // reference lets data() detach each, so every trace gets a buffer of its own.
            for (QVector<float> &s : samples)
                to.append(s.data());
            EXPECT_EQ(core->traceSamples(first, count, to.data()), count);
            for (int k = 0; k < count; ++k)
                out.append({ first + quint32(k), records.mid(k * bytes, bytes), samples[k] });
            // Ends a walk that would not stop; this-> is needed because the local records hides
            // the member.
            if (out.count() > this->records.count())
                break;
        }
        return out;
    }

    QVector<QVector<quint32>> records;
    std::unique_ptr<TestCore> core;
};

TEST_F(IndexRunTest, RunsYieldWhatStepsYield)
{
    // FFID 1-6 (2) : CHAN 1-8 (3) [2] selects FFID 1, 3, 5 and CHAN 1, 2, 4, 5, 7, 8, so the
    // selection itself breaks runs at CHAN 3 and 6. FFID 4 can be positioned but has to give an
    // empty walk.
    const char *texts[] = {
        "FFID *",
        "FFID 2 : CHAN *",
        "FFID 2-3 : CHAN *",
        "FFID 1-6 : CHAN 2-7",
        "FFID 1-6 (2) : CHAN 1-8 (3) [2]",
        "FFID 5, 1 : CHAN 8, 1-3",
        "FFID * : CHAN 6-7 : ELEV 0 - 1",
        "FFID 4",
    };
    for (const char *text : texts) {
        const QVector<Read> steps = stepByStep(QLatin1String(text));
        // A maximum of 1 cuts the walk into single traces; 100 exceeds the 40 traces, so there
        // only the data and the selection end a run.
        for (int maximum : { 1, 2, 3, 100 })
            EXPECT_TRUE(byRuns(QLatin1String(text), maximum) == steps) << text << " " << maximum;
    }
}

// Runs compare a first key of four integer bytes as a word and a narrower one as a value: either
// way they give what steps give, over sound index files and over a first key written over inside
// a run (FFID 2, CHAN 3 at position 10), where both end the walk there.
TEST_F(IndexRunTest, RunsYieldWhatStepsYieldForEveryFirstKeyWidth)
{
    const QString base = QStringLiteral("L12_FFID_CHAN_ELEV.");
    QMap<QString, QByteArray> damaged;
    for (const char *ext : { "idx", "val", "dop" })
        damaged[ext] = readAll(base + ext);
    const quint32 over = 99;
    // A val entry takes 8 bytes and starts with the first key, so byte 80 is where FFID stands at
    // position 10.
    damaged["val"].replace(10 * 8, 4, reinterpret_cast<const char *>(&over), 4);
    const auto damage = [&] {
        for (auto it = damaged.cbegin(); it != damaged.cend(); ++it)
            ASSERT_TRUE(TraceFixtures::writeFile(dataPath(base + it.key()), it.value()));
    };
    const struct
    {
        QStringList keys;
        const char *text;
        bool damaged;
        // FFID 2-5 has three values present, times 8 channels is 24; 4 channels times 5 FFID
        // values is 20; ELEV -1 to 1 takes in all 8 channels, times 4 FFID values is 32. In the
        // damaged index only CHAN 1 and 2 of FFID 2 come before the overwritten entry.
        int traces;
    } cases[] = {
        { { "FFID", "CHAN", "ELEV" }, "FFID 2-5 : CHAN *", false, 24 },
        { { "CHAN", "FFID" }, "CHAN 3-6 : FFID *", false, 20 },
        { { "ELEV", "FFID" }, "ELEV -1 - 1 : FFID 2-6", false, 32 },
        { { "FFID", "CHAN", "ELEV" }, "FFID 2-5 : CHAN *", true, 2 },
    };
    for (const auto &c : cases) {
        core = makeCore(c.keys);
        if (!c.damaged)
            ASSERT_EQ(core->createIndex(), 1);
        else
            damage();
        const QVector<Read> steps = stepByStep(QLatin1String(c.text));
        // A fixed count keeps the comparison below from passing on two walks that are equally
        // short.
        EXPECT_EQ(steps.count(), c.traces) << c.text;
        for (int maximum : { 1, 3, 100 }) {
            // A walk that finds the damage has the index removed, so the files are written again
            // for each round.
            if (c.damaged)
                damage();
            EXPECT_TRUE(byRuns(QLatin1String(c.text), maximum) == steps)
                << c.text << " " << maximum;
            EXPECT_EQ(core->lastError().startsWith(QLatin1String("Damaged index file")), c.damaged)
                << c.text << " " << maximum;
        }
    }
}

TEST_F(IndexRunTest, RunsStopWhereTheTracesStopFollowing)
{
    ASSERT_TRUE(core->prepare("FFID 1-2 : CHAN *"));
    ASSERT_TRUE(core->firstTracePosition());
    quint32 first = 0;
    QVector<QPair<quint32, int>> runs;
    // 100 exceeds the 16 traces selected, so only a jump in the trace numbers ends a run here.
    while (const int count = core->nextRun(100, &first))
        runs.append({ first, count });
    // CHAN 6 and 7 of shot 1 swapped; CHAN 8 of shot 2 is trace 16, its CHAN 1 of shot 3 trace 15.
    const QVector<QPair<quint32, int>> expected = { { 0, 5 }, { 6, 1 }, { 5, 1 }, { 7, 8 },
                                                    { 16, 1 } };
    // The run of 8 from trace 7 holds CHAN 8 of shot 1 and CHAN 1 to 7 of shot 2, so a change of
    // the first key alone does not end a run.
    EXPECT_EQ(runs, expected);
}
