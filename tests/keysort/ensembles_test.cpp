/*
 * Checks how an index over trace headers is counted and described in groups of equal first-key
 * values, called ensembles. The fixture writes 45 traces and builds an index on FFID and CHAN;
 * most tests then send it clauses or query texts and compare the answers with counts worked out
 * from those runs. EnsembleInformation collects one EnsembleObject per group, and its positions
 * count within the selected traces, not within the whole index. Two tests build a further index,
 * one on a float key and one on a coordinate.
 */
#include "indexfixture.h"
#include "qtprinters.h"

#include <gtest/gtest.h>

namespace {

// First-key values 1, 2 and 5 at sorted positions 0, 10 and 30 of 45 traces; CHAN 1..3 inside.
class EnsembleTest : public IndexTestBase
{
protected:
    void SetUp() override
    {
        IndexTestBase::SetUp();
        QVector<QVector<quint32>> records;
        for (const auto &run :
             { QPair<int, int>(1, 10), QPair<int, int>(2, 20), QPair<int, int>(5, 15) }) {
            // CHAN cycles through 1, 2, 3, so the 10 traces of FFID 1 split 4, 3, 3, the 20 of
            // FFID 2 split 7, 7, 6, and the 15 of FFID 5 split evenly. The counts expected below
            // rest on this.
            for (int i = 0; i < run.second; ++i)
                records.append({ quint32(run.first), quint32(1 + i % 3), 123456 });
        }
        writeDataset({ { "FFID", 4 }, { "CHAN", 4 }, { "CDP_X", 4, "Coord" } }, records);
        passport.replaceValue("QTR", 45);
        core = makeCore({ "FFID", "CHAN" });
        // A failed assertion in SetUp keeps the test body from running, so no test queries an
        // index that was not built.
        ASSERT_EQ(core->createIndex(), 1);
    }

    // Made anew for each test, with FFID as the first key and CHAN as the second.
    std::unique_ptr<TestCore> core;
};

TEST_F(EnsembleTest, EnsembleSizes)
{
    const struct
    {
        double value;
        // Values without traces count zero, whether they fall in a gap (3), above the last value
        // (9) or below the first (0).
        int count;
    } cases[] = { { 1, 10 }, { 2, 20 }, { 5, 15 }, { 3, 0 }, { 9, 0 }, { 0, 0 } };
    for (const auto &c : cases)
        EXPECT_EQ(core->ensembleCount(c.value), c.count) << c.value;
}

TEST_F(EnsembleTest, DistinctValuesAndCounts)
{
    const Clause range(1, 5, 1, 1, "FFID", false, Clause::noWord, false);
    // The third argument is the step: from 1 in steps of 4 only 1 and 5 are hit, so 2 is left out.
    const Clause stepped(1, 5, 4, 1, "FFID", false, Clause::noWord, false);
    EXPECT_EQ(core->uniqueTracesCount(range), 3);
    EXPECT_EQ(core->uniqueTracesCount(stepped), 2);
    EXPECT_EQ(core->uniqueTracesCount(Clause(1, 5, 1, 1, "OFFSET", false, Clause::noWord, false)),
              0);
    // A range whose start lies above its end selects nothing and is not turned round.
    EXPECT_EQ(core->uniqueTracesCount(Clause(5, 1, 1, 1, "FFID", false, Clause::noWord, false)), 0);

    const struct
    {
        const char *text;
        // The number of traces, then of distinct first-key values, then of distinct combinations
        // of the keys the query names. "FFID 1 : CHAN *" has 10 traces, one FFID and three pairs;
        // "FFID 2-9 : CHAN 2" has 7 + 5 = 12 traces.
        int count;
        int unique;
        int values;
    } cases[] = {
        { "FFID 1-2", 30, 2, 2 },     { "FFID *", 45, 3, 3 },
        { "FFID 100-200", 0, 0, 0 },  { "FFID 2-9 : CHAN 2", 12, 2, 2 },
        { "FFID 1-5 (4)", 25, 2, 2 }, { "FFID 1 : CHAN *", 10, 1, 3 },
    };
    for (const auto &c : cases) {
        EXPECT_EQ(core->sequenceCount(c.text), c.count) << c.text;
        EXPECT_EQ(core->sequenceUniqueCount(c.text), c.unique) << c.text;
        EXPECT_EQ(core->sequenceValuesCount(c.text), c.values) << c.text;
    }

    ClauseList full;
    full.append(Clause(1, 5, 1, 1, "FFID", false, Clause::noWord, true));
    ClauseListArray allFull;
    allFull.append(full);
    passport.replaceValue("QTR", 45);
    EXPECT_EQ(core->sequenceCount(allFull), 45);
    // An array without clauses sets no condition, so it counts the whole dataset.
    EXPECT_EQ(core->sequenceCount(ClauseListArray()), 45);
}

TEST_F(EnsembleTest, FractionalFloatKeysAreCounted)
{
    QVector<QVector<quint32>> records;
    // The range 0-3 must take in fractions between its ends: 0.5, 1.5 and 2.25 are three values on
    // four traces, and 7.0 stays out.
    for (const float v : { 0.5f, 1.5f, 1.5f, 2.25f, 7.0f })
        records.append(QVector<quint32> { floatBits(v) });
    writeDataset({ { "F", 516 } }, records);
    auto floats = makeCore({ "F" });
    ASSERT_EQ(floats->createIndex(), 1);
    EXPECT_EQ(floats->sequenceUniqueCount("F 0-3"), 3);
    EXPECT_EQ(floats->sequenceCount("F 0-3"), 4);
    EXPECT_EQ(floats->ensembleCount(1.5), 2);
}

TEST_F(EnsembleTest, EnsembleObjectPositions)
{
    EnsembleObject e;
    // The map holds a count for each second-key value. Value 10 takes positions 0 to 2 and value
    // 20 takes 3 and 4, so a value's position is the sum of the counts before it. Absent values
    // and positions past the end give -1.
    e.secondValues.insert(10, 3);
    e.secondValues.insert(20, 2);
    EXPECT_EQ(e.positionByValue(20), 3);
    EXPECT_EQ(e.positionByValue(10), 0);
    EXPECT_EQ(e.positionByValue(15), -1);
    const struct
    {
        int position;
        double value;
    } cases[] = { { 0, 10 }, { 2, 10 }, { 3, 20 }, { 4, 20 }, { 5, -1.0 }, { 9, -1.0 } };
    for (const auto &c : cases)
        EXPECT_EQ(e.secondValueByPosition(c.position), c.value) << c.position;
    EXPECT_EQ(EnsembleObject().secondValueByPosition(0), -1.0);

    EnsembleInformation info;
    EXPECT_EQ(info.position(1), -1);
    EnsembleObject a;
    a.value = 5;
    EnsembleObject b;
    b.value = 2;
    // Added in falling order, so that sort has to swap them; 5 is then found at index 1.
    info.ensembles << a << b;
    info.sort();
    EXPECT_EQ(info.ensembles[0].value, 2.0);
    EXPECT_EQ(info.position(5), 1);
    EXPECT_EQ(info.position(3), -1);
    info.clear();
    EXPECT_TRUE(info.ensembles.isEmpty());
}

TEST_F(EnsembleTest, OneKeyDescriptionsAppend)
{
    EnsembleInformation info;
    EXPECT_EQ(core->sequenceUniqueEnsebleInformation("FFID 2-5", info), 35);
    ASSERT_EQ(info.ensembles.count(), 2);
    EXPECT_EQ(info.firstKeyName, QStringLiteral("FFID"));
    EXPECT_EQ(info.ensembles[0].value, 2.0);
    EXPECT_EQ(info.ensembles[0].traceCount, 20);
    // Counted from the start of the selection: FFID 5 follows the 20 traces of FFID 2, although it
    // begins at position 30 of the index.
    EXPECT_EQ(info.ensembles[1].firstPosition, 20);
    EXPECT_EQ(info.traceCount, 35);
    EXPECT_EQ(core->sequenceUniqueEnsebleInformation("FFID 1", info), 10);
    EXPECT_EQ(info.ensembles.count(), 3);
    // This call adds to what the object already holds: a third ensemble, and 35 + 10 traces.
    EXPECT_EQ(info.traceCount, 45);

    EXPECT_EQ(core->sequenceEnsebleInformation("FFID 1", info), 10);
    EXPECT_EQ(info.ensembles.count(), 4);
    // This one also appends its ensemble but sets the total to its own 10 traces instead of adding
    // to it.
    EXPECT_EQ(info.traceCount, 10);

    EnsembleInformation empty;
    EXPECT_EQ(core->sequenceUniqueEnsebleInformation("FFID 3", empty), 0);
    // A query without matches still appends one blank ensemble, so an empty selection shows in the
    // returned count, not in the length of the list.
    ASSERT_EQ(empty.ensembles.count(), 1);
    EXPECT_EQ(empty.ensembles[0].traceCount, 0);
    EXPECT_EQ(empty.ensembles[0].value, 0.0);
}

TEST_F(EnsembleTest, TwoKeyDescription)
{
    EnsembleInformation info;
    // CHAN 1 and 2 keep 4 + 3 traces of FFID 1 and 7 + 7 of FFID 2.
    EXPECT_EQ(core->sequenceEnsebleInformation("FFID 1-2 : CHAN 1-2", info), 7 + 14);
    EXPECT_EQ(info.secondKeyName, QStringLiteral("CHAN"));
    ASSERT_EQ(info.ensembles.count(), 2);
    const EnsembleObject &first = info.ensembles[0];
    EXPECT_EQ(first.value, 1.0);
    EXPECT_EQ(first.traceCount, 7);
    EXPECT_EQ(first.secondValues.value(1), 4);
    EXPECT_EQ(first.secondValues.value(2), 3);
    const EnsembleObject &second = info.ensembles[1];
    EXPECT_EQ(second.firstPosition, 7);
    // The pairs of FFID 1 with CHAN 1 and 2 come first, so the second ensemble's pairs start at
    // index 2.
    EXPECT_EQ(second.firstPairIndex, 2);
    EXPECT_EQ(second.traceCount, 14);
    EXPECT_EQ(info.traceCount, 21);
    // Counted within its own ensemble: the 7 traces of CHAN 1 come before CHAN 2.
    EXPECT_EQ(second.positionByValue(2), 7);
}

TEST_F(EnsembleTest, CoordinatesAreScaled)
{
    auto coords = makeCore({ "CDP_X" });
    ASSERT_EQ(coords->createIndex(), 1);
    EnsembleInformation info;
    EXPECT_EQ(coords->sequenceUniqueEnsebleInformation("CDP_X *", info), 45);
    ASSERT_EQ(info.ensembles.count(), 1);
    // The header word is stored as the integer 123456, but the description gives the scaled value
    // 1234.56. It is the same on all 45 traces, hence the single ensemble.
    EXPECT_DOUBLE_EQ(info.ensembles[0].value, 123456 * 0.01);
}

} // namespace
