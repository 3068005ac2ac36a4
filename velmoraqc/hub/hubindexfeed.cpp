/*
 * Shares progress between threads through one mutex and one condition variable: setters go through
 * change(), and each wait tests its own condition again after every wake-up.
 */
#include "hubindexfeed.h"

namespace {

// Sets FIELD to VALUE under the lock and wakes every waiter.
template<typename Field>
void change(std::mutex *mutex, std::condition_variable *changed, Field *field, Field value)
{
    {
        std::lock_guard<std::mutex> lock(*mutex);
        *field = value;
    }
    // Both kinds of waiter share this variable, so notify_one could wake one whose condition is
    // still false.
    changed->notify_all();
}

} // namespace

void HubIndexFeed::setRecords(qint64 records)
{
    change(&m_mutex, &m_changed, &m_records, records);
}

void HubIndexFeed::endRecords()
{
    change(&m_mutex, &m_changed, &m_recordsEnded, true);
}

qint64 HubIndexFeed::waitForRecords(qint64 records)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_changed.wait(lock, [&] { return m_records >= records || m_recordsEnded || m_withdrawn; });
    // Can be below RECORDS: asked for 500 when writing ended at 300, it returns 300.
    return m_records;
}

void HubIndexFeed::allowFiles()
{
    change(&m_mutex, &m_changed, &m_filesAllowed, true);
}

void HubIndexFeed::withdraw()
{
    change(&m_mutex, &m_changed, &m_withdrawn, true);
}

bool HubIndexFeed::waitForFiles()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_changed.wait(lock, [&] { return m_filesAllowed || m_withdrawn; });
    // A withdrawal wins even over a leave given earlier.
    return m_filesAllowed && !m_withdrawn;
}
