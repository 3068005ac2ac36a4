#ifndef SSNOISETRACESTHREAD_H
#define SSNOISETRACESTHREAD_H

#include "sstechnicalattributethread.h"

// Flags the traces whose energy before the predicted first break (less 0.1 s) is more than the
// parameters' ratio times the mean of all those windows of the seismogram.
class SSNoiseTracesThread : public SSTechnicalAttributeThread
{
public:
    // The noise window of a trace: its samples 0 .. end - 1, never the whole trace. -1 when
    // velocity or sample interval is not positive.
    static int noiseWindowEnd(double offset, double firstBreakVelocity, int sampleRate,
                              int sampleCount);

protected:
    void run() override;
};

#endif // SSNOISETRACESTHREAD_H
