#include "hubblockreader.h"

#include <filesystemnamespace.h>

#include <QFileDevice>

#include <cstring>

namespace {

// Traces are read in pieces of about this size, which stay in the cache while they are worked
// on; a trace longer than this is a piece of its own.
const qint64 pieceBytes = 256 << 10;

int fileHandle(QIODevice *device)
{
    auto *file = qobject_cast<QFileDevice *>(device);
    return file ? file->handle() : -1;
}

} // namespace

HubBlockReader::HubBlockReader(QIODevice *device, qint64 firstTrace, qint64 traceSize,
                               qint64 traceCount, qint64 blockBytes, int threads,
                               const BlockWork &work)
    : m_device(device)
    , m_handle(fileHandle(device))
    , m_firstTrace(firstTrace)
    , m_traceSize(qMax<qint64>(1, traceSize))
    , m_traceCount(qMax<qint64>(0, traceCount))
    , m_blockTraces(blockTraces(blockBytes, traceSize))
    , m_pieceTraces(qBound<qint64>(1, pieceBytes / m_traceSize, m_blockTraces))
    , m_threads(int(qMin<qint64>(qMax(0, threads), blockCount())))
    , m_work(work)
    , m_isReady(size_t(blocksInUse(m_threads)), false)
{
    for (int i = 0; i < m_threads; ++i)
        m_pool.emplace_back(&HubBlockReader::run, this);
}

HubBlockReader::~HubBlockReader()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
    }
    m_changed.notify_all();
    for (std::thread &thread : m_pool)
        thread.join();
}

qint64 HubBlockReader::tracesOf(qint64 index) const
{
    return qMin(m_blockTraces, m_traceCount - index * m_blockTraces);
}

void HubBlockReader::readBlock(qint64 index, std::vector<char> *buffer)
{
    buffer->resize(size_t(m_pieceTraces * m_traceSize));
    const qint64 traces = tracesOf(index);
    for (qint64 first = 0; first < traces; first += m_pieceTraces) {
        const qint64 count = qMin(m_pieceTraces, traces - first);
        const qint64 bytes = count * m_traceSize;
        const qint64 position = m_firstTrace + (index * m_blockTraces + first) * m_traceSize;
        qint64 got = 0;
        if (m_handle >= 0) {
            got = FileSystemNameSpace::readAt(m_handle, buffer->data(), bytes, position);
        } else {
            std::lock_guard<std::mutex> lock(m_deviceMutex);
            if (position <= m_device->size() && m_device->seek(position))
                got = qMax<qint64>(0, m_device->read(buffer->data(), bytes));
        }
        if (got < bytes)
            std::memset(buffer->data() + got, 0, size_t(bytes - got));
        m_work(index, first, buffer->data(), count);
    }
}

void HubBlockReader::run()
{
    std::vector<char> buffer;
    for (;;) {
        qint64 index;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_changed.wait(lock, [this] {
                return m_stop || m_nextRead >= blockCount()
                    || m_nextRead < m_nextBlock + blocksAhead(m_threads);
            });
            if (m_stop || m_nextRead >= blockCount())
                return;
            index = m_nextRead++;
        }
        readBlock(index, &buffer);
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_isReady[size_t(index % blocksInUse(m_threads))] = true;
        }
        m_changed.notify_all();
    }
}

bool HubBlockReader::next(qint64 *traces)
{
    if (m_nextBlock >= blockCount())
        return false;
    *traces = tracesOf(m_nextBlock);
    if (m_threads == 0) {
        readBlock(m_nextBlock++, &m_buffer);
        return true;
    }
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        const size_t place = size_t(m_nextBlock % blocksInUse(m_threads));
        m_changed.wait(lock, [&] { return bool(m_isReady[place]); });
        m_isReady[place] = false;
        ++m_nextBlock;
    }
    m_changed.notify_all();
    return true;
}
