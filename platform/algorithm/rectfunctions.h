#ifndef RECTFUNCTIONS_H
#define RECTFUNCTIONS_H

#include "algorithm_global.h"

#include <QRectF>

// The rectangle scaled about its centre by xFactor and yFactor, its sides then moved outwards to
// whole multiples of xStep and yStep (no rounding along an axis whose step is not positive).
ALGORITHM_EXPORT QRectF upRect(const QRectF &rect, double xFactor, double yFactor, double xStep,
                               double yStep);

// The square with the rectangle's centre whose side is the rectangle's longer side.
ALGORITHM_EXPORT QRectF quadrate(const QRectF &rect);

#endif // RECTFUNCTIONS_H
