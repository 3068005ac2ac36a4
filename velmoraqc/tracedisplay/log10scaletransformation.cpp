/*
 * Maps amplitudes to positions from 0 to 1 and back through TicksLog10Transformation, reading the
 * shared interval's bounds afresh on every call.
 */
#include "log10scaletransformation.h"

#include "tickstransformation.h"

Log10ScaleTransformation::Log10ScaleTransformation(double threshold,
                                                   std::shared_ptr<Log10ScaleInterval> interval)
    : m_threshold(threshold)
    , m_interval(std::move(interval))
{ }

Log10ScaleTransformation::~Log10ScaleTransformation() = default;

double Log10ScaleTransformation::transform(double value) const
{
    return TicksLog10Transformation(m_threshold).toPosition(value, m_interval->minimum,
                                                            m_interval->maximum, 0.0, 1.0);
}

double Log10ScaleTransformation::invTransform(double position) const
{
    return TicksLog10Transformation(m_threshold).toValue(position, m_interval->minimum,
                                                         m_interval->maximum, 0.0, 1.0);
}

QwtTransform *Log10ScaleTransformation::copy() const
{
    // The copy shares the interval instead of duplicating its bounds; with bounds of its own it
    // would keep mapping to the old interval after the engine's next division.
    return new Log10ScaleTransformation(m_threshold, m_interval);
}
