/*
 * Checks the ordering of QPointF that lets points serve as QMap keys even when a coordinate is
 * NaN. One test tries the ordering laws on a fixed set of points, one pins single comparisons, and
 * the last shows the effect on a map.
 */
#include <pointorder.h>

#include <QMap>
#include <QVector>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {

const double NaN = std::numeric_limits<double>::quiet_NaN();
const double Inf = std::numeric_limits<double>::infinity();

} // namespace

// Header words coded as IEEE floats can hold NaN; the point maps of the scan must stay ordered.
TEST(PointOrderNaN, StrictWeakOrderOverEveryPair)
{
    const QVector<QPointF> points = { { NaN, NaN }, { NaN, 1 }, { NaN, -Inf }, { 1, NaN },
                                      { 1, 1 },     { 1, 2 },   { -Inf, 0 },   { Inf, 0 },
                                      { 0, Inf },   { -0.0, 0 } };
    // QMap takes two keys for the same one when neither is less than the other, so this relation
    // decides which points share an entry.
    const auto equivalent = [](const QPointF &a, const QPointF &b) { return !(a < b) && !(b < a); };
    for (const QPointF &a : points) {
        EXPECT_FALSE(a < a);
        for (const QPointF &b : points) {
            EXPECT_FALSE(a < b && b < a);
            for (const QPointF &c : points) {
                // Each implication is written as "not the premise, or the conclusion": (1, 1) <
                // (1, 2) and (1, 2) < (1, NaN) demand (1, 1) < (1, NaN).
                EXPECT_TRUE(!(a < b && b < c) || a < c);
                EXPECT_TRUE(!(equivalent(a, b) && equivalent(b, c)) || equivalent(a, c));
            }
        }
    }
}

TEST(PointOrderNaN, NaNSortsAfterEveryNumber)
{
    struct Case
    {
        QPointF a, b;
        bool less;
    };
    const Case cases[] = {
        { { Inf, Inf }, { NaN, 0 }, true }, { { NaN, 0 }, { Inf, Inf }, false },
        { { 5, Inf }, { 5, NaN }, true },   { { 5, NaN }, { 5, -Inf }, false },
        { { NaN, 1 }, { NaN, NaN }, true }, { { NaN, NaN }, { NaN, NaN }, false },
        { { 1, NaN }, { 2, 0 }, true },     { { 0, 0 }, { -0.0, 0 }, false },
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.a < c.b, c.less)
            << c.a.x() << "," << c.a.y() << " < " << c.b.x() << "," << c.b.y();
}

TEST(PointOrderNaN, MapKeepsOneEntryPerNaNPoint)
{
    QMap<QPointF, int> map;
    for (int round = 0; round < 3; ++round) {
        map.insert(QPointF(NaN, 1), 1);
        map.insert(QPointF(2, NaN), 2);
        map.insert(QPointF(2, 3), 3);
        map.insert(QPointF(NaN, NaN), 4);
    }
    ASSERT_EQ(map.size(), 4);
    // Values come in key order, (2, 3), (2, NaN), (NaN, 1), (NaN, NaN), hence 3, 2, 1, 4 and not
    // the order of insertion.
    EXPECT_EQ(map.values(), QList<int>({ 3, 2, 1, 4 }));
    EXPECT_TRUE(map.contains(QPointF(NaN, 1)));
    EXPECT_EQ(map.value(QPointF(2, NaN)), 2);
}
