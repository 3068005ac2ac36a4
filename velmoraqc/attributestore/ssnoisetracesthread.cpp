#include "ssnoisetracesthread.h"

#include "attributealgorithms.h"
#include "datasetnamespace.h"
#include "datasettracelist.h"
#include "fuzzycompare.h"
#include "noisetracesparameters.h"

#include <QVector>
#include <cmath>

namespace {

// SUM plus the squares of the END samples x, in single precision, and their squares summed in
// double into OWN. Never inlined, so that both sums stay in registers: inlined, they live across
// the header reads of the trace loop and go through memory on every sample.
Q_NEVER_INLINE float addSquares(float sum, const float *x, int end, double *own)
{
    double squares = 0.0;
    for (int k = 0; k < end; ++k) {
        sum += x[k] * x[k];
        squares += double(x[k]) * x[k];
    }
    *own = squares;
    return sum;
}

} // namespace

int SSNoiseTracesThread::noiseWindowEnd(double offset, double firstBreakVelocity, int sampleRate,
                                        int sampleCount)
{
    if (!(firstBreakVelocity > 0) || sampleRate <= 0)
        return -1;
    const double perSecond = 1000000.0 / sampleRate;
    const double perDistance = perSecond / firstBreakVelocity;
    const int end = qRound(std::fabs(offset) * perDistance - 0.1 * perSecond);
    if (end < 0)
        return 0;
    return end >= sampleCount ? sampleCount - 1 : end;
}

void SSNoiseTracesThread::run()
{
    const auto *p = static_cast<const NoiseTracesParameters *>(parameters());
    const int n = traces() ? traces()->size() : 0;
    const QString offsetWord = DatasetNameSpace::toString(DatasetNameSpace::OffsetWord);
    QVector<int> ends(n, -1);
    // Each trace's own sum of squares (double, for the test of the trace) is formed in the same
    // pass as the seismogram's running sum (float): one read of the samples, two chains of
    // additions that overlap.
    QVector<double> squares(n, 0.0);
    float sum = 0.0f;
    qint64 total = 0;
    for (int i = 0; i < n && p; ++i) {
        const DatasetTrace *trace = traces()->at(i);
        ends[i] = noiseWindowEnd(trace->headerValue(offsetWord), p->firstBreakVelocity(),
                                 sampleRate(), sampleCount());
        const float before = sum;
        sum = addSquares(sum, trace->data(), ends[i], &squares[i]);
        // A window with samples that are not finite would spoil the seismogram's mean; the
        // trace counts as a zero trace instead.
        if (!std::isfinite(squares[i])) {
            sum = before;
            ends[i] = -1;
        }
        total += std::max(ends[i], 0);
    }
    const float rms = total > 0 ? std::sqrt(sum / total) : 0.0f;
    const float factor = fuzzyIsNull(rms) ? 0.0f : 1.0f / rms;
    // Without a velocity or interval no window can be placed: nothing is flagged.
    flagTraces([&](int i) {
        return ends[i] >= 0 && isNoiseEnergy(squares[i], ends[i], factor, p->amplitudesRatio());
    });
}
