#ifndef INDEXBUILD_P_H
#define INDEXBUILD_P_H

// What the index build's sources share: buffered record reads and block writes, the worker
// threads, and the text of a stop.

#include "indexfilecore_p.h"

#include <filesystemnamespace.h>

#include <QCoreApplication>
#include <QtGlobal>
#include <atomic>
#include <cstring>
#include <system_error>
#include <thread>
#include <vector>

namespace {

// Made at each failure: the user's language is only known once the program has started.
inline QString stoppingText()
{
    return QCoreApplication::translate("IndexFileCore", "Stopping process");
}

constexpr qint64 ioBlock = 4 << 20;
// The sorted idx and val files are laid out and written in blocks of about this many bytes, by
// two threads: more writers of one file only queue on its lock in the kernel.
constexpr qint64 writeBlock = 1 << 20;
constexpr int writerThreads = 2;

// The dop entries a build keeps in memory at most.
constexpr qint64 keptEntryBytes = 4 << 20;

// Copies N bytes; each of SIZES is a constant-size move the compiler makes a plain one, any
// other N a call of memcpy.
template <int... Sizes>
inline void copyBytes(uchar *to, const void *from, int n)
{
    const bool copied = ((n == Sizes && (std::memcpy(to, from, Sizes), true)) || ...);
    if (!copied)
        std::memcpy(to, from, size_t(n));
}

// Copies one key value of W bytes.
inline void copyKey(uchar *to, const void *from, int w)
{
    copyBytes<4, 2, 1>(to, from, w);
}

// Reads of the fixed-size records FIRST to FIRST + COUNT - 1 of a file (to its end when COUNT is
// negative) in order, through a buffer of about BUFFERBYTES. Positioned reads: several readers
// may share one descriptor.
class RecordReader
{
public:
    RecordReader(int fd, int recordSize, qint64 first = 0, qint64 count = -1,
                 qint64 bufferBytes = ioBlock)
        : m_fd(fd)
        , m_size(recordSize)
        , m_offset(first * recordSize)
        , m_left(count < 0 ? -1 : count * recordSize)
        , m_buffer(size_t(qMax<qint64>(recordSize, bufferBytes / qMax(recordSize, 1) * recordSize)))
    { }

    // The next record, or null at the end (or on a short read).
    const uchar *next()
    {
        if (m_pos + m_size > m_end) {
            const qint64 rest = m_end - m_pos;
            std::memmove(m_buffer.data(), m_buffer.data() + m_pos, size_t(rest));
            m_end = rest;
            m_pos = 0;
            qint64 want = qint64(m_buffer.size()) - m_end;
            if (m_left >= 0)
                want = qMin(want, m_left);
            const qint64 got =
                FileSystemNameSpace::readAt(m_fd, m_buffer.data() + m_end, want, m_offset);
            m_offset += got;
            m_end += got;
            if (m_left >= 0)
                m_left -= got;
            if (m_end < m_size)
                return nullptr;
        }
        const uchar *record = m_buffer.data() + m_pos;
        m_pos += m_size;
        return record;
    }

private:
    int m_fd;
    qint64 m_size;
    qint64 m_offset;
    qint64 m_left;
    RawBuffer<uchar> m_buffer;
    qint64 m_pos = 0;
    qint64 m_end = 0;
};

// Buffered writes of consecutive bytes from OFFSET on, through a buffer of BUFFERBYTES, to a
// file the build commits to disk at its end: what is written goes to the disk in the meantime.
// Positioned writes: several writers may fill their own stretches of one file.
class BlockWriter
{
public:
    explicit BlockWriter(int fd, qint64 offset = 0, qint64 bufferBytes = ioBlock)
        : m_fd(fd)
        , m_offset(offset)
        , m_written(offset)
        , m_buffer(size_t(bufferBytes))
    { }

    bool append(const void *data, size_t bytes)
    {
        if (m_used + bytes > m_buffer.size() && !flush())
            return false;
        if (bytes > m_buffer.size()) {
            m_offset += qint64(bytes);
            return FileSystemNameSpace::writeAt(m_fd, data, qint64(bytes),
                                                m_offset - qint64(bytes));
        }
        copyBytes<4, 2, 1>(m_buffer.data() + m_used, data, int(bytes));
        m_used += bytes;
        return true;
    }

    bool flush()
    {
        const bool ok =
            FileSystemNameSpace::writeAt(m_fd, m_buffer.data(), qint64(m_used), m_offset);
        m_offset += qint64(m_used);
        m_used = 0;
        if (m_offset - m_written >= writeBlock) {
            IndexFiles::startWriteback(m_fd, m_written, m_offset - m_written);
            m_written = m_offset;
        }
        return ok;
    }

private:
    int m_fd;
    qint64 m_offset;
    qint64 m_written; // where the bytes not yet sent to the disk begin
    RawBuffer<uchar> m_buffer;
    size_t m_used = 0;
};

// Copies one sort record; the common strides are constant-size moves.
inline void copyRecord(uchar *to, const uchar *from, int stride)
{
    copyBytes<8, 12, 16, 20, 24>(to, from, stride);
}

// The chain of dop entries: a record starts an entry when it is the first or when its first-key
// value lies above the value of the last entry, which is thus the greatest value met so far (a
// NaN never enters, and a NaN first value holds the chain for good). So the value a block of the
// walk starts from follows from the greatest value of each block before it, and the blocks can be
// walked at once, each as the walk in turn would walk it.
struct DopChain
{
    double last = 0; // the value of the last entry
    // Whether the record at T with VALUE starts an entry; the chain moves on.
    bool enters(qint64 t, double value)
    {
        if (t != 0 && !(value > last))
            return false;
        last = value;
        return true;
    }
    // The greater of A and B as the chain takes it: B only when it lies above A.
    static double above(double a, double b) { return b > a ? b : a; }
};

// Build work runs on up to this many threads: the page-cache copies and the record scatters are
// bound by memory bandwidth, which a few cores saturate.
inline int workerThreads(qint64 units)
{
    const qint64 cores = qBound<qint64>(1, std::thread::hardware_concurrency(), 8);
    return int(qBound<qint64>(1, units, cores));
}

// The threads of build work of UNITS: one while the trace-header file is still being written,
// since the work waits for its writer (an import's scan) anyway, and more threads would only take
// the writer's cores.
inline int buildThreads(IndexFileCorePrivate &build, qint64 units)
{
    return build.headerPending() ? 1 : workerThreads(units);
}

// Runs WORK(block, thread) for blocks 0 to COUNT - 1 on THREADS threads, each taking the next
// free block. The calling thread is thread 0 and calls BETWEEN(blocks done) before each block it
// takes, so that it alone polls the stop flag and reports progress. A false from either cancels
// the blocks not yet started; the result is true when every block was done.
template<typename Work, typename Between>
bool runBlocks(qint64 count, int threads, const Work &work, const Between &between)
{
    std::atomic<qint64> next { 0 };
    std::atomic<qint64> done { 0 };
    std::atomic<bool> cancelled { false };
    const auto worker = [&](int thread) {
        while (!cancelled.load(std::memory_order_relaxed)) {
            const qint64 b = next.fetch_add(1);
            if (b >= count)
                return;
            if ((thread == 0 && !between(done.load())) || !work(b, thread)) {
                cancelled = true;
                return;
            }
            ++done;
        }
    };
    std::vector<std::thread> pool;
    for (int t = 1; t < threads; ++t) {
        try {
            pool.emplace_back(worker, t);
        } catch (const std::system_error &) {
            break; // the threads there are take every block
        }
    }
    worker(0);
    for (std::thread &t : pool)
        t.join();
    return !cancelled;
}

} // namespace

#endif // INDEXBUILD_P_H
