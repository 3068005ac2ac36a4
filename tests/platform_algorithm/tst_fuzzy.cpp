/*
 * Pins down two opposite ways of comparing doubles. The fuzzy functions treat values within a
 * small absolute tolerance as equal, while the point order is exact, because sorting and map keys
 * need a consistent strict order. Each table row gives the inputs with the expected answers.
 */
#include "fuzzycompare.h"
#include "pointorder.h"

#include <QMap>
#include <QVector>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {
// Comparisons with this value are expected to be false throughout: it is neither equal, less nor
// more, even against itself.
const double notANumber = std::numeric_limits<double>::quiet_NaN();
}

TEST(FuzzyCompare, Table)
{
    struct Case
    {
        double a, b;
        bool equal, less, more;
    };
    // For ordinary numbers exactly one of the three answers is true. The rows 1e-21 and 1e-19
    // against 0 bracket the default tolerance from both sides.
    const Case cases[] = {
        { 1.0, 1.0, true, false, false },         { 0.0, -0.0, true, false, false },
        { 1.0, 1.0 + 1e-12, false, true, false }, // the tolerance is absolute and tiny
        { 1e-21, 0.0, true, false, false },       { 1e-19, 0.0, false, false, true },
        { 10.0, 10.0, true, false, false }, // a 10 Hz zoom band is not wider than 10
        { 10.5, 10.0, false, false, true }, // 10.5 Hz is
        { 100.0, 100.0, true, false, false }, // a vertex at the maximum is not below it
        { 80.0, 100.0, false, true, false },      { notANumber, notANumber, false, false, false },
        { notANumber, 1.0, false, false, false }, { 1.0, notANumber, false, false, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.a << " vs " << c.b);
        EXPECT_EQ(fuzzyCompare(c.a, c.b), c.equal);
        EXPECT_EQ(fuzzyLess(c.a, c.b), c.less);
        EXPECT_EQ(fuzzyMore(c.a, c.b), c.more);
    }
}

TEST(FuzzyCompare, GivenToleranceWidensTheBand)
{
    // With a tolerance of 0.1 the gap of 0.05 counts as equal, so neither less nor more may hold;
    // the gap of 0.2 lies outside and is ordered again.
    EXPECT_TRUE(fuzzyCompare(1.0, 1.05, 0.1));
    EXPECT_FALSE(fuzzyLess(1.0, 1.05, 0.1));
    EXPECT_TRUE(fuzzyLess(1.0, 1.2, 0.1));
    EXPECT_FALSE(fuzzyMore(1.05, 1.0, 0.1));
    EXPECT_TRUE(fuzzyMore(1.2, 1.0, 0.1));
}

TEST(FuzzyIsNull, DoubleAndFloat)
{
    struct Case
    {
        double value;
        bool null;
    };
    const Case cases[] = { { 0.0, true },        { -0.0, true },   { 1e-21, true },
                           { -1e-21, true },     { 1e-19, false }, { -1e-5, false },
                           { notANumber, false } };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(fuzzyIsNull(c.value), c.null);
        EXPECT_EQ(fuzzyIsNull(float(c.value)), c.null);
    }
    EXPECT_TRUE(fuzzyCompare(1.0f, 1.0f));
    // The next float after 1 is about 1.2e-7 away, far beyond the tolerance, so for floats near 1
    // the comparison is in effect exact.
    EXPECT_FALSE(fuzzyCompare(1.0f, std::nextafter(1.0f, 2.0f)));
}

TEST(PointOrder, XThenYExactly)
{
    struct Case
    {
        QPointF a, b;
        bool less;
    };
    // In the last row x is larger by only about 1e-15, yet it decides the order although y points
    // the other way. A tolerance here would make the order inconsistent for sorting.
    const Case cases[] = {
        { { 1, 5 }, { 2, 0 }, true },  { { 2, 0 }, { 1, 5 }, false },
        { { 1, 0 }, { 1, 1 }, true },  { { 1, 1 }, { 1, 0 }, false },
        { { 1, 1 }, { 1, 1 }, false }, { { 1, 1 }, { 1 + 1e-15, 0 }, true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.a.x() << "," << c.a.y() << " < " << c.b.x() << "," << c.b.y());
        EXPECT_EQ(c.a < c.b, c.less);
    }
}

TEST(PointOrder, SortsVerticesByFrequencyAndKeysMaps)
{
    QVector<QPointF> vertices = { { 80, 1 }, { 4, 0 }, { 100, 0 }, { 8, 1 }, { 8, 0.5 } };
    std::sort(vertices.begin(), vertices.end());
    const QVector<QPointF> expected = { { 4, 0 }, { 8, 0.5 }, { 8, 1 }, { 80, 1 }, { 100, 0 } };
    EXPECT_EQ(vertices, expected);

    // Two keys are the same when neither is less than the other, so the second insert at (2, 3)
    // replaces the value 1 with 2 and the map ends with two entries.
    QMap<QPointF, int> map;
    map.insert(QPointF(2, 3), 1);
    map.insert(QPointF(2, 3), 2);
    map.insert(QPointF(2, 4), 3);
    EXPECT_EQ(map.size(), 2);
    EXPECT_EQ(map.value(QPointF(2, 3)), 2);
}
