#ifndef JSLIDINGABSOLUTESUM_H
#define JSLIDINGABSOLUTESUM_H

// The sum of |x| over a window [from, to] of a sample array, for windows that move forward along
// the array: each step adds the samples that enter and subtracts those that leave, so a whole
// trace costs O(n) instead of O(n * window).
//
// The running sum is kept in double together with a bound on its accumulated rounding error.
// Subtracting a large sample that leaves the window can cancel most of the sum (a spike followed
// by quiet samples); when the bound exceeds a fixed small share of the sum, the window is summed
// afresh. The result so stays within that share (2^-32, or 2 * window * epsilon for very long
// windows) of the exact sum, well inside the rounding of a float. Because the float range is
// finite, such a re-summation can follow only a bounded number of steps per window length, and
// the cost stays O(n). Infinite and NaN samples are counted aside, so that they neither poison
// the running sum nor force a re-summation at every step; they give the sum that float
// arithmetic gives: NaN when a NaN is in the window, else infinity when an infinity is.
#include "jamplitudecontrolrunnable.h"

#include <algorithm>
#include <cmath>
#include <limits>

class JSlidingAbsoluteSum
{
public:
    // x: the samples, which must outlive this object; maxCount: the longest window to be asked.
    JSlidingAbsoluteSum(const float *x, int maxCount);

    // The sum over [from, to] (from <= to). Cheapest when both ends moved forward by little
    // since the previous call; any other window is summed afresh.
    double over(int from, int to);

private:
    void recount(int from, int to);
    void add(float v);
    void remove(float v);

    // Twice the unit roundoff: every bound is kept with this slack.
    static constexpr double Epsilon = std::numeric_limits<double>::epsilon();
    // 256 times finer than a float's last bit.
    static constexpr double Share = 0x1p-32;

    const float *m_x;
    double m_limit; // the largest error bound allowed, as a share of the sum
    int m_from = 0;
    int m_to = -1; // no window yet
    double m_sum = 0.0;
    double m_error = 0.0; // bound on |m_sum - exact sum of the finite samples|
    int m_infinite = 0;
    int m_nan = 0;
};

inline JSlidingAbsoluteSum::JSlidingAbsoluteSum(const float *x, int maxCount)
    : m_x(x)
    // A fresh sum of c samples is off by at most c * Epsilon of itself; the limit stays above
    // that, or every step would sum afresh.
    , m_limit(std::max(Share, 2.0 * Epsilon * std::max(1, maxCount)))
{ }

// Inline, all of it: the AGC asks for one window per sample; called, each step cost more than its
// sums, and the sums went through memory from one step to the next.
inline double JSlidingAbsoluteSum::over(int from, int to)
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

inline void JSlidingAbsoluteSum::recount(int from, int to)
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

inline void JSlidingAbsoluteSum::add(float v)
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

inline void JSlidingAbsoluteSum::remove(float v)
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

#endif // JSLIDINGABSOLUTESUM_H
