#include "ssdeadtracesthread.h"

#include "attributealgorithms.h"
#include "datasettracelist.h"

void SSDeadTracesThread::run()
{
    // A trace with samples that are not finite carries no usable signal either. Where the
    // geophysical thread has tested a trace already, its result saves reading every sample again.
    const bool known = m_finite && traces() && int(m_finite->size()) == traces()->size();
    flagTraces([this, known](int i) {
        const DatasetTrace *trace = traces()->at(i);
        const float *samples = trace->data();
        const std::optional<bool> finite = known ? (*m_finite)[size_t(i)] : std::nullopt;
        return isDeadSignal(samples, sampleCount())
            || !(finite ? *finite : isFiniteSignal(samples, sampleCount()));
    });
}
