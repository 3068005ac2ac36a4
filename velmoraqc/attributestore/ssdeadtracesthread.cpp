#include "ssdeadtracesthread.h"

#include "attributealgorithms.h"
#include "datasettracelist.h"

void SSDeadTracesThread::run()
{
    // A trace with samples that are not finite carries no usable signal either.
    flagTraces([this](int i) {
        const DatasetTrace *trace = traces()->at(i);
        const float *samples = trace->data();
        return isDeadSignal(samples, sampleCount()) || !isFiniteSignal(samples, sampleCount());
    });
}
