#ifndef JAMPLITUDESCONTROLPROCEDURE_H
#define JAMPLITUDESCONTROLPROCEDURE_H

#include "jsinglechannelprocedure.h"

// A procedure that scales traces to a mean absolute amplitude, set by the caller before a run.
class JAmplitudesControlProcedure : public JSingleChannelProcedure
{
public:
    void setAmplitude(float amplitude) { m_amplitude = amplitude; }
    float amplitude() const { return m_amplitude; }

protected:
    explicit JAmplitudesControlProcedure(JProcedureParameters *parameters);

    void initRunnable(JRunnable *runnable, int i) override;

private:
    float m_amplitude = 0.0f;
};

#endif // JAMPLITUDESCONTROLPROCEDURE_H
