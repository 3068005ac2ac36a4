#ifndef LINEARTRANSFORM_H
#define LINEARTRANSFORM_H

#include "algorithm_global.h"

#include <QPointF>
#include <QVector>

// The affine map of the plane that takes three source points onto three target points:
// x' = m11 x + m12 y + dx, y' = m21 x + m22 y + dy. Until a solve succeeds it is the identity;
// a failed solve leaves the previous map.
class ALGORITHM_EXPORT LinearTransform
{
public:
    // Below this share of the longest side's square, the source triangle's area counts as none:
    // its points lie on one line (or meet) and no map exists, or only one that flings the plane.
    static constexpr double DegeneracyRatio = 1e-12;

    // False for a degenerate source triangle or coordinates that are not finite.
    bool solve(const QPointF &s0, const QPointF &s1, const QPointF &s2, const QPointF &t0,
               const QPointF &t1, const QPointF &t2);
    // The same from the first three points of each polygon; false when either has fewer.
    bool solve(const QVector<QPointF> &sources, const QVector<QPointF> &targets);

    QPointF value(const QPointF &point) const;
    QVector<QPointF> values(const QVector<QPointF> &polygon) const;

private:
    double m_m11 = 1.0;
    double m_m12 = 0.0;
    double m_m21 = 0.0;
    double m_m22 = 1.0;
    double m_dx = 0.0;
    double m_dy = 0.0;
};

#endif // LINEARTRANSFORM_H
