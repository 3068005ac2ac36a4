#ifndef JWINDOWRUNNABLE_H
#define JWINDOWRUNNABLE_H

#include "jamplitudecontrolrunnable.h"

// An amplitude worker over sliding windows of half width L samples. A negative L marks a run
// without a usable sample interval: the trace then passes unchanged.
class JWindowRunnable : public JAmplitudeControlRunnable
{
public:
    void setHalfWindow(int samples) { m_halfWindow = samples; }
    int halfWindow() const { return m_halfWindow; }

protected:
    void process() final;
    virtual void processWindows(const float *in, float *out, int n) = 0;

private:
    int m_halfWindow = 0;
};

#endif // JWINDOWRUNNABLE_H
