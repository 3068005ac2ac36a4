#include "sssignalnoiserunnable.h"

#include "attributealgorithms.h"
#include "exeparallelloop.h"
#include "signalnoiseparameters.h"
#include "sstracewindowtable.h"

#include <QVariant>
#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace {

using WindowPair = SSSignalNoiseRunnable::WindowPair;

// The pair ratios of one chunk of pairs into values and formed.
class ChunkMeasure
{
public:
    ChunkMeasure(const WindowPair *pairs, int count, float sampleInterval, float timeShift)
        : m_pairs(pairs)
        , m_count(count)
        , m_sampleInterval(sampleInterval)
        , m_timeShift(timeShift)
    { }

    void run(float *values, bool *formed)
    {
        layOut();
        for (int i = 0; i < m_count; ++i) {
            const auto [a, b] = m_pairs[i];
            if (a->count != b->count) {
                values[i] = SSSignalNoiseRunnable::signalNoiseOfWindows(*a, *b, m_sampleInterval,
                                                                        m_timeShift, &formed[i]);
                continue;
            }
            const int x = centred(a), y = centred(b);
            values[i] = signalNoiseOfCentred(m_centred[size_t(x)], a->count, m_energy[size_t(x)],
                                             m_centred[size_t(y)], b->count, m_energy[size_t(y)],
                                             m_sampleInterval, m_timeShift, &formed[i]);
        }
    }

private:
    // The windows of the pairs of one length, each once, and their places in the store.
    void layOut()
    {
        for (int i = 0; i < m_count; ++i) {
            if (m_pairs[i].first->count == m_pairs[i].second->count) {
                m_windows.push_back(m_pairs[i].first);
                m_windows.push_back(m_pairs[i].second);
            }
        }
        std::sort(m_windows.begin(), m_windows.end());
        m_windows.erase(std::unique(m_windows.begin(), m_windows.end()), m_windows.end());
        // Kept by the thread for its next chunk, so that no chunk faults in fresh memory.
        thread_local std::vector<float> store;
        size_t total = 0;
        for (const SSTraceWindow *w : m_windows)
            total += size_t(w->count);
        store.resize(total);
        float *next = store.data();
        for (const SSTraceWindow *w : m_windows) {
            m_centred.push_back(next);
            next += w->count;
        }
        m_energy.resize(m_windows.size());
        m_isCentred.assign(m_windows.size(), false);
    }

    // The slot of window W, centred in its place when first asked for: a pair's windows are
    // centred just before their correlations, which then read them from the core's first cache
    // (the windows of a whole chunk, centred first, had left it).
    int centred(const SSTraceWindow *w)
    {
        const int slot =
            int(std::lower_bound(m_windows.begin(), m_windows.end(), w) - m_windows.begin());
        if (m_isCentred[size_t(slot)])
            return slot;
        float *out = m_centred[size_t(slot)];
        const float *x = w->samples(m_copy);
        // Samples outside the trace are copied as zeros; they are centred where they lie.
        if (!w->isInsideTrace())
            x = std::copy(x, x + w->count, out) - w->count;
        centreSeries(1, &x, &w->count, &out, &m_energy[size_t(slot)]);
        m_isCentred[size_t(slot)] = true;
        return slot;
    }

    const WindowPair *m_pairs;
    int m_count;
    float m_sampleInterval, m_timeShift;
    std::vector<const SSTraceWindow *> m_windows;
    std::vector<float *> m_centred;
    std::vector<double> m_energy;
    std::vector<bool> m_isCentred;
    std::vector<float> m_copy;
};

} // namespace

void SSSignalNoiseRunnable::run()
{
    const auto *p = static_cast<const SignalNoiseParameters *>(parameters());
    const float timeShift = p->timeShiftLimit() / 1000.0f;
    // The window pairs of neighbouring traces, in trace and then window order; the pairs of a
    // chunk of traces begin at the chunk's entry in chunkStarts.
    QList<int> traces = windows()->keys();
    std::sort(traces.begin(), traces.end());
    std::vector<WindowPair> pairs;
    std::vector<int> chunkStarts;
    for (int j = 0; j + 1 < traces.size(); ++j) {
        if (j % TracesPerChunk == 0)
            chunkStarts.push_back(int(pairs.size()));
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
    chunkStarts.push_back(int(pairs.size()));
    // The chunks are measured on the pool; the mean still sums the pairs in order.
    std::vector<float> values(pairs.size());
    std::unique_ptr<bool[]> formed(new bool[pairs.size()]);
    measurePairs(pairs, chunkStarts, m_sampleInterval, timeShift, pool(), values.data(),
                 formed.get());
    float sum = 0.0f;
    int count = 0;
    for (size_t i = 0; i < pairs.size(); ++i) {
        if (formed[i]) {
            sum += values[i];
            ++count;
        }
    }
    writeValue(count > 0 ? sum / count : 0.0f, count > 0);
}

void SSSignalNoiseRunnable::measurePairs(const std::vector<WindowPair> &pairs,
                                         const std::vector<int> &chunkStarts, float sampleInterval,
                                         float timeShift, QThreadPool *pool, float *values,
                                         bool *formed)
{
    ExeParallelLoop::run(pool, int(chunkStarts.size()) - 1, [&](int c) {
        const int first = chunkStarts[size_t(c)];
        ChunkMeasure(pairs.data() + first, chunkStarts[size_t(c) + 1] - first, sampleInterval,
                     timeShift)
            .run(values + first, formed + first);
    });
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
