/*
 * Runs one job on its own thread: start clears the job's cancel flag, run asks canExecute before
 * execute, and exited announces the end. Progress and messages leave as signals emitted from the
 * calling thread. Cancelling only raises the flag, which the job must poll.
 */
#include "exeexecutablethread.h"

#include "exeabstractexecutor.h"

ExeExecutableThread::ExeExecutableThread(QObject *parent)
    : QThread(parent)
{ }

ExeExecutableThread::~ExeExecutableThread()
{
    if (isRunning()) {
        cancel();
        wait();
    }
}

bool ExeExecutableThread::setExecutor(ExeAbstractExecutor *executor)
{
    if (isRunning())
        return false;
    m_executor = executor;
    return true;
}

void ExeExecutableThread::start(QThread::Priority priority)
{
    if (isRunning())
        return;
    // Reset before the thread starts, so a cancel right after start is kept, while an earlier one
    // is dropped.
    if (m_executor)
        m_executor->setCancelled(false);
    m_result = false;
    m_finishedByJob = false;
    QThread::start(priority);
}

void ExeExecutableThread::cancel()
{
    if (m_executor)
        m_executor->setCancelled(true);
}

void ExeExecutableThread::run()
{
    bool ok = false;
    if (m_executor && m_executor->canExecute(this))
        ok = m_executor->execute(this);
    // Stored before exited is emitted; isRunning still holds then, so a directly connected slot
    // cannot restart the thread.
    m_result = ok;
    emit exited();
}

void ExeExecutableThread::setProgress(int percent)
{
    emit emitProgress(percent);
}

void ExeExecutableThread::setIntermediateProgress(int value)
{
    emit emitIntermediateProgress(value);
}

void ExeExecutableThread::setText(const QString &text)
{
    emit emitMessage(text);
}

void ExeExecutableThread::setMessage(const ExeMessage &message, const QString &group)
{
    emit emitMessage(message, group);
}

void ExeExecutableThread::setMessage(const ExeMessage &message)
{
    emit emitMessage(message, QString());
}

void ExeExecutableThread::finish()
{
    m_finishedByJob = true;
}
