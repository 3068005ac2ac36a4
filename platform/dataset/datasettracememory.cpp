/*
 * Sets up, grows and empties each thread's store of let-go trace memory, and allocates when the
 * store has none that fits. give() handles the common case in line and comes to giveFirst() when
 * the thread has no guard or the sample length changes. Memory the store refuses is freed by
 * release().
 */
#include "datasettracememory_p.h"

#include "datasetsamplebuffer.h"

#include <algorithm>

thread_local DatasetTraceMemory::Kept DatasetTraceMemory::kept;

namespace {

long long bytesWithSamples(int samples)
{
    return (long long)(sizeof(DatasetTraceMemory) + DatasetTraceMemory::objectSlot)
        + DatasetSampleBuffer::blockBytes(samples);
}

} // namespace

DatasetTraceMemory::KeptGuard::~KeptGuard()
{
    kept.gone = true;
    // Sends every later give() through giveFirst(), the one place that checks gone.
    kept.guarded = false;
    kept.lone.clear();
    kept.withSamples.clear();
}

void DatasetTraceMemory::FreeList::clear()
{
    while (void *memory = take())
        ::operator delete(memory);
}

bool DatasetTraceMemory::FreeStack::grow(long long most)
{
    // give() grows only while count is below most, so the new capacity always exceeds count: 0
    // becomes 256, then 512, up to most.
    const long long larger = std::min(std::max(2 * capacity, 256LL), most);
    auto *grown = new (std::nothrow) void *[size_t(larger)];
    if (!grown)
        return false;
    std::copy(slots, slots + count, grown);
    delete[] slots;
    slots = grown;
    capacity = larger;
    return true;
}

void DatasetTraceMemory::FreeStack::clear()
{
    for (long long i = 0; i < count; ++i)
        ::operator delete(slots[i]);
    delete[] slots;
    slots = nullptr;
    count = 0;
    capacity = 0;
}

bool DatasetTraceMemory::Kept::giveFirst(void *memory, int count)
{
    if (gone)
        return false;
    if (!guarded) {
        thread_local KeptGuard guard;
        guarded = true;
    }
    if (count != 0 && count != samples) {
        // Traces of another length (another dataset): what is kept of the old one goes back to
        // the heap, else the new length would never be kept.
        withSamples.clear();
        samples = count;
        // At least the run being let go, even beyond the byte limit; outside a run, a length too
        // big for the limit gives 0 and is not kept.
        mostWithSamples = std::max(maximumKeptBytes / bytesWithSamples(count), run);
    }
    return give(memory, count);
}

long long DatasetTraceMemory::keptBytes()
{
    const long long lone = kept.lone.count * (long long)(sizeof(DatasetTraceMemory) + objectSlot);
    return lone + (kept.samples > 0 ? kept.withSamples.count * bytesWithSamples(kept.samples) : 0);
}

void *DatasetTraceMemory::allocate(std::size_t objectBytes, int samples)
{
    // Lone memory has room for objectSlot bytes at least, since take() reuses it without knowing
    // its size.
    return ::operator new(samples > 0 ? size_t(bytesWithSamples(samples))
                                      : sizeof(DatasetTraceMemory)
                              + std::max(objectBytes, objectSlot));
}
