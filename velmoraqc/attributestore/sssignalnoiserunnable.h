#ifndef SSSIGNALNOISERUNNABLE_H
#define SSSIGNALNOISERUNNABLE_H

#include "ssgeophysicalattributerunnable.h"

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

private:
    float m_sampleInterval = 0.0f;
};

#endif // SSSIGNALNOISERUNNABLE_H
