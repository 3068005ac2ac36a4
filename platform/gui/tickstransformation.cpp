/*
 * Converts values to positions and back, either linearly or with a logarithmic scale on each side
 * of zero. The log class places both thresholds linearly, at pT and pN, and runs a logarithm from
 * each to its end of the range. toValue undoes xForm from the same two points, so change them
 * together.
 */
#include "tickstransformation.h"

#include <cmath>

namespace {

// Comparisons with the threshold tolerate this much.
const double tolerance = 1e-20;

double linear(double x, double s1, double s2, double p1, double p2)
{
    // Divides by s2 - s1, so toPosition and toValue handle an empty range before coming here.
    return p1 + (p2 - p1) * (x - s1) / (s2 - s1);
}

} // namespace

TicksTransformation::~TicksTransformation() = default;

double TicksTransformation::toPosition(double value, double minimum, double maximum, double first,
                                       double last) const
{
    return maximum == minimum ? first : linear(value, minimum, maximum, first, last);
}

double TicksTransformation::toValue(double position, double minimum, double maximum, double first,
                                    double last) const
{
    return last == first ? minimum : linear(position, first, last, minimum, maximum);
}

TicksLog10Transformation::TicksLog10Transformation(double threshold)
    : m_threshold(std::abs(threshold))
{ }

double TicksLog10Transformation::threshold() const
{
    return m_threshold;
}

double TicksLog10Transformation::xForm(double x, double s1, double s2, double p1, double p2,
                                       double t)
{
    if (x - t > tolerance) {
        const double pT = linear(t, s1, s2, p1, p2);
        // With [-100, 100] shown on [0, 200] and t = 1, pT is 101, and x = 10 lies halfway in the
        // logarithm, at 150.5.
        return pT + (p2 - pT) * std::log(x / t) / std::log(s2 / t);
    }
    if (x + t < -tolerance) {
        const double pN = linear(-t, s1, s2, p1, p2);
        return pN - (pN - p1) * std::log(std::abs(x) / t) / std::log(std::abs(s1) / t);
    }
    // Every value within the band lands on the position of zero.
    return linear(0.0, s1, s2, p1, p2);
}

double TicksLog10Transformation::toPosition(double value, double minimum, double maximum,
                                            double first, double last) const
{
    if (maximum == minimum)
        return first;
    return xForm(value, minimum, maximum, first, last, m_threshold);
}

// The inverse of xForm; the band between the images of -t and t maps back to zero.
double TicksLog10Transformation::toValue(double position, double minimum, double maximum,
                                         double first, double last) const
{
    const double t = m_threshold;
    if (last == first || maximum == minimum)
        return minimum;
    const double pT = linear(t, minimum, maximum, first, last);
    const double pN = linear(-t, minimum, maximum, first, last);
    // The product is positive when the position lies on last's side of pT, whichever way positions
    // run. In the example of xForm, 150.5 gives the exponent 0.5 and so 10 again.
    if (maximum > t && (position - pT) * (last - pT) > 0)
        return t * std::pow(maximum / t, (position - pT) / (last - pT));
    if (minimum < -t && (position - pN) * (first - pN) > 0)
        return -t * std::pow(std::abs(minimum) / t, (position - pN) / (first - pN));
    return 0.0;
}
