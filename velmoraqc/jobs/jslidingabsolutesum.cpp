#include "jslidingabsolutesum.h"

#include "jamplitudecontrolrunnable.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Twice the unit roundoff: every bound below is kept with this slack.
constexpr double Epsilon = std::numeric_limits<double>::epsilon();
// 256 times finer than a float's last bit.
constexpr double Share = 0x1p-32;

} // namespace

JSlidingAbsoluteSum::JSlidingAbsoluteSum(const float *x, int maxCount)
    : m_x(x)
    // A fresh sum of c samples is off by at most c * Epsilon of itself; the limit stays above
    // that, or every step would sum afresh.
    , m_limit(std::max(Share, 2.0 * Epsilon * std::max(1, maxCount)))
{ }

double JSlidingAbsoluteSum::over(int from, int to)
{
    if (from < m_from || to < m_to || from > m_to + 1) {
        recount(from, to);
    } else {
        while (m_to < to)
            add(JAmplitudeControlRunnable::absolute(m_x[++m_to]));
        while (m_from < from)
            remove(JAmplitudeControlRunnable::absolute(m_x[m_from++]));
        // Also true after a cancellation to (about) zero: an exact fresh sum then says 0 or not.
        if (m_error > m_limit * m_sum)
            recount(from, to);
    }
    if (m_nan > 0)
        return std::numeric_limits<double>::quiet_NaN();
    if (m_infinite > 0)
        return std::numeric_limits<double>::infinity();
    return m_sum;
}

void JSlidingAbsoluteSum::recount(int from, int to)
{
    m_from = from;
    m_to = to;
    m_sum = 0.0;
    m_infinite = 0;
    m_nan = 0;
    for (int i = from; i <= to; ++i)
        add(JAmplitudeControlRunnable::absolute(m_x[i]));
    // Sums of non-negative terms: each partial sum is at most the whole.
    m_error = Epsilon * (to - from + 1) * m_sum;
}

void JSlidingAbsoluteSum::add(float v)
{
    if (std::isnan(v)) {
        ++m_nan;
    } else if (std::isinf(v)) {
        ++m_infinite;
    } else {
        m_sum += v;
        m_error += Epsilon * std::fabs(m_sum);
    }
}

void JSlidingAbsoluteSum::remove(float v)
{
    if (std::isnan(v)) {
        --m_nan;
    } else if (std::isinf(v)) {
        --m_infinite;
    } else {
        m_sum -= v;
        m_error += Epsilon * std::fabs(m_sum);
    }
}
