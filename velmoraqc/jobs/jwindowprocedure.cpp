#include "jwindowprocedure.h"

#include "joperatorlengthparameters.h"
#include "jwindowrunnable.h"

#include <limits>

JWindowProcedure::JWindowProcedure(JOperatorLengthParameters *parameters)
    : JAmplitudesControlProcedure(parameters)
{ }

int JWindowProcedure::halfWindow(int operatorsLength, int sampleInterval)
{
    const double interval = double(sampleInterval) * double(0.001f);
    const double samples = operatorsLength * 0.5 / interval;
    // A stored job may hold any length; keep the window a valid, non-negative sample count.
    return int(qBound(0.0, samples, double(std::numeric_limits<int>::max())));
}

void JWindowProcedure::prepare()
{
    JAmplitudesControlProcedure::prepare();
    const int length = static_cast<JOperatorLengthParameters *>(parameters())->operatorsLength();
    // Without a sample interval there is no window: the traces pass unchanged.
    m_halfWindow = m_sampleInterval > 0 ? halfWindow(length, m_sampleInterval) : -1;
}

void JWindowProcedure::initRunnable(JRunnable *runnable, int i)
{
    JAmplitudesControlProcedure::initRunnable(runnable, i);
    static_cast<JWindowRunnable *>(runnable)->setHalfWindow(m_halfWindow);
}

JWindowProcedure *JWindowProcedure::copyTo(JWindowProcedure *copy) const
{
    auto *from = static_cast<const JOperatorLengthParameters *>(parameters());
    static_cast<JOperatorLengthParameters *>(copy->parameters())
        ->setOperatorsLength(from->operatorsLength());
    copy->setSampleInterval(m_sampleInterval);
    return copy;
}
