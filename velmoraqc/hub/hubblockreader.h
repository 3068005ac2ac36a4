#ifndef HUBBLOCKREADER_H
#define HUBBLOCKREADER_H

#include <QByteArray>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

class QIODevice;

// Reads a run of equal-sized traces of a device in blocks of whole traces, in file order. With a
// depth above 0 a thread of its own reads at most that many blocks ahead of the caller, so that
// reading overlaps what the caller does with each block while the memory stays that of a few
// blocks whatever the file's length; with depth 0 each block is read when asked for. The device
// is the reader's alone until it is destroyed, which stops the thread and waits for it.
class HubBlockReader
{
public:
    HubBlockReader(QIODevice *device, qint64 firstTrace, qint64 traceSize, qint64 traceCount,
                   qint64 blockBytes, int depth);
    ~HubBlockReader();
    HubBlockReader(const HubBlockReader &) = delete;
    HubBlockReader &operator=(const HubBlockReader &) = delete;

    // The next block and its trace count; false after the last. A file cut since its size was
    // checked reads as zeros. BLOCK's buffer goes back to the reader for a later block.
    bool next(QByteArray *block, qint64 *traces);

private:
    // Reads block number INDEX into BLOCK.
    void readBlock(qint64 index, QByteArray *block);
    void run();
    qint64 blockCount() const { return (m_traceCount + m_blockTraces - 1) / m_blockTraces; }
    qint64 tracesOf(qint64 index) const;

    QIODevice *m_device;
    qint64 m_traceSize;
    qint64 m_traceCount;
    qint64 m_blockTraces;
    int m_depth;
    qint64 m_nextBlock = 0; // the next block the caller takes
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<QByteArray> m_ready;
    std::vector<QByteArray> m_spare;
    bool m_stop = false;
    std::thread m_thread;
};

#endif // HUBBLOCKREADER_H
