/*
 * Places ruler ticks at the origin plus whole multiples of a fixed step. A requested range is
 * narrowed to the ticks inside it by rounding its ends inwards to tick indices.
 */
#include "fixedrulermarker.h"

#include <cmath>

FixedRulerMarker::FixedRulerMarker()
    : m_origin(0.0)
    , m_step(1.0)
{ }

FixedRulerMarker::~FixedRulerMarker() = default;

void FixedRulerMarker::setOrigin(double origin)
{
    m_origin = origin;
}

double FixedRulerMarker::origin() const
{
    return m_origin;
}

void FixedRulerMarker::setStep(double step)
{
    m_step = step;
}

double FixedRulerMarker::step() const
{
    return m_step;
}

double FixedRulerMarker::maximumSteps()
{
    return 1e6;
}

void FixedRulerMarker::markByCount(double &first, double &last, int &count, double &step) const
{
    step = m_step;
    // Set before the checks, so that an early return reports no ticks and leaves first and last as
    // they came in.
    count = -1;
    if (!std::isfinite(m_step) || !(m_step > 0) || !std::isfinite(m_origin))
        return;
    // Tick indices stay doubles: converting them to int could overflow far from the origin.
    const double firstIndex = std::ceil((first - m_origin) / m_step);
    const double lastIndex = std::floor((last - m_origin) / m_step);
    if (!std::isfinite(firstIndex) || !std::isfinite(lastIndex)
        || lastIndex - firstIndex > maximumSteps())
        return;
    // With origin 0 and step 5, the range 3 to 17 has indices 1 to 3: first 5, last 15, count 2.
    // The range 6 to 9 holds no tick, and its indices 2 and 1 give the count -1 by themselves.
    first = m_origin + m_step * firstIndex;
    last = m_origin + m_step * lastIndex;
    count = int(lastIndex - firstIndex);
}
