#include "jagcrunnable.h"

#include "fuzzycompare.h"

void JAgcRunnable::processWindows(const float *in, float *out, int n)
{
    // Windows wider than the trace are the whole trace; the bound keeps i + L from overflowing.
    const int L = qMin(halfWindow(), n);
    const double A = amplitude();
    for (int i = 0; i < n; ++i) {
        const int from = qMax(0, i - L);
        const int to = qMin(n - 1, i + L);
        const int count = to - from + 1;
        const float s = absoluteSum(in, from, to);
        out[i] = fuzzyIsNull(s) ? 0.0f : float(in[i] * A / (double(s) / count));
    }
}
