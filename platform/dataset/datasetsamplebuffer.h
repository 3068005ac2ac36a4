#ifndef DATASETSAMPLEBUFFER_H
#define DATASETSAMPLEBUFFER_H

#include "dataset_global.h"

struct DatasetTraceMemory;

// The samples of one trace in a block that copies share until one of them writes. A block let go
// by its last holder goes back to a pool of the process and serves the next trace of the same
// length, so reading seismogram after seismogram neither zero-fills nor faults in fresh pages.
// The pool keeps at most maximumPooledBytes; blocks beyond that are freed. Each thread keeps the
// last blocks of one length it let go of, up to maximumKeptBytes, for the next it takes, without
// the pool's lock; they go to the pool when the thread ends.
class DATASET_EXPORT DatasetSampleBuffer
{
public:
    DatasetSampleBuffer() = default;
    // Copies COUNT samples of DATA; empty when DATA is null or COUNT is not positive.
    DatasetSampleBuffer(const float *data, int count);
    DatasetSampleBuffer(const DatasetSampleBuffer &other);
    DatasetSampleBuffer(DatasetSampleBuffer &&other) noexcept;
    DatasetSampleBuffer &operator=(DatasetSampleBuffer other) noexcept;
    ~DatasetSampleBuffer();

    int count() const;
    // Null when empty.
    const float *constData() const;
    // Null when empty; a block shared with a copy is copied first.
    float *data();
    // Resizes to COUNT samples, their values undefined until written, and returns them; null
    // when COUNT is not positive. The block is kept when it is this buffer's alone and of that
    // length.
    float *resize(int count);
    // Replaces the samples with COUNT of DATA, in place when the block can be kept.
    void assign(const float *data, int count);

    // The bytes of a block of COUNT samples, its header included.
    static long long blockBytes(int count);

    static constexpr long long maximumPooledBytes = 64LL << 20;
    static constexpr long long maximumKeptBytes = 8LL << 20;

private:
    // A trace's own block, in its memory: in line for the trace alone (datasetsampleblock_p.h).
    friend class DatasetTrace;
    // Replaces the samples with the block in MEMORY (taken with samples), its values undefined
    // until written, and returns them. The block goes back to MEMORY when its last holder lets go.
    float *placeIn(DatasetTraceMemory *memory);
    // The block in MEMORY (taken with samples), as placeIn() places it in an empty buffer.
    explicit DatasetSampleBuffer(DatasetTraceMemory *memory);
    // This buffer holds alone the block of the memory whose object is OBJECT.
    bool holdsOwnBlockAlone(const void *object) const;
    // Nothing outlives the object, which lies in trace memory, for this buffer: it holds that
    // block alone, or nothing while no copy holds that block.
    bool endsWith(const void *object) const;
    // When it holds that block alone, forgets it without giving it back, so that the object's
    // deletion lets the memory go whole; true then.
    bool dropOwnBlock(const void *object);

    struct Block;
    bool ownsBlockOf(int count) const;

    Block *m_block = nullptr;
};

#endif // DATASETSAMPLEBUFFER_H
