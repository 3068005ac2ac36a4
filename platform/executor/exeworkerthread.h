#ifndef EXEWORKERTHREAD_H
#define EXEWORKERTHREAD_H

#include "executor_global.h"

#include <QObject>

#include <condition_variable>
#include <mutex>
#include <thread>

class ExeAbstractExecutor;

// Runs jobs one at a time in one thread that lives as long as it does. A job handed over is taken
// up by a thread already waiting for it, so short jobs run back to back cost their own work and
// two wake-ups, not a thread start each (an ExeExecutableThread starts a thread per run).
// The thread starts with the first job and ends in the destructor. Jobs get no requester
// (execute(nullptr)): a job keeps its own account of what went wrong.
class EXECUTOR_EXPORT ExeWorkerThread : public QObject
{
    Q_OBJECT

public:
    explicit ExeWorkerThread(QObject *parent = nullptr);
    // Cancels the job in work, waits for it and ends the thread.
    ~ExeWorkerThread() override;

    // Lowers the job's cancel flag and hands it over; returns at once. Refused (false) while a
    // job is in work. The job is not owned.
    bool launch(ExeAbstractExecutor *executor);
    // Whether a job was handed over and its run has not returned yet.
    bool isBusy() const;
    // Blocks until no job is in work. Everything the last run wrote is then visible to the
    // caller.
    void waitForIdle();
    // Raises the cancel flag of the job in work.
    void cancel();
    // What the last run's execute returned.
    bool result() const;
    // The worker thread's id; null before the first job.
    Qt::HANDLE threadId() const;

signals:
    // Once per run, from the worker thread, once isBusy() is false again.
    void exited();

private:
    void loop();

    mutable std::mutex m_lock;
    std::condition_variable m_changed;
    std::thread m_thread;
    Qt::HANDLE m_threadId = nullptr;
    ExeAbstractExecutor *m_executor = nullptr; // the job in work or handed over
    bool m_busy = false;
    bool m_handedOver = false; // ... and not yet taken up by the thread
    bool m_ending = false;
    bool m_result = false;
};

#endif // EXEWORKERTHREAD_H
