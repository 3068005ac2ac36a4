/*
 * Runs queued pieces of work one after the other on a second thread. start() appends to the queue,
 * run() takes from its front, and wait() watches its length; one mutex guards the queue and the
 * stop flag, and one condition variable announces changes of both.
 */
#include "hubsidework.h"

#include <system_error>

HubSideWork::~HubSideWork()
{
    if (!m_thread.joinable())
        return;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
    }
    m_changed.notify_all();
    m_thread.join();
}

void HubSideWork::start(const std::function<void()> &work)
{
    if (!m_ownThread) {
        work();
        return;
    }
    if (!m_thread.joinable()) {
        try {
            m_thread = std::thread(&HubSideWork::run, this);
        } catch (const std::system_error &) {
            // No thread could be started, so the queue is still empty and running the piece here
            // keeps the order. The next start() tries for a thread again.
            work();
            return;
        }
    }
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_pieces.push_back(work);
    }
    m_changed.notify_all();
}

void HubSideWork::wait(int pending)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_changed.wait(lock, [this, pending] { return int(m_pieces.size()) <= pending; });
}

// Ends once stopped with no piece left, so that every piece started is done.
void HubSideWork::run()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return m_stop || !m_pieces.empty(); });
        if (m_pieces.empty())
            return;
        const std::function<void()> work = m_pieces.front();
        // Unlocked while the piece runs, so that the caller can queue more meanwhile.
        lock.unlock();
        work();
        lock.lock();
        m_pieces.pop_front();
        m_changed.notify_all();
    }
}
