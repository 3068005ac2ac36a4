#ifndef EXEEXECUTABLETHREAD_H
#define EXEEXECUTABLETHREAD_H

#include "executor_global.h"
#include "exemessage.h"
#include "exesignalrequester.h"

#include <QThread>
#include <atomic>

class ExeAbstractExecutor;

// Runs one job in its own thread and is that job's requester: every report of the job goes
// out as a signal, which reaches receivers in other threads queued.
class EXECUTOR_EXPORT ExeExecutableThread : public QThread, public ExeSignalRequester
{
    Q_OBJECT

public:
    explicit ExeExecutableThread(QObject *parent = nullptr);
    // A running job is cancelled and waited for.
    ~ExeExecutableThread() override;

    // The job is not owned. Refused (false) while the thread runs.
    bool setExecutor(ExeAbstractExecutor *executor);
    ExeAbstractExecutor *executor() const { return m_executor; }

    // Lowers the job's cancel flag in the calling thread, then starts. Hides QThread::start so
    // that a flag left raised by an earlier run cannot stop the new one, while a cancel() given
    // right after start() is still seen by the job.
    void start(QThread::Priority priority = InheritPriority);

    // What the last run's execute returned (false when it did not run).
    bool result() const { return m_result.load(); }
    // Whether the last run's job made the finishing call.
    bool finishedByJob() const { return m_finishedByJob.load(); }

    void setProgress(int percent) override;
    void setIntermediateProgress(int value) override;
    void setText(const QString &text) override;
    void setMessage(const ExeMessage &message, const QString &group) override;
    void setMessage(const ExeMessage &message) override;
    void finish() override;

public slots:
    void cancel();

signals:
    void emitProgress(int percent);
    void emitIntermediateProgress(int value);
    void emitMessage(const QString &text);
    void emitMessage(const ExeMessage &message, const QString &group);
    // Once per run, whatever the job returned.
    void exited();

protected:
    void run() override;

private:
    ExeAbstractExecutor *m_executor = nullptr;
    std::atomic<bool> m_result { false };
    std::atomic<bool> m_finishedByJob { false };
};

#endif // EXEEXECUTABLETHREAD_H
