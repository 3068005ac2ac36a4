#ifndef HUBWRITTENRECORDS_H
#define HUBWRITTENRECORDS_H

#include <QtGlobal>

#include <condition_variable>
#include <mutex>

// How many records a writer has put into a file so far, for threads that read them meanwhile:
// the index builds of an import read the trace-header records while the scan still writes the
// later ones. The writer raises the count block by block and ends it when it writes no more,
// whether done, cancelled or failed, so that no reader waits for records that never come.
class HubWrittenRecords
{
public:
    void setCount(qint64 records);
    void end();
    // Returns once RECORDS are written or the writer has ended; the count written then.
    qint64 waitFor(qint64 records);

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    qint64 m_count = 0;
    bool m_ended = false;
};

#endif // HUBWRITTENRECORDS_H
