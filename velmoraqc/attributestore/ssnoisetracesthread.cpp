#include "ssnoisetracesthread.h"

#include "attributealgorithms.h"
#include "datasetnamespace.h"
#include "datasettracelist.h"
#include "datasetwordreader.h"
#include "fuzzycompare.h"
#include "noisetracesparameters.h"
#include "samplesums.h"

#include <QVector>
#include <cmath>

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
    DatasetWordReader offset(DatasetNameSpace::toString(DatasetNameSpace::OffsetWord));
    QVector<int> ends(n, -1);
    // Each trace's own sum of squares, for the test of the trace; the seismogram's is theirs.
    QVector<double> squares(n, 0.0);
    double sum = 0.0;
    qint64 total = 0;
    for (int i = 0; i < n && p; ++i) {
        const DatasetTrace *trace = traces()->at(i);
        ends[i] = noiseWindowEnd(offset.value(*trace), p->firstBreakVelocity(), sampleRate(),
                                 sampleCount());
        SampleSums own(SampleSums::Squares);
        own.add(trace->data(), ends[i]);
        squares[i] = own.sum();
        // A window with samples that are not finite would spoil the seismogram's mean; the
        // trace counts as a zero trace instead.
        if (!std::isfinite(squares[i])) {
            ends[i] = -1;
            continue;
        }
        sum += squares[i];
        total += std::max(ends[i], 0);
    }
    const float rms = total > 0 ? float(std::sqrt(sum / double(total))) : 0.0f;
    const float factor = fuzzyIsNull(rms) ? 0.0f : 1.0f / rms;
    // Without a velocity or interval no window can be placed: nothing is flagged.
    flagTraces([&](int i) {
        return ends[i] >= 0 && isNoiseEnergy(squares[i], ends[i], factor, p->amplitudesRatio());
    });
}
