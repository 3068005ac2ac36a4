/*
 * Runs the trace procedures on generated samples and compares the output with plain reference
 * loops or with values worked out by hand. Most amplitude tests build a procedure with
 * windowProcedure, pass one trace through runOne and compare bits or neighbouring floats. Further
 * tests cover lists of many traces, the use of threads, empty input, and the creation, cloning,
 * comparison and reading of procedures and their parameters. Traces made for a test are released
 * by clearing their lists, and a list that shares its traces with another is not cleared a second
 * time.
 */
#include "fuzzycompare.h"
#include "jaanprocedure.h"
#include "jagcprocedure.h"
#include "jagcprocedureparameters.h"
#include "jbpfprocedure.h"
#include "jbpfprocedureparameters.h"
#include "jdanprocedure.h"
#include "jdanprocedureparameters.h"
#include "jobtraces.h"
#include "jslidingabsolutesum.h"

#include <QDomDocument>
#include <QRunnable>
#include <QSemaphore>
#include <QThreadPool>
#include <atomic>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <random>

using namespace JobTraces;

namespace {

// Plain loops written from the numerics of the three amplitude procedures: absolute values
// summed in float, means, products and quotients in double, results stored as float.
namespace Reference {

// Float addition depends on order, so the ascending loop is part of the definition: summing
// another way could change the last bits and break the bitwise comparisons.
float absoluteSum(const QVector<float> &x, int from, int to)
{
    float sum = 0.0f;
    for (int j = from; j <= to; ++j) {
        const float v = x[j];
        sum += v < 0 ? -v : v;
    }
    return sum;
}

QVector<float> agc(const QVector<float> &in, int L, float A)
{
    const int n = in.size();
    QVector<float> out(n);
    for (int i = 0; i < n; ++i) {
        // The window is cut at the ends of the trace and the divisor shrinks with it: for n = 10,
        // L = 3 and i = 0 it covers 0..3 and divides by 4.
        const int from = std::max(0, i - L);
        const int to = std::min(n - 1, i + L);
        const float s = absoluteSum(in, from, to);
        const double mean = double(s) / (to - from + 1);
        // A sum that counts as zero would make the mean a useless divisor, so the sample becomes
        // 0.
        out[i] = fuzzyIsNull(s) ? 0.0f : float(double(in[i]) * double(A) / mean);
    }
    return out;
}

QVector<float> aan(const QVector<float> &in, float A)
{
    const int n = in.size();
    const float s = absoluteSum(in, 0, n - 1);
    QVector<float> out(n, 0.0f);
    if (fuzzyIsNull(s))
        return out;
    // The factor is rounded to float before it is applied. Keeping it in double would change some
    // results in the last bit.
    const float k = float(double(n) * double(A) / double(s));
    for (int i = 0; i < n; ++i)
        out[i] = float(double(in[i]) * double(k));
    return out;
}

// Sample i lies in the stretch of node i / L, at offset i % L.
QVector<float> dan(const QVector<float> &in, int L, float A)
{
    const int n = in.size();
    QVector<float> nodes;
    // Nodes stand L samples apart, each holding the mean over up to L samples on either side. L
    // must be at least 1, or this loop would not advance.
    for (int p = 0; p < n; p += L) {
        const int from = std::max(0, p - L);
        const int to = std::min(n - 1, p + L);
        nodes.append(float(double(absoluteSum(in, from, to)) / (to - from + 1)));
    }
    // One more node closes the last stretch, so nodes[k + 1] exists for every sample. With n = 5
    // and L = 2 the nodes are at 0, 2 and 4, q is 4, and the extra one is the mean over sample 4
    // alone.
    const int q = (n - 1) / L * L;
    nodes.append(float(double(absoluteSum(in, q, n - 1)) / (n - q)));
    QVector<float> out(n);
    for (int i = 0; i < n; ++i) {
        const int k = i / L;
        // The divisor runs linearly from node to node, with the slope rounded to float first.
        // Nodes of 2 and 5 with L = 3 give a slope of 1, so offset 2 divides by 4.
        const float slope = float((double(nodes[k + 1]) - double(nodes[k])) / L);
        const float v = float(double(i % L) * double(slope) + double(nodes[k]));
        out[i] = fuzzyIsNull(v) ? 0.0f : float(double(in[i]) * double(A) / double(v));
    }
    return out;
}

// AGC as exactly as a plain loop can: every window summed afresh in long double.
QVector<float> agcExact(const QVector<float> &in, int L, float A)
{
    const int n = in.size();
    QVector<float> out(n);
    for (int i = 0; i < n; ++i) {
        const int from = std::max(0, i - L);
        const int to = std::min(n - 1, i + L);
        // Starting a new sum for each sample means that no rounding error is carried from one
        // window to the next.
        long double s = 0;
        for (int j = from; j <= to; ++j)
            s += std::fabs(in[j]);
        const long double mean = s / (to - from + 1);
        // The zero test is made on the sum rounded to float, as in the float version above.
        out[i] = fuzzyIsNull(float(s)) ? 0.0f : float(in[i] * static_cast<long double>(A) / mean);
    }
    return out;
}

} // namespace Reference

// Equal bits, both NaN, or two finite non-zero floats of one sign next to each other.
bool withinOneUlp(float a, float b)
{
    if (std::memcmp(&a, &b, sizeof a) == 0 || (std::isnan(a) && std::isnan(b)))
        return true;
    // Zeros are kept out of the tolerance: a zero matches only a zero with the same sign bit,
    // which the first test has already accepted.
    if (!std::isfinite(a) || !std::isfinite(b) || a == 0 || b == 0 || (a < 0) != (b < 0))
        return false;
    qint32 x, y;
    // Neighbouring floats of one sign have neighbouring integer patterns: 1.0f is 0x3f800000 and
    // the next float 0x3f800001. Equal signs also keep the subtraction from overflowing.
    std::memcpy(&x, &a, sizeof x);
    std::memcpy(&y, &b, sizeof y);
    return std::abs(x - y) <= 1;
}

// The first index where the two differ by more than one unit in the last place, or -1.
int firstApart(const QVector<float> &a, const QVector<float> &b)
{
    // Different lengths are reported as a difference at index 0, so they cannot pass as a match.
    if (a.size() != b.size())
        return 0;
    for (int i = 0; i < a.size(); ++i)
        if (!withinOneUlp(a[i], b[i]))
            return i;
    return -1;
}

// Samples that differ from the exact results in any bit.
int countOff(const QVector<float> &a, const QVector<float> &exact)
{
    int off = 0;
    for (int i = 0; i < a.size(); ++i)
        off += std::memcmp(&a[i], &exact[i], sizeof(float)) != 0;
    return off;
}

// Runs a procedure over one trace, in place or on a separate output, and gives the output.
QVector<float> runOne(JProcedure *procedure, const QVector<float> &samples, bool inPlace,
                      int interval = 2000)
{
    DatasetTraceList input = makeList({ samples }, interval);
    // For an in-place run the copied list refers to the same traces as the input, which is why
    // they are cleared once below. A clone has traces of its own.
    DatasetTraceList output = inPlace ? input : input.clone();
    // Both lists are local, so a procedure that is used again needs new ones set before its next
    // execute, as each call here does.
    procedure->setInput(&input);
    procedure->setOutput(&output);
    EXPECT_TRUE(procedure->execute(nullptr));
    // The samples are copied out before the traces are released.
    const QVector<float> result = samplesOf(output.first());
    if (!inPlace)
        output.clear();
    input.clear();
    return result;
}

// P must keep its parameters in a JOperatorLengthParameters, since the cast is not checked; the
// gain control and the dynamic normalization do.
template<class P>
std::unique_ptr<P> windowProcedure(int operatorsLength, int interval, float amplitude)
{
    auto procedure = std::make_unique<P>();
    static_cast<JOperatorLengthParameters *>(procedure->parameters())
        ->setOperatorsLength(operatorsLength);
    // This interval, not that of the trace, sets the half window: the table test below expects 99
    // for 200 ms at 1000 us although its traces carry 2000 us.
    procedure->setSampleInterval(interval);
    procedure->setAmplitude(amplitude);
    return procedure;
}

// Half window L from an operator length of 2L + 1 ms at 1000 us.
int lengthFor(int L)
{
    // L samples on each side and the centre one, at one sample per millisecond.
    return 2 * L + 1;
}

} // namespace

TEST(JWindowProcedure, HalfWindowTable)
{
    struct Case
    {
        int length, interval, halfWindow;
    };
    // 200 ms at 2000 us are 100 samples; without the centre 99 remain, which gives 49 whole
    // samples on each side. Lengths too short for a neighbour on each side, zero and negative ones
    // give 0.
    const Case cases[] = { { 200, 2000, 49 }, { 200, 1000, 99 },  { 4, 2000, 0 },
                           { 6, 2000, 1 },    { 600, 2000, 149 }, { 7, 1000, 3 },
                           { 1, 1000, 0 },    { 0, 2000, 0 },     { -50, 2000, 0 } };
    for (const Case &c : cases) {
        EXPECT_EQ(JWindowProcedure::halfWindow(c.length, c.interval), c.halfWindow)
            << c.length << " ms at " << c.interval << " us";
        auto agc = windowProcedure<JAgcProcedure>(c.length, c.interval, 1.0f);
        runOne(agc.get(), { 1, 2, 3 }, false);
        // The value must also be the one in force after a run, not just the result of the static
        // function.
        EXPECT_EQ(agc->halfWindow(), c.halfWindow);
    }
}

// DAN and AAN bit for bit; AGC, whose window sums run along the trace in double, within one
// unit in the last place of the exactly summed result.
TEST(AmplitudeProcedures, MatchReferencesOnRandomTraces)
{
    // The sizes and half windows are combined freely, so some windows are far longer than the
    // trace, as with n = 1 and L = 49.
    const int sizes[] = { 1, 2, 5, 9, 10, 64, 1001 };
    const int halfWindows[] = { 0, 1, 3, 7, 49 };
    unsigned seed = 1;
    for (int n : sizes) {
        for (int L : halfWindows) {
            SCOPED_TRACE(testing::Message() << "n " << n << " L " << L);
            const QVector<float> x = randomSamples(n, seed++);
            const float A = 1000.0f + seed;

            auto agc = windowProcedure<JAgcProcedure>(lengthFor(L), 1000, A);
            EXPECT_EQ(firstApart(runOne(agc.get(), x, false, 1000), Reference::agcExact(x, L, A)),
                      -1);

            auto dan = windowProcedure<JDanProcedure>(lengthFor(L), 1000, A);
            // The dynamic normalization runs a half window of 0 as 1, and the reference loop needs
            // at least 1 to end.
            const QVector<float> expected = Reference::dan(x, std::max(1, L), A);
            EXPECT_TRUE(sameBits(runOne(dan.get(), x, false, 1000), expected));
            // Here the output overwrites the samples that the node means are taken from, so each
            // mean must be formed before its samples change.
            EXPECT_TRUE(sameBits(runOne(dan.get(), x, true, 1000), expected)) << "in place";
        }
        const QVector<float> x = randomSamples(n, seed++);
        JAanProcedure aan;
        aan.setAmplitude(0.37f);
        EXPECT_TRUE(sameBits(runOne(&aan, x, false), Reference::aan(x, 0.37f)));
        EXPECT_TRUE(sameBits(runOne(&aan, x, true), Reference::aan(x, 0.37f)));
    }
}

TEST(AmplitudeProcedures, DanNodeLayoutCases)
{
    // n = 9, L = 3: nodes 0, 3, 6 and a tail over 6..8; n = 10: nodes 0, 3, 6, 9, tail over 9.
    for (int n : { 9, 10 }) {
        QVector<float> x(n);
        // Gives -1, 0, 3, -4, 0, 6 and so on: both signs and regular zeros, with growing size so
        // that a shifted window changes the result.
        for (int i = 0; i < n; ++i)
            x[i] = float((i % 3) - 1) * (i + 1);
        auto dan = windowProcedure<JDanProcedure>(lengthFor(3), 1000, 50.0f);
        const QVector<float> out = runOne(dan.get(), x, true, 1000);
        EXPECT_TRUE(sameBits(out, Reference::dan(x, 3, 50.0f))) << n;
    }
    // Sample 9 of ten takes the node mean at 9 (offset 0): |x9| over the window 6..9.
    QVector<float> x(10, 1.0f);
    x[9] = 4.0f;
    auto dan = windowProcedure<JDanProcedure>(lengthFor(3), 1000, 1.0f);
    const QVector<float> out = runOne(dan.get(), x, false, 1000);
    // The window holds 1, 1, 1 and 4, a mean of 7 / 4, so the sample comes out as 4 / 1.75, about
    // 2.29.
    EXPECT_FLOAT_EQ(out[9], 4.0f / (7.0f / 4.0f));
}

TEST(AmplitudeProcedures, AgcWindowEndsDivideByShortenedLength)
{
    // A full window has five samples and those at the ends three. Dividing by five there would
    // give 1 / (6 / 5) for the first sample instead of 0.5.
    const QVector<float> x = { 1, 2, 3, 4, 5, 6 };
    auto agc = windowProcedure<JAgcProcedure>(lengthFor(2), 1000, 1.0f);
    const QVector<float> out = runOne(agc.get(), x, false, 1000);
    EXPECT_FLOAT_EQ(out[0], float(1.0 / (6.0 / 3))); // window 0..2
    EXPECT_FLOAT_EQ(out[2], float(3.0 / (15.0 / 5))); // 0..4
    EXPECT_FLOAT_EQ(out[5], float(6.0 / (15.0 / 3))); // 3..5
}

TEST(AmplitudeProcedures, AgcEdgeCases)
{
    // Noise scaled down by floor, with one spike at the given index.
    auto spikeOver = [](int n, int at, float spike, float floor) {
        QVector<float> x = randomSamples(n, 11);
        for (float &v : x)
            v *= floor;
        x[at] = spike;
        return x;
    };
    QVector<float> decaying = randomSamples(3000, 12);
    for (int i = 0; i < decaying.size(); ++i)
        decaying[i] *= float(std::exp(-0.01 * i)); // thirteen decades
    // An infinity cannot be taken out of a running sum again, as infinity minus infinity is NaN.
    // Windows that no longer hold samples 10 or 40 must still give finite results.
    QVector<float> nonFinite = randomSamples(60, 13);
    nonFinite[10] = std::numeric_limits<float>::infinity();
    nonFinite[40] = std::numeric_limits<float>::quiet_NaN();

    struct Case
    {
        const char *name;
        QVector<float> x;
        int halfWindow;
    };
    // The spikes test a running sum at its limits: samples scaled by 1e-3 vanish when added to
    // 1e30 in double, so subtracting the spike once it leaves the window would not bring their sum
    // back.
    const Case cases[] = {
        { "window longer than the trace", randomSamples(7, 1), 20 },
        { "one-sample window", randomSamples(12, 2), 0 },
        { "one-sample trace", { -3.5f }, 4 },
        { "all zeros", QVector<float>(30, 0.0f), 4 },
        { "odd half window, even windows at the ends", randomSamples(50, 3), 3 },
        { "even half window, odd windows at the ends", randomSamples(50, 4), 4 },
        { "ends of a short ramp", { 1, -2, 3, -4, 5, -6 }, 2 },
        { "spike before quiet samples", spikeOver(200, 5, 1e30f, 1e-3f), 10 },
        { "spike before samples that sum to fuzzy zero", spikeOver(200, 150, -1e30f, 1e-25f), 10 },
        { "spike at the last sample", spikeOver(80, 79, 1e20f, 1.0f), 7 },
        { "decaying trace", decaying, 49 },
        { "infinity and NaN", nonFinite, 5 },
    };
    for (const Case &c : cases) {
        auto agc = windowProcedure<JAgcProcedure>(lengthFor(c.halfWindow), 1000, 2.5f);
        const QVector<float> out = runOne(agc.get(), c.x, false, 1000);
        const QVector<float> expected = Reference::agcExact(c.x, c.halfWindow, 2.5f);
        // Every sample, the first and the last included; zeros and NaNs exactly.
        EXPECT_EQ(firstApart(out, expected), -1) << c.name;
    }
}

TEST(AmplitudeProcedures, AgcIsAtLeastAsExactAsFloatWindowSums)
{
    int slidingOff = 0, floatOff = 0;
    unsigned seed = 100;
    for (int L : { 1, 7, 49, 249 }) {
        const QVector<float> x = randomSamples(2000, seed++);
        const QVector<float> exact = Reference::agcExact(x, L, 1000.0f);
        auto agc = windowProcedure<JAgcProcedure>(lengthFor(L), 1000, 1000.0f);
        slidingOff += countOff(runOne(agc.get(), x, false, 1000), exact);
        // The same traces with windows summed in float, as the yardstick for the sliding sums.
        floatOff += countOff(Reference::agc(x, L, 1000.0f), exact);
    }
    EXPECT_LE(slidingOff, floatOff);
    // If float sums were exact on these traces, the comparison above would say little about
    // precision.
    EXPECT_GT(floatOff, 0) << "the traces no longer tell the two apart";
}

TEST(JSlidingAbsoluteSum, StaysWithinItsShareOfTheExactSum)
{
    // Windows whose ends step forward by 0 to 3 samples, over a noisy trace with spikes of many
    // decades and a stretch of zeros.
    QVector<float> x = randomSamples(5000, 21);
    // Every 97th sample is multiplied by a power of ten between 0 and 29, so large values keep
    // entering and leaving the windows.
    for (int i = 0; i < x.size(); i += 97)
        x[i] *= std::pow(10.0f, float(i % 30));
    std::fill(x.begin() + 3000, x.begin() + 3400, 0.0f);
    std::mt19937 generator(5);
    std::uniform_int_distribution<int> step(0, 3);
    // The 200 matches the longest window made below, where from is kept at to - 199 or later.
    JSlidingAbsoluteSum sum(x.constData(), 200);
    int from = 0, to = 0;
    while (to < x.size()) {
        long double exact = 0;
        for (int j = from; j <= to; ++j)
            exact += std::fabs(x[j]);
        const double s = sum.over(from, to);
        // The bound is relative, so a window lying wholly in the zeros must sum to exactly 0. It
        // is also far finer than the 24-bit precision of float, leaving room for rounding the
        // final result.
        ASSERT_LE(std::fabs(s - double(exact)), 0x1p-32 * double(exact)) << from << ".." << to;
        to += step(generator);
        // The start never passes the end and never moves back, so each window holds at least one
        // sample and at most 200.
        from = std::min(to, std::max(from + step(generator), to - 199));
    }
}

TEST(AmplitudeProcedures, ZeroTracesGiveZeros)
{
    // Computing 0 * 7 / 0 would give NaN, which compares unequal even to itself, so the zeros
    // expected below require the zero sum to be handled apart.
    const QVector<float> zeros(50, 0.0f);
    auto agc = windowProcedure<JAgcProcedure>(200, 2000, 7.0f);
    auto dan = windowProcedure<JDanProcedure>(200, 2000, 7.0f);
    JAanProcedure aan;
    aan.setAmplitude(7.0f);
    for (JProcedure *p : std::initializer_list<JProcedure *> { agc.get(), dan.get(), &aan }) {
        // Start from garbage so that writing the zeros is seen.
        DatasetTraceList input = makeList({ zeros });
        DatasetTraceList output = makeList({ QVector<float>(50, 3.0f) });
        p->setInput(&input);
        p->setOutput(&output);
        p->execute(nullptr);
        EXPECT_EQ(samplesOf(output.first()), zeros) << p->type();
        input.clear();
        output.clear();
    }
}

TEST(AmplitudeProcedures, DanWithHalfWindowZeroEnds)
{
    // 4 ms at 2000 us gives a half window of 0; it runs as 1.
    const QVector<float> x = randomSamples(40, 77);
    auto dan = windowProcedure<JDanProcedure>(4, 2000, 3.0f);
    EXPECT_TRUE(sameBits(runOne(dan.get(), x, true), Reference::dan(x, 1, 3.0f)));
    // The half window still reports 0; running it as 1 does not change the stored value.
    EXPECT_EQ(dan->halfWindow(), 0);
}

TEST(AmplitudeProcedures, StoredLengthsOutOfRangeStillEnd)
{
    // A negative length gives a half window of 0; a huge one windows over the whole trace.
    const QVector<float> x = randomSamples(25, 3);
    auto dan = windowProcedure<JDanProcedure>(-600, 2000, 3.0f);
    EXPECT_TRUE(sameBits(runOne(dan.get(), x, true), Reference::dan(x, 1, 3.0f)));
    // The half window for this length would exceed an int and is held at the largest one, so
    // adding it to a sample index must not overflow either.
    auto agc = windowProcedure<JAgcProcedure>(std::numeric_limits<int>::max(), 1, 3.0f);
    // For 25 samples a half window of 25 already covers the whole trace from any position, so the
    // reference can use that small number.
    EXPECT_EQ(firstApart(runOne(agc.get(), x, false, 1), Reference::agcExact(x, 25, 3.0f)), -1);
    EXPECT_EQ(agc->halfWindow(), std::numeric_limits<int>::max());
}

TEST(AmplitudeProcedures, NoSampleIntervalPassesTracesUnchanged)
{
    const QVector<float> x = randomSamples(30, 5);
    // Without a positive interval a length in milliseconds cannot be turned into samples, so there
    // is no window to apply.
    for (int interval : { 0, -1000 }) {
        auto agc = windowProcedure<JAgcProcedure>(200, interval, 3.0f);
        auto dan = windowProcedure<JDanProcedure>(200, interval, 3.0f);
        EXPECT_TRUE(sameBits(runOne(agc.get(), x, false, interval), x)) << interval;
        EXPECT_TRUE(sameBits(runOne(dan.get(), x, false, interval), x)) << interval;
        EXPECT_TRUE(sameBits(runOne(dan.get(), x, true, interval), x)) << interval;
    }
}

TEST(AmplitudeProcedures, AgcWithHalfWindowZeroScalesEachSampleToTheAmplitude)
{
    // The window is the sample itself and the mean its absolute value, so 2 becomes 5 and -0.5
    // becomes -5: the sign stays and the size is the amplitude. Zero stays zero.
    auto agc = windowProcedure<JAgcProcedure>(1, 1000, 5.0f);
    const QVector<float> out = runOne(agc.get(), { 2.0f, -0.5f, 0.0f, 8.0f }, false, 1000);
    EXPECT_EQ(out, QVector<float>({ 5.0f, -5.0f, 0.0f, 5.0f }));
}

TEST(JSingleChannelProcedure, EmptyListAndTraceWithoutSamples)
{
    JAanProcedure aan;
    aan.setAmplitude(1.0f);
    DatasetTraceList none;
    aan.setInput(&none);
    aan.setOutput(&none);
    EXPECT_TRUE(aan.execute(nullptr));
    EXPECT_EQ(aan.traceCount(), 0);
    DatasetTraceList one = makeList({ { 1.0f } });
    // One trace comes in but there is no output list; the run still succeeds and counts no traces.
    aan.setInput(&one);
    aan.setOutput(nullptr);
    EXPECT_TRUE(aan.execute(nullptr));
    EXPECT_EQ(aan.traceCount(), 0);
    one.clear();

    DatasetTraceList input;
    input.append(makeTrace({}));
    // The output trace is longer than the empty input trace; its two samples must be left as they
    // are.
    DatasetTraceList output = makeList({ { 4.0f, 5.0f } });
    aan.setInput(&input);
    aan.setOutput(&output);
    EXPECT_TRUE(aan.execute(nullptr));
    EXPECT_EQ(samplesOf(output.first()), QVector<float>({ 4.0f, 5.0f }));
    input.clear();
    output.clear();
}

TEST(JSingleChannelProcedure, DoesNotWaitForOthersWorkOnTheGlobalPool)
{
    // Occupy every thread of the process-wide pool and queue one more task behind them.
    QThreadPool *global = QThreadPool::globalInstance();
    // One more than the thread limit, so that a task is also waiting in the queue.
    const int blockers = global->maxThreadCount() + 1;
    QSemaphore release;
    std::atomic<int> finished { 0 };
    for (int i = 0; i < blockers; ++i)
        global->start(QRunnable::create([&] {
            // The time limit turns a wrong wait into a failed check after two seconds, where an
            // unlimited acquire would hang the test.
            release.tryAcquire(1, 2000);
            ++finished;
        }));

    auto agc = windowProcedure<JAgcProcedure>(200, 2000, 1.0f);
    DatasetTraceList input = makeList({ randomSamples(500, 1), randomSamples(500, 2) });
    DatasetTraceList output = input.clone();
    agc->setInput(&input);
    agc->setOutput(&output);
    EXPECT_TRUE(agc->execute(nullptr));
    // No blocker has ended yet, so execute returned without waiting for the global pool.
    EXPECT_EQ(finished.load(), 0);

    release.release(blockers);
    // The tasks hold references to the semaphore and the counter, so they must all end before
    // these go out of scope.
    global->waitForDone();
    input.clear();
    output.clear();
}

TEST(JProcedure, KindsNamesAndCopies)
{
    const char *names[] = { "Automatic Gain Control", "Dynamic Ampitudes Normalization",
                            "Average Amplitudes Normalization", "Band-Pass Filter" };
    for (int type = 1; type <= 4; ++type) {
        std::unique_ptr<JProcedure> procedure(JProcedure::create(type));
        ASSERT_TRUE(procedure);
        EXPECT_EQ(procedure->type(), type);
        EXPECT_EQ(JProcedure::typeName(type), QLatin1String(names[type - 1]));
        EXPECT_EQ(JProcedure::typeFromName(QLatin1String(names[type - 1])), type);
        // Of the four kinds only the gain control asks for separate output: the window of a sample
        // reaches back to samples that an in-place run would already have replaced.
        EXPECT_EQ(procedure->needsCopy(), type == 1);
        EXPECT_EQ(procedure->parameters() == nullptr, type == 3);
    }
    for (int type : { 0, 5, -1 }) {
        EXPECT_TRUE(JProcedure::typeName(type).isEmpty());
        EXPECT_EQ(JProcedure::create(type), nullptr);
    }
    // A name that is not known gives 0, which is no kind: create(0) returns null above.
    EXPECT_EQ(JProcedure::typeFromName(QStringLiteral("Gain")), 0);
    EXPECT_EQ(JProcedure::typeFromName(QString()), 0);
}

TEST(JProcedure, DefaultsCloneAndReset)
{
    auto agc = windowProcedure<JAgcProcedure>(321, 4000, 2.0f);
    std::unique_ptr<JAgcProcedure> agcCopy(static_cast<JAgcProcedure *>(agc->clone()));
    EXPECT_EQ(agcCopy->agcParameters()->operatorsLength(), 321);
    EXPECT_EQ(agcCopy->sampleInterval(), 4000);
    // The clone has its own parameters object, so the reset below does not reach the original.
    EXPECT_NE(agcCopy->parameters(), agc->parameters());
    agcCopy->parameters()->reset();
    EXPECT_EQ(agcCopy->agcParameters()->operatorsLength(), 200);
    EXPECT_EQ(JDanProcedure().danParameters()->operatorsLength(), 600);

    JBpfProcedure bpf;
    EXPECT_EQ(bpf.bpfParameters()->maximumFrequency(), 250.0);
    const QPolygonF band({ { 4, 0 }, { 8, 1 }, { 80, 1 }, { 100, 0 } });
    EXPECT_EQ(bpf.bpfParameters()->polygon(), band);
    bpf.bpfParameters()->setMaximumFrequency(500);
    bpf.bpfParameters()->setPolygon(QVector<QPointF>({ QPointF(10, 1), QPointF(20, 0) }));
    std::unique_ptr<JBpfProcedure> copy(static_cast<JBpfProcedure *>(bpf.clone()));
    EXPECT_TRUE(copy->parameters()->isEqual(bpf.parameters()));
    copy->parameters()->reset();
    EXPECT_EQ(copy->bpfParameters()->polygon(), band);
    EXPECT_EQ(copy->bpfParameters()->maximumFrequency(), 500.0);
    // The maximum frequency is still 500 in both, so the restored band alone makes them unequal.
    EXPECT_FALSE(copy->parameters()->isEqual(bpf.parameters()));
}

TEST(JProcedureParameters, Equality)
{
    JAgcProcedureParameters a, b;
    EXPECT_TRUE(a.isEqual(&b));
    b.setOperatorsLength(201);
    EXPECT_FALSE(a.isEqual(&b));
    EXPECT_TRUE(a != b);

    JBpfProcedureParameters p, q;
    EXPECT_TRUE(p.isEqual(&q));
    // The comparison has no tolerance for such a small step: a difference of 1e-9 counts as a
    // change.
    q.setMaximumFrequency(250.0 + 1e-9);
    EXPECT_FALSE(p.isEqual(&q));
    q.setMaximumFrequency(250.0);
    QPolygonF moved = q.polygon();
    moved[1].setY(0.999);
    q.setPolygon(moved);
    EXPECT_FALSE(p.isEqual(&q));
    // Parameters of different kinds are unequal, and comparing them must not depend on a matching
    // type.
    EXPECT_FALSE(p.isEqual(&a));
}

TEST(JProcedureParameters, ReadMissingOrBadValuesAsZero)
{
    QDomDocument document;
    QDomElement empty = document.createElement(QStringLiteral("Procedure"));
    JAgcProcedureParameters agc;
    // The object starts with its default length, so the 0 shows that reading overwrote it.
    agc.read(empty, QString());
    EXPECT_EQ(agc.operatorsLength(), 0);
    JBpfProcedureParameters bpf;
    bpf.read(empty, QString());
    EXPECT_EQ(bpf.maximumFrequency(), 0.0);

    QDomElement prefixed = document.createElement(QStringLiteral("Procedure"));
    prefixed.setAttribute(QStringLiteral("agc_operatorsLength"), 300);
    // The same element holds a good value under the prefixed name and a non-number under the plain
    // one, so the prefix passed to read decides which is found.
    prefixed.setAttribute(QStringLiteral("operatorsLength"), QStringLiteral("abc"));
    agc.read(prefixed, QStringLiteral("agc_"));
    EXPECT_EQ(agc.operatorsLength(), 300);
    agc.read(prefixed, QString());
    EXPECT_EQ(agc.operatorsLength(), 0);
}

// The traces go to the pool's threads in runs; whatever the count, each trace is processed once,
// in place, as it is when processed alone.
TEST(JSingleChannelProcedure, EveryTraceOfAnyCountIsProcessedOnce)
{
    JBpfProcedure bpf;
    // The counts include single traces, small lists, both sides of 32 and 64, and a long list, to
    // reach different ways of dividing the work.
    for (const int count : { 1, 2, 7, 31, 32, 33, 64, 65, 97, 1000 }) {
        QVector<QVector<float>> traces;
        // Each trace gets its own seed, as t stays below 1000, so a trace that is skipped,
        // filtered twice or exchanged with another gives different bits.
        for (int t = 0; t < count; ++t)
            traces << randomSamples(100, unsigned(count * 1000 + t));
        DatasetTraceList list = makeList(traces);
        bpf.setInput(&list);
        bpf.setOutput(&list);
        ASSERT_TRUE(bpf.execute(nullptr));
        // runOne sets other lists on the same filter, which is why the outer loop sets its own
        // again for each count.
        for (int t = 0; t < count; ++t)
            ASSERT_TRUE(sameBits(samplesOf(list[t]), runOne(&bpf, traces[t], true)))
                << count << " traces, trace " << t;
        list.clear();
    }
}

TEST(JBpfProcedure, FiltersEachTraceWithItsOwnSampleInterval)
{
    // 60 Hz is in the band at 2 ms; at 4 ms the same samples stand for 30 Hz, also in the band,
    // while 150 Hz at 2 ms is out of it.
    const int n = 1000;
    // The time step used to make the sine is separate from the interval stored in the trace, so
    // the two can be set apart.
    auto sine = [n](double f, double dt) {
        QVector<float> x(n);
        for (int i = 0; i < n; ++i)
            x[i] = float(std::sin(2 * M_PI * f * i * dt));
        return x;
    };
    DatasetTraceList list;
    // With the default band 60 Hz lies on the flat part between 8 and 80 Hz and keeps its height,
    // while 150 Hz lies beyond the end at 100 Hz and is removed.
    list.append(makeTrace(sine(60, 0.002), 2000));
    list.append(makeTrace(sine(150, 0.002), 2000));
    list.append(makeTrace(sine(150, 0.002), 0)); // no interval: unchanged
    JBpfProcedure bpf;
    bpf.setInput(&list);
    bpf.setOutput(&list);
    EXPECT_TRUE(bpf.execute(nullptr));
    auto peak = [](const DatasetTrace *t) {
        float p = 0;
        // Measures the middle of the trace, away from the ends, where a sine that is cut off does
        // not filter cleanly.
        for (int i = 300; i < 700; ++i)
            p = std::max(p, std::fabs(t->data()[i]));
        return p;
    };
    EXPECT_NEAR(peak(list[0]), 1.0f, 0.02f);
    EXPECT_LT(peak(list[1]), 0.01f);
    EXPECT_TRUE(sameBits(samplesOf(list[2]), sine(150, 0.002)));
    list.clear();
}
