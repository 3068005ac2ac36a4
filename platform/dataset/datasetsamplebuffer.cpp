#include "datasetsamplebuffer.h"

#include "datasetsampleblock_p.h"

#include <atomic>
#include <cstring>
#include <mutex>
#include <new>
#include <utility>
#include <vector>

namespace {

// Free blocks by length. Seismograms of a dataset share one length, so a few lists serve.
struct Pool
{
    std::mutex mutex;
    std::vector<std::pair<int, std::vector<void *>>> lists;
    long long bytes = 0;

    std::vector<void *> &listOf(int count)
    {
        for (auto &list : lists) {
            if (list.first == count)
                return list.second;
        }
        lists.emplace_back(count, std::vector<void *>());
        return lists.back().second;
    }
};

Pool &pool()
{
    // Never destroyed: blocks may be given back by objects that outlive static destruction.
    static Pool *instance = new Pool;
    return *instance;
}

// The memory of a block of COUNT samples and BYTES bytes to the pool, or to the heap when the pool
// is full.
void toPool(void *memory, int count, long long bytes)
{
    {
        Pool &p = pool();
        std::lock_guard<std::mutex> lock(p.mutex);
        if (p.bytes + bytes <= DatasetSampleBuffer::maximumPooledBytes) {
            p.listOf(count).push_back(memory);
            p.bytes += bytes;
            return;
        }
    }
    ::operator delete(memory);
}

// The blocks of one length a thread let go of last, taken back without the pool's lock: a reader
// hands out a seismogram's traces one by one and its caller lets them go together. They go to the
// pool when the thread ends.
class KeptBlocks
{
public:
    ~KeptBlocks()
    {
        gone = true;
        for (void *memory : m_kept)
            toPool(memory, m_count, m_blockBytes);
    }
    void *take(int count)
    {
        if (count != m_count || m_kept.empty())
            return nullptr;
        void *memory = m_kept.back();
        m_kept.pop_back();
        return memory;
    }
    bool give(void *memory, int count, long long bytes)
    {
        if (!m_kept.empty() && count != m_count)
            return false;
        if ((long long)(m_kept.size() + 1) * bytes > DatasetSampleBuffer::maximumKeptBytes)
            return false;
        m_count = count;
        m_blockBytes = bytes;
        m_kept.push_back(memory);
        return true;
    }

    // Set once the thread's blocks are handed to the pool: blocks freed later, in the thread's
    // last destructors, go to the pool. Trivially destructible, so valid to the end.
    static thread_local bool gone;

private:
    int m_count = 0;
    long long m_blockBytes = 0;
    std::vector<void *> m_kept;
};

thread_local bool KeptBlocks::gone = false;
thread_local KeptBlocks keptBlocks;

} // namespace

DatasetSampleBuffer::Block *DatasetSampleBuffer::Block::take(int count)
{
    void *memory = KeptBlocks::gone ? nullptr : keptBlocks.take(count);
    if (!memory) {
        Pool &p = pool();
        std::lock_guard<std::mutex> lock(p.mutex);
        std::vector<void *> &list = p.listOf(count);
        if (!list.empty()) {
            memory = list.back();
            list.pop_back();
            p.bytes -= bytesFor(count);
        }
    }
    if (!memory)
        memory = ::operator new(size_t(bytesFor(count)));
    Block *block = new (memory) Block;
    block->count = count;
    return block;
}

void DatasetSampleBuffer::Block::give(Block *block)
{
    if (DatasetTraceMemory *home = block->home) {
        block->~Block();
        home->partEnded();
        return;
    }
    const int count = block->count;
    const long long bytes = block->bytes();
    block->~Block();
    if (!KeptBlocks::gone && keptBlocks.give(block, count, bytes))
        return;
    toPool(block, count, bytes);
}

long long DatasetSampleBuffer::blockBytes(int count)
{
    return Block::bytesFor(count);
}

DatasetSampleBuffer::DatasetSampleBuffer(const float *data, int count)
{
    assign(data, count);
}

DatasetSampleBuffer::DatasetSampleBuffer(const DatasetSampleBuffer &other)
    : m_block(other.m_block)
{
    if (m_block)
        m_block->holders.fetch_add(1, std::memory_order_relaxed);
}

DatasetSampleBuffer::DatasetSampleBuffer(DatasetSampleBuffer &&other) noexcept
    : m_block(std::exchange(other.m_block, nullptr))
{ }

DatasetSampleBuffer &DatasetSampleBuffer::operator=(DatasetSampleBuffer other) noexcept
{
    std::swap(m_block, other.m_block);
    return *this;
}

DatasetSampleBuffer::~DatasetSampleBuffer()
{
    if (!m_block)
        return;
    // A block with one holder is this buffer's alone, and no copy of it can appear meanwhile:
    // freeing a seismogram is spared a locked decrement per trace.
    if (m_block->holders.load(std::memory_order_acquire) == 1
        || m_block->holders.fetch_sub(1, std::memory_order_acq_rel) == 1)
        Block::give(m_block);
}

int DatasetSampleBuffer::count() const
{
    return m_block ? m_block->count : 0;
}

const float *DatasetSampleBuffer::constData() const
{
    return m_block ? m_block->samples() : nullptr;
}

float *DatasetSampleBuffer::data()
{
    if (m_block && !ownsBlockOf(m_block->count))
        assign(m_block->samples(), m_block->count);
    return m_block ? m_block->samples() : nullptr;
}

bool DatasetSampleBuffer::ownsBlockOf(int count) const
{
    return m_block && m_block->count == count
        && m_block->holders.load(std::memory_order_acquire) == 1;
}

float *DatasetSampleBuffer::resize(int count)
{
    if (count <= 0) {
        *this = DatasetSampleBuffer();
        return nullptr;
    }
    // A new trace's samples, as a reader fills them.
    if (!m_block) {
        m_block = Block::take(count);
        return m_block->samples();
    }
    if (!ownsBlockOf(count)) {
        DatasetSampleBuffer fresh;
        fresh.m_block = Block::take(count);
        *this = std::move(fresh);
    }
    return m_block->samples();
}

void DatasetSampleBuffer::assign(const float *data, int count)
{
    if (!data || count <= 0) {
        *this = DatasetSampleBuffer();
        return;
    }
    if (ownsBlockOf(count)) {
        std::memmove(m_block->samples(), data, size_t(count) * sizeof(float));
        return;
    }
    // DATA may lie in the block this buffer lets go of.
    DatasetSampleBuffer fresh;
    std::memcpy(fresh.resize(count), data, size_t(count) * sizeof(float));
    *this = std::move(fresh);
}
