/*
 * Judges a zoom rectangle by its sides without sign, so a width of -25 passes like 25.
 */
#include "hubpointszoomvalidator.h"

#include <fuzzycompare.h>

#include <QtMath>

bool HubPointsZoomValidator::validate(const QRectF &rect)
{
    return fuzzyMore(qAbs(rect.width()), minimumSide(), 1e-20)
        && fuzzyMore(qAbs(rect.height()), minimumSide(), 1e-20);
}

double HubPointsZoomValidator::minimumSide()
{
    return 10.0;
}
