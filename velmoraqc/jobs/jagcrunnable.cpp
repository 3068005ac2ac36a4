#include "jagcrunnable.h"

#include "fuzzycompare.h"
#include "jslidingabsolutesum.h"

void JAgcRunnable::processWindows(const float *in, float *out, int n)
{
    // Windows wider than the trace are the whole trace; the bound keeps i + L from overflowing.
    const int L = qMin(halfWindow(), n);
    const double A = amplitude();
    JSlidingAbsoluteSum sum(in, qMin(n, 2 * L + 1));
    for (int i = 0; i < n; ++i) {
        const int from = qMax(0, i - L);
        const int to = qMin(n - 1, i + L);
        const int count = to - from + 1;
        const double s = sum.over(from, to);
        // The zero test sees the sum as a float, as a float accumulator would hold it.
        out[i] = fuzzyIsNull(float(s)) ? 0.0f : float(in[i] * A / (s / count));
    }
}
