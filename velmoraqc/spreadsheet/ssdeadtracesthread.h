#ifndef SSDEADTRACESTHREAD_H
#define SSDEADTRACESTHREAD_H

#include "sstechnicalattributethread.h"

// Flags the zero traces.
class SSDeadTracesThread : public SSTechnicalAttributeThread
{
protected:
    void run() override;
};

#endif // SSDEADTRACESTHREAD_H
