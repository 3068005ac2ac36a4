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
    wait();
    if (!m_thread.joinable()) {
        try {
            m_thread = std::thread(&HubSideWork::run, this);
        } catch (const std::system_error &) {
            work();
            return;
        }
    }
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_work = work;
    }
    m_changed.notify_all();
}

void HubSideWork::wait()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_changed.wait(lock, [this] { return !m_work; });
}

// The piece stays set while it runs, so that wait() sees it under way.
void HubSideWork::run()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return m_stop || m_work; });
        if (!m_work)
            return;
        const std::function<void()> work = m_work;
        lock.unlock();
        work();
        lock.lock();
        m_work = nullptr;
        m_changed.notify_all();
    }
}
