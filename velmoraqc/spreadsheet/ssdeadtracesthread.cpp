/*
 * Hands flagTraces a test that applies isDeadSignal to one trace's samples.
 */
#include "ssdeadtracesthread.h"

#include "attributealgorithms.h"
#include "datasettracelist.h"

void SSDeadTracesThread::run()
{
    flagTraces([this](int i) { return isDeadSignal(traces()->at(i)->data(), sampleCount()); });
}
