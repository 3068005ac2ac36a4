/*
 * Passes numbered items through three steps: claimed one at a time, made in parallel on maker
 * threads, taken in order on the calling thread. One WorkState per run links them: makers advance
 * the claimed count and set a slot's flag, the caller clears the flag and advances the taken
 * count, and both sides wait on the same condition.
 */
#include "huborderedwork.h"

#include <sysinfo.h>

#include <QMutex>
#include <QMutexLocker>
#include <QThread>
#include <QWaitCondition>

#include <memory>
#include <vector>

namespace {

struct WorkState
{
    // Held across a claim, so that items are claimed one at a time, in order.
    QMutex claiming;
    QMutex mutex;
    QWaitCondition changed;
    int claimed = 0;
    int taken = 0;
    // No item after the claimed ones: the claim said so, or a take stopped the work.
    bool ended = false;
    bool stopped = false;
    // Per slot: whether its item is made.
    std::vector<char> made;
};

} // namespace

HubOrderedWork::HubOrderedWork(int makers, int ahead)
    : m_makers(qMax(1, makers))
    , m_ahead(qMax(m_makers, ahead))
{ }

int HubOrderedWork::ahead() const
{
    return m_ahead;
}

int HubOrderedWork::makerCount(int limit)
{
    return qBound(1, SysInfo::processorCount(), qMax(1, limit));
}

bool HubOrderedWork::run(const Claim &claim, const Make &make, const Take &take)
{
    WorkState state;
    state.made.assign(size_t(m_ahead), 0);
    const int ahead = m_ahead;
    auto maker = [&state, &claim, &make, ahead] {
        for (;;) {
            int item = 0;
            {
                QMutexLocker claiming(&state.claiming);
                QMutexLocker locker(&state.mutex);
                // A slot is free again once its item is taken: with 4 slots and 2 items taken,
                // items up to 5 may be claimed, while item 6 waits because it would share slot 2
                // with item 2.
                while (!state.ended && !state.stopped && state.claimed >= state.taken + ahead)
                    state.changed.wait(&state.mutex);
                if (state.ended || state.stopped)
                    return;
                item = state.claimed;
                // The state lock is released during the claim so that the caller can go on taking;
                // the claiming lock still keeps the order.
                locker.unlock();
                const bool claimed = claim(item);
                locker.relock();
                if (!claimed) {
                    state.ended = true;
                    state.changed.wakeAll();
                    return;
                }
                ++state.claimed;
            }
            make(item);
            QMutexLocker locker(&state.mutex);
            state.made[size_t(item % ahead)] = 1;
            state.changed.wakeAll();
        }
    };
    std::vector<std::unique_ptr<QThread>> threads;
    for (int i = 0; i < m_makers; ++i) {
        threads.emplace_back(QThread::create(maker));
        threads.back()->start();
    }
    bool allTaken = true;
    for (int item = 0;; ++item) {
        char &made = state.made[size_t(item % ahead)];
        {
            QMutexLocker locker(&state.mutex);
            // Items claimed before the end may still be in the making, so the loop leaves only at
            // the first item that was not claimed.
            while (!made && !(state.ended && item >= state.claimed))
                state.changed.wait(&state.mutex);
            if (!made)
                break;
            made = 0;
        }
        const bool goOn = take(item);
        QMutexLocker locker(&state.mutex);
        state.taken = item + 1;
        state.stopped = !goOn;
        state.changed.wakeAll();
        if (!goOn) {
            allTaken = false;
            break;
        }
    }
    // The makers use this call's state and callbacks by reference, so they must end before it
    // returns.
    for (const std::unique_ptr<QThread> &thread : threads)
        thread->wait();
    return allTaken;
}
