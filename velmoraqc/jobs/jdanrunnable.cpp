/*
 * Divides each sample by the interpolated mean around it and scales it to the wanted amplitude.
 * All means are taken before the first write, which lets input and output be the same buffer.
 */
#include "jdanrunnable.h"

#include "fuzzycompare.h"

#include <QVarLengthArray>

void JDanRunnable::processWindows(const float *in, float *out, int n)
{
    // A half window of 0 would never advance over the nodes.
    const int L = qMax(1, halfWindow());
    const double A = amplitude();

    QVarLengthArray<float, 256> means;
    int last = 0;
    for (int p = 0; p < n; p += L) {
        const int from = qMax(0, p - L);
        const int to = qMin(n - 1, p + L);
        means.append(float(double(absoluteSum(in, from, to)) / (to - from + 1)));
        last = p;
    }
    // With 10 samples and L of 4, the nodes are 0, 4 and 8, and this tail mean covers samples 8
    // and 9. It gives the last segment an end value.
    means.append(float(double(absoluteSum(in, last, n - 1)) / (n - last)));

    for (int k = 0; k + 1 < means.size(); ++k) {
        const float slope = float((double(means[k + 1]) - means[k]) / L);
        const int base = k * L;
        for (int j = 0; j < L && base + j < n; ++j) {
            const float v = float(j * double(slope) + means[k]);
            const int i = base + j;
            out[i] = fuzzyIsNull(v) ? 0.0f : float(in[i] * A / v);
        }
    }
}
