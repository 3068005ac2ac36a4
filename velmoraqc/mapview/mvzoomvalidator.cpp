/*
 * Accepts a rectangle when both absolute extents exceed 10, whatever direction it was drawn in.
 */
#include "mvzoomvalidator.h"

#include <fuzzycompare.h>

#include <cmath>

bool MVZoomValidator::validate(const QRectF &rect)
{
    const double minimum = 10.0;
    return fuzzyMore(std::fabs(rect.width()), minimum, 1e-20)
        && fuzzyMore(std::fabs(rect.height()), minimum, 1e-20);
}
