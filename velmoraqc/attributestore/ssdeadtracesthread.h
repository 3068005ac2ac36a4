#ifndef SSDEADTRACESTHREAD_H
#define SSDEADTRACESTHREAD_H

#include "sstechnicalattributethread.h"

// Flags the zero traces, and those with samples that are not finite (a damaged trace).
class SSDeadTracesThread : public SSTechnicalAttributeThread
{
protected:
    void run() override;
};

#endif // SSDEADTRACESTHREAD_H
