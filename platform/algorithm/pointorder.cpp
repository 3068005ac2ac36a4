#include "pointorder.h"

#include <cmath>

namespace {

// NaN after every number, and equal to itself, so a NaN coordinate cannot break an ordered map.
bool lessCoordinate(double a, double b)
{
    if (std::isnan(a))
        return false;
    return std::isnan(b) || a < b;
}

} // namespace

bool operator<(const QPointF &a, const QPointF &b)
{
    if (lessCoordinate(a.x(), b.x()))
        return true;
    if (lessCoordinate(b.x(), a.x()))
        return false;
    return lessCoordinate(a.y(), b.y());
}
