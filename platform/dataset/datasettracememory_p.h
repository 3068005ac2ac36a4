#ifndef DATASETTRACEMEMORY_P_H
#define DATASETTRACEMEMORY_P_H

#include "datasettrace.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <new>

// The memory a trace object made on the heap lives in, behind this header: the object alone, or
// the object followed by a sample block of its own (a reader's trace made with its samples, one
// allocation where there were two). The memory is let go when its last part ends: the object,
// deleted, and the block, given back by its last holder, which may be a copy of the trace on
// another thread. A trace freed with its own block as the block's one holder ends both parts at
// once, without a locked instruction. Let-go memory is kept by the thread for the next trace of
// the same kind (up to maximumKeptObjects lone objects; of traces with samples, of one length at
// a time, the last one let go, maximumKeptBytes or the most traces let go in one run of that
// length, whichever is more) and goes back to the heap when the thread ends. A seismogram let go
// whole thus leaves all its memory to the next one read: given back to the heap, its room went in
// part to whatever was allocated meanwhile, and the next seismogram met memory fresh from the
// system, a page fault for each of its pages. Taking and letting go are in line: a reader's every
// trace takes both. Memory with samples is kept by its address in an array rather than in a list
// linked through it: a run's traces then take their memory without reading it, where following
// the links waited on each trace's memory in turn before the next could be found.
struct DatasetTraceMemory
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
    // Memory for COUNT trace objects with SAMPLES (more than 0) samples each, as take() gives
    // it, handed to MAKE(k, memory) for k = 0 .. COUNT - 1, which must not let trace memory go.
    // A run's traces take the thread's kept memory off its list in one go.
    template <typename Make>
    static void takeRun(int count, int samples, const Make &make)
    {
        Taking taking(samples);
        for (int k = 0; k < count; ++k) {
            void *memory = taking.take();
            auto *made = new (memory ? memory : allocate(sizeof(DatasetTrace), samples))
                DatasetTraceMemory;
            made->samples = samples;
            made->parts.store(2, std::memory_order_relaxed);
            make(k, made);
        }
    }
    // Lets go whole, as endedWhole() does, the memory of each object of OBJECTS for which
    // WHOLE(object) holds, and hands the others, not null, to OTHER(object): the memory the
    // thread keeps of a seismogram's traces goes onto its list in one go. How many went whole.
    template <typename Objects, typename Whole, typename Other>
    static int endRun(const Objects &objects, const Whole &whole, const Other &other)
    {
        Giving giving(objects.size());
        int ended = 0;
        for (auto *object : objects) {
            if (!object)
                continue;
            if (!whole(object)) {
                giving.pause();
                other(object);
                giving.resume();
                continue;
            }
            ++ended;
            giving.give(of(object));
        }
        return ended;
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

    // What the calling thread keeps, in bytes.
    static long long keptBytes();

    static constexpr int maximumKeptObjects = 2048;
    static constexpr long long maximumKeptBytes = 8LL << 20;
    // The object's room in memory with samples, so that the block after it is aligned for its
    // header.
    static constexpr std::size_t objectSlot = (sizeof(DatasetTrace) + 7) & ~std::size_t(7);

    int samples = 0;
    std::atomic<int> parts { 1 };

private:
    // Let-go lone objects, linked through the memory itself.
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
    // Let-go memory with samples, by address; the array grows as memory is given.
    struct FreeStack
    {
        void **slots = nullptr;
        long long count = 0;
        long long capacity = 0;

        // False when MOST are kept already, or the array cannot grow.
        bool give(void *memory, long long most)
        {
            if (count >= most || (count == capacity && !grow(most)))
                return false;
            slots[count++] = memory;
            return true;
        }
        // Null when none is kept.
        void *take() { return count > 0 ? slots[--count] : nullptr; }
        bool grow(long long most);
        // Frees the memory kept and the array.
        void clear();
    };

    // What a thread keeps. Plain data, so that reaching it costs no check whether the thread
    // made it yet; what it holds goes back to the heap when the thread ends, through a guard made
    // with the first memory kept.
    struct Kept
    {
        FreeList lone;
        FreeStack withSamples;
        int samples = 0;
        long long mostWithSamples = 0;
        // The traces of the run being let go; 0 outside one.
        long long run = 0;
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
            if (count != 0) {
                // A run let go in one go is kept whole.
                mostWithSamples = std::max(mostWithSamples, run);
                return withSamples.give(memory, mostWithSamples);
            }
            if (lone.count >= maximumKeptObjects)
                return false;
            lone.give(memory);
            return true;
        }
        // The first memory of the thread or of a new length: prepares for it, then gives.
        bool giveFirst(void *memory, int count);
    };
    // Memory with samples taken in a row off the top of the thread's array, whose count is
    // settled when the taking ends.
    class Taking
    {
    public:
        explicit Taking(int samples)
            : m_kept(samples == kept.samples)
            , m_slots(kept.withSamples.slots)
            , m_left(m_kept ? kept.withSamples.count : 0)
        { }
        ~Taking()
        {
            if (m_kept)
                kept.withSamples.count = m_left;
        }
        // Null when the array has no more.
        void *take() { return m_left > 0 ? m_slots[--m_left] : nullptr; }

    private:
        const bool m_kept;
        void *const *const m_slots;
        long long m_left;
    };
    // Memory with samples let go whole in a row, put on top of the thread's array as it goes and
    // counted in at pause() and when the giving ends; anything else that lets trace memory go
    // comes between a pause() and a resume(). Memory the array has no room for yet goes the
    // slow way, which grows it.
    class Giving
    {
    public:
        explicit Giving(long long traces)
        {
            kept.run = traces;
            resume();
        }
        ~Giving()
        {
            pause();
            kept.run = 0;
        }
        void give(DatasetTraceMemory *memory)
        {
            const int count = memory->samples;
            if (count != 0 && count == m_samples && m_count < m_room) {
                memory->~DatasetTraceMemory();
                m_slots[m_count++] = memory;
                return;
            }
            pause();
            memory->release();
            resume();
        }
        void pause() { kept.withSamples.count = m_count; }
        // Takes up the thread's array as it stands now.
        void resume()
        {
            FreeStack &stack = kept.withSamples;
            m_slots = stack.slots;
            m_count = stack.count;
            m_samples = kept.guarded ? kept.samples : 0;
            m_room = std::min(kept.mostWithSamples, stack.capacity);
        }

    private:
        void **m_slots = nullptr;
        long long m_count = 0;
        int m_samples = 0;
        long long m_room = 0;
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

// Eight bytes, not malloc's sixteen: a trace with 75 samples then takes a 464-byte heap chunk
// instead of 480, and a seismogram's traces that much less of the cache. Neither the object nor
// the samples need more than eight.
static_assert(sizeof(DatasetTraceMemory) == 8 && alignof(DatasetTrace) <= 8,
              "the object after the header is aligned for its members");

#endif // DATASETTRACEMEMORY_P_H
