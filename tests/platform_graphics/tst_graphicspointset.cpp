/*
 * Checks that a point set thins what it returns to one point per grid cell when zoomed out and
 * returns every point in the window when zoomed in. Random points with fixed seeds keep each run
 * the same. The tests compare results with counts, cell keys or a plain search, and take the cost
 * of a query from the visit count the set keeps of its last one.
 */
#include "graphicspointset.h"

#include <QRandomGenerator>
#include <QSet>
#include <cmath>
#include <gtest/gtest.h>

namespace {

QVector<QPointF> randomPoints(int n, double extent, quint32 seed)
{
    QRandomGenerator random(seed);
    QVector<QPointF> points(n);
    for (QPointF &p : points)
        p = QPointF(random.bounded(extent), random.bounded(extent));
    return points;
}

} // namespace

TEST(GraphicsPointSet, FullExtentWorkBoundedByCellsNotPoints)
{
    const QRectF extent(0, 0, 1000, 1000);
    const double minDistance = 10; // thins to cells of 1000 / 128
    qint64 visits[2];
    int k = 0;
    for (int n : { 50000, 400000 }) {
        const GraphicsPointSet set(randomPoints(n, 1000, 7));
        const QVector<int> shown = set.visibleIndexes(extent, minDistance);
        visits[k++] = set.lastVisitCount();
        EXPECT_LE(shown.size(), 128 * 128);
        // 50000 points over 16384 cells are about three per cell, so well over half the cells hold
        // a point.
        EXPECT_GT(shown.size(), 128 * 128 / 2);
        // Nodes down to the thinning level, whatever the number of points.
        EXPECT_LT(set.lastVisitCount(), 4 * 128 * 128 * 4 / 3);
    }
    // Eight times as many points may change the work by less than a tenth.
    EXPECT_LT(std::abs(visits[1] - visits[0]), visits[0] / 10);
}

TEST(GraphicsPointSet, NoTwoResultsShareACell)
{
    const QVector<QPointF> points = randomPoints(20000, 500, 3);
    const GraphicsPointSet set(points);
    for (double minDistance : { 2.0, 5.0, 40.0 }) {
        const double cell = set.cellSize(minDistance);
        EXPECT_LE(cell, minDistance);
        EXPECT_GT(cell, minDistance / 2);
        QSet<QPair<qint64, qint64>> cells;
        const QVector<int> shown = set.visibleIndexes(QRectF(0, 0, 500, 500), minDistance);
        for (int i : shown) {
            // The grid starts at the set's origin, so cell keys are counted from there.
            const QPointF p = points.at(i) - set.origin();
            const QPair<qint64, qint64> key(std::floor(p.x() / cell), std::floor(p.y() / cell));
            EXPECT_FALSE(cells.contains(key)) << minDistance;
            cells.insert(key);
        }
    }
}

TEST(GraphicsPointSet, ZoomedInReturnsEveryPoint)
{
    const QVector<QPointF> points = randomPoints(100000, 1000, 11);
    const GraphicsPointSet set(points);
    const QRectF window(400, 400, 20, 10);
    QVector<int> expected;
    for (int i = 0; i < points.size(); ++i) {
        if (window.contains(points.at(i)))
            expected.append(i);
    }
    // So small a distance thins nothing; the result is sorted because its order is not part of the
    // check.
    QVector<int> shown = set.visibleIndexes(window, 1e-6);
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, expected);
    // Guards against an empty window, where the comparison would prove nothing.
    EXPECT_FALSE(expected.isEmpty());
}

TEST(GraphicsPointSet, EmptyDegenerateAndNonFinite)
{
    GraphicsPointSet empty;
    EXPECT_TRUE(empty.visiblePoints(QRectF(0, 0, 10, 10), 1).isEmpty());
    // All points at one place, plus a NaN that is skipped.
    QVector<QPointF> same(1000, QPointF(5e5, 7e6));
    same.append(QPointF(std::nan(""), 1));
    const GraphicsPointSet set(same);
    EXPECT_EQ(set.count(), 1000);
    EXPECT_EQ(set.visiblePoints(QRectF(4e5, 6e6, 2e5, 2e6), 100).size(), 1);
    EXPECT_EQ(set.visibleIndexes(QRectF(0, 0, 1, 1), 100).size(), 0);
}
