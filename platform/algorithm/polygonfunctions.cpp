#include "polygonfunctions.h"

#include <algorithm>
#include <cmath>

namespace {

// Scene coordinates are whole-ish numbers; a point this close to an edge is on it.
constexpr double BoundaryTolerance = 1e-9;

// The point of the segment from a to b nearest to p.
QPointF nearestOnSegment(const QPointF &a, const QPointF &b, const QPointF &p)
{
    const QPointF ab = b - a;
    const QPointF ap = p - a;
    const double length2 = QPointF::dotProduct(ab, ab);
    const double t = length2 > 0 ? std::clamp(QPointF::dotProduct(ap, ab) / length2, 0.0, 1.0)
                                 : 0.0;
    // The ends exactly, so a point beyond a corner lands on the corner itself.
    return t == 0.0 ? a : t == 1.0 ? b : a + ab * t;
}

double distance(const QPointF &a, const QPointF &b)
{
    return std::hypot(a.x() - b.x(), a.y() - b.y());
}

bool onSegment(const QPointF &a, const QPointF &b, const QPointF &p)
{
    return distance(p, nearestOnSegment(a, b, p)) <= BoundaryTolerance;
}

} // namespace

bool polygonContainsPoint(const QVector<QPointF> &polygon, const QPointF &point)
{
    const int n = polygon.size();
    if (n == 0 || !std::isfinite(point.x()) || !std::isfinite(point.y()))
        return false;
    bool inside = false;
    for (int i = 0, j = n - 1; i < n; j = i++) {
        const QPointF &a = polygon.at(i);
        const QPointF &b = polygon.at(j);
        if (onSegment(a, b, point))
            return true;
        // Half-open in y, so a ray through a vertex counts it once.
        if ((a.y() > point.y()) != (b.y() > point.y())) {
            const double x = a.x() + (point.y() - a.y()) * (b.x() - a.x()) / (b.y() - a.y());
            if (point.x() < x)
                inside = !inside;
        }
    }
    return inside && n >= 3;
}

bool convexQuad(const QVector<QPointF> &points)
{
    if (points.size() != 4)
        return false;
    int sign = 0;
    for (int i = 0; i < 4; ++i) {
        const QPointF a = points.at((i + 1) % 4) - points.at(i);
        const QPointF b = points.at((i + 2) % 4) - points.at((i + 1) % 4);
        const double turn = a.x() * b.y() - a.y() * b.x();
        if (!(turn != 0.0)) // also a NaN
            return false;
        const int s = turn > 0 ? 1 : -1;
        if (sign != 0 && s != sign)
            return false;
        sign = s;
    }
    return true;
}

QPointF adjustPointToPolygon(const QVector<QPointF> &polygon, const QPointF &point)
{
    const int n = polygon.size();
    if (n == 0)
        return point;
    QPointF best = polygon.first();
    double bestDistance = distance(point, best);
    for (int i = 0; i < n; ++i) {
        const QPointF candidate =
            nearestOnSegment(polygon.at(i), polygon.at((i + 1) % n), point);
        const double d = distance(point, candidate);
        if (d < bestDistance) {
            best = candidate;
            bestDistance = d;
        }
    }
    return best;
}

bool polygonsDiffer(const QVector<QPointF> &a, const QVector<QPointF> &b)
{
    if (a.size() != b.size())
        return true;
    for (int i = 0; i < a.size(); ++i) {
        if (a.at(i).x() != b.at(i).x() || a.at(i).y() != b.at(i).y())
            return true;
    }
    return false;
}
