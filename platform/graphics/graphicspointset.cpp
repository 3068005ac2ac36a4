/*
 * Builds a quadtree over the finite points by reordering a single array in place, so that each
 * node is just a range of that array. A query walks down from the root, drops cells away from the
 * rectangle and stops at a cell size derived from the minimum distance. setPoints fixes the origin
 * and root side that the build and the queries share, and both visible methods run the same query
 * with a different emit callback. Queries are const but still write the visit counter.
 */
#include "graphicspointset.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Nodes of up to leafSize points stay whole. The depth limit ends the splitting of coinciding
// points, which no division can separate.
const int leafSize = 8;
const int maximumDepth = 40;

// A node waiting to be visited, with its cell's corner and side; Node keeps no geometry, so it
// travels along here.
struct Pending
{
    int node;
    double x;
    double y;
    double side;
    int depth;
};

} // namespace

GraphicsPointSet::GraphicsPointSet() = default;

// Expected result size: the thinning cells over the rectangle, at most the points.
int GraphicsPointSet::reserveFor(const QRectF &rect, double minDistance) const
{
    const double cell = cellSize(minDistance);
    // The added 1 allows for cells cut by the edges: 100 by 50 with cells of 10 gives 11 * 6 = 66.
    // It is only a reservation, so an inexact figure does not change the result.
    const double cells = (rect.width() / cell + 1) * (rect.height() / cell + 1);
    return int(std::min<double>(std::abs(cells), m_entries.size()));
}

GraphicsPointSet::GraphicsPointSet(const QVector<QPointF> &points)
{
    setPoints(points);
}

void GraphicsPointSet::setPoints(const QVector<QPointF> &points)
{
    m_entries.clear();
    m_nodes.clear();
    m_bounds = QRectF();
    for (int i = 0; i < points.size(); ++i) {
        const QPointF &p = points.at(i);
        // NaN or infinite coordinates would spoil the bounds and every cell derived from them. The
        // entry keeps i, so indexes still refer to the caller's list although count() leaves these
        // points out.
        if (!std::isfinite(p.x()) || !std::isfinite(p.y()))
            continue;
        m_entries.append(Entry { p, i });
    }
    if (m_entries.isEmpty())
        return;
    double left = m_entries.first().point.x(), right = left;
    double top = m_entries.first().point.y(), bottom = top;
    for (const Entry &e : qAsConst(m_entries)) {
        const QPointF &p = e.point;
        left = std::min(left, p.x());
        right = std::max(right, p.x());
        top = std::min(top, p.y());
        bottom = std::max(bottom, p.y());
    }
    m_bounds = QRectF(QPointF(left, top), QPointF(right, bottom));
    m_origin = QPointF(left, top);
    // The longer extent makes the root square, so one side length serves both axes at every level.
    m_side = std::max(right - left, bottom - top);
    // When all points coincide the extent is 0, and the query divides by a cell size derived from
    // this side.
    if (m_side <= 0)
        m_side = 1.0;
    m_nodes.reserve(m_entries.size() / 2 + 1);
    m_nodes.append(Node { 0, int(m_entries.size()), -1 });
    build(0, left, top, m_side, 0);
}

// Splits the node's range into the four quadrants of its cell, recursively.
void GraphicsPointSet::build(int node, double x, double y, double side, int depth)
{
    const int begin = m_nodes.at(node).begin;
    const int end = m_nodes.at(node).end;
    if (end - begin <= leafSize || depth >= maximumDepth)
        return;
    const double half = side / 2;
    const double mx = x + half;
    const double my = y + half;
    const auto first = m_entries.begin() + begin;
    const auto last = m_entries.begin() + end;
    // Three partitions put the quadrants in order: low y before high y, and within each low x
    // before high x. A point exactly on a middle line goes to the higher side.
    const auto bottomHalf =
        std::partition(first, last, [my](const Entry &e) { return e.point.y() < my; });
    const auto rightTop =
        std::partition(first, bottomHalf, [mx](const Entry &e) { return e.point.x() < mx; });
    const auto rightBottom =
        std::partition(bottomHalf, last, [mx](const Entry &e) { return e.point.x() < mx; });
    // Quadrant q runs from bounds[q] up to bounds[q + 1]; sizes 3, 0, 4 and 2 from entry 10 give
    // 10, 13, 13, 17, 19. Empty quadrants still get a node.
    const int bounds[5] = { begin, int(rightTop - m_entries.begin()),
                            int(bottomHalf - m_entries.begin()),
                            int(rightBottom - m_entries.begin()), end };
    // Kept as an index, because appending may reallocate m_nodes.
    const int child = m_nodes.size();
    m_nodes[node].firstChild = child;
    // All four children are appended before any is split, since the query finds child q at
    // firstChild + q.
    for (int q = 0; q < 4; ++q)
        m_nodes.append(Node { bounds[q], bounds[q + 1], -1 });
    // Bit 0 of q selects the higher half in x and bit 1 in y, matching the partition order above.
    for (int q = 0; q < 4; ++q)
        build(child + q, x + (q & 1 ? half : 0), y + (q & 2 ? half : 0), half, depth + 1);
}

int GraphicsPointSet::count() const
{
    return m_entries.size();
}

QRectF GraphicsPointSet::boundingRect() const
{
    return m_bounds;
}

QPointF GraphicsPointSet::origin() const
{
    return m_origin;
}

double GraphicsPointSet::cellSize(double minDistance) const
{
    double side = m_side;
    // A side of 100 with a distance of 30 goes 100, 50, 25. The depth limit ends the loop for a
    // distance of 0.
    for (int depth = 0; depth < maximumDepth && side > minDistance; ++depth)
        side /= 2;
    return side;
}

qint64 GraphicsPointSet::lastVisitCount() const
{
    return m_visits;
}

template<typename Emit>
void GraphicsPointSet::query(const QRectF &rect, double minDistance, Emit emit) const
{
    m_visits = 0;
    if (m_nodes.isEmpty())
        return;
    const QRectF area = rect.normalized();
    const double cell = cellSize(minDistance);
    std::vector<Pending> stack;
    stack.reserve(4 * maximumDepth);
    stack.push_back(Pending { 0, m_origin.x(), m_origin.y(), m_side, 0 });
    QVector<QPair<qint64, qint64>> leafCells;
    while (!stack.empty()) {
        const Pending p = stack.back();
        stack.pop_back();
        const Node &node = m_nodes.at(p.node);
        ++m_visits;
        if (node.begin == node.end)
            continue;
        // Strict comparisons keep cells that only touch the rectangle, so points on its edge are
        // not lost.
        if (p.x + p.side < area.left() || p.x > area.right() || p.y + p.side < area.top()
            || p.y > area.bottom())
            continue;
        // The first entry stands for the whole cell, even if that point itself lies just outside
        // the rectangle, so the choice stays the same while the view pans. Both sides come from
        // halving m_side and therefore meet exactly.
        if (p.side <= cell) {
            emit(node.begin);
            continue;
        }
        if (node.firstChild < 0) {
            // A coarse leaf: its points inside rect, one per thinning cell.
            leafCells.clear();
            for (int i = node.begin; i < node.end; ++i) {
                ++m_visits;
                const QPointF &pt = m_entries.at(i).point;
                if (!area.contains(pt))
                    continue;
                // With a cell of 25, points 26 and 49 from the origin both fall in column 1. The
                // linear search stays short: leaves at the depth limit were emitted above, so this
                // one has at most leafSize points.
                const QPair<qint64, qint64> key(qint64(std::floor((pt.x() - m_origin.x()) / cell)),
                                                qint64(std::floor((pt.y() - m_origin.y()) / cell)));
                if (leafCells.contains(key))
                    continue;
                leafCells.append(key);
                emit(i);
            }
            continue;
        }
        const double half = p.side / 2;
        // Pushed in reverse so that quadrant 0 is popped first and results follow the order of
        // m_entries.
        for (int q = 3; q >= 0; --q)
            stack.push_back(Pending { node.firstChild + q, p.x + (q & 1 ? half : 0),
                                      p.y + (q & 2 ? half : 0), half, p.depth + 1 });
    }
}

QVector<int> GraphicsPointSet::visibleIndexes(const QRectF &rect, double minDistance) const
{
    QVector<int> result;
    result.reserve(reserveFor(rect, minDistance));
    query(rect, minDistance, [&](int i) { result.append(m_entries.at(i).index); });
    return result;
}

QVector<QPointF> GraphicsPointSet::visiblePoints(const QRectF &rect, double minDistance) const
{
    QVector<QPointF> result;
    result.reserve(reserveFor(rect, minDistance));
    query(rect, minDistance, [&](int i) { result.append(m_entries.at(i).point); });
    return result;
}
