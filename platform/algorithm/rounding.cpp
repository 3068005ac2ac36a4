/*
 * Shifts the wanted decimals before the point, rounds there and shifts back.
 */
#include "rounding.h"

#include <cmath>

double round(double value, int decimals)
{
    if (!std::isfinite(value))
        return value;
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}
