#ifndef POLYGONFUNCTIONS_H
#define POLYGONFUNCTIONS_H

#include "algorithm_global.h"

#include <QPointF>
#include <QVector>

// Whether the point lies in the polygon (closed from its last point back to the first) by the
// even-odd rule. A point on an edge or on a vertex counts as inside, so a window outline holds
// its own vertices and a nested outline sharing an edge with its container is still nested.
// Takes the points of a QPolygonF (the library stays free of QtGui).
// A polygon of fewer than three points holds only the points on its segment (or its point).
ALGORITHM_EXPORT bool polygonContainsPoint(const QVector<QPointF> &polygon, const QPointF &point);

// Whether the four points, in order, outline a convex quadrilateral of non-zero area: every turn
// from one edge to the next bends the same way, never straight. Flat, folded, crossed, reflex
// outlines and outlines with two equal points are refused, as is any other number of points.
ALGORITHM_EXPORT bool convexQuad(const QVector<QPointF> &points);

// The point of the polygon's outline (closed from its last point back to the first) nearest to
// the given one; the point itself when the polygon has none.
ALGORITHM_EXPORT QPointF adjustPointToPolygon(const QVector<QPointF> &polygon, const QPointF &point);

// Whether the polygons differ in their number of points or in any coordinate, compared exactly
// (QPointF's own comparison takes tiny coordinates, such as 1e-300 and 0, for equal).
ALGORITHM_EXPORT bool polygonsDiffer(const QVector<QPointF> &a, const QVector<QPointF> &b);

#endif // POLYGONFUNCTIONS_H
