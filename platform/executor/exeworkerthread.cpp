#include "exeworkerthread.h"

#include "exeabstractexecutor.h"

#include <QThread>

#include <pthread.h>
#include <sched.h>

namespace {

// Switches the calling thread between the normal and the batch policy; false when refused.
bool setBatchPolicy(bool batch)
{
    sched_param parameter {};
    parameter.sched_priority = 0;
    return pthread_setschedparam(pthread_self(), batch ? SCHED_BATCH : SCHED_OTHER, &parameter)
        == 0;
}

} // namespace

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

void ExeWorkerThread::setBackground(bool background)
{
    std::lock_guard<std::mutex> locker(m_lock);
    m_background = background;
}

bool ExeWorkerThread::runsInBackground() const
{
    std::lock_guard<std::mutex> locker(m_lock);
    return m_inBackground;
}

void ExeWorkerThread::loop()
{
    std::unique_lock<std::mutex> locker(m_lock);
    m_threadId = QThread::currentThreadId();
    for (;;) {
        m_changed.wait(locker, [this] { return m_handedOver || m_ending; });
        if (!m_handedOver)
            return;
        m_handedOver = false;
        ExeAbstractExecutor *executor = m_executor;
        if (m_background != m_inBackground && setBatchPolicy(m_background))
            m_inBackground = m_background;
        locker.unlock();
        const bool ok = executor->canExecute(nullptr) && executor->execute(nullptr);
        locker.lock();
        m_result = ok;
        m_executor = nullptr;
        m_busy = false;
        m_changed.notify_all();
        locker.unlock();
        emit exited();
        locker.lock();
    }
}
