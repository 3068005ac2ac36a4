/*
 * Scales a trace so that its mean absolute amplitude becomes the one set.
 */
#include "jaanrunnable.h"

#include "datasettrace.h"
#include "fuzzycompare.h"

void JAanRunnable::process()
{
    const int n = inputTrace()->dataCount();
    const int m = qMin(n, outputTrace()->dataCount());
    if (n <= 0 || m <= 0)
        return;
    float *out = outputTrace()->data();
    const float *in = inputTrace()->data();
    const float s = absoluteSum(in, 0, n - 1);
    // A silent trace has no mean to divide by and gives zeros.
    if (fuzzyIsNull(s)) {
        std::fill(out, out + m, 0.0f);
        return;
    }
    // Four samples with sum 8 have mean 2, so amplitude 10 gives a factor of 5.
    const float k = float(double(n) * amplitude() / s);
    for (int i = 0; i < m; ++i)
        out[i] = float(double(in[i]) * k);
}
