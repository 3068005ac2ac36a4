#include "jagcrunnable.h"

#include "fuzzycompare.h"
#include "jslidingabsolutesum.h"

#include <vector>

void JAgcRunnable::processWindows(const float *in, float *out, int n)
{
    // Windows wider than the trace are the whole trace; the bound keeps i + L from overflowing.
    const int L = qMin(halfWindow(), n);
    const double A = amplitude();
    // The window sums first, along one running sum, then the gains, which do not wait on each
    // other: their divisions overlap instead of each waiting on the sum before it.
    thread_local std::vector<double> sums;
    sums.resize(size_t(n));
    JSlidingAbsoluteSum sum(in, qMin(n, 2 * L + 1));
    for (int i = 0; i < n; ++i)
        sums[size_t(i)] = sum.over(qMax(0, i - L), qMin(n - 1, i + L));
    for (int i = 0; i < n; ++i) {
        const int count = qMin(n - 1, i + L) - qMax(0, i - L) + 1;
        const double s = sums[size_t(i)];
        // The zero test sees the sum as a float, as a float accumulator would hold it.
        out[i] = fuzzyIsNull(float(s)) ? 0.0f : float(in[i] * A / (s / count));
    }
}
