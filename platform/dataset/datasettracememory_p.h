#ifndef DATASETTRACEMEMORY_P_H
#define DATASETTRACEMEMORY_P_H

#include "datasettrace.h"

#include <atomic>
#include <cstddef>
#include <new>

// The memory a trace object made on the heap lives in, behind this header: the object alone, or
// the object followed by a sample block of its own (a reader's trace made with its samples, one
// allocation where there were two). The memory is let go when its last part ends: the object,
// deleted, and the block, given back by its last holder, which may be a copy of the trace on
// another thread. A trace freed with its own block as the block's one holder ends both parts at
// once, without a locked instruction. Let-go memory is kept by the thread for the next trace of
// the same kind (up to maximumKeptObjects lone objects and maximumKeptBytes of traces with
// samples, of one length at a time: the last one let go) and goes back to the heap when the
// thread ends. Taking and letting go are in line: a reader's every trace takes both.
struct alignas(16) DatasetTraceMemory
{
    // Memory for a trace object of OBJECTBYTES, alone when SAMPLES is 0, else with a block of
    // SAMPLES samples after it.
    static DatasetTraceMemory *take(std::size_t objectBytes, int samples)
    {
        void *memory = objectBytes <= objectSlot ? kept.take(samples) : nullptr;
        auto *taken = new (memory ? memory : allocate(objectBytes, samples)) DatasetTraceMemory;
        taken->samples = samples;
        taken->parts.store(samples > 0 ? 2 : 1, std::memory_order_relaxed);
        return taken;
    }
    // The memory holding the object at OBJECT, made by take().
    static DatasetTraceMemory *of(void *object)
    {
        return static_cast<DatasetTraceMemory *>(object) - 1;
    }

    void *object() { return this + 1; }
    // Where the own sample block lies; only for memory taken with samples.
    void *block() { return reinterpret_cast<char *>(this + 1) + objectSlot; }

    // One part ended: the memory goes when it was the last.
    void partEnded()
    {
        if (parts.load(std::memory_order_acquire) == 1
            || parts.fetch_sub(1, std::memory_order_acq_rel) == 1)
            release();
    }
    // The object's holder ends the block's part too: it held the block alone.
    void blockEndedWithObject() { parts.store(1, std::memory_order_relaxed); }
    // The object ended with the block's part, which it held alone (or with no block): the memory
    // goes, without the stores that ending the parts one by one makes.
    void endedWhole() { release(); }

    static constexpr int maximumKeptObjects = 2048;
    static constexpr long long maximumKeptBytes = 8LL << 20;
    // The object's room in memory with samples, so that the block keeps malloc's alignment.
    static constexpr std::size_t objectSlot = (sizeof(DatasetTrace) + 15) & ~std::size_t(15);

    int samples = 0;
    std::atomic<int> parts { 1 };

private:
    // Let-go memory of one kind, linked through the memory itself.
    struct FreeList
    {
        struct Link
        {
            Link *next;
        };
        Link *head = nullptr;
        long long count = 0;

        void *take()
        {
            Link *link = head;
            if (link) {
                head = link->next;
                --count;
            }
            return link;
        }
        void give(void *memory)
        {
            head = new (memory) Link { head };
            ++count;
        }
        void clear();
    };

    // What a thread keeps. Plain data, so that reaching it costs no check whether the thread
    // made it yet; what it holds goes back to the heap when the thread ends, through a guard made
    // with the first memory kept.
    struct Kept
    {
        FreeList lone;
        FreeList withSamples;
        int samples = 0;
        long long mostWithSamples = 0;
        bool guarded = false;
        // Set once the thread's memory went back to the heap: memory let go later, in the
        // thread's last destructors, goes there too.
        bool gone = false;

        void *take(int count)
        {
            if (count == 0)
                return lone.take();
            return count == samples ? withSamples.take() : nullptr;
        }
        bool give(void *memory, int count)
        {
            if (!guarded || (count != 0 && count != samples))
                return giveFirst(memory, count);
            FreeList &list = count == 0 ? lone : withSamples;
            if (list.count >= (count == 0 ? maximumKeptObjects : mostWithSamples))
                return false;
            list.give(memory);
            return true;
        }
        // The first memory of the thread or of a new length: prepares for it, then gives.
        bool giveFirst(void *memory, int count);
    };
    // Gives what the thread keeps back to the heap when the thread ends.
    struct KeptGuard
    {
        ~KeptGuard();
    };

    static void *allocate(std::size_t objectBytes, int samples);
    void release()
    {
        const int count = samples;
        this->~DatasetTraceMemory();
        if (!kept.give(this, count))
            ::operator delete(this);
    }

    static thread_local Kept kept;
};

static_assert(sizeof(DatasetTraceMemory) == 16, "the object after the header keeps malloc's alignment");

#endif // DATASETTRACEMEMORY_P_H
