/*
 * Builds new rectangles around the centre of a given one. Both functions normalise first, so a
 * negative width or height does not swap the sides.
 */
#include "rectfunctions.h"

#include <QtMath>

namespace {

// The span [low, high] around centre with the given length, widened to whole steps.
void span(double centre, double length, double step, double *low, double *high)
{
    *low = centre - length / 2;
    *high = centre + length / 2;
    // Low 4 and high 12 with step 5 become 0 and 15, so the centre may move, here from 8 to 7.5; a
    // side already on a multiple stays.
    if (step > 0) {
        *low = qFloor(*low / step) * step;
        *high = qCeil(*high / step) * step;
    }
}

} // namespace

QRectF upRect(const QRectF &rect, double xFactor, double yFactor, double xStep, double yStep)
{
    const QRectF r = rect.normalized();
    double left, right, top, bottom;
    span(r.center().x(), r.width() * xFactor, xStep, &left, &right);
    span(r.center().y(), r.height() * yFactor, yStep, &top, &bottom);
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

QRectF quadrate(const QRectF &rect)
{
    const QRectF r = rect.normalized();
    const double side = qMax(r.width(), r.height());
    return QRectF(r.center().x() - side / 2, r.center().y() - side / 2, side, side);
}
