#ifndef HUBBLOCKREADER_H
#define HUBBLOCKREADER_H

#include <QtGlobal>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class QIODevice;

// Reads a run of equal-sized traces of a device in blocks of whole traces and has work done on
// each block; the caller takes the blocks in file order once their work is done. A block is read
// piece by piece into a buffer small enough to stay in the processor's cache, and the work sees
// each piece there, so that the traces are copied out of the page cache once and never stored.
// With THREADS above 0 that many threads of its own each read and work on a block, together a
// few blocks ahead of the caller, so that reading and the work overlap what the caller
// does with each block; with 0 each block is read and worked on when asked for. A file device is
// read at the pieces' positions from all threads at once; any other device one piece at a time.
// The device is the reader's alone until it is destroyed, which stops the threads and waits for
// them.
class HubBlockReader
{
public:
    // Done on each piece of each block after it is read, in file order within the block, on the
    // thread that read it: INDEX is the block's number from 0, FIRST the number of the piece's
    // first trace in the block and DATA its TRACES traces.
    using BlockWork =
        std::function<void(qint64 index, qint64 first, const char *data, qint64 traces)>;

    HubBlockReader(QIODevice *device, qint64 firstTrace, qint64 traceSize, qint64 traceCount,
                   qint64 blockBytes, int threads, const BlockWork &work);
    ~HubBlockReader();
    HubBlockReader(const HubBlockReader &) = delete;
    HubBlockReader &operator=(const HubBlockReader &) = delete;

    // Blocks the threads may work on ahead of the caller: twice as many as there are threads,
    // so that one thread held up does not hold the caller up while the others go on.
    static int blocksAhead(int threads) { return 2 * qMax(0, threads); }
    // Blocks whose work may be under way or done while the caller is at one: what the work
    // keeps per block needs this many places, block INDEX in place INDEX modulo this.
    static int blocksInUse(int threads) { return blocksAhead(threads) + 1; }

    // The traces of every block but the last: as many whole traces of TRACESIZE bytes as
    // BLOCKBYTES hold, at least one.
    static qint64 blockTraces(qint64 blockBytes, qint64 traceSize)
    {
        return qMax<qint64>(1, blockBytes / qMax<qint64>(1, traceSize));
    }

    // Waits for the work on the next block and gives its trace count; false after the last. A
    // file cut since its size was checked reads as zeros.
    bool next(qint64 *traces);

private:
    // Reads block number INDEX piece by piece through BUFFER, doing the work on each piece.
    void readBlock(qint64 index, std::vector<char> *buffer);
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
    qint64 m_pieceTraces;
    int m_threads;
    BlockWork m_work;
    std::vector<char> m_buffer; // of the caller's thread, with no threads
    qint64 m_nextBlock = 0; // the next block the caller takes
    qint64 m_nextRead = 0; // the next block a thread takes
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<bool> m_isReady; // block INDEX at INDEX modulo blocksInUse()
    bool m_stop = false;
    std::vector<std::thread> m_pool;
};

#endif // HUBBLOCKREADER_H
