#ifndef EXEABSTRACTEXECUTOR_H
#define EXEABSTRACTEXECUTOR_H

#include "executor_global.h"

#include <atomic>

class ExeSignalRequester;

// A job. Deliberately no QObject, so a job class may derive from QObject first and from this
// second. The job runs in an ExeExecutableThread or synchronously with execute(nullptr).
class EXECUTOR_EXPORT ExeAbstractExecutor
{
public:
    ExeAbstractExecutor();
    virtual ~ExeAbstractExecutor();

    // Runs the job; requester may be null, then nothing is reported.
    virtual bool execute(ExeSignalRequester *requester) = 0;
    // Asked by the job thread before execute; a false answer skips the run.
    virtual bool canExecute(ExeSignalRequester *requester) const;
    virtual void clear();

    // Set from another thread while the job runs; the job polls it.
    void setCancelled(bool cancelled);
    bool isCancelled() const;

private:
    Q_DISABLE_COPY(ExeAbstractExecutor)

    std::atomic<bool> m_cancelled;
};

#endif // EXEABSTRACTEXECUTOR_H
