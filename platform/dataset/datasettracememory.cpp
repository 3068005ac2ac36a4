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
    kept.guarded = false;
    kept.lone.clear();
    kept.withSamples.clear();
}

void DatasetTraceMemory::FreeList::clear()
{
    while (void *memory = take())
        ::operator delete(memory);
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
        mostWithSamples = maximumKeptBytes / bytesWithSamples(count);
    }
    return give(memory, count);
}

void *DatasetTraceMemory::allocate(std::size_t objectBytes, int samples)
{
    return ::operator new(samples > 0 ? size_t(bytesWithSamples(samples))
                                      : sizeof(DatasetTraceMemory)
                              + std::max(objectBytes, objectSlot));
}
