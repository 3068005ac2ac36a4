#ifndef FUZZYCOMPARE_H
#define FUZZYCOMPARE_H

#include "algorithm_global.h"

#include <cmath>

// Comparisons with an absolute tolerance. A NaN is never equal, null, less or more.
constexpr double FuzzyTolerance = 1e-20;

ALGORITHM_EXPORT bool fuzzyCompare(double a, double b, double tolerance = FuzzyTolerance);
ALGORITHM_EXPORT bool fuzzyCompare(float a, float b, float tolerance = float(FuzzyTolerance));
// Inline: sample loops test every sample, and a call would keep them from being vectorised.
inline bool fuzzyIsNull(double value, double tolerance = FuzzyTolerance)
{
    return std::fabs(value) <= tolerance;
}
inline bool fuzzyIsNull(float value, float tolerance = float(FuzzyTolerance))
{
    return std::fabs(value) <= tolerance;
}
// a < b - tolerance
ALGORITHM_EXPORT bool fuzzyLess(double a, double b, double tolerance = FuzzyTolerance);
// a > b + tolerance
ALGORITHM_EXPORT bool fuzzyMore(double a, double b, double tolerance = FuzzyTolerance);

#endif // FUZZYCOMPARE_H
