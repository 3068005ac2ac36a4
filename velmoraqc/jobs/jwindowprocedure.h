#ifndef JWINDOWPROCEDURE_H
#define JWINDOWPROCEDURE_H

#include "jamplitudescontrolprocedure.h"

class JOperatorLengthParameters;

// An amplitude procedure over windows of the operator length: the gain control and the dynamic
// normalisation. The caller sets the dataset's sample interval before a run.
class JWindowProcedure : public JAmplitudesControlProcedure
{
public:
    void setSampleInterval(int microseconds) { m_sampleInterval = microseconds; }
    int sampleInterval() const { return m_sampleInterval; }
    // Half window in samples of the last run; -1 when the sample interval was not above 0.
    int halfWindow() const { return m_halfWindow; }

    // operator length x 0.5 / (interval x 0.001), with the factor taken in single precision as
    // stored jobs have always been computed, and truncated.
    static int halfWindow(int operatorsLength, int sampleInterval);

protected:
    explicit JWindowProcedure(JOperatorLengthParameters *parameters);

    void prepare() override;
    void initRunnable(JRunnable *runnable, int i) override;
    // A copy of the kind with this procedure's parameters and sample interval.
    JWindowProcedure *copyTo(JWindowProcedure *copy) const;

private:
    int m_sampleInterval = 0;
    int m_halfWindow = 0;
};

#endif // JWINDOWPROCEDURE_H
