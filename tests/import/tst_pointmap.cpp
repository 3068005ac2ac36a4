#include "hubpointmap.h"

#include <pointorder.h>

#include <gtest/gtest.h>

#include <QMap>
#include <QVector>

#include <cstring>
#include <limits>
#include <random>

namespace {

const double aNan = std::numeric_limits<double>::quiet_NaN();
const double anInf = std::numeric_limits<double>::infinity();

double bitsToDouble(quint64 bits)
{
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

bool sameBits(const QPointF &a, const QPointF &b)
{
    return std::memcmp(&a, &b, sizeof(QPointF)) == 0;
}

struct Insert
{
    QPointF point;
    int value;
};

// Adds the points to both maps the way the scan did with an ordered map, and expects the same
// points to the bit, in the same order, with the same values.
void expectSameAsOrderedMap(const QVector<Insert> &inserts)
{
    QMap<QPointF, int> reference;
    HubPointMap<int> map;
    for (const Insert &insert : inserts) {
        const bool isNew = !reference.contains(insert.point);
        if (isNew)
            reference.insert(insert.point, insert.value);
        EXPECT_EQ(map.insert(insert.point, insert.value), isNew)
            << insert.point.x() << ", " << insert.point.y();
    }
    ASSERT_EQ(map.size(), reference.size());
    auto it = map.cbegin();
    int i = 0;
    for (auto ref = reference.cbegin(); ref != reference.cend(); ++ref, ++it, ++i) {
        ASSERT_TRUE(sameBits(it.key(), ref.key())) << "at " << i;
        EXPECT_TRUE(sameBits(map.at(i).point, ref.key())) << "at " << i;
        EXPECT_EQ(*it, ref.value()) << "at " << i;
    }
    EXPECT_TRUE(it == map.cend());
    for (const Insert &insert : inserts) {
        EXPECT_TRUE(map.contains(insert.point));
        EXPECT_EQ(map.value(insert.point, -1), reference.value(insert.point, -2));
    }
}

QVector<Insert> randomInserts(int count, unsigned seed)
{
    std::mt19937_64 random(seed);
    std::uniform_int_distribution<int> grid(-40, 40);
    std::uniform_real_distribution<double> anywhere(-1e7, 1e7);
    std::uniform_int_distribution<int> kind(0, 9);
    QVector<Insert> inserts;
    for (int i = 0; i < count; ++i) {
        QPointF point;
        switch (kind(random)) {
        case 0: // anywhere: nearly always new
            point = QPointF(anywhere(random), anywhere(random));
            break;
        case 1: // a special coordinate beside a grid one
            point = QPointF(QVector<double> { aNan, -0.0, 0.0, anInf, -anInf }.at(i % 5),
                            25.0 * grid(random));
            break;
        default: // a survey grid: many repeats
            point = QPointF(25.0 * grid(random), 12.5 * grid(random));
        }
        inserts.append({ point, i });
    }
    return inserts;
}

// Shots along a line, each meeting the receivers of the shot before in the same order and one
// more: a run of repeats, with zeros of either sign and NaNs among them.
QVector<Insert> shotInserts(int shots, int spread)
{
    QVector<Insert> inserts;
    for (int shot = 0; shot < shots; ++shot) {
        for (int channel = 0; channel < spread; ++channel) {
            const int station = shot + channel;
            const double y = station % 7 == 0 ? (shot % 2 ? -0.0 : 0.0)
                : station % 11 == 0           ? aNan
                                              : 1;
            inserts.append({ QPointF(25.0 * station, y), int(inserts.size()) });
        }
    }
    return inserts;
}

} // namespace

TEST(PointMap, KeepsThePointsAndOrderOfAnOrderedMap)
{
    const double otherNan = bitsToDouble(0xfff8000000000123ull); // negative, with a payload
    const struct
    {
        const char *name;
        QVector<Insert> inserts;
    } cases[] = {
        { "empty", {} },
        { "one", { { QPointF(1, 2), 7 } } },
        { "repeats keep the first value",
          { { QPointF(3, 1), 1 },
            { QPointF(1, 1), 2 },
            { QPointF(3, 1), 3 },
            { QPointF(1, 1), 4 } } },
        { "by x, then y", { { QPointF(2, 1), 1 }, { QPointF(1, 2), 2 }, { QPointF(1, 1), 3 } } },
        { "negative zero is zero, the first one kept",
          { { QPointF(-0.0, 5), 1 },
            { QPointF(0.0, 5), 2 },
            { QPointF(5, 0.0), 3 },
            { QPointF(5, -0.0), 4 } } },
        { "every NaN is one NaN, after every number",
          { { QPointF(aNan, 1), 1 },
            { QPointF(otherNan, 1), 2 },
            { QPointF(anInf, 1), 3 },
            { QPointF(1, aNan), 4 },
            { QPointF(1, -aNan), 5 },
            { QPointF(aNan, aNan), 6 },
            { QPointF(-anInf, aNan), 7 },
            { QPointF(otherNan, otherNan), 8 } } },
        { "infinities",
          { { QPointF(anInf, -anInf), 1 },
            { QPointF(-anInf, anInf), 2 },
            { QPointF(anInf, -anInf), 3 },
            { QPointF(-anInf, -anInf), 4 } } },
        { "already in order",
          { { QPointF(0, 0), 1 }, { QPointF(0, 1), 2 }, { QPointF(1, 0), 3 } } },
        { "denormals and extremes",
          { { QPointF(std::numeric_limits<double>::denorm_min(), 0), 1 },
            { QPointF(-std::numeric_limits<double>::denorm_min(), 0), 2 },
            { QPointF(std::numeric_limits<double>::max(), 0), 3 },
            { QPointF(std::numeric_limits<double>::lowest(), 0), 4 } } },
        { "large, random, many repeats", randomInserts(200000, 41) },
        { "shots meeting the receivers before in order", shotInserts(60, 48) },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        expectSameAsOrderedMap(c.inserts);
    }
}

// Points may be added after a walk in order (the file offsets of positions missing from the
// map): the next walk has them in their place, and look-ups still find every point.
TEST(PointMap, AddingAfterAWalkKeepsTheOrder)
{
    HubPointMap<int> map;
    map.insert(QPointF(5, 5), 1);
    map.insert(QPointF(1, 1), 2);
    EXPECT_EQ(map.keys(), QList<QPointF>({ QPointF(1, 1), QPointF(5, 5) }));
    map[QPointF(3, 3)] = 3;
    map[QPointF(5, 5)] = 4;
    EXPECT_EQ(map.keys(), QList<QPointF>({ QPointF(1, 1), QPointF(3, 3), QPointF(5, 5) }));
    EXPECT_EQ(map.value(QPointF(5, 5)), 4);
    EXPECT_EQ(map.value(QPointF(3, 3)), 3);
    EXPECT_FALSE(map.contains(QPointF(2, 2)));
    map.clear();
    EXPECT_TRUE(map.isEmpty());
    EXPECT_FALSE(map.contains(QPointF(1, 1)));
    EXPECT_TRUE(map.cbegin() == map.cend());
}

// A walk in order sorts the records under the inserts that follow: a repeat is still found.
TEST(PointMap, RepeatsAfterAWalkAreFound)
{
    HubPointMap<int> map;
    for (const double x : { 3.0, 2.0, 1.0 })
        map.insert(QPointF(x, 0), int(x));
    EXPECT_EQ(map.at(0).point, QPointF(1, 0));
    for (const double x : { 3.0, 2.0, 1.0, 4.0 })
        EXPECT_EQ(map.insert(QPointF(x, 0), 0), x == 4.0) << x;
    EXPECT_EQ(map.size(), 4);
    EXPECT_EQ(map.value(QPointF(2, 0)), 2);
}

TEST(PointMap, TheValueIsMadeOnlyForANewPoint)
{
    HubPointMap<double> map;
    int made = 0;
    const auto value = [&made] { return double(++made); };
    EXPECT_TRUE(map.insertWith(QPointF(1, 2), value));
    EXPECT_FALSE(map.insertWith(QPointF(1, 2), value));
    EXPECT_TRUE(map.insertWith(QPointF(2, 1), value));
    EXPECT_EQ(made, 2);
    EXPECT_EQ(map.value(QPointF(1, 2)), 1.0);
}
