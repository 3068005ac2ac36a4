#include "ssdeadtracesthread.h"

#include "attributealgorithms.h"
#include "datasettracelist.h"

void SSDeadTracesThread::run()
{
    // A trace with samples that are not finite carries no usable signal either.
    flagTraces([this](int i) {
        const float *samples = traces()->at(i)->data();
        return isDeadSignal(samples, sampleCount()) || !isFiniteSignal(samples, sampleCount());
    });
}
