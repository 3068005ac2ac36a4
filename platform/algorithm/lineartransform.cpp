/*
 * Fits an affine map to three point pairs and applies it to single points or whole polygons. The
 * fit is computed in locals and reaches the members only after the last check, so value() and
 * values() work with one complete map, new or earlier.
 */
#include "lineartransform.h"

#include <algorithm>
#include <cmath>

namespace {

double squaredLength(const QPointF &v)
{
    return QPointF::dotProduct(v, v);
}

bool finite(const QPointF &p)
{
    return std::isfinite(p.x()) && std::isfinite(p.y());
}

} // namespace

bool LinearTransform::solve(const QPointF &s0, const QPointF &s1, const QPointF &s2,
                            const QPointF &t0, const QPointF &t1, const QPointF &t2)
{
    for (const QPointF &p : { s0, s1, s2, t0, t1, t2 }) {
        if (!finite(p))
            return false;
    }
    // The map works on offsets from s0: M u = t1 - t0 and M v = t2 - t0.
    const QPointF u = s1 - s0;
    const QPointF v = s2 - s0;
    const double det = u.x() * v.y() - u.y() * v.x(); // twice the triangle's area
    const double longest2 =
        std::max({ squaredLength(u), squaredLength(v), squaredLength(s2 - s1) });
    // The negated >= also refuses a NaN, which finite but huge coordinates can produce by
    // overflow. Three equal points give 0 >= 0 and pass the ratio test, so det is compared with
    // zero as well.
    if (!(std::abs(det) * 0.5 >= DegeneracyRatio * longest2) || det == 0.0)
        return false;
    const QPointF tu = t1 - t0;
    const QPointF tv = t2 - t0;
    // Cramer's rule: u = (2, 0), v = (0, 1), tu = (4, 0), tv = (0, 3) give det 2, m11 = 4 * 1 / 2
    // = 2 and m22 = 3 * 2 / 2 = 3.
    const double m11 = (tu.x() * v.y() - tv.x() * u.y()) / det;
    const double m12 = (tv.x() * u.x() - tu.x() * v.x()) / det;
    const double m21 = (tu.y() * v.y() - tv.y() * u.y()) / det;
    const double m22 = (tv.y() * u.x() - tu.y() * v.x()) / det;
    // The shift is what t0 still lacks once s0 has gone through the matrix.
    const double dx = t0.x() - m11 * s0.x() - m12 * s0.y();
    const double dy = t0.y() - m21 * s0.x() - m22 * s0.y();
    for (double value : { m11, m12, m21, m22, dx, dy }) {
        if (!std::isfinite(value))
            return false;
    }
    m_m11 = m11;
    m_m12 = m12;
    m_m21 = m21;
    m_m22 = m22;
    m_dx = dx;
    m_dy = dy;
    return true;
}

bool LinearTransform::solve(const QVector<QPointF> &sources, const QVector<QPointF> &targets)
{
    if (sources.size() < 3 || targets.size() < 3)
        return false;
    return solve(sources.at(0), sources.at(1), sources.at(2), targets.at(0), targets.at(1),
                 targets.at(2));
}

QPointF LinearTransform::value(const QPointF &point) const
{
    return { m_m11 * point.x() + m_m12 * point.y() + m_dx,
             m_m21 * point.x() + m_m22 * point.y() + m_dy };
}

QVector<QPointF> LinearTransform::values(const QVector<QPointF> &polygon) const
{
    QVector<QPointF> mapped;
    mapped.reserve(polygon.size());
    for (const QPointF &point : polygon)
        mapped.append(value(point));
    return mapped;
}
