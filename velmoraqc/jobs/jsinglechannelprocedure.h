#ifndef JSINGLECHANNELPROCEDURE_H
#define JSINGLECHANNELPROCEDURE_H

#include "jprocedure.h"

class JRunnable;
class QThreadPool;

// A procedure that processes each trace on its own, one worker per trace.
class JSingleChannelProcedure : public JProcedure
{
public:
    // Runs one worker per trace on the processing pool's threads and the calling thread, and
    // returns when every trace is done.
    bool execute(ExeSignalRequester *requester) override;

    // The pool of the processing workers. Private to processing: waiting on a shared pool would
    // wait for others' work too, and deadlock when called from one of its threads. As many
    // threads as the process has CPUs (SysInfo::processorCount).
    static QThreadPool *threadPool();

    int traceCount() const { return m_traceCount; }

protected:
    explicit JSingleChannelProcedure(JProcedureParameters *parameters);

    // Called at the start of every run.
    virtual void prepare();
    virtual JRunnable *createRunnable() = 0;
    // Gives worker i its traces; kinds add their own values.
    virtual void initRunnable(JRunnable *runnable, int i);

private:
    int m_traceCount = 0;
};

#endif // JSINGLECHANNELPROCEDURE_H
