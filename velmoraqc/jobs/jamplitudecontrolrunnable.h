#ifndef JAMPLITUDECONTROLRUNNABLE_H
#define JAMPLITUDECONTROLRUNNABLE_H

#include "jrunnable.h"

// A worker that scales its trace to a mean absolute amplitude.
class JAmplitudeControlRunnable : public JRunnable
{
public:
    void setAmplitude(float amplitude) { m_amplitude = amplitude; }
    float amplitude() const { return m_amplitude; }

    // |x|, as the sample negated when it is below 0.
    static float absolute(float x) { return x < 0 ? -x : x; }
    // Sum of |x| over [from, to], accumulated in single precision.
    static float absoluteSum(const float *x, int from, int to);

private:
    float m_amplitude = 0.0f;
};

#endif // JAMPLITUDECONTROLRUNNABLE_H
