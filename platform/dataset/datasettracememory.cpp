#include "datasettracememory_p.h"

#include "datasetsamplebuffer.h"

#include <algorithm>
#include <new>

namespace {

// Let-go memory of one kind, linked through the memory itself.
struct FreeList
{
    struct Link
    {
        Link *next;
    };
    Link *head = nullptr;
    long long kept = 0;

    void *take()
    {
        Link *link = head;
        if (link) {
            head = link->next;
            --kept;
        }
        return link;
    }
    void give(void *memory)
    {
        head = new (memory) Link { head };
        ++kept;
    }
    void clear()
    {
        while (void *memory = take())
            ::operator delete(memory);
    }
};

// The memory a thread let go of last, taken back first: a reader hands out a seismogram's traces
// one by one and its caller lets them go together, a pattern the general heap serves slowly. A
// thread keeps lone objects and traces with samples of one length. Plain data, so that reaching
// it costs no check whether the thread made it yet; what it holds goes back to the heap when the
// thread ends, through a guard made with the first memory kept.
struct KeptMemory
{
    FreeList lone;
    FreeList withSamples;
    int samples = 0;
    long long mostWithSamples = 0;
    bool guarded = false;
    // Set once the thread's memory went back to the heap: memory let go later, in the thread's
    // last destructors, goes there too.
    bool gone = false;

    void *take(int count)
    {
        if (count == 0)
            return lone.take();
        return count == samples ? withSamples.take() : nullptr;
    }
    bool give(void *memory, int count);
};

thread_local KeptMemory keptMemory;

struct KeptMemoryGuard
{
    ~KeptMemoryGuard()
    {
        keptMemory.gone = true;
        keptMemory.lone.clear();
        keptMemory.withSamples.clear();
    }
};

long long bytesWithSamples(int samples)
{
    return (long long)(sizeof(DatasetTraceMemory) + DatasetTraceMemory::objectSlot)
        + DatasetSampleBuffer::blockBytes(samples);
}

bool KeptMemory::give(void *memory, int count)
{
    if (gone)
        return false;
    if (!guarded) {
        thread_local KeptMemoryGuard guard;
        guarded = true;
    }
    if (count == 0) {
        if (lone.kept >= DatasetTraceMemory::maximumKeptObjects)
            return false;
        lone.give(memory);
        return true;
    }
    if (count != samples) {
        if (withSamples.head)
            return false;
        samples = count;
        mostWithSamples = DatasetTraceMemory::maximumKeptBytes / bytesWithSamples(count);
    }
    if (withSamples.kept >= mostWithSamples)
        return false;
    withSamples.give(memory);
    return true;
}

} // namespace

DatasetTraceMemory *DatasetTraceMemory::take(std::size_t objectBytes, int samples)
{
    void *memory = objectBytes > objectSlot ? nullptr : keptMemory.take(samples);
    if (!memory) {
        const size_t bytes = samples > 0
            ? size_t(bytesWithSamples(samples))
            : sizeof(DatasetTraceMemory) + std::max(objectBytes, objectSlot);
        memory = ::operator new(bytes);
    }
    auto *taken = new (memory) DatasetTraceMemory;
    taken->samples = samples;
    taken->parts.store(samples > 0 ? 2 : 1, std::memory_order_relaxed);
    return taken;
}

void DatasetTraceMemory::release()
{
    const int count = samples;
    this->~DatasetTraceMemory();
    if (!keptMemory.give(this, count))
        ::operator delete(this);
}
