#include "attributealgorithms.h"
#include "computefixtures.h"
#include "exeparallelloop.h"
#include "sstracewindowtable.h"
#include "sswindowamplitudecurves.h"

#include <QSemaphore>
#include <QThread>
#include <QThreadPool>
#include <atomic>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace ComputeFixtures;

namespace {

// Hits per index of a loop of count indexes.
struct Hits
{
    explicit Hits(int count)
        : counts(new std::atomic<int>[size_t(count)])
        , size(count)
    {
        for (int i = 0; i < count; ++i)
            counts[size_t(i)] = 0;
    }
    bool eachOnce() const
    {
        for (int i = 0; i < size; ++i) {
            if (counts[size_t(i)] != 1)
                return false;
        }
        return true;
    }
    std::unique_ptr<std::atomic<int>[]> counts;
    int size;
};

TEST(ParallelLoop, RunsEveryIndexOnce)
{
    QThreadPool pool;
    pool.setMaxThreadCount(4);
    struct Case
    {
        const char *name;
        QThreadPool *pool;
        int count;
    };
    const Case cases[] = {
        { "calling thread only", nullptr, 300 },
        { "pool and calling thread", &pool, 3000 },
        { "one index", &pool, 1 },
        { "none", &pool, 0 },
    };
    for (const Case &c : cases) {
        Hits hits(c.count);
        ExeParallelLoop::run(c.pool, c.count, [&](int i) { ++hits.counts[size_t(i)]; });
        EXPECT_TRUE(hits.eachOnce()) << c.name;
    }
    pool.waitForDone();
}

// The pool's only thread waits for the loop's end: the calling thread does all the work.
TEST(ParallelLoop, EndsWhenNoPoolThreadIsFree)
{
    QThreadPool pool;
    pool.setMaxThreadCount(1);
    QSemaphore release;
    pool.start([&release] { release.acquire(); });
    Hits hits(200);
    std::atomic<int> elsewhere { 0 };
    QThread *caller = QThread::currentThread();
    ExeParallelLoop::run(&pool, 200, [&](int i) {
        ++hits.counts[size_t(i)];
        if (QThread::currentThread() != caller)
            ++elsewhere;
    });
    EXPECT_TRUE(hits.eachOnce());
    EXPECT_EQ(elsewhere, 0);
    release.release();
    pool.waitForDone();
}

// A thread that joins a running loop returns only once every index is done.
TEST(ParallelLoop, JoinerReturnsAfterTheLastIndex)
{
    constexpr int Count = 64;
    std::atomic<int> done { 0 };
    QSemaphore started;
    ExeParallelLoop loop(Count, [&](int) {
        started.release();
        QThread::usleep(500);
        ++done;
    });
    int seenByJoiner = -1;
    QThread *joiner = QThread::create([&] {
        started.acquire();
        loop.join();
        seenByJoiner = done;
    });
    joiner->start();
    loop.run(nullptr);
    EXPECT_EQ(done, Count);
    ASSERT_TRUE(joiner->wait(60000));
    delete joiner;
    EXPECT_EQ(seenByJoiner, Count);
}

// A started loop runs on the pool while the thread that started it goes on; its join returns
// once the index is done.
TEST(ParallelLoop, StartedLoopRunsWhileTheStarterGoesOn)
{
    QThreadPool pool;
    pool.setMaxThreadCount(2);
    QSemaphore ran;
    QThread *runner = nullptr;
    ExeParallelLoop loop(1, [&](int) {
        runner = QThread::currentThread();
        ran.release();
    });
    loop.start(&pool);
    ASSERT_TRUE(ran.tryAcquire(1, 60000)) << "the index never ran before the join";
    loop.join();
    EXPECT_NE(runner, QThread::currentThread());
    pool.waitForDone();
}

// No pool thread is free for a started loop: the joining thread does every index.
TEST(ParallelLoop, JoinRunsWhatNoPoolThreadTook)
{
    QThreadPool pool;
    pool.setMaxThreadCount(1);
    QSemaphore release;
    pool.start([&release] { release.acquire(); });
    Hits hits(50);
    ExeParallelLoop loop(50, [&](int i) { ++hits.counts[size_t(i)]; });
    loop.start(&pool);
    loop.join();
    EXPECT_TRUE(hits.eachOnce());
    release.release();
    pool.waitForDone();
}

// Forty traces of noise with two windows on each, the second one reaching past the trace end.
class WindowAmplitudeCurves : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (int t = 0; t < 40; ++t) {
            samples.push_back(noise(256, unsigned(t + 1)));
            table.insertWindow(t, 1, { samples.back().constData(), 256, 10, 200 });
            table.insertWindow(t, 2, { samples.back().constData(), 256, 200, 100 });
        }
    }

    static void expectSame(const SSWindowAmplitudeCurves::Set &a,
                           const SSWindowAmplitudeCurves::Set &b)
    {
        ASSERT_EQ(a.curves.size(), b.curves.size());
        for (size_t i = 0; i < a.curves.size(); ++i) {
            ASSERT_EQ(a.curves[i].count, b.curves[i].count) << i;
            for (int k = 0; k < a.curves[i].count; ++k)
                ASSERT_EQ(a.curves[i].values[k], b.curves[i].values[k]) << i << " " << k;
        }
        ASSERT_EQ(a.average.count, b.average.count);
        for (int k = 0; k < a.average.count; ++k)
            ASSERT_EQ(a.average.values[k], b.average.values[k]) << k;
    }

    std::vector<QVector<float>> samples;
    SSTraceWindowTable table;
};

// Every range's curve, as spectrum() makes it, in window order, then traces in table order,
// made on the pool.
TEST_F(WindowAmplitudeCurves, CurvesOfTheRangesInWindowOrder)
{
    QThreadPool pool;
    const SSWindowAmplitudeCurves::Set set =
        SSWindowAmplitudeCurves::compute(&table, { 2, 1 }, &pool);
    ASSERT_EQ(set.curves.size(), 80u);
    // Window 2 is clipped to the 56 samples left on its traces, window 1 keeps its 200.
    EXPECT_EQ(set.curves.front().count, spectrumLength(56));
    EXPECT_EQ(set.curves.back().count, spectrumLength(200));
    EXPECT_EQ(set.average.count, spectrumLength(200));
    size_t i = 0;
    for (int id : { 2, 1 }) {
        for (const QHash<int, SSTraceWindow> &ranges : qAsConst(table)) {
            const SSTraceWindow &range = ranges[id];
            float *values = nullptr;
            int n = 0;
            spectrum(range.data + range.clippedStart(), range.clippedCount(), values, n);
            std::unique_ptr<float[]> own(values);
            ASSERT_EQ(set.curves[i].count, n) << i;
            EXPECT_TRUE(std::equal(own.get(), own.get() + n, set.curves[i].values)) << i;
            ++i;
        }
    }
    pool.waitForDone();
}

// Many runnables asking for one window list at once share one set, made once; the set is the
// one a single thread makes.
TEST_F(WindowAmplitudeCurves, ListAskedFromManyThreadsIsMadeOnce)
{
    const SSWindowAmplitudeCurves::Set alone = SSWindowAmplitudeCurves::compute(&table, { 1, 2 });
    SSWindowAmplitudeCurves curves;
    QThreadPool pool;
    constexpr int Askers = 6;
    std::vector<std::shared_ptr<const SSWindowAmplitudeCurves::Set>> got(Askers);
    QSemaphore go;
    std::vector<QThread *> askers;
    for (int i = 0; i < Askers; ++i) {
        askers.push_back(QThread::create([&, i] {
            go.acquire();
            got[size_t(i)] = curves.curves(&table, { 1, 2 }, &pool);
        }));
        askers.back()->start();
    }
    go.release(Askers);
    for (QThread *asker : askers) {
        ASSERT_TRUE(asker->wait(60000));
        delete asker;
    }
    for (const auto &set : got)
        EXPECT_EQ(set.get(), got.front().get());
    expectSame(*got.front(), alone);
    EXPECT_NE(curves.curves(&table, { 2 }, &pool).get(), got.front().get());

    // After a clear the storage is used again for the next seismogram; the values are made anew.
    got.clear();
    curves.clear();
    expectSame(*curves.curves(&table, { 1, 2 }, &pool), alone);
    pool.waitForDone();
}

} // namespace
