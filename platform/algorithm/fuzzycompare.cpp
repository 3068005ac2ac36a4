#include "fuzzycompare.h"

#include <cmath>

bool fuzzyCompare(double a, double b, double tolerance)
{
    return std::fabs(a - b) <= tolerance;
}

bool fuzzyCompare(float a, float b, float tolerance)
{
    return std::fabs(a - b) <= tolerance;
}

bool fuzzyIsNull(double value, double tolerance)
{
    return std::fabs(value) <= tolerance;
}

bool fuzzyIsNull(float value, float tolerance)
{
    return std::fabs(value) <= tolerance;
}

bool fuzzyLess(double a, double b, double tolerance)
{
    return a < b - tolerance;
}

bool fuzzyMore(double a, double b, double tolerance)
{
    return a > b + tolerance;
}
