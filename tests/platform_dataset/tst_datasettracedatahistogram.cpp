/*
 * Checks a float histogram: how geometric boundaries are built, which range a value is counted
 * into, and how the histogram is written to text and read back. For the counting tests,
 * boundaryCases supplies lists of boundaries, probeValues derives awkward floats from each list,
 * and searchedRange works out the expected range by plain binary search. Counting one by one is
 * checked against that search, and counting in bulk is then checked against counting one by one.
 * The text tests compare with literal strings or parse the text back into a histogram that already
 * holds something else.
 */
#include "datasettracedatahistogram.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>

TEST(DatasetTraceDataHistogram, RangesAreGeometricBetweenTheLimits)
{
    const float maximum = std::numeric_limits<float>::max();
    // The first argument is the number of boundaries, so 500 of them enclose 499 ranges.
    const QVector<float> b = DatasetTraceDataHistogram::ranges(500, 0.0011f, maximum);
    ASSERT_EQ(b.size(), 500);
    // Both ends are compared exactly: a last boundary rounded off the requested maximum would
    // fail, even by one bit.
    EXPECT_EQ(b.first(), 0.0011f);
    EXPECT_EQ(b.last(), maximum);
    // The common ratio here is about 1.21, the 499th root of maximum / 0.0011. It is computed in
    // double so that the check adds no float rounding of its own.
    const double ratio = double(b[1]) / b[0];
    for (int i = 1; i < b.size(); ++i) {
        EXPECT_LT(b[i - 1], b[i]) << i;
        EXPECT_NEAR(double(b[i]) / b[i - 1], ratio, ratio * 1e-5) << i;
    }
    EXPECT_EQ(DatasetTraceDataHistogram::ranges(2, 1, 10), (QVector<float> { 1, 10 }));
    // Three boundaries make two steps, so the ratio is the square root of 100 / 1, which is 10.
    EXPECT_EQ(DatasetTraceDataHistogram::ranges(3, 1, 100), (QVector<float> { 1, 10, 100 }));
    EXPECT_EQ(DatasetTraceDataHistogram::ranges(1, 1, 100), (QVector<float> { 1 }));
    // A count below one, a minimum that is not positive, or a minimum that is not below the
    // maximum gives an empty list.
    const struct
    {
        int count;
        float minimum, maximum;
    } invalid[] = {
        { 0, 1, 2 }, { -1, 1, 2 }, { 5, 0, 2 }, { 5, -1, 2 }, { 5, 2, 2 }, { 5, 3, 2 }
    };
    for (const auto &c : invalid)
        EXPECT_TRUE(DatasetTraceDataHistogram::ranges(c.count, c.minimum, c.maximum).isEmpty());
}

TEST(DatasetTraceDataHistogram, NewHistogramHasZeroCounts)
{
    const DatasetTraceDataHistogram h({ -2, -1, 1, 2 });
    EXPECT_EQ(h.rangesCount(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(h.count(i), 0);
    EXPECT_EQ(DatasetTraceDataHistogram().rangesCount(), 0);
    // A single boundary encloses nothing, so it gives no range, just like no boundaries.
    EXPECT_EQ(DatasetTraceDataHistogram({ 1 }).rangesCount(), 0);
}

TEST(DatasetTraceDataHistogram, UpCountOnBoundariesAndOutside)
{
    const struct
    {
        float value;
        // A range includes its lower boundary and excludes its upper one, so -1 goes to range 1
        // and 1 to range 2. The last boundary has no range above it and stays in range 2, and
        // values outside go to the nearest end range.
        int range;
    } cases[] = { { -100, 0 },
                  { -2, 0 },
                  { -1.5f, 0 },
                  { -1, 1 },
                  { 0, 1 },
                  { 0.999f, 1 },
                  { 1, 2 },
                  { 1.5f, 2 },
                  { 2, 2 },
                  { 1e30f, 2 },
                  { -std::numeric_limits<float>::infinity(), 0 },
                  { std::numeric_limits<float>::infinity(), 2 } };
    for (const auto &c : cases) {
        // A new histogram for each case lets the loop below demand exactly one count in the
        // expected range and zero elsewhere.
        DatasetTraceDataHistogram h({ -2, -1, 1, 2 });
        h.upCount(c.value);
        for (int i = 0; i < h.rangesCount(); ++i)
            EXPECT_EQ(h.count(i), i == c.range ? 1 : 0) << c.value << " range " << i;
    }
    DatasetTraceDataHistogram h({ -2, -1, 1, 2 });
    // NaN has no order relative to the boundaries, so it must be dropped rather than clamped into
    // an end range.
    h.upCount(std::nanf(""));
    EXPECT_EQ(h.count(0) + h.count(1) + h.count(2), 0);
    DatasetTraceDataHistogram empty;
    empty.upCount(1); // nothing to count into
    EXPECT_EQ(empty.rangesCount(), 0);
}

namespace {

// The range of a value found by a search over every boundary: the count's definition.
int searchedRange(const QVector<float> &boundaries, float value)
{
    // Finds the first boundary greater than the value; the one before it is the lower edge of the
    // range. With {-2, -1, 1, 2}, the value 1 gives index 3 and so range 2, while 2 gives 4 - 1 =
    // 3, clamped to 2. NaN would land in the last range, so callers must leave it out, and at
    // least two boundaries are needed for the clamp limits to be valid.
    const auto above = std::upper_bound(boundaries.cbegin(), boundaries.cend(), value);
    return qBound(0, int(above - boundaries.cbegin()) - 1, boundaries.size() - 2);
}

// Every boundary, its neighbouring floats and halfway values, the zeros, the smallest and
// largest floats, infinities and NaN, and random bit patterns.
QVector<float> probeValues(const QVector<float> &boundaries)
{
    const float inf = std::numeric_limits<float>::infinity();
    QVector<float> values { 0.0f,
                            -0.0f,
                            std::numeric_limits<float>::denorm_min(),
                            -std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::min(),
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::lowest(),
                            inf,
                            -inf,
                            std::nanf("") };
    for (int i = 0; i < boundaries.size(); ++i) {
        const float b = boundaries[i];
        values << b << std::nextafter(b, inf) << std::nextafter(b, -inf);
        // Each half is taken before adding, because the sum of two boundaries near the largest
        // float would overflow to infinity.
        if (i > 0)
            values << boundaries[i - 1] / 2 + b / 2;
    }
    // The fixed seed gives the same values on each run, so a failure can be repeated.
    std::mt19937 random(59);
    for (int i = 0; i < 20000; ++i) {
        const quint32 bits = random();
        float value;
        // Copying raw bits spreads the values over all exponents and both signs, and also yields
        // some NaNs.
        std::memcpy(&value, &bits, sizeof value);
        values << value;
    }
    return values;
}

// Boundaries of the import's amplitudes, of many in one bucket, and of a few kinds of edges.
QVector<QVector<float>> boundaryCases()
{
    QVector<float> amplitudes;
    const QVector<float> positive =
        DatasetTraceDataHistogram::ranges(500, 0.0011f, std::numeric_limits<float>::max());
    // Mirrors the positive boundaries, largest first, so the joined list of 1000 ascends from the
    // lowest float to the largest, with a middle range from -0.0011 to 0.0011.
    for (int i = positive.size() - 1; i >= 0; --i)
        amplitudes << -positive[i];
    amplitudes << positive;
    QVector<float> dense;
    for (int i = 0; i < 300; ++i)
        dense << 1.0f + i * 1e-6f; // hundreds of boundaries in one bucket
    // The short lists hold edge cases. The two zeros compare equal, so a zero goes to range 1 and
    // range 0 takes only negative values by clamping. With 1 repeated three times, the value 1
    // goes to range 3, and ranges 1 and 2 stay at zero.
    return { amplitudes,
             dense,
             { -2, -1, 1, 2 },
             { -0.0f, 0.0f, 1 },
             { 0.0f, 1, 1, 1, 2 },
             { 5, 7 },
             { -std::numeric_limits<float>::infinity(), 0,
               std::numeric_limits<float>::infinity() } };
}

} // namespace

TEST(DatasetTraceDataHistogram, UpCountMatchesSearchOverEveryBoundary)
{
    for (const QVector<float> &boundaries : boundaryCases()) {
        DatasetTraceDataHistogram h(boundaries);
        QVector<qint64> expected(h.rangesCount(), 0);
        for (float value : probeValues(boundaries)) {
            h.upCount(value);
            // NaN is still passed to upCount above but not expected anywhere, so counting it in
            // some range would show as a mismatch.
            if (!std::isnan(value))
                ++expected[searchedRange(boundaries, value)];
        }
        for (int i = 0; i < h.rangesCount(); ++i)
            ASSERT_EQ(h.count(i), expected[i]) << "range " << i << " of " << boundaries.size() - 1;
    }
}

TEST(DatasetTraceDataHistogram, CountingManyAtOnceMatchesOneByOne)
{
    for (const QVector<float> &boundaries : boundaryCases()) {
        const QVector<float> values = probeValues(boundaries);
        DatasetTraceDataHistogram single(boundaries);
        for (float value : values)
            single.upCount(value);
        DatasetTraceDataHistogram many(boundaries);
        many.upCount(values.constData(), values.size());
        EXPECT_EQ(many, single) << boundaries.size() - 1 << " ranges";
    }
}

TEST(DatasetTraceDataHistogram, CountsAreSixtyFourBit)
{
    DatasetTraceDataHistogram h({ 0, 1 });
    // 2^31 + 5 does not fit in a 32-bit int, so a narrower counter would lose it.
    const qint64 big = (qint64(1) << 31) + 5;
    h.setCount(0, big);
    h.upCount(0.5f);
    EXPECT_EQ(h.count(0), big + 1);
    h.setCount(7, 1); // out of range: ignored
    EXPECT_EQ(h.count(7), 0);
}

TEST(DatasetTraceDataHistogram, TextRoundTripIsExact)
{
    QVector<float> b =
        DatasetTraceDataHistogram::ranges(500, 0.0011f, std::numeric_limits<float>::max());
    QVector<float> boundaries;
    for (int i = b.size() - 1; i >= 0; --i)
        boundaries << -b[i];
    boundaries << b;
    DatasetTraceDataHistogram h(boundaries);
    h.setCount(0, (qint64(1) << 40) + 3);
    // 1000 boundaries make 999 ranges, so 998 is the last one.
    h.setCount(998, 1);
    h.upCount(0.0f);
    // Starts with other boundaries to show that fromString replaces what was there.
    DatasetTraceDataHistogram back({ 5, 6 });
    EXPECT_TRUE(back.fromString(h.toString()));
    EXPECT_EQ(back, h);
    EXPECT_EQ(back.boundaries(), boundaries);

    DatasetTraceDataHistogram empty;
    EXPECT_TRUE(back.fromString(empty.toString()));
    EXPECT_EQ(back, empty);
}

// The text of boundaries met before is reused: only boundaries of the same bits give it, so a
// boundary one bit apart, another boundary or another count each give their own text.
TEST(DatasetTraceDataHistogram, TextOfEachBoundariesInTurn)
{
    struct Case
    {
        QVector<float> boundaries;
        // The range that gets a count of 1; -1 lies outside the ranges, so setCount ignores it and
        // the counts stay zero.
        int countedRange;
        const char *text;
    };
    // The first case comes again at the end, after other boundaries have been written, so text
    // kept from an earlier case would show up there.
    const Case cases[] = { { { 0.0f, 1.5f }, 0, "H1;0,1.5;1" },
                           { { 0.0f, std::nextafter(1.5f, 2.0f) }, 0, "H1;0,1.5000001192092896;1" },
                           { { 0.0f, 1.5f }, -1, "H1;0,1.5;0" },
                           { { 0.0f, 1.5f, 2.0f }, 1, "H1;0,1.5,2;0,1" },
                           { {}, -1, "H1;;" },
                           { { 0.0f, 1.5f }, 0, "H1;0,1.5;1" } };
    for (const Case &c : cases) {
        DatasetTraceDataHistogram h(c.boundaries);
        h.setCount(c.countedRange, 1);
        EXPECT_EQ(h.toString(), QLatin1String(c.text));
    }
}

// Each count's text is its decimal number, whatever its size or sign.
TEST(DatasetTraceDataHistogram, TextOfCountsOfEverySize)
{
    const qint64 counts[] = { 0,
                              1,
                              -1,
                              9,
                              10,
                              (qint64(1) << 40) + 3,
                              std::numeric_limits<qint64>::max(),
                              std::numeric_limits<qint64>::min() };
    const int n = int(sizeof counts / sizeof counts[0]);
    QVector<float> boundaries;
    QStringList texts;
    // One more boundary than counts, since n ranges need n + 1 edges.
    for (int i = 0; i <= n; ++i)
        boundaries << float(i);
    DatasetTraceDataHistogram h(boundaries);
    for (int i = 0; i < n; ++i) {
        h.setCount(i, counts[i]);
        texts << QString::number(counts[i]);
    }
    EXPECT_EQ(h.toString(), QStringLiteral("H1;0,1,2,3,4,5,6,7,8;") + texts.join(QLatin1Char(',')));
}

TEST(DatasetTraceDataHistogram, MalformedTextGivesEmptyHistogram)
{
    const DatasetTraceDataHistogram h({ 1, 2, 3 });
    const QString good = h.toString();
    // The good text has three fields: mark, boundaries and counts. The cases break the mark, the
    // number of fields, a number, or the rule of one count fewer than boundaries: cutting two
    // characters leaves one count for two ranges.
    const QString cases[] = { QString(),
                              "x",
                              good + ";",
                              QString(good).replace("H1", "H2"),
                              good.left(good.size() - 2),
                              QString(good).replace("2", "z"),
                              "H1;1,2;1,2",
                              "H1;;5" };
    for (const QString &text : cases) {
        // Starts filled, so the checks below show that a failed parse clears the histogram instead
        // of keeping its old content.
        DatasetTraceDataHistogram back({ 1, 2 });
        EXPECT_FALSE(back.fromString(text)) << qPrintable(text);
        EXPECT_EQ(back.rangesCount(), 0);
        EXPECT_TRUE(back.boundaries().isEmpty());
    }
}
