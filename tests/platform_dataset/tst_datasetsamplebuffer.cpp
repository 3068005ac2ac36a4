#include "datasetsamplebuffer.h"

#include <gtest/gtest.h>

#include <numeric>
#include <set>
#include <thread>
#include <vector>

namespace {

std::vector<float> ramp(int count)
{
    std::vector<float> values(static_cast<size_t>(count));
    std::iota(values.begin(), values.end(), 1.0f);
    return values;
}

} // namespace

TEST(DatasetSampleBuffer, CopiesShareUntilOneWrites)
{
    const std::vector<float> values = ramp(5);
    DatasetSampleBuffer a(values.data(), 5);
    const DatasetSampleBuffer b = a;
    EXPECT_EQ(a.constData(), b.constData());
    a.data()[0] = -1.0f;
    EXPECT_NE(a.constData(), b.constData());
    EXPECT_EQ(a.constData()[0], -1.0f);
    EXPECT_EQ(std::vector<float>(b.constData(), b.constData() + 5), values);

    // A shared block is not resized in place either: the copy keeps its samples.
    DatasetSampleBuffer c = b;
    c.resize(5)[4] = 0.0f;
    EXPECT_NE(c.constData(), b.constData());
    EXPECT_EQ(b.constData()[4], 5.0f);
}

TEST(DatasetSampleBuffer, EmptyAndReplacedSamples)
{
    const std::vector<float> values = ramp(4);
    const struct
    {
        const float *data;
        int count;
        int expected;
    } cases[] = { { nullptr, 3, 0 }, { values.data(), 0, 0 }, { values.data(), -2, 0 },
                  { values.data(), 4, 4 }, { values.data() + 1, 2, 2 } };
    for (const auto &c : cases) {
        DatasetSampleBuffer buffer(values.data(), 3);
        buffer.assign(c.data, c.count);
        EXPECT_EQ(buffer.count(), c.expected) << c.count;
        EXPECT_EQ(buffer.constData() == nullptr, c.expected == 0) << c.count;
        if (c.expected > 0) {
            EXPECT_EQ(std::vector<float>(buffer.constData(), buffer.constData() + c.expected),
                      std::vector<float>(c.data, c.data + c.count));
        }
    }
    DatasetSampleBuffer empty;
    EXPECT_EQ(empty.data(), nullptr);
    EXPECT_EQ(empty.resize(0), nullptr);
    EXPECT_EQ(empty.count(), 0);
}

TEST(DatasetSampleBuffer, OwnBlockIsKeptAndLetGoBlocksServeTheNextTrace)
{
    // A length no other test uses, so that the pool's list for it starts empty.
    const int count = 1237;
    const std::vector<float> values = ramp(count);
    DatasetSampleBuffer buffer(values.data(), count);
    const float *block = buffer.constData();
    EXPECT_EQ(buffer.resize(count), block);
    // Samples taken from the buffer's own block, shifted by one.
    buffer.assign(buffer.constData() + 1, count - 1);
    EXPECT_EQ(buffer.constData()[0], 2.0f);
    EXPECT_EQ(buffer.constData()[count - 2], float(count));

    buffer.assign(values.data(), count);
    const float *kept = buffer.constData();
    buffer = DatasetSampleBuffer();
    // Freed to the heap, the block would be split for this smaller allocation.
    const std::vector<char> other(2000);
    DatasetSampleBuffer next;
    EXPECT_EQ(next.resize(count), kept);
    EXPECT_NE(static_cast<const void *>(other.data()), static_cast<const void *>(kept));
}

// Blocks a thread lets go of serve its next traces, of whichever of two lengths; those it keeps
// when it ends go to the pool, where another thread finds them.
TEST(DatasetSampleBuffer, BlocksLetGoOnAThreadServeItAndReachThePoolWhenItEnds)
{
    // Lengths no other test uses, so that the pool's lists for them start empty.
    const int lengths[] = { 1301, 1409 };
    constexpr int traces = 300;
    std::set<const float *> freed;
    std::thread reader([&] {
        for (int round = 0; round < 3; ++round) {
            std::vector<DatasetSampleBuffer> seismogram(traces);
            for (int i = 0; i < traces; ++i)
                seismogram[size_t(i)].resize(lengths[i % 2]);
            std::set<const float *> blocks;
            for (const DatasetSampleBuffer &b : seismogram)
                blocks.insert(b.constData());
            if (round > 0) {
                EXPECT_EQ(blocks, freed) << round;
            }
            freed = blocks;
        }
    });
    reader.join();
    std::vector<DatasetSampleBuffer> taken(traces);
    std::set<const float *> blocks;
    for (int i = 0; i < traces; ++i)
        blocks.insert(taken[size_t(i)].resize(lengths[i % 2]));
    EXPECT_EQ(blocks, freed);
}

// Copies of one block let go on several threads at once: the last holder alone gives the block
// back, once, so that it serves exactly one of the traces taken after.
TEST(DatasetSampleBuffer, BlockSharedAcrossThreadsIsGivenBackOnce)
{
    // A length no other test uses, so that the pool's list for it starts empty.
    const int count = 1511;
    const std::vector<float> values = ramp(count);
    constexpr int threads = 4;
    for (int round = 0; round < 20; ++round) {
        std::vector<DatasetSampleBuffer> copies(threads);
        const float *block = nullptr;
        {
            DatasetSampleBuffer original(values.data(), count);
            block = original.constData();
            for (DatasetSampleBuffer &copy : copies)
                copy = original;
        }
        std::vector<std::thread> releasing;
        for (DatasetSampleBuffer &copy : copies)
            releasing.emplace_back([&copy] { copy = DatasetSampleBuffer(); });
        for (std::thread &thread : releasing)
            thread.join();
        // The releasing threads have ended: the block is in the pool.
        DatasetSampleBuffer first, second;
        const float *a = first.resize(count);
        const float *b = second.resize(count);
        EXPECT_NE(a, b) << round;
        EXPECT_TRUE(a == block || b == block) << round;
    }
}
