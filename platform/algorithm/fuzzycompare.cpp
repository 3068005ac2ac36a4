/*
 * Tests the plain difference of two numbers against an absolute tolerance; a difference of exactly
 * the tolerance still counts as equal.
 */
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

bool fuzzyLess(double a, double b, double tolerance)
{
    return a < b - tolerance;
}

bool fuzzyMore(double a, double b, double tolerance)
{
    return a > b + tolerance;
}
