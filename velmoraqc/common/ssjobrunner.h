#ifndef SSJOBRUNNER_H
#define SSJOBRUNNER_H

#include <exeexecutablethread.h>

#include <QMutex>
#include <QStringList>

class QProgressDialog;

// The main window's one job thread and the run of a job on it: under a modal progress dialog
// or blocking the calling thread. The job's error messages are collected in the worker thread
// itself, so that nothing the job does waits for the GUI thread while that thread waits.
class SSJobRunner
{
public:
    SSJobRunner();

    ExeExecutableThread *thread() { return &m_thread; }

    // Starts the job, runs the dialog modally until it hides (at 100, at its button or when the
    // thread exits), waits for the job and deletes the dialog. False when the job failed or
    // reported an error; errors() then holds the messages.
    bool run(ExeAbstractExecutor *job, QProgressDialog *dialog);
    // The same without a dialog: the calling thread waits for the job.
    bool run(ExeAbstractExecutor *job);
    // The error messages of the last run.
    QStringList errors() const;

private:
    void begin(ExeAbstractExecutor *job);
    bool end();

    mutable QMutex m_mutex;
    QStringList m_errors;
    // Last, so that it goes first: a job still running at the end may report into the list.
    ExeExecutableThread m_thread;
};

#endif // SSJOBRUNNER_H
