#ifndef POINTORDER_H
#define POINTORDER_H

#include <QPointF>

#include <cmath>

// Strict weak order of points: by x, then by y, compared exactly, a NaN coordinate after every
// number. Keeps polygon vertices sorted by frequency and lets points key ordered maps. Inline:
// the point maps of an import compare millions of times.

namespace PointOrder {

// NaN after every number, and equal to itself, so a NaN coordinate cannot break an ordered map.
inline bool lessCoordinate(double a, double b)
{
    if (std::isnan(a))
        return false;
    return std::isnan(b) || a < b;
}

} // namespace PointOrder

inline bool operator<(const QPointF &a, const QPointF &b)
{
    if (PointOrder::lessCoordinate(a.x(), b.x()))
        return true;
    if (PointOrder::lessCoordinate(b.x(), a.x()))
        return false;
    return PointOrder::lessCoordinate(a.y(), b.y());
}

#endif // POINTORDER_H
