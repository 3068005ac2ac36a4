#ifndef SSSIGNALNOISERUNNABLE_H
#define SSSIGNALNOISERUNNABLE_H

#include "ssgeophysicalattributerunnable.h"

#include <utility>
#include <vector>

class QThreadPool;
struct SSTraceWindow;

// The mean signal-to-noise ratio of neighbouring traces in the attribute's windows.
class SSSignalNoiseRunnable : public SSGeophysicalAttributeRunnable
{
public:
    // Seconds.
    void setSampleInterval(float interval) { m_sampleInterval = interval; }
    void run() override;

    // The ratio of window a on one trace and window b on its neighbour; the shorter series is
    // centred in zeros to the longer one's length. Interval and shift in seconds.
    static float signalNoiseOfWindows(const SSTraceWindow &a, const SSTraceWindow &b,
                                      float sampleInterval, float timeShift, bool *ok);

    // Windows a and b of neighbouring traces.
    using WindowPair = std::pair<const SSTraceWindow *, const SSTraceWindow *>;
    // Pairs of this many neighbouring traces are measured together: their windows are centred
    // once each, and stay in the core's cache for the correlations.
    static const int TracesPerChunk = 8;
    // The ratio of each of the pairs, as signalNoiseOfWindows gives it, into VALUES and FORMED
    // (its ok). The pairs of a chunk begin at its entry of CHUNKSTARTS, whose last entry is the
    // number of pairs; the chunks are measured on POOL and the calling thread.
    static void measurePairs(const std::vector<WindowPair> &pairs,
                             const std::vector<int> &chunkStarts, float sampleInterval,
                             float timeShift, QThreadPool *pool, float *values, bool *formed);

private:
    float m_sampleInterval = 0.0f;
};

#endif // SSSIGNALNOISERUNNABLE_H
