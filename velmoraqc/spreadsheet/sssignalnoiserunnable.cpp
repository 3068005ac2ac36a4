/*
 * Computes a single signal/noise value as the mean over windows of the same id on traces with
 * consecutive numbers. run() gathers the pairs, has them measured in parallel, each into its own
 * slot, and sums the slots serially, so that rounding does not depend on thread timing.
 * signalNoiseOfWindows() brings both windows to one length first.
 */
#include "sssignalnoiserunnable.h"

#include "attributealgorithms.h"
#include "signalnoiseparameters.h"
#include "ssparallelloop.h"
#include "sstracewindowtable.h"

#include <QVariant>
#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

void SSSignalNoiseRunnable::run()
{
    const auto *p = static_cast<const SignalNoiseParameters *>(parameters());
    const float timeShift = p->timeShiftLimit() / 1000.0f;
    // The window pairs of neighbouring traces, in trace and then window order.
    QList<int> traces = windows()->keys();
    // Hash keys come in no fixed order, and the neighbour test below needs them ascending.
    std::sort(traces.begin(), traces.end());
    std::vector<std::pair<const SSTraceWindow *, const SSTraceWindow *>> pairs;
    for (int j = 0; j + 1 < traces.size(); ++j) {
        // Traces 3, 4 and 6 give the pair 3-4 only.
        if (traces.at(j) + 1 != traces.at(j + 1))
            continue;
        const QHash<int, SSTraceWindow> &first = *windows()->constFind(traces.at(j));
        const QHash<int, SSTraceWindow> &second = *windows()->constFind(traces.at(j + 1));
        for (int id : windowIds()) {
            const auto a = first.constFind(id), b = second.constFind(id);
            if (a != first.constEnd() && b != second.constEnd())
                pairs.emplace_back(&a.value(), &b.value());
        }
    }
    // The pairs are measured on the pool; the mean still sums them in order.
    std::vector<float> values(pairs.size());
    // Not a std::vector<bool>: it packs flags into shared words, so threads writing neighbouring
    // ones would collide.
    std::unique_ptr<bool[]> formed(new bool[pairs.size()]);
    SSParallelLoop::run(pool(), int(pairs.size()), [&](int i) {
        const auto &pair = pairs[size_t(i)];
        values[size_t(i)] = signalNoiseOfWindows(*pair.first, *pair.second, m_sampleInterval,
                                                 timeShift, &formed[size_t(i)]);
    });
    float sum = 0.0f;
    int count = 0;
    for (size_t i = 0; i < pairs.size(); ++i) {
        if (formed[i]) {
            sum += values[i];
            ++count;
        }
    }
    // Without a usable pair the value is 0 and flagged as not valid, which also avoids dividing by
    // zero.
    writeValue(count > 0 ? sum / count : 0.0f, count > 0);
}

float SSSignalNoiseRunnable::signalNoiseOfWindows(const SSTraceWindow &a, const SSTraceWindow &b,
                                                  float sampleInterval, float timeShift, bool *ok)
{
    std::vector<float> bufferA, bufferB;
    const float *x = a.samples(bufferA);
    const float *y = b.samples(bufferB);
    const int count = std::max(a.count, b.count);
    // One buffer is enough, since at most one series is shorter. It must outlive the signalNoise()
    // call, as x or y may point into it.
    std::vector<float> padded;
    // The shorter series goes into the middle of a zero series of the longer one's length.
    auto centre = [&](const float *samples, int n) {
        padded.assign(size_t(count), 0.0f);
        // With count 10 and n 7 the offset is 3 / 2 = 1: one zero before the samples, two after.
        std::copy(samples, samples + n, padded.begin() + (count - n) / 2);
        return padded.data();
    };
    if (a.count < count)
        x = centre(x, a.count);
    else if (b.count < count)
        y = centre(y, b.count);
    return signalNoise(x, count, y, count, sampleInterval, timeShift, ok);
}
