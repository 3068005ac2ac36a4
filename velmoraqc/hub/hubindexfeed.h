#ifndef HUBINDEXFEED_H
#define HUBINDEXFEED_H

#include <QtGlobal>

#include <condition_variable>
#include <mutex>

// What the index builds of an import wait for while it scans the traces: the trace-header records
// written so far, which they read block by block as the scan goes on, and the leave to create
// their index files, given once the dataset they belong to is registered. The scan raises the
// count and ends it when it writes no more; a failed or cancelled import withdraws the feed, so
// that no build waits for records or a leave that never come.
class HubIndexFeed
{
public:
    void setRecords(qint64 records);
    void endRecords();
    // Returns once RECORDS are written, or no more will be; the count written then.
    qint64 waitForRecords(qint64 records);

    void allowFiles();
    void withdraw();
    // Returns once the files are allowed (true) or the feed is withdrawn (false).
    bool waitForFiles();

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    qint64 m_records = 0;
    bool m_recordsEnded = false;
    bool m_filesAllowed = false;
    bool m_withdrawn = false;
};

#endif // HUBINDEXFEED_H
