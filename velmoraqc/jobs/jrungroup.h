#ifndef JRUNGROUP_H
#define JRUNGROUP_H

#include <QSemaphore>
#include <atomic>

// The workers started by one run of a procedure. Only the last worker to finish wakes the
// waiting procedure, so the wait costs one wake-up per run rather than one per trace.
class JRunGroup
{
public:
    explicit JRunGroup(int workers)
        : m_remaining(workers)
    { }

    void workerDone()
    {
        if (m_remaining.fetch_sub(1) == 1)
            m_finished.release();
    }
    void wait() { m_finished.acquire(); }

private:
    std::atomic<int> m_remaining;
    QSemaphore m_finished;
};

#endif // JRUNGROUP_H
