#ifndef HUBSIDEWORK_H
#define HUBSIDEWORK_H

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

// Pieces of work done in the order they are started on a thread of their own while the caller
// does its own part: the caller starts pieces and goes on, and waits only when it needs the
// work of a piece done. Pieces queue up, so that one that takes longer than the caller's part is
// made up for by the next ones instead of holding the caller up each time. The thread lives from
// the first piece to the destructor, so that pieces handed over one after the other cost
// wake-ups, not a thread start. Without a thread of its own, or with none to spare, start() does
// the piece itself.
class HubSideWork
{
public:
    explicit HubSideWork(bool ownThread = true)
        : m_ownThread(ownThread)
    { }
    // Does the pieces started and ends the thread.
    ~HubSideWork();
    HubSideWork(const HubSideWork &) = delete;
    HubSideWork &operator=(const HubSideWork &) = delete;

    // Queues WORK after the pieces started before it.
    void start(const std::function<void()> &work);
    // Returns when at most PENDING of the pieces started are not done yet.
    void wait(int pending = 0);

private:
    void run();

    std::mutex m_mutex;
    std::condition_variable m_changed;
    // The pieces not yet done in the order started; the first one stays while it runs.
    std::deque<std::function<void()>> m_pieces;
    bool m_stop = false;
    const bool m_ownThread;
    std::thread m_thread;
};

#endif // HUBSIDEWORK_H
