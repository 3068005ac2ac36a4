#include "computefixtures.h"
#include "ssattributesthread.h"
#include "ssgeophysicalattributesthread.h"
#include "sstracewindowtable.h"

#include <QThreadPool>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

using namespace ComputeFixtures;

namespace {

constexpr int Rate = 1000; // microseconds
constexpr int Samples = 100;

class TraceWindows : public ::testing::Test
{
protected:
    void SetUp() override { TDObjectManager::createInstance(); }
    void TearDown() override { TDObjectManager::deleteInstance(); }

    // The range of the window on the trace at the given offset, or none.
    bool rangeAt(TDWindowsObject *window, int offset, SSTraceWindow *range, int sampleRate = Rate)
    {
        Traces traces;
        traces.add(ramp(Samples), offset);
        SSTraceWindowTable table;
        SSGeophysicalAttributesThread::windowTimes(window->geometry(), &traces, sampleRate, Samples,
                                                   &table);
        if (!table.contains(0) || !table[0].contains(window->id()))
            return false;
        *range = table[0][window->id()];
        EXPECT_EQ(range->data, traces.first()->data());
        EXPECT_EQ(range->sampleCount, Samples);
        return true;
    }
};

struct RangeCase
{
    const char *name;
    int offset;
    bool found;
    int first, count;
};

void expectRanges(const std::function<bool(int, SSTraceWindow *)> &rangeOf,
                  const std::vector<RangeCase> &cases)
{
    for (const RangeCase &c : cases) {
        SSTraceWindow range;
        const bool found = rangeOf(c.offset, &range);
        EXPECT_EQ(found, c.found) << c.name;
        if (found && c.found) {
            EXPECT_EQ(range.firstSample, c.first) << c.name;
            EXPECT_EQ(range.count, c.count) << c.name;
        }
    }
}

} // namespace

TEST_F(TraceWindows, QuadrangleOnTraces)
{
    TDWindowsObject *window = rectangle(1, 10, 20, 10000, 30000);
    // A slanted quadrangle: top from (0, 5 ms) to (40, 25 ms), bottom at 50 ms.
    TDWindowsObject *slanted =
        quadrangle(2, { { 0, 5000 }, { 40, 25000 }, { 40, 50000 }, { 0, 50000 } });
    auto rect = [&](int offset, SSTraceWindow *r) { return rangeAt(window, offset, r); };
    auto slant = [&](int offset, SSTraceWindow *r) { return rangeAt(slanted, offset, r); };
    expectRanges(rect,
                 {
                     { "inside", 15, true, 10, 21 },
                     { "negative offset counts by its absolute value", -15, true, 10, 21 },
                     { "on the vertical edge, vertices included", 20, true, 10, 21 },
                     { "on the left edge", 10, true, 10, 21 },
                     { "outside", 25, false, 0, 0 },
                 });
    expectRanges(slant,
                 {
                     { "top at 5 ms", 0, true, 5, 46 },
                     { "top at 10 ms", 10, true, 10, 41 },
                     { "top between samples rounds up", 3, true, 7, 44 },
                 });
}

TEST_F(TraceWindows, QuadrangleNearTimeZero)
{
    // Upper edges half a sample and one sample above time zero.
    TDWindowsObject *half = rectangle(1, 0, 100, -500, 5000);
    TDWindowsObject *whole = rectangle(2, 0, 100, -1000, 5000);
    SSTraceWindow range;
    ASSERT_TRUE(rangeAt(half, 50, &range));
    EXPECT_EQ(range.firstSample, 0);
    EXPECT_EQ(range.count, 6);
    ASSERT_TRUE(rangeAt(whole, 50, &range));
    EXPECT_EQ(range.firstSample, -1);
    EXPECT_EQ(range.count, 7);
    // The reader sees 0 for index -1.
    std::vector<float> buffer;
    const float *samples = range.samples(buffer);
    EXPECT_EQ(samples[0], 0.0f);
    EXPECT_EQ(samples[1], 1.0f);
    EXPECT_EQ(samples[6], 6.0f);
}

// Traces of 100 samples at 1 ms: a quadrangle reaching past an end covers the trace up to it.
TEST_F(TraceWindows, QuadrangleReachingPastTheTrace)
{
    TDWindowsObject *below = rectangle(1, 0, 100, 20000, 300000);
    TDWindowsObject *above = rectangle(2, 0, 100, -50000, 30000);
    TDWindowsObject *both = rectangle(3, 0, 100, -50000, 300000);
    TDWindowsObject *after = rectangle(4, 0, 100, 200000, 300000);
    auto on = [&](TDWindowsObject *window) {
        return [=](int offset, SSTraceWindow *r) { return rangeAt(window, offset, r); };
    };
    expectRanges(on(below), { { "bottom past the end", 50, true, 20, 80 } });
    expectRanges(on(above), { { "top before time zero", 50, true, 0, 31 } });
    expectRanges(on(both), { { "the whole trace", 50, true, 0, 100 } });
    expectRanges(on(after), { { "wholly after the trace", 50, false, 0, 0 } });
}

TEST_F(TraceWindows, ChannelLimitation)
{
    TDWindowsObject *window = quadrangle(1, { { 2, 1000 }, { 4, 1000 }, { 4, 3000 }, { 2, 3000 } },
                                         WindowNameSpace::ChannelLimitation);
    Traces traces;
    traces.add(ramp(Samples), 3, 100); // offset inside, channel outside
    traces.add(ramp(Samples), 100, -3); // channel inside by its absolute value
    SSTraceWindowTable table;
    SSGeophysicalAttributesThread::windowTimes(window->geometry(), &traces, Rate, Samples, &table);
    EXPECT_FALSE(table.contains(0));
    ASSERT_TRUE(table.contains(1));
    EXPECT_EQ(table[1][window->id()].firstSample, 1);
    EXPECT_EQ(table[1][window->id()].count, 3);
}

TEST_F(TraceWindows, MoveoutCurve)
{
    // 2000 m/s, t0 100 ms, 20 ms long, offsets between 0 and 1000 exclusive.
    TDWindowsObject *window = moveout(1, 0.002, 100000, 20000, 0, 1000);
    TDWindowsObject *nearZero = moveout(2, 0.002, 5000, 20000, 0, 1000);
    TDWindowsObject *closed = moveout(3, 0.002, 100000, 20000, 500, 500);
    TDWindowsObject *still = moveout(4, 0.0, 100000, 20000, 0, 1000);
    TDWindowsObject *backwards = moveout(5, -0.002, 100000, 20000, 0, 1000);
    auto of = [&](TDWindowsObject *w) {
        return [this, w](int offset, SSTraceWindow *r) { return rangeAt(w, offset, r); };
    };
    expectRanges(of(window),
                 {
                     { "offset 200: T = 141.42 ms", 200, true, 131, 21 },
                     { "negative offset", -200, true, 131, 21 },
                     { "offset 1: T = 100 ms", 1, true, 90, 21 },
                     { "at the minimum", 0, false, 0, 0 },
                     { "at the maximum", 1000, false, 0, 0 },
                 });
    expectRanges(of(nearZero), { { "before time zero keeps its length", 1, true, -5, 21 } });
    expectRanges(of(closed), { { "minimum equal to maximum", 500, false, 0, 0 } });
    expectRanges(of(still), { { "velocity 0", 200, false, 0, 0 } });
    expectRanges(of(backwards), { { "negative velocity", 200, false, 0, 0 } });
    SSTraceWindow range;
    EXPECT_FALSE(rangeAt(window, 200, &range, 0)) << "sample interval 0";
}

TEST_F(TraceWindows, WindowsWithoutGeometry)
{
    auto *none = static_cast<TDWindowsObject *>(
        TDObjectManager::instance()->createObject(TDWindowsObject::Type, 1));
    none->setKind(WindowNameSpace::UndefinedWindow);
    TDWindowsObject *empty = quadrangle(2, {});
    SSTraceWindow range;
    EXPECT_FALSE(rangeAt(none, 10, &range));
    EXPECT_FALSE(rangeAt(empty, 10, &range));
}

// Laid on a pool, many traces to a task, each trace gets the range it gets when the traces are
// laid in turn, and the traces the window misses get none.
TEST_F(TraceWindows, RangesLaidOnAPoolAreThoseLaidInTurn)
{
    Traces traces;
    for (int i = 0; i < 300; ++i)
        traces.add(ramp(Samples), 10 * i);
    QThreadPool pool;
    pool.setMaxThreadCount(4);
    struct Case
    {
        TDWindowsObject *window;
        int reached;
    };
    const Case cases[] = {
        { quadrangle(1, { { 100, 5000 }, { 2500, 60000 }, { 2500, 90000 }, { 100, 90000 } }), 241 },
        { moveout(2, 0.002, 100000, 20000, 0, 1500), 149 },
    };
    for (const Case &c : cases) {
        SSTraceWindowTable table;
        SSGeophysicalAttributesThread::windowTimes(c.window->geometry(), &traces, Rate, Samples,
                                                   &table);
        const std::vector<std::optional<SSTraceWindow>> ranges =
            SSGeophysicalAttributesThread::windowRanges(c.window->geometry(), traces, Rate,
                                                        Samples, &pool);
        ASSERT_EQ(ranges.size(), size_t(traces.size()));
        int reached = 0;
        for (int i = 0; i < traces.size(); ++i) {
            const std::optional<SSTraceWindow> &range = ranges[size_t(i)];
            ASSERT_EQ(range.has_value(), table.contains(i)) << "trace " << i;
            if (!range)
                continue;
            const SSTraceWindow &inTurn = table[i][c.window->id()];
            EXPECT_EQ(range->data, traces.at(i)->data()) << "trace " << i;
            EXPECT_EQ(range->firstSample, inTurn.firstSample) << "trace " << i;
            EXPECT_EQ(range->count, inTurn.count) << "trace " << i;
            ++reached;
        }
        EXPECT_EQ(reached, c.reached) << c.window->id();
    }
}

TEST_F(TraceWindows, SceneIdsOfOpenedWindows)
{
    TDWindowsObject *a = rectangle(700, 0, 1, 0, 1);
    TDWindowsObject *b = rectangle(701, 0, 1, 0, 1);
    EXPECT_EQ(SSGeophysicalAttributesThread::windowObjectIds({ 701, 999, 700 }),
              QList<int>({ b->id(), a->id() }));
    TDObjectManager::deleteInstance();
    EXPECT_TRUE(SSGeophysicalAttributesThread::windowObjectIds({ 700 }).isEmpty());
}

// Two windows opened for one stored window: the calculation lays the first made.
TEST_F(TraceWindows, FirstOpenedWindowOfAStoredWindow)
{
    TDWindowsObject *first = rectangle(700, 0, 1, 0, 1);
    rectangle(700, 0, 1, 0, 1);
    EXPECT_EQ(SSGeophysicalAttributesThread::windowObjectIds({ 700 }), QList<int>({ first->id() }));
}

TEST(TraceWindowReading, PaddingAgainstClipping)
{
    const QVector<float> trace = ramp(20); // 1 .. 20
    struct Case
    {
        const char *name;
        int first, count;
        std::vector<float> padded; // as amplitudes and signal/noise read it
        int clippedStart, clippedCount; // as the spectra read it
    };
    const Case cases[] = {
        { "inside", 2, 3, { 3, 4, 5 }, 2, 3 },
        { "before the start", -2, 4, { 0, 0, 1, 2 }, 0, 4 },
        { "past the end", 18, 4, { 19, 20, 0, 0 }, 18, 2 },
        { "wholly past the end", 25, 3, { 0, 0, 0 }, 25, 0 },
        { "5 before, 25 long", -5, 25, {}, 0, 20 },
    };
    for (const Case &c : cases) {
        const SSTraceWindow w { trace.constData(), trace.size(), c.first, c.count };
        EXPECT_EQ(w.clippedStart(), c.clippedStart) << c.name;
        EXPECT_EQ(w.clippedCount(), c.clippedCount) << c.name;
        if (c.padded.empty())
            continue;
        std::vector<float> buffer;
        const float *samples = w.samples(buffer);
        EXPECT_EQ(std::vector<float>(samples, samples + c.count), c.padded) << c.name;
        EXPECT_EQ(samples == trace.constData() + c.first, w.isInsideTrace()) << c.name;
    }
}

// A window set again over a table that other windows share: each trace ends with the window's new
// range or without one, the other windows' ranges stay, and the entries keep trace order.
TEST(TraceWindowTableTest, SettingAWindowReplacesItsRangesOnEveryTraceAndKeepsTheOthers)
{
    const QVector<float> samples = ramp(20);
    const auto range = [&](int first) {
        return SSTraceWindow { samples.constData(), samples.size(), first, 3 };
    };
    const int mine = 1, other = 2;
    SSTraceWindowTable table;
    for (int trace : { 0, 2, 9 })
        table.insertWindow(trace, mine, range(trace));
    for (int trace : { 0, 5 })
        table.insertWindow(trace, other, range(10 + trace));
    std::vector<std::optional<SSTraceWindow>> ranges(7);
    for (int trace : { 1, 2, 6 })
        ranges[size_t(trace)] = range(100 + trace);

    table.setWindow(mine, ranges);

    // Per trace: the first sample of the window's range, of the other window's; -1 for none.
    const QMap<int, std::pair<int, int>> expected {
        { 0, { -1, 10 } }, // lost the range, kept the other window's
        { 1, { 101, -1 } }, // placed between entries
        { 2, { 102, -1 } }, // written over
        { 5, { -1, 15 } }, // untouched
        { 6, { 106, -1 } }, // placed after the last range's entry
        { 9, { -1, -1 } }, // past the ranges: loses its range
    };
    ASSERT_EQ(table.keys(), expected.keys());
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        const QHash<int, SSTraceWindow> &windows = table.value(it.key());
        const auto first = [&](int id) {
            return windows.contains(id) ? windows.value(id).firstSample : -1;
        };
        EXPECT_EQ(first(mine), it->first) << "trace " << it.key();
        EXPECT_EQ(first(other), it->second) << "trace " << it.key();
    }
}

TEST(TraceWindowAmplitude, MeasuresOverTheTable)
{
    const QVector<float> a { 1, -2, 3, -4 }, b { 10, 0, 0, 0 };
    SSTraceWindowTable table;
    table.insertWindow(0, 7, { a.constData(), 4, 0, 4 }); // 1 -2 3 -4
    table.insertWindow(1, 7, { b.constData(), 4, -2, 3 }); // 0 0 10
    table.insertWindow(1, 8, { b.constData(), 4, 1, 3 }); // 0 0 0
    struct Case
    {
        const char *name;
        int type;
        QList<int> ids;
        bool ok;
        float value;
    };
    const Case cases[] = {
        { "rms with zeros before the start", 1, { 7 }, true, std::sqrt(130.0f / 7) },
        { "median: upper middle", 2, { 7 }, true, 2 },
        { "median of 4 takes the third smallest", 2, { 8, 8 }, true, 0 },
        { "mean with zeros before the start", 3, { 7 }, true, 20.0f / 7 },
        { "an id twice counts twice", 3, { 8, 7, 8 }, true, 20.0f / 13 },
        { "no amplitude type", 0, { 7 }, true, 0 },
        { "no window reaches a trace", 1, { 9 }, false, 0 },
        { "no windows", 1, {}, false, 0 },
    };
    for (const Case &c : cases) {
        bool ok = !c.ok;
        const float v = SSGeophysicalAttributesThread::windows(
            AttributesNameSpace::AmplitudeType(c.type), &table, &c.ids, &ok);
        EXPECT_EQ(ok, c.ok) << c.name;
        EXPECT_FLOAT_EQ(v, c.value) << c.name;
    }
    // Median over 4 samples: 1, 2, 3, 4 gives 3.
    SSTraceWindowTable four;
    four.insertWindow(0, 1, { a.constData(), 4, 0, 4 });
    bool ok = false;
    const QList<int> one { 1 };
    EXPECT_FLOAT_EQ(SSGeophysicalAttributesThread::windows(AttributesNameSpace::AmplitudeType(2),
                                                           &four, &one, &ok),
                    3.0f);
}

// The sums run over the traces in trace order, whatever order a hashed table would take under the
// process's hash seed: a huge square on the first and the last trace swallows the small ones
// added after it, so another order could give another value.
TEST(TraceWindowAmplitude, SumsRunInTraceOrderWhateverTheHashSeed)
{
    constexpr int Traces = 66;
    QVector<float> samples(Traces, 1.0f);
    samples.first() = 1e8f;
    samples.last() = -1e8f;
    const QList<int> ids { 1 };
    SSTraceWindowTable inOrder; // the samples as one trace, read in order
    inOrder.insertWindow(0, 1, { samples.constData(), Traces, 0, Traces });
    const int seed = qGlobalQHashSeed();
    // Qt warns about every seed but 0 that it forces.
    const QtMessageHandler handler =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    for (int type : { 1, 3 }) {
        const auto amplitude = AttributesNameSpace::AmplitudeType(type);
        bool ok = false;
        const float expected =
            SSGeophysicalAttributesThread::windows(amplitude, &inOrder, &ids, &ok);
        for (int hashSeed : { 0, 1, 7, 12345, 424242, 0x2545f491, 0x3c6ef372, 0x7f4a7c15 }) {
            qSetGlobalQHashSeed(hashSeed);
            SSTraceWindowTable table;
            for (int k = 0; k < Traces; ++k) {
                const int t = (k * 31) % Traces; // inserted out of order too
                table.insertWindow(t, 1, { samples.constData() + t, 1, 0, 1 });
            }
            EXPECT_EQ(SSGeophysicalAttributesThread::windows(amplitude, &table, &ids, &ok),
                      expected)
                << "type " << type << ", seed " << hashSeed;
        }
    }
    qSetGlobalQHashSeed(seed);
    qInstallMessageHandler(handler);
}

// Every sample counts, however many. A running sum in single precision stopped growing once it
// reached 2^24: after one loud sample of 4096 the million samples of 1 that followed added nothing
// to the squares, so the RMS came out as 4.096 instead of 4.216, and after one of 2^24 nothing to
// the absolute values, whose mean came out as 16.78 instead of 17.78.
TEST(TraceWindowAmplitude, AMillionSmallSamplesAfterALoudOneStillCount)
{
    constexpr int Traces = 1000, Samples = 1000;
    const double n = double(Traces) * Samples;
    struct Case
    {
        int type;
        float loud;
        double expected;
    };
    const Case cases[] = {
        { 1, 4096.0f, std::sqrt((4096.0 * 4096.0 + (n - 1)) / n) },
        { 3, 16777216.0f, (16777216.0 + (n - 1)) / n },
    };
    const QList<int> ids { 1 };
    for (const Case &c : cases) {
        std::vector<QVector<float>> traces(Traces, QVector<float>(Samples, 1.0f));
        traces[0][0] = c.loud;
        SSTraceWindowTable table;
        for (int t = 0; t < Traces; ++t)
            table.insertWindow(t, 1, { traces[size_t(t)].constData(), Samples, 0, Samples });
        bool ok = false;
        EXPECT_FLOAT_EQ(SSGeophysicalAttributesThread::windows(
                            AttributesNameSpace::AmplitudeType(c.type), &table, &ids, &ok),
                        float(c.expected))
            << "type " << c.type;
        EXPECT_TRUE(ok);
    }
}

// Two lists at once give, bit for bit, what each gives alone: the runs of one list may end inside
// a run of the other, ranges past a trace's ends are read with their zeros, and a list may
// outlast the other or be empty.
TEST(TraceWindowAmplitude, TwoListsGiveTheValuesOfEachAlone)
{
    constexpr int Count = 300;
    std::vector<QVector<float>> traces;
    for (int t = 0; t < 5; ++t) {
        QVector<float> x(Count);
        for (int i = 0; i < Count; ++i)
            x[i] = float(std::sin(0.37 * i + t) * (1 + 0.01 * i) + 1e-3 * t);
        traces.push_back(x);
    }
    SSTraceWindowTable table;
    for (int t = 0; t < 5; ++t) {
        const float *x = traces[size_t(t)].constData();
        table.insertWindow(t, 1, { x, Count, 10 + t, 101 }); // inside the trace
        table.insertWindow(t, 2, { x, Count, -7, 37 + 3 * t }); // before the start
        if (t != 2)
            table.insertWindow(t, 3, { x, Count, Count - 20, 53 }); // past the end
    }
    const std::pair<QList<int>, QList<int>> lists[] = {
        { { 1 }, { 1 } },    { { 1, 2, 3 }, { 2 } }, { { 3 }, { 1, 2 } }, { { 2, 3, 2 }, { 3, 1 } },
        { {}, { 1, 3 } },    { { 2 }, {} },          { { 9 }, { 1 } },
    };
    for (int type : { 1, 2, 3, 0 }) {
        for (const auto &[first, second] : lists) {
            const QList<int> *const ids[2] = { &first, &second };
            float values[2] = { -1, -1 };
            bool ok[2] = { false, false };
            SSGeophysicalAttributesThread::windows(AttributesNameSpace::AmplitudeType(type), &table,
                                                   ids, values, ok);
            for (int k = 0; k < 2; ++k) {
                bool aloneOk = false;
                const float alone = SSGeophysicalAttributesThread::windows(
                    AttributesNameSpace::AmplitudeType(type), &table, ids[k], &aloneOk);
                EXPECT_EQ(values[k], alone) << "type " << type << ", list " << k << " of "
                                            << first.size() << " and " << second.size();
                EXPECT_EQ(ok[k], aloneOk) << "type " << type << ", list " << k;
            }
        }
    }
}

TEST(AttributeThreadLabels, DisplayAndLookupNames)
{
    struct Case
    {
        int limitation;
        QString name;
    };
    const Case cases[] = { { 1, "OFFSET" }, { 2, "CHAN" }, { 0, "" }, { 3, "" } };
    for (const Case &c : cases) {
        EXPECT_EQ(SSAttributesThread::headerWordLabel(c.limitation), c.name);
        EXPECT_EQ(SSAttributesThread::headerWordName(c.limitation), c.name);
    }
}
