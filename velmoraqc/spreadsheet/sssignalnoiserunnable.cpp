#include "sssignalnoiserunnable.h"

#include "attributealgorithms.h"
#include "signalnoiseparameters.h"
#include "sstracewindowtable.h"

#include <QVariant>
#include <algorithm>

void SSSignalNoiseRunnable::run()
{
    const auto *p = static_cast<const SignalNoiseParameters *>(parameters());
    const float timeShift = p->timeShiftLimit() / 1000.0f;
    QList<int> traces = windows()->keys();
    std::sort(traces.begin(), traces.end());
    float sum = 0.0f;
    int pairs = 0;
    for (int j = 0; j + 1 < traces.size(); ++j) {
        if (traces.at(j) + 1 != traces.at(j + 1))
            continue;
        const QHash<int, SSTraceWindow> first = windows()->value(traces.at(j));
        const QHash<int, SSTraceWindow> second = windows()->value(traces.at(j + 1));
        for (int id : windowIds()) {
            if (!first.contains(id) || !second.contains(id))
                continue;
            bool ok = true;
            const float v = signalNoiseOfWindows(first.value(id), second.value(id),
                                                 m_sampleInterval, timeShift, &ok);
            if (ok) {
                sum += v;
                ++pairs;
            }
        }
    }
    writeValue(pairs > 0 ? sum / pairs : 0.0f, pairs > 0);
}

float SSSignalNoiseRunnable::signalNoiseOfWindows(const SSTraceWindow &a, const SSTraceWindow &b,
                                                  float sampleInterval, float timeShift, bool *ok)
{
    std::vector<float> bufferA, bufferB;
    const float *x = a.samples(bufferA);
    const float *y = b.samples(bufferB);
    const int count = std::max(a.count, b.count);
    std::vector<float> padded;
    // The shorter series goes into the middle of a zero series of the longer one's length.
    auto centre = [&](const float *samples, int n) {
        padded.assign(size_t(count), 0.0f);
        std::copy(samples, samples + n, padded.begin() + (count - n) / 2);
        return padded.data();
    };
    if (a.count < count)
        x = centre(x, a.count);
    else if (b.count < count)
        y = centre(y, b.count);
    return signalNoise(x, count, y, count, sampleInterval, timeShift, ok);
}
