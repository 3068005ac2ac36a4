#ifndef POINTORDER_H
#define POINTORDER_H

#include "algorithm_global.h"

#include <QPointF>

// Strict weak order of points: by x, then by y, compared exactly, a NaN coordinate after every
// number. Keeps polygon vertices sorted by frequency and lets points key ordered maps.
ALGORITHM_EXPORT bool operator<(const QPointF &a, const QPointF &b);

#endif // POINTORDER_H
