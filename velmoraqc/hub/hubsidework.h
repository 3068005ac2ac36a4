#ifndef HUBSIDEWORK_H
#define HUBSIDEWORK_H

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

// One piece of work at a time done on a thread of its own while the caller does its own part:
// the caller starts a piece, goes on, and waits for it before it starts the next. The thread
// lives from the first piece to the destructor, so that pieces handed over one after the other
// cost two wake-ups each, not a thread start. With no thread to spare, start() does the piece
// itself.
class HubSideWork
{
public:
    HubSideWork() = default;
    // Waits for the piece under way and ends the thread.
    ~HubSideWork();
    HubSideWork(const HubSideWork &) = delete;
    HubSideWork &operator=(const HubSideWork &) = delete;

    // Starts WORK once the piece before it is done.
    void start(const std::function<void()> &work);
    // Returns when the piece started last is done.
    void wait();

private:
    void run();

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::function<void()> m_work; // the piece not yet done; empty when there is none
    bool m_stop = false;
    std::thread m_thread;
};

#endif // HUBSIDEWORK_H
