/*
 * Blocks readers until a writer's count is high enough or the writer ends, with one mutex guarding
 * both the count and the flag.
 */
#include "hubwrittenrecords.h"

void HubWrittenRecords::setCount(qint64 records)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_count = records;
    }
    m_changed.notify_all();
}

void HubWrittenRecords::end()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_ended = true;
    }
    m_changed.notify_all();
}

qint64 HubWrittenRecords::waitFor(qint64 records)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // After end() the count may be below the number asked for, so the caller must compare the
    // result.
    m_changed.wait(lock, [&] { return m_count >= records || m_ended; });
    return m_count;
}
