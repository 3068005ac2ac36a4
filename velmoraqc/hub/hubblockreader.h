#ifndef HUBBLOCKREADER_H
#define HUBBLOCKREADER_H

#include <QByteArray>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class QIODevice;

// Reads a run of equal-sized traces of a device in blocks of whole traces and hands them out in
// file order. With THREADS above 0 that many threads of its own each read a block and do the
// block work on it, together at most THREADS blocks ahead of the caller, so that reading and the
// work overlap what the caller does with each block while the memory stays that of a few blocks
// whatever the file's length; with 0 each block is read and worked on when asked for. A file
// device is read at the blocks' positions from all threads at once; any other device one block
// at a time. The device is the reader's alone until it is destroyed, which stops the threads
// and waits for them.
class HubBlockReader
{
public:
    // Done on each block after it is read, on the thread that read it: INDEX is the block's
    // number from 0, DATA its TRACES traces.
    using BlockWork = std::function<void(qint64 index, const char *data, qint64 traces)>;

    HubBlockReader(QIODevice *device, qint64 firstTrace, qint64 traceSize, qint64 traceCount,
                   qint64 blockBytes, int threads, const BlockWork &work = BlockWork());
    ~HubBlockReader();
    HubBlockReader(const HubBlockReader &) = delete;
    HubBlockReader &operator=(const HubBlockReader &) = delete;

    // Blocks whose work may be under way or done while the caller holds one: what the work
    // keeps per block needs this many places, block INDEX in place INDEX modulo this.
    static int blocksInUse(int threads) { return qMax(0, threads) + 1; }

    // The next block and its trace count; false after the last. A file cut since its size was
    // checked reads as zeros. BLOCK's buffer goes back to the reader for a later block.
    bool next(QByteArray *block, qint64 *traces);

private:
    // Reads block number INDEX into BLOCK and does the work on it.
    void readBlock(qint64 index, QByteArray *block);
    void run();
    qint64 blockCount() const { return (m_traceCount + m_blockTraces - 1) / m_blockTraces; }
    qint64 tracesOf(qint64 index) const;

    QIODevice *m_device;
    int m_handle; // of a file device, read by position from every thread; -1 for others
    std::mutex m_deviceMutex; // for the other devices
    qint64 m_firstTrace;
    qint64 m_traceSize;
    qint64 m_traceCount;
    qint64 m_blockTraces;
    int m_threads;
    BlockWork m_work;
    qint64 m_nextBlock = 0; // the next block the caller takes
    qint64 m_nextRead = 0; // the next block a thread takes
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<QByteArray> m_ready; // block INDEX at INDEX modulo blocksInUse()
    std::vector<bool> m_isReady;
    std::vector<QByteArray> m_spare;
    bool m_stop = false;
    std::vector<std::thread> m_pool;
};

#endif // HUBBLOCKREADER_H
