#include "hubblockreader.h"

#include <QIODevice>

#include <cstring>

HubBlockReader::HubBlockReader(QIODevice *device, qint64 firstTrace, qint64 traceSize,
                               qint64 traceCount, qint64 blockBytes, int depth)
    : m_device(device)
    , m_traceSize(qMax<qint64>(1, traceSize))
    , m_traceCount(qMax<qint64>(0, traceCount))
    , m_blockTraces(qMax<qint64>(1, blockBytes / m_traceSize))
    , m_depth(qMax(0, depth))
{
    m_device->seek(firstTrace);
    if (m_depth > 0 && m_traceCount > 0)
        m_thread = std::thread(&HubBlockReader::run, this);
}

HubBlockReader::~HubBlockReader()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
    }
    m_changed.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

qint64 HubBlockReader::tracesOf(qint64 index) const
{
    return qMin(m_blockTraces, m_traceCount - index * m_blockTraces);
}

void HubBlockReader::readBlock(qint64 index, QByteArray *block)
{
    block->resize(int(tracesOf(index) * m_traceSize));
    const qint64 got = qMax<qint64>(0, m_device->read(block->data(), block->size()));
    if (got < block->size())
        std::memset(block->data() + got, 0, size_t(block->size() - got));
}

void HubBlockReader::run()
{
    for (qint64 index = 0; index < blockCount(); ++index) {
        QByteArray block;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_changed.wait(lock, [this] { return m_stop || int(m_ready.size()) < m_depth; });
            if (m_stop)
                return;
            if (!m_spare.empty()) {
                block.swap(m_spare.back());
                m_spare.pop_back();
            }
        }
        readBlock(index, &block);
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_ready.push_back(std::move(block));
        }
        m_changed.notify_all();
    }
}

bool HubBlockReader::next(QByteArray *block, qint64 *traces)
{
    if (m_nextBlock >= blockCount())
        return false;
    *traces = tracesOf(m_nextBlock);
    if (m_depth == 0) {
        readBlock(m_nextBlock++, block);
        return true;
    }
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        if (block->capacity() > 0)
            m_spare.push_back(std::move(*block));
        m_changed.wait(lock, [this] { return !m_ready.empty(); });
        *block = std::move(m_ready.front());
        m_ready.pop_front();
    }
    m_changed.notify_all();
    ++m_nextBlock;
    return true;
}
