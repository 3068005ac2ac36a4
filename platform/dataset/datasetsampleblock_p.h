#ifndef DATASETSAMPLEBLOCK_P_H
#define DATASETSAMPLEBLOCK_P_H

#include "datasetsamplebuffer.h"
#include "datasettracememory_p.h"

#include <atomic>
#include <new>

// A block of samples behind its 16-byte header: the samples of a block of its own keep malloc's
// alignment, those of one in trace memory are aligned to eight bytes. Its members that a trace's
// making and freeing use are in line here: a reader handing out short traces pays them for every
// trace.
struct DatasetSampleBuffer::Block
{
    std::atomic<int> holders { 1 };
    int count = 0;
    DatasetTraceMemory *home = nullptr; // the trace memory it lies in; null for a block of its own

    float *samples() { return reinterpret_cast<float *>(this + 1); }
    long long bytes() const { return bytesFor(count); }
    static long long bytesFor(int count)
    {
        return (long long)(sizeof(Block) + size_t(count) * sizeof(float));
    }

    static Block *take(int count);
    static void give(Block *block);
    // A new block in MEMORY, which was taken with samples.
    static Block *placeIn(DatasetTraceMemory *memory)
    {
        Block *block = new (memory->block()) Block;
        block->count = memory->samples;
        block->home = memory;
        return block;
    }
};

inline float *DatasetSampleBuffer::placeIn(DatasetTraceMemory *memory)
{
    if (m_block)
        *this = DatasetSampleBuffer();
    m_block = Block::placeIn(memory);
    return m_block->samples();
}

inline DatasetSampleBuffer::DatasetSampleBuffer(DatasetTraceMemory *memory)
    : m_block(Block::placeIn(memory))
{ }

inline bool DatasetSampleBuffer::holdsOwnBlockAlone(const void *object) const
{
    return m_block && m_block->home && m_block->home->object() == object
        && m_block->holders.load(std::memory_order_acquire) == 1;
}

inline bool DatasetSampleBuffer::endsWith(const void *object) const
{
    if (m_block)
        return holdsOwnBlockAlone(object);
    // Without samples of its own now, the object may have left its own block to a copy.
    return DatasetTraceMemory::of(const_cast<void *>(object))->parts.load(std::memory_order_acquire)
        == 1;
}

inline bool DatasetSampleBuffer::dropOwnBlock(const void *object)
{
    if (!holdsOwnBlockAlone(object))
        return false;
    m_block->home->blockEndedWithObject();
    m_block = nullptr;
    return true;
}

#endif // DATASETSAMPLEBLOCK_P_H
