#include "indexfixture.h"
#include "qtprinters.h"
#include "tracefixtures.h"

#include <QFile>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <random>

namespace {

const qint16 allTypes[] = { 1, 2, 4, 257, 258, 260, 516 };

// The key order as a brute-force oracle: decoded tuples, ties by trace number.
QVector<quint32> oracleOrder(const QVector<QVector<quint32>> &records, const QVector<int> &keySlots,
                             const QVector<qint16> &types)
{
    QVector<quint32> order(records.count());
    for (int i = 0; i < order.count(); ++i)
        order[i] = quint32(i);
    std::stable_sort(order.begin(), order.end(), [&](quint32 a, quint32 b) {
        for (int k = 0; k < keySlots.count(); ++k) {
            const double x = keySlots[k] < 0
                ? a
                : TraceHeaderMap::typedValue(types[k], &records[a][keySlots[k]]);
            const double y = keySlots[k] < 0
                ? b
                : TraceHeaderMap::typedValue(types[k], &records[b][keySlots[k]]);
            if (x != y)
                return x < y;
        }
        return false;
    });
    return order;
}

QByteArray idxBytes(const QVector<quint32> &order)
{
    return QByteArray(reinterpret_cast<const char *>(order.constData()), order.count() * 4);
}

// The dop file of ORDER: the positions where the first key's value grows, with that value.
QByteArray dopBytes(const QVector<QVector<quint32>> &records, const QVector<quint32> &order,
                    int keySlot, qint16 type)
{
    QVector<quint32> words = { 0, 0x01010101 };
    double previous = 0;
    for (int t = 0; t < order.count(); ++t) {
        const quint32 raw = keySlot < 0 ? order[t] : records[int(order[t])][keySlot];
        const double value = keySlot < 0 ? raw : TraceHeaderMap::typedValue(type, &raw);
        if (t > 0 && value <= previous)
            continue;
        const int width = keySlot < 0 ? 4 : type & 0xF;
        words << quint32(t) << (width == 4 ? raw : raw & ((1u << (8 * width)) - 1));
        previous = value;
        ++words[0];
    }
    return QByteArray(reinterpret_cast<const char *>(words.constData()), words.count() * 4);
}

QByteArray valBytes(const QVector<QVector<quint32>> &records, const QVector<quint32> &order,
                    const QVector<int> &keySlots, const QVector<qint16> &types)
{
    QByteArray out;
    for (const quint32 t : order) {
        for (int k = 0; k < keySlots.count(); ++k) {
            if (keySlots[k] < 0)
                out.append(reinterpret_cast<const char *>(&t), 4);
            else
                out.append(reinterpret_cast<const char *>(&records[int(t)][keySlots[k]]),
                           types[k] & 0xF);
        }
    }
    return out;
}

// Shot-ordered words: S counts runs of RUN traces, the others take V in several types.
const QStringList shotNames = { "S", "A", "F", "U", "B" };
const QVector<qint16> shotTypes = { 4, 2, 516, 258, 1 };
QVector<quint32> shotRow(int i, int run, int v)
{
    return { quint32(i / run) * 997u, quint32(v) * 131u, floatBits(float(v) / 4), quint32(v) * 257u,
             quint32(v % 7) };
}

class IndexBuildTest : public IndexTestBase
{
protected:
    // Random words of every type: slot k holds a value of allTypes[k], drawn from SPREAD values
    // (a small range by default, so that ties are common).
    void writeRandomDataset(int n, unsigned seed, int spread = 41)
    {
        std::mt19937 random(seed);
        QVector<WordSpec> words;
        for (const qint16 type : allTypes)
            words.append({ QStringLiteral("T%1").arg(type), type });
        QVector<QVector<quint32>> records;
        for (int i = 0; i < n; ++i) {
            QVector<quint32> record;
            for (const qint16 type : allTypes) {
                const int v = int(random() % unsigned(spread)) - spread / 2;
                if (type == 516)
                    record.append(floatBits(float(v) / 4.0f));
                else
                    record.append(quint32(v) * 997u); // spreads over the high bytes too
            }
            records.append(record);
        }
        writeDataset(words, records);
        this->records = records;
    }

    void writeShotDataset(const QVector<QVector<quint32>> &rows)
    {
        QVector<WordSpec> words;
        for (int w = 0; w < shotNames.count(); ++w)
            words.append({ shotNames[w], shotTypes[w] });
        writeDataset(words, rows);
    }

    // The idx, val and dop files of CORE's index.
    QList<QByteArray> indexFiles(const TestCore &core) const
    {
        const QString name = core.datasetIndexName();
        return { readAll(name + ".idx"), readAll(name + ".val"), readAll(name + ".dop") };
    }

    QVector<QVector<quint32>> records;
};

// Each block of records asked for is there just then, as when an import's scan writes them.
qint64 fedJustInTime(qint64 records)
{
    return records;
}

TEST_F(IndexBuildTest, EveryTypeCodeSortsLikeTheOracle)
{
    writeRandomDataset(3000, 11);
    for (int t = 0; t < 7; ++t) {
        const QStringList keys = { QStringLiteral("T%1").arg(allTypes[t]),
                                   QStringLiteral("T%1").arg(allTypes[(t + 3) % 7]) };
        const QVector<int> keySlots = { t, (t + 3) % 7 };
        const QVector<qint16> types = { allTypes[t], allTypes[(t + 3) % 7] };
        auto core = makeCore(keys);
        ASSERT_EQ(core->createIndex(), 1) << qPrintable(core->lastError());
        const QVector<quint32> order = oracleOrder(records, keySlots, types);
        EXPECT_EQ(readAll(core->datasetIndexName() + ".idx"), idxBytes(order)) << allTypes[t];
        EXPECT_EQ(readAll(core->datasetIndexName() + ".val"),
                  valBytes(records, order, keySlots, types));
        EXPECT_TRUE(core->validate());
        EXPECT_TRUE(core->verifyDopFile());
    }
}

struct OrderCase
{
    qint16 type;
    QVector<quint32> raw;
    QVector<quint32> expectedOrder;
};

TEST_F(IndexBuildTest, ValueOrderPerTypeCode)
{
    const float inf = std::numeric_limits<float>::infinity();
    const OrderCase cases[] = {
        { 2, { quint32(-300) & 0xFFFF, quint32(-1) & 0xFFFF, 5 }, { 0, 1, 2 } },
        { 2, { 5, quint32(-1) & 0xFFFF, quint32(-300) & 0xFFFF }, { 2, 1, 0 } },
        { 258, { quint32(-1) & 0xFFFF, 5, quint32(-300) & 0xFFFF }, { 1, 2, 0 } },
        { 516,
          { floatBits(2.5f), floatBits(-1.0f), floatBits(0.0f), floatBits(-3.0f) },
          { 3, 1, 2, 0 } },
        { 516, { floatBits(-1.0f), floatBits(-1.0000001f) }, { 1, 0 } },
        { 516,
          { floatBits(inf), floatBits(0.0f), floatBits(-0.0f), floatBits(-inf), floatBits(1e-40f) },
          { 3, 1, 2, 4, 0 } },
        { 1, { 0x80, 0x7F, 0xFF, 0 }, { 0, 2, 3, 1 } },
        { 257, { 0x80, 0x7F, 0xFF, 0 }, { 3, 1, 0, 2 } },
        { 4, { 0xFFFFFFFFu, 1, 0x80000000u, 0 }, { 2, 0, 3, 1 } },
        { 260, { 0xFFFFFFFFu, 1, 0x80000000u, 0 }, { 3, 1, 2, 0 } },
    };
    for (const OrderCase &c : cases) {
        QVector<QVector<quint32>> records;
        for (const quint32 v : c.raw)
            records.append(QVector<quint32> { v });
        writeDataset({ { "K", c.type } }, records);
        auto core = makeCore({ "K" });
        ASSERT_EQ(core->createIndex(), 1);
        EXPECT_EQ(readAll("L12_K.idx"), idxBytes(c.expectedOrder)) << c.type;
        EXPECT_TRUE(core->validate());
        core->clearAll();
    }
}

TEST_F(IndexBuildTest, DopFileOfFirstKeyValues)
{
    QVector<QVector<quint32>> records;
    for (const quint32 v : { 7, 3, 9, 7, 3, 7 })
        records.append(QVector<quint32> { v, 0 });
    writeDataset({ { "FFID", 4 }, { "CHAN", 4 } }, records);
    auto core = makeCore({ "FFID", "CHAN" });
    ASSERT_EQ(core->createIndex(), 1);
    const quint32 expected[] = { 3, 0x01010101, 0, 3, 2, 7, 5, 9 };
    EXPECT_EQ(readAll("L12_FFID_CHAN.dop"),
              QByteArray(reinterpret_cast<const char *>(expected), 32));
    EXPECT_EQ(core->indexNumbers(), QVector<unsigned int>({ 0, 2, 5 }));
}

TEST_F(IndexBuildTest, SmallMemoryLimitSplitsIntoParts)
{
    QVector<QVector<quint32>> records;
    for (quint32 i = 0; i < 10; ++i)
        records.append({ (i * 7) % 4, i % 3 });
    writeDataset({ { "A", 4 }, { "B", 4 } }, records);
    auto single = makeCore({ "A", "#" }); // recordWidth 16
    ASSERT_EQ(single->recordWidth(), 16);
    ASSERT_EQ(single->createIndex(), 1);
    EXPECT_EQ(single->stageCount(), 2);
    const QByteArray idx = readAll("L12_A_#.idx");
    const QByteArray val = readAll("L12_A_#.val");
    const QByteArray dop = readAll("L12_A_#.dop");
    single->clearAll();

    auto parts = makeCore({ "A", "#" });
    parts->setMemoryLimit(64); // 3 parts: traces 0-4, 5-8 and 9
    ASSERT_EQ(parts->createIndex(), 1) << qPrintable(parts->lastError());
    EXPECT_EQ(parts->stageCount(), 7);
    EXPECT_EQ(parts->stageIndex(), 7);
    EXPECT_EQ(readAll("L12_A_#.idx"), idx);
    EXPECT_EQ(readAll("L12_A_#.val"), val);
    EXPECT_EQ(readAll("L12_A_#.dop"), dop);
    EXPECT_TRUE(tempParts().isEmpty());
}

TEST_F(IndexBuildTest, RandomMultiPartBuildMatchesSinglePart)
{
    writeRandomDataset(20000, 5);
    const QStringList keys = { "T516", "T2", "T257" };
    auto single = makeCore(keys);
    ASSERT_EQ(single->createIndex(), 1);
    const QByteArray idx = readAll(single->datasetIndexName() + ".idx");
    const QByteArray val = readAll(single->datasetIndexName() + ".val");
    single->clearAll();
    auto parts = makeCore(keys);
    parts->setMemoryLimit(qint64(parts->recordWidth()) * 20000 / 5);
    ASSERT_EQ(parts->createIndex(), 1) << qPrintable(parts->lastError());
    EXPECT_GE(parts->stageCount(), 11);
    EXPECT_EQ(readAll(parts->datasetIndexName() + ".idx"), idx);
    EXPECT_EQ(readAll(parts->datasetIndexName() + ".val"), val);
    EXPECT_TRUE(tempParts().isEmpty());
}

// Builds large enough to be read, sorted and written on several threads give the files of a
// plain stable sort: equal keys by ascending trace number, in one part or several.
TEST_F(IndexBuildTest, ThreadedBuildsGiveTheStableSortFiles)
{
    const struct
    {
        const char *name;
        int traces;
        int spread;
        QStringList keys;
        int parts;
    } cases[] = {
        { "one trace", 1, 41, { "T4", "T516" }, 1 },
        { "small buckets with ties", 600, 41, { "T516", "T2" }, 1 },
        { "three mixed keys with ties", 70000, 41, { "T516", "T2", "T257" }, 1 },
        { "wide values", 70000, 1 << 20, { "T4", "T260", "T516" }, 1 },
        { "every key equal", 70000, 1, { "T4", "T258" }, 1 },
        { "constant first key", 70000, 1, { "T1", "#" }, 1 },
        { "several parts", 70000, 41, { "T1", "T4", "T516" }, 4 },
        // Large enough for the merge to be split among threads.
        { "several parts merged in stretches", 200000, 41, { "T1", "T4", "T516" }, 3 },
        { "every key equal in several parts", 200000, 1, { "T4", "T258" }, 3 },
        // Sort tables of several MiB, which are laid out in huge pages.
        { "large tables", 300000, 1 << 20, { "T4", "T260", "T516" }, 1 },
    };
    for (const auto &c : cases) {
        writeRandomDataset(c.traces, unsigned(c.traces + c.spread), c.spread);
        QVector<int> keySlots;
        QVector<qint16> types;
        for (const QString &key : c.keys) {
            const int t = key == "#" ? -1 : int(std::find(std::begin(allTypes), std::end(allTypes),
                                                          key.mid(1).toShort())
                                                - std::begin(allTypes));
            keySlots << t;
            types << (t < 0 ? qint16(260) : allTypes[t]);
        }
        auto core = makeCore(c.keys);
        if (c.parts > 1)
            core->setMemoryLimit(qint64(core->recordWidth()) * c.traces / c.parts);
        ASSERT_EQ(core->createIndex(), 1) << c.name << qPrintable(core->lastError());
        EXPECT_EQ(core->stageCount() > 2, c.parts > 1) << c.name;
        const QVector<quint32> order = oracleOrder(records, keySlots, types);
        const QString name = core->datasetIndexName();
        EXPECT_EQ(readAll(name + ".idx"), idxBytes(order)) << c.name;
        EXPECT_EQ(readAll(name + ".val"), valBytes(records, order, keySlots, types)) << c.name;
        EXPECT_EQ(readAll(name + ".dop"), dopBytes(records, order, keySlots[0], types[0])) << c.name;
        EXPECT_TRUE(tempParts().isEmpty()) << c.name;
        core->clearAll();
    }
}

// A first key that never falls (traces in shot order) leaves only its runs of equal values to be
// sorted on the other keys: the files are those of a plain stable sort all the same, for runs in
// and out of order, shots that share their receivers' order or not, across threads and parts,
// and when one fall near the end breaks the order.
TEST_F(IndexBuildTest, FirstKeyInOrderGivesTheStableSortFiles)
{
    // Pattern: every shot's lower keys are the same random values, ties included; Patterns: new
    // values every few shots, so that a shot's order differs from the last one's now and then.
    enum Lower { Random, Rising, Falling, Pattern, Patterns };
    const struct
    {
        const char *name;
        int traces;
        int run; // traces per first-key value
        Lower lower;
        QStringList keys;
        int parts;
        bool fallAtEnd;
    } cases[] = {
        { "one trace", 1, 1, Random, { "S", "A", "F" }, 1, false },
        { "runs of one trace", 5000, 1, Random, { "S", "A" }, 1, false },
        { "first key alone", 70000, 500, Random, { "S" }, 1, false },
        { "shots of random receivers", 70000, 500, Random, { "S", "A", "F" }, 1, false },
        { "runs already in order", 70000, 300, Rising, { "S", "U", "B" }, 1, false },
        { "runs in falling order", 70000, 300, Falling, { "S", "U", "B" }, 1, false },
        { "shots of one receiver order", 70000, 300, Pattern, { "S", "A", "F" }, 1, false },
        { "shots of one order, a shorter last", 70100, 300, Pattern, { "S", "U", "B" }, 1,
          false },
        { "receiver orders changing", 70000, 300, Patterns, { "S", "A", "F", "U" }, 1, false },
        { "one order among parts", 70000, 500, Pattern, { "S", "A", "F" }, 3, false },
        { "one run", 20000, 20000, Random, { "S", "F", "A", "U", "B" }, 1, false },
        { "one run longer than those sorted alone", 70000, 70000, Random, { "S", "F", "U" }, 1,
          false },
        { "trace number after the first key", 30000, 700, Random, { "S", "#" }, 1, false },
        { "shots split among parts", 70000, 500, Random, { "S", "A", "F" }, 3, false },
        { "one fall at the end", 70000, 500, Random, { "S", "A", "F" }, 1, true },
        // More dop entries than the dop pass keeps in memory for its first blocks.
        { "every first key distinct", 530000, 1, Random, { "S" }, 1, false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        std::mt19937 random(unsigned(c.traces + c.run));
        std::vector<int> pattern(size_t(c.run));
        const auto draw = [&random] { return int(random() % 201) - 100; };
        QVector<QVector<quint32>> rows;
        for (int i = 0; i < c.traces; ++i) {
            const int place = i % c.run;
            const int shot = i / c.run;
            const bool patterned = c.lower == Pattern || c.lower == Patterns;
            if (patterned && place == 0 && (shot == 0 || (c.lower == Patterns && shot % 5 == 0)))
                std::generate(pattern.begin(), pattern.end(), draw);
            const int v = c.lower == Random ? draw()
                : c.lower == Rising         ? place
                : c.lower == Falling        ? c.run - place
                                            : pattern[size_t(place)];
            rows.append(shotRow(i, c.run, v));
        }
        if (c.fallAtEnd)
            rows.last()[0] = 0;
        writeShotDataset(rows);
        QVector<int> keySlots;
        QVector<qint16> types;
        for (const QString &key : c.keys) {
            keySlots << int(shotNames.indexOf(key));
            types << (key == "#" ? qint16(260) : shotTypes[shotNames.indexOf(key)]);
        }
        auto core = makeCore(c.keys);
        if (c.parts > 1)
            core->setMemoryLimit(qint64(core->recordWidth()) * c.traces / c.parts);
        ASSERT_EQ(core->createIndex(), 1) << qPrintable(core->lastError());
        const QVector<quint32> order = oracleOrder(rows, keySlots, types);
        const QString name = core->datasetIndexName();
        EXPECT_EQ(readAll(name + ".idx"), idxBytes(order));
        EXPECT_EQ(readAll(name + ".val"), valBytes(rows, order, keySlots, types));
        EXPECT_EQ(readAll(name + ".dop"), dopBytes(rows, order, keySlots[0], types[0]));
        core->clearAll();
    }
}

// Records fed as an import's scan writes them are built run by run while the first key never
// falls, and by the general build once it does or a run outgrows a part: the files are those of
// the build over the finished file either way, and no part file is left.
TEST_F(IndexBuildTest, FedBuildGivesTheFilesOfTheFinishedFile)
{
    enum Order { Shots, FallInTheMiddle, FallAtTheEnd, Shuffled };
    const struct
    {
        const char *name;
        int traces;
        int run;
        Order order;
        int parts; // that a memory limit asks for
    } cases[] = {
        { "one trace", 1, 1, Shots, 1 },
        { "shots", 70000, 500, Shots, 1 },
        { "shots under a limit of three parts", 70000, 500, Shots, 3 },
        { "runs of one trace", 70000, 1, Shots, 3 },
        { "order broken in the middle", 70000, 500, FallInTheMiddle, 3 },
        { "order broken at the end", 70000, 500, FallAtTheEnd, 1 },
        { "shuffled", 70000, 500, Shuffled, 3 },
        { "one run longer than a part", 70000, 70000, Shots, 3 },
        // More dop entries than the build keeps in memory: the dop pass walks the val file.
        { "every first key distinct", 530000, 1, Shots, 1 },
    };
    const QStringList keys = { "S", "A", "F" };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        std::mt19937 random(unsigned(c.traces + c.run));
        QVector<QVector<quint32>> rows;
        for (int i = 0; i < c.traces; ++i)
            rows.append(shotRow(i, c.run, int(random() % 201) - 100));
        if (c.order == FallInTheMiddle)
            rows[c.traces / 2][0] = 0;
        if (c.order == FallAtTheEnd)
            rows.last()[0] = 0;
        if (c.order == Shuffled)
            std::shuffle(rows.begin(), rows.end(), random);
        writeShotDataset(rows);
        auto finished = makeCore(keys);
        ASSERT_EQ(finished->createIndex(), 1) << qPrintable(finished->lastError());
        const QList<QByteArray> expected = indexFiles(*finished);
        finished->clearAll();

        auto fed = makeCore(keys);
        fed->setHeaderSupply(fedJustInTime);
        if (c.parts > 1)
            fed->setMemoryLimit(qint64(fed->recordWidth()) * c.traces / c.parts);
        ASSERT_EQ(fed->createIndex(), 1) << qPrintable(fed->lastError());
        EXPECT_EQ(indexFiles(*fed), expected);
        EXPECT_TRUE(tempParts().isEmpty());
        fed->clearAll();
    }
}

// A fed build stopped while it takes the records, or refused its files, ends with "Stopping
// process" and leaves no index or part file; the next build makes the index.
TEST_F(IndexBuildTest, FedBuildStoppedOrRefusedLeavesNoFiles)
{
    const int traces = 70000;
    QVector<QVector<quint32>> rows;
    for (int i = 0; i < traces; ++i)
        rows.append(shotRow(i, 500, i % 201 - 100));
    writeShotDataset(rows);
    const QStringList keys = { "S", "A" };
    const struct
    {
        const char *name;
        qint64 stopAfter; // records; 0: never
        bool filesAllowed;
    } cases[] = {
        { "stopped mid-way", traces / 2, true },
        { "files refused", 0, false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        std::atomic<bool> stop { false };
        auto core = makeCore(keys);
        core->setStopFlag(&stop);
        core->setHeaderSupply([&](qint64 records) {
            stop = c.stopAfter > 0 && records > c.stopAfter;
            return records;
        });
        core->setFileGate([&] { return c.filesAllowed; });
        EXPECT_EQ(core->createIndex(), 0);
        EXPECT_EQ(core->lastError(), QStringLiteral("Stopping process"));
        EXPECT_TRUE(tempParts().isEmpty());
        auto verify = makeCore(keys);
        EXPECT_FALSE(verify->indexExist() || verify->dopIndexExist());

        auto next = makeCore(keys);
        ASSERT_EQ(next->createIndex(), 1) << qPrintable(next->lastError());
        EXPECT_TRUE(next->validate());
        next->clearAll();
    }
}

// The dop file of a build walked in blocks on several threads is the one a walk of the val file
// in turn gives: an entry where the first key's value lies above the last entry's. Float keys
// with NaNs (sorted last, never an entry unless first), signed zeros (one value) and runs of equal
// values across the blocks' bounds, from the sorted table in memory and from the val file of a
// build in parts.
TEST_F(IndexBuildTest, DopFileOfManyBlocksIsTheWalkInTurn)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct
    {
        const char *name;
        int traces;
        std::function<float(std::mt19937 &)> value;
    } cases[] = {
        { "runs, signed zeros and NaNs", 600000,
          [&](std::mt19937 &random) {
              const unsigned pick = random() % 100;
              return pick < 5 ? nan : pick < 10 ? -0.0f : float(int(pick % 21) - 10) / 4.0f;
          } },
        { "every value NaN", 300000, [&](std::mt19937 &) { return nan; } },
    };
    for (const auto &c : cases) {
        std::mt19937 random(7);
        QVector<QVector<quint32>> rows;
        for (int i = 0; i < c.traces; ++i)
            rows.append({ floatBits(c.value(random)), quint32(random() % 1000) });
        writeDataset({ { "F", 516 }, { "I", 4 } }, rows);
        for (const int parts : { 1, 3 }) {
            SCOPED_TRACE(testing::Message() << c.name << ", " << parts << " part(s)");
            auto core = makeCore({ "F", "I" });
            if (parts > 1)
                core->setMemoryLimit(qint64(core->recordWidth()) * c.traces / parts);
            ASSERT_EQ(core->createIndex(), 1) << qPrintable(core->lastError());
            const QString name = core->datasetIndexName();
            const QByteArray val = readAll(name + ".val");
            ASSERT_EQ(val.size(), 8 * c.traces);
            QVector<quint32> words = { 0, 0x01010101 };
            float last = 0;
            for (int t = 0; t < c.traces; ++t) {
                float value;
                std::memcpy(&value, val.constData() + 8 * t, 4);
                if (t > 0 && !(value > last))
                    continue;
                words << quint32(t) << floatBits(value);
                last = value;
                ++words[0];
            }
            EXPECT_EQ(
                readAll(name + ".dop"),
                QByteArray(reinterpret_cast<const char *>(words.constData()), words.count() * 4));
            EXPECT_GT(words[0], 0u);
            core->clearAll();
        }
    }
}

// A memory cap holds the two sort tables of a part (a 12-byte stride per trace with these keys)
// within three quarters of it, under the memory share, and the build gives the files of a plain
// stable sort.
TEST_F(IndexBuildTest, MemoryCapSortsSeveralRunsUnderTheShare)
{
    const struct
    {
        const char *name;
        int traces;
        qint64 cap;
        int shareParts; // 0: the share holds every trace
        int stages;
    } cases[] = {
        { "no cap", 6000, 0, 0, 2 },
        { "cap above the tables", 6000, 2 * 24 * 6000, 0, 2 },
        { "tables in a quarter of their size", 6000, 24 * 6000 / 3, 0, 9 },
        { "tables in a tenth of their size", 6000, 24 * 6000 * 4 / 30, 0, 21 },
        { "share below the cap", 6000, qint64(1) << 30, 3, 7 },
        { "cap below the share", 6000, 24 * 6000 / 3, 2, 9 },
        { "cap with a merge split among threads", 200000, 24 * 200000 / 3, 0, 9 },
        // The merge holds two files of every part open: parts grow past the cap instead.
        { "cap too small for 256 parts", 6000, 24, 0, 2 * 256 + 1 },
    };
    const QStringList keys = { "T4", "T2" };
    const QVector<int> keySlots = { 2, 1 };
    const QVector<qint16> types = { 4, 2 };
    for (const auto &c : cases) {
        writeRandomDataset(c.traces, unsigned(c.traces + c.stages));
        auto core = makeCore(keys);
        if (c.shareParts > 0)
            core->setMemoryLimit(qint64(core->recordWidth()) * c.traces / c.shareParts);
        core->limitBuildMemory(c.cap);
        ASSERT_EQ(core->createIndex(), 1) << c.name << qPrintable(core->lastError());
        EXPECT_EQ(core->stageCount(), c.stages) << c.name;
        const QVector<quint32> order = oracleOrder(records, keySlots, types);
        const QString name = core->datasetIndexName();
        EXPECT_EQ(readAll(name + ".idx"), idxBytes(order)) << c.name;
        EXPECT_EQ(readAll(name + ".val"), valBytes(records, order, keySlots, types)) << c.name;
        EXPECT_EQ(readAll(name + ".dop"), dopBytes(records, order, keySlots[0], types[0]))
            << c.name;
        EXPECT_TRUE(tempParts().isEmpty()) << c.name;
        core->clearAll();
    }
}

TEST_F(IndexBuildTest, StaleLongerFilesChangeNothing)
{
    writeRandomDataset(500, 8);
    const QStringList keys = { "T4", "T2" };
    auto reference = makeCore(keys);
    ASSERT_EQ(reference->createIndex(), 1);
    const QByteArray idx = readAll("L12_T4_T2.idx");
    const QByteArray val = readAll("L12_T4_T2.val");
    const QByteArray dop = readAll("L12_T4_T2.dop");
    reference->clearAll();

    // Leftovers of an earlier, larger build.
    const QByteArray junk(100000, '\x7f');
    for (int p = 0; p < 3; ++p) {
        TraceFixtures::writeFile(dataPath(QStringLiteral("L12_T4_T2_tempor_%1.idx").arg(p)), junk);
        TraceFixtures::writeFile(dataPath(QStringLiteral("L12_T4_T2_tempor_%1.val").arg(p)), junk);
    }
    TraceFixtures::writeFile(dataPath("L12_T4_T2.dop"), junk);
    auto parts = makeCore(keys);
    parts->setMemoryLimit(qint64(parts->recordWidth()) * 200);
    ASSERT_EQ(parts->createIndex(), 1) << qPrintable(parts->lastError());
    EXPECT_EQ(readAll("L12_T4_T2.idx"), idx);
    EXPECT_EQ(readAll("L12_T4_T2.val"), val);
    EXPECT_EQ(readAll("L12_T4_T2.dop"), dop);
    EXPECT_TRUE(tempParts().isEmpty());

    TraceFixtures::writeFile(dataPath("L12_T4_T2.dop"), dop + junk); // stale tail: rebuilt
    auto again = makeCore(keys);
    ASSERT_EQ(again->createIndex(), 1);
    EXPECT_EQ(readAll("L12_T4_T2.dop"), dop);
}

// Stops the build once the progress reaches a percent.
struct StopAt
{
    int percent;
    std::atomic<bool> *flag;
    QList<int> seen;
};
void stopAtCallback(void *context, int, int &, int percent)
{
    auto *s = static_cast<StopAt *>(context);
    s->seen << percent;
    if (percent >= s->percent)
        *s->flag = true;
}

TEST_F(IndexBuildTest, StopInEveryPhase)
{
    writeRandomDataset(2000, 3);
    const QStringList keys = { "T4", "T258" };
    // Three parts: 7 stages of about 14 %; a part reads up to 80 % of its stage, then writes.
    const struct
    {
        const char *phase;
        int percent; // -1: stop before the build
    } cases[] = {
        { "reading", -1 }, { "sorting", 11 }, { "writing", 12 }, { "merge", 50 }, { "dop", 90 }
    };
    for (const auto &c : cases) {
        std::atomic<bool> stop { c.percent < 0 };
        StopAt stopAt { c.percent, &stop, {} };
        auto core = makeCore(keys);
        core->setMemoryLimit(qint64(core->recordWidth()) * 2000 / 3 + 1);
        core->setStopFlag(&stop);
        core->setProgressCallbackFunction(&stopAt, stopAtCallback);
        EXPECT_EQ(core->createIndex(), 0) << c.phase;
        EXPECT_EQ(core->lastError(), QStringLiteral("Stopping process")) << c.phase;
        EXPECT_TRUE(tempParts().isEmpty()) << c.phase;
        auto verify = makeCore(keys);
        EXPECT_FALSE(verify->verifyIdxFile() && verify->verifyDopFile()) << c.phase;

        auto next = makeCore(keys);
        ASSERT_EQ(next->createIndex(), 1) << c.phase << qPrintable(next->lastError());
        EXPECT_TRUE(next->validate());
        next->clearAll();
    }
}

TEST_F(IndexBuildTest, ShortTraceHeaderFileFails)
{
    writeRandomDataset(100, 4);
    QByteArray mhd = readAll("L12.mhd");
    mhd.chop(28 * 3 + 5);
    ASSERT_TRUE(TraceFixtures::writeFile(dataPath("L12.mhd"), mhd));
    for (const qint64 limit : { qint64(0), qint64(12 * 30) }) {
        auto core = makeCore({ "T4" });
        if (limit > 0)
            core->setMemoryLimit(limit);
        EXPECT_EQ(core->createIndex(), 0);
        EXPECT_TRUE(core->lastError().contains("96")) << qPrintable(core->lastError());
        EXPECT_TRUE(tempParts().isEmpty());
        auto verify = makeCore({ "T4" });
        EXPECT_FALSE(verify->verifyIdxFile());
    }
}

TEST_F(IndexBuildTest, ShortValFileFailsTheDopPass)
{
    writeRandomDataset(50, 4);
    auto core = makeCore({ "T4" });
    ASSERT_EQ(core->createIndex(), 1);
    QByteArray val = readAll("L12_T4.val");
    val.chop(8);
    ASSERT_TRUE(TraceFixtures::writeFile(dataPath("L12_T4.val"), val));
    QFile::remove(dataPath("L12_T4.dop"));
    auto dopOnly = makeCore({ "T4" });
    EXPECT_EQ(dopOnly->makeDopFile("T4"), 0);
    EXPECT_EQ(dopOnly->lastError(), QStringLiteral("Reading error"));
    EXPECT_FALSE(dopOnly->verifyDopFile());
}

TEST_F(IndexBuildTest, DopOnlyRebuildReportsWholePercents)
{
    writeRandomDataset(300, 9);
    auto core = makeCore({ "T2" });
    ASSERT_EQ(core->createIndex(), 1);
    QFile::remove(dataPath("L12_T2.dop"));
    auto rebuild = makeCore({ "T2" });
    std::atomic<bool> stop { false };
    StopAt observer { 1000, &stop, {} };
    rebuild->setProgressCallbackFunction(&observer, stopAtCallback);
    ASSERT_EQ(rebuild->createIndex(), 1);
    EXPECT_EQ(rebuild->stageCount(), 1);
    ASSERT_FALSE(observer.seen.isEmpty());
    for (int percent : observer.seen) {
        EXPECT_GE(percent, 0);
        EXPECT_LE(percent, 100);
    }
    EXPECT_EQ(observer.seen.last(), 100);
    EXPECT_TRUE(std::is_sorted(observer.seen.begin(), observer.seen.end()));
}

TEST_F(IndexBuildTest, EmptyDatasetBuildsAnEmptyIndex)
{
    writeDataset({ { "K", 4 } }, {});
    auto core = makeCore({ "K" });
    ASSERT_EQ(core->createIndex(), 1) << qPrintable(core->lastError());
    EXPECT_TRUE(core->verifyIdxFile());
    EXPECT_TRUE(core->verifyDopFile());
    ASSERT_TRUE(core->prepare("K *"));
    EXPECT_TRUE(core->firstTracePosition());
    EXPECT_FALSE(core->next());
}

// The traces a walk of QUERY over CORE's index gives, by their numbers in the dataset.
QVector<unsigned> walked(TestCore *core, const char *query)
{
    QVector<unsigned> out;
    if (!core->verifyDopFile() || !core->prepare(query) || !core->firstTracePosition())
        return out;
    while (core->next())
        out.append(core->currentIndex());
    return out;
}

// A build asked to tell when its files are readable tells it before their header is written (it
// is written once they are on the disk), and a reader in this process then reads what the
// finished index gives; once the build has ended, only the header on the disk speaks for them.
TEST_F(IndexBuildTest, FilesHandedOverBeforeTheirHeaderReadAsTheFinishedIndex)
{
    std::mt19937 random(7u);
    QVector<QVector<quint32>> rows;
    for (int i = 0; i < 6000; ++i)
        rows.append(shotRow(i, 500, int(random() % 201) - 100));
    std::shuffle(rows.begin(), rows.end(), random);
    writeShotDataset(rows);
    const QStringList keys = { "S", "A" };
    const char *queries[] = { "S *", "S 2991", "S 997-4985 : A 0-131000" };
    auto finished = makeCore(keys);
    ASSERT_EQ(finished->createIndex(), 1) << qPrintable(finished->lastError());
    const QList<QByteArray> files = indexFiles(*finished);
    QVector<QVector<unsigned>> expected;
    for (const char *query : queries)
        expected.append(walked(finished.get(), query));
    ASSERT_FALSE(expected.first().isEmpty());
    finished->clearAll();

    auto build = makeCore(keys);
    const QString dop = build->datasetIndexName() + ".dop";
    int told = 0;
    build->setReadableNotice([&] {
        ++told;
        EXPECT_EQ(readAll(dop).left(8), QByteArray(8, '\0'));
        auto reader = makeCore(keys);
        for (int q = 0; q < 3; ++q)
            EXPECT_EQ(walked(reader.get(), queries[q]), expected[q]) << queries[q];
    });
    ASSERT_EQ(build->createIndex(), 1) << qPrintable(build->lastError());
    EXPECT_EQ(told, 1);
    EXPECT_EQ(indexFiles(*build), files);

    // The hand-over ended with the build: a header lost now is damage, as for any reader.
    QByteArray headless = readAll(dop);
    headless.replace(0, 8, QByteArray(8, '\0'));
    TraceFixtures::writeFile(dataPath(dop), headless);
    auto late = makeCore(keys);
    EXPECT_FALSE(late->verifyDopFile());
    EXPECT_TRUE(late->lastError().contains(QStringLiteral("no version mark")))
        << qPrintable(late->lastError());
}

} // namespace
