/*
 * Passes jobs to one long-lived thread through a single slot guarded by a mutex. launch() fills
 * the slot and wakes loop(), which runs the job with the mutex released, stores the outcome,
 * empties the slot and wakes the waiters. One condition variable serves both directions, so each
 * wait tests its own predicate.
 */
#include "exeworkerthread.h"

#include "exeabstractexecutor.h"

#include <QThread>

ExeWorkerThread::ExeWorkerThread(QObject *parent)
    : QObject(parent)
{ }

ExeWorkerThread::~ExeWorkerThread()
{
    {
        std::lock_guard<std::mutex> locker(m_lock);
        m_ending = true;
        if (m_executor)
            m_executor->setCancelled(true);
    }
    m_changed.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

bool ExeWorkerThread::launch(ExeAbstractExecutor *executor)
{
    {
        std::lock_guard<std::mutex> locker(m_lock);
        if (m_busy || m_ending || !executor)
            return false;
        // Lowered under the lock and before the handover, so a cancel() that follows launch() is
        // not overwritten.
        executor->setCancelled(false);
        m_executor = executor;
        m_busy = true;
        m_handedOver = true;
        if (!m_thread.joinable())
            m_thread = std::thread(&ExeWorkerThread::loop, this);
    }
    m_changed.notify_all();
    return true;
}

bool ExeWorkerThread::isBusy() const
{
    std::lock_guard<std::mutex> locker(m_lock);
    return m_busy;
}

void ExeWorkerThread::waitForIdle()
{
    std::unique_lock<std::mutex> locker(m_lock);
    m_changed.wait(locker, [this] { return !m_busy; });
}

void ExeWorkerThread::cancel()
{
    std::lock_guard<std::mutex> locker(m_lock);
    if (m_executor)
        m_executor->setCancelled(true);
}

bool ExeWorkerThread::result() const
{
    std::lock_guard<std::mutex> locker(m_lock);
    return m_result;
}

Qt::HANDLE ExeWorkerThread::threadId() const
{
    std::lock_guard<std::mutex> locker(m_lock);
    return m_threadId;
}

void ExeWorkerThread::loop()
{
    std::unique_lock<std::mutex> locker(m_lock);
    m_threadId = QThread::currentThreadId();
    for (;;) {
        m_changed.wait(locker, [this] { return m_handedOver || m_ending; });
        // Ending alone stops the thread; a job already handed over is still taken up, with its
        // cancel flag raised by the destructor.
        if (!m_handedOver)
            return;
        m_handedOver = false;
        ExeAbstractExecutor *executor = m_executor;
        locker.unlock();
        // Runs unlocked so that cancel() and isBusy() get through meanwhile. A job whose
        // canExecute refuses counts as a false result.
        const bool ok = executor->canExecute(nullptr) && executor->execute(nullptr);
        locker.lock();
        m_result = ok;
        m_executor = nullptr;
        m_busy = false;
        m_changed.notify_all();
        // The mutex is not recursive: a directly connected slot that calls launch() would deadlock
        // if the signal went out under it.
        locker.unlock();
        emit exited();
        locker.lock();
    }
}
