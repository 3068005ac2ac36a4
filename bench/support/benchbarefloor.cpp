/*
 * Does the arithmetic of the attribute calculation directly on float arrays, as a lower bound to
 * time the program against. Each record first has its windows laid as sample ranges into the
 * thread's Scratch; spectra, sums and correlations then read those ranges, so lay comes before
 * them. plan has to see records with the same window lengths before transforms or work runs,
 * because both execute the stored FFTW plans without checking for them. Records are handed to
 * threads one at a time, and each thread keeps its own buffers while the setup and plans are
 * shared read-only.
 */
#include "benchbarefloor.h"
#include "benchcpuclock.h"

#include <fftw3.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <thread>

namespace {

// Separate partial sums let the compiler use vector instructions, which it may not do with one
// running floating-point sum, since that fixes the order of additions.
constexpr int Lanes = 16;
// Where the results go, so that none of the work is left out.
volatile double resultSink = 0;
// Largest transform is 2^20 samples. It sizes both the Scratch buffers and the plan array, and as
// transforms are at least twice the window, a window may hold at most 524288 samples.
constexpr int MaxExponent = 20;

struct Range
{
    int first = 0;
    int count = 0;
};

// The smallest e with 2^e >= NFFT: 1000 and 1024 both give 10, and anything up to 1 gives 0.
int exponentOf(int nfft)
{
    int e = 0;
    while ((1 << e) < nfft)
        ++e;
    return e;
}

// The sum of the values or of their squares of N samples, in double, in sixteen partial sums.
template<bool Squares> double sumOf(const float *x, int n)
{
    double lanes[Lanes] = {};
    int i = 0;
    for (; i + Lanes <= n; i += Lanes) {
        for (int j = 0; j < Lanes; ++j) {
            const double v = x[i + j];
            lanes[j] += Squares ? v * v : v;
        }
    }
    // Fewer than sixteen samples are left here, so j stays inside the lanes.
    for (int j = 0; i < n; ++i, ++j) {
        const double v = x[i];
        lanes[j] += Squares ? v * v : v;
    }
    double sum = 0;
    for (double lane : lanes)
        sum += lane;
    return sum;
}

// An exponent field of all ones marks an infinity or a NaN. The bits are gathered without an early
// exit, so the cost does not depend on the data and the loop can be vectorised.
bool finite(const float *x, int n)
{
    std::uint32_t notFinite = 0;
    for (int i = 0; i < n; ++i) {
        std::uint32_t bits;
        std::memcpy(&bits, x + i, sizeof bits);
        notFinite |= std::uint32_t((bits & 0x7f800000u) == 0x7f800000u);
    }
    return notFinite == 0;
}

// The N samples X less their mean, rounded to single precision, into OUT; their energy.
double centred(const float *x, int n, float *out)
{
    // N must be above zero; the callers skip empty ranges.
    const double mean = sumOf<false>(x, n) / n;
    for (int i = 0; i < n; ++i)
        out[i] = float(x[i] - mean);
    return sumOf<true>(out, n);
}

// The correlation sum(a[i] * b[i + lag]) of one lag over the indexes where both series have
// samples: the products in single precision, summed in double in sixteen partial sums.
double correlationSum(const float *a, int na, const float *b, int nb, int lag)
{
    // Clips the indexes to the overlap. With 100 samples in each series, lag 3 runs a[0..96]
    // against b[3..99], and lag -3 runs a[3..99] against b[0..96], 97 products each. Without an
    // overlap n is 0 and so is the sum.
    const int first = std::max(0, -lag), n = std::max(0, std::min(na, nb - lag) - first);
    const float *x = a + first, *y = b + first + lag;
    double lanes[Lanes] = {};
    int i = 0;
    for (; i + Lanes <= n; i += Lanes) {
        for (int j = 0; j < Lanes; ++j)
            lanes[j] += double(x[i + j] * y[i + j]);
    }
    for (int j = 0; i < n; ++i, ++j)
        lanes[j] += double(x[i] * y[i]);
    double sum = 0;
    for (double lane : lanes)
        sum += lane;
    return sum;
}

// The largest correlation sum over the lags |lag| <= MAXLAG.
double largestCorrelation(const float *a, int na, const float *b, int nb, int maxLag)
{
    // The start lies below any real sum, so a negative largest correlation is still returned as
    // such.
    double best = -1e300;
    for (int lag = -maxLag; lag <= maxLag; ++lag)
        best = std::max(best, correlationSum(a, na, b, nb, lag));
    return best;
}

// The Tukey weights of one length, 10 % at each end, and their sum.
struct Taper
{
    std::vector<float> weights;
    double sum = 0;

    void make(int n)
    {
        weights.resize(size_t(n));
        sum = 0;
        // For n = 100 ten samples at each end are tapered, from about 0.006 at the edge to 0.994
        // at the tenth. Below n = 5 the length rounds to 0 and every weight is 1, so the division
        // by length is never reached.
        const int length = int(std::lround(0.1 * n));
        for (int i = 0; i < n; ++i) {
            const int fromEnd = std::min(i, n - 1 - i);
            weights[size_t(i)] = fromEnd >= length
                ? 1.0f
                : float(0.5 * (1.0 - std::cos(M_PI * (fromEnd + 0.5) / length)));
            sum += weights[size_t(i)];
        }
    }
};

// The arrays of one thread: its transform's, its windows' ranges, the centred windows of two
// neighbouring traces, the mean spectra and the tapers of the last lengths (a sloping window
// alternates between two).
struct Scratch
{
    float *in = nullptr;
    fftwf_complex *out = nullptr;
    std::vector<Range> ranges;
    std::vector<float> centred[2];
    std::vector<std::vector<float>> means;
    Taper tapers[4];
    int oldest = 0;

    // FFTW's allocator gives every thread's buffers the same alignment, which lets a plan made on
    // one thread's arrays run on another's. A real transform of n samples yields n / 2 + 1 complex
    // values, hence the output size.
    Scratch()
        : in(fftwf_alloc_real(1 << MaxExponent))
        , out(fftwf_alloc_complex((1 << (MaxExponent - 1)) + 1))
    { }
    ~Scratch()
    {
        fftwf_free(in);
        fftwf_free(out);
    }

    // Replaces the slots in turn, by age and not by last use. The reference holds only until its
    // slot is filled again, so use it before asking for further lengths.
    const Taper &taperOf(int n)
    {
        for (const Taper &taper : tapers) {
            if (int(taper.weights.size()) == n)
                return taper;
        }
        Taper &taper = tapers[oldest];
        oldest = (oldest + 1) % 4;
        taper.make(n);
        return taper;
    }
};

// One per thread, made at its first use and freed when the thread ends. Threads started by inTurn
// live for one call, so they allocate anew in each run.
Scratch &scratch()
{
    thread_local Scratch s;
    return s;
}

} // namespace

struct BenchBareFloor::Private
{
    // The constructor fills setup and threads by position, so these two stay first and in this
    // order.
    BenchBareSetup setup;
    int threads;
    fftwf_plan plans[MaxExponent + 1] = {};

    // WORK(record) for every record, on the threads, each taking the next record when done.
    template<typename Work>
    void inTurn(const std::vector<const BenchBareRecord *> &records, Work work) const
    {
        // Each fetch-and-increment hands out an index once, so no record is done twice and a slow
        // one does not hold up the rest. The closures refer to locals here, which the joins below
        // keep alive long enough.
        std::atomic<size_t> next { 0 };
        const auto take = [&] {
            for (size_t i = next++; i < records.size(); i = next++)
                work(*records[i]);
        };
        if (threads <= 1) {
            take();
            return;
        }
        std::vector<std::thread> started;
        for (int t = 0; t < threads; ++t)
            started.emplace_back(take);
        for (std::thread &thread : started)
            thread.join();
    }

    // The range of window W on the trace at OFFSET X; a count of 0 for none.
    Range rangeOf(const BenchBareWindow &w, double x) const
    {
        const double interval = setup.interval;
        double low = 0, high = -1;
        if (!w.vertices.empty()) {
            // Intersects the polygon's edges, the last one closing it, with the vertical line at X
            // and keeps the smallest and largest crossing. The rectangle from 400000 to 1400000 at
            // interval 2000 gives samples 200 to 700. Edges of constant offset are skipped, as
            // they would divide by zero and their neighbours supply the same end points.
            bool crossed = false;
            for (size_t k = 0; k < w.vertices.size(); ++k) {
                const auto &p = w.vertices[k];
                const auto &q = w.vertices[(k + 1) % w.vertices.size()];
                if (p.first == q.first || x < std::min(p.first, q.first)
                    || x > std::max(p.first, q.first))
                    continue;
                const double y =
                    (p.second + (q.second - p.second) * (x - p.first) / (q.first - p.first))
                    / interval;
                low = crossed ? std::min(low, y) : y;
                high = crossed ? std::max(high, y) : y;
                crossed = true;
            }
            if (!crossed)
                return {};
            low = std::ceil(low);
            high = std::floor(high);
        } else {
            if (!(w.velocity > 0) || !(x > w.minimum && x < w.maximum))
                return {};
            // The window is centred on the hyperbola. With size 1000000, interval 2000, velocity
            // 0.0025, time zero 1000000 and offset 1000, half is 250 and the time 1077033 rounds
            // to sample 539, so the range is 289 to 789. The offset limits themselves are
            // excluded.
            const int half = int(w.size * 0.5 / interval);
            const double t = std::sqrt((x / w.velocity) * (x / w.velocity)
                                       + w.timeZero * w.timeZero);
            const double centre = std::round(t / interval);
            low = centre - half;
            high = centre + half;
        }
        // Cuts the range to the trace; one wholly before or after it ends up with last < first and
        // counts as empty.
        const int first = std::max(0, int(low));
        const int last = std::min(setup.samples - 1, int(high));
        return last < first ? Range {} : Range { first, last - first + 1 };
    }

    // The ranges of every window on every trace of RECORD, window by window, into S.
    void lay(const BenchBareRecord &record, Scratch &s) const
    {
        const size_t traces = record.traces.size();
        s.ranges.resize(setup.windows.size() * traces);
        for (size_t w = 0; w < setup.windows.size(); ++w) {
            for (size_t t = 0; t < traces; ++t)
                s.ranges[w * traces + t] = rangeOf(setup.windows[w], std::fabs(record.offsets[t]));
        }
    }

    // The NFFT samples in S's input transformed into its output.
    void transform(Scratch &s, int nfft) const
    {
        // The plan for this length must exist, and the input must be filled up to NFFT.
        fftwf_execute_dft_r2c(plans[exponentOf(nfft)], s.in, s.out);
    }

    static int nfftOf(int count)
    {
        // Twice the count, rounded up to a power of two: 501 and 512 samples take 1024, 513 take
        // 2048.
        return 1 << exponentOf(2 * count);
    }

    void transforms(const BenchBareRecord &record) const
    {
        Scratch &s = scratch();
        lay(record, s);
        const size_t traces = record.traces.size();
        for (size_t k = 0; k < s.ranges.size(); ++k) {
            const Range r = s.ranges[k];
            if (r.count <= 0)
                continue;
            const float *x = record.traces[k % traces] + r.first;
            const int nfft = nfftOf(r.count);
            std::memcpy(s.in, x, size_t(r.count) * sizeof(float));
            // Clears what a previous, possibly longer window left in the shared input.
            std::fill(s.in + r.count, s.in + nfft, 0.0f);
            transform(s, nfft);
        }
    }

    void spectra(const BenchBareRecord &record, Scratch &s) const
    {
        const size_t traces = record.traces.size();
        s.means.resize(setup.windows.size());
        for (size_t w = 0; w < setup.windows.size(); ++w) {
            std::vector<float> &mean = s.means[w];
            // The vectors keep their length from earlier records, so old sums are cleared here,
            // while a longer spectrum later grows them with zeros.
            std::fill(mean.begin(), mean.end(), 0.0f);
            for (size_t t = 0; t < traces; ++t) {
                const Range r = s.ranges[w * traces + t];
                if (r.count == 0)
                    continue;
                const float *x = record.traces[t] + r.first;
                const int n = r.count, nfft = nfftOf(n);
                const float m = float(sumOf<false>(x, n) / n);
                const Taper &taper = s.taperOf(n);
                for (int i = 0; i < n; ++i)
                    s.in[i] = (x[i] - m) * taper.weights[size_t(i)];
                std::fill(s.in + n, s.in + nfft, 0.0f);
                transform(s, nfft);
                const int points = nfft / 2;
                if (int(mean.size()) < points)
                    mean.resize(size_t(points), 0.0f);
                // Dividing by the taper's sum and doubling for the half of the spectrum not stored
                // gives a sinusoid's amplitude at its peak, whatever the window's length.
                const float scale = float(2.0 / taper.sum);
                const fftwf_complex *c = s.out;
                for (int k = 0; k < points; ++k)
                    mean[size_t(k)] += std::sqrt(c[k][0] * c[k][0] + c[k][1] * c[k][1]) * scale;
            }
        }
    }

    // The sums of squares of the windows LIST over every trace.
    double windowSquares(const BenchBareRecord &record, const Scratch &s,
                         const std::vector<int> &list) const
    {
        const size_t traces = record.traces.size();
        double sum = 0;
        for (int w : list) {
            for (size_t t = 0; t < traces; ++t) {
                const Range r = s.ranges[size_t(w) * traces + t];
                sum += sumOf<true>(record.traces[t] + r.first, r.count);
            }
        }
        return sum;
    }

    double sums(const BenchBareRecord &record, const Scratch &s) const
    {
        std::vector<int> all(setup.windows.size());
        for (size_t w = 0; w < all.size(); ++w)
            all[w] = int(w);
        // Windows in the numerator or denominator are deliberately summed again, so their cost
        // counts once for each use.
        double result = windowSquares(record, s, all) + windowSquares(record, s, setup.numerator)
            + windowSquares(record, s, setup.denominator);
        const double perSecond = 1e6 / setup.interval;
        const double perDistance = perSecond / setup.firstBreakVelocity;
        for (size_t t = 0; t < record.traces.size(); ++t) {
            // Samples up to 0.1 s before the first break. At interval 2000, velocity 2000 and
            // offset 1000 that is 250 - 50 = 200; at offset 100 it is negative and becomes 0. This
            // velocity is per second, whereas a window's is per microsecond.
            const int end = int(std::lround(std::fabs(record.offsets[t]) * perDistance
                                            - 0.1 * perSecond));
            result += sumOf<true>(record.traces[t], std::clamp(end, 0, setup.samples - 1));
        }
        return result;
    }

    double correlations(const BenchBareRecord &record, Scratch &s) const
    {
        const size_t traces = record.traces.size();
        double result = 0;
        for (size_t w = 0; w < setup.windows.size(); ++w) {
            for (size_t t = 0; t < traces; ++t) {
                const Range r = s.ranges[w * traces + t];
                // Two buffers alternate by the trace's parity, so the neighbour's centred window
                // is still there without a copy. After an empty range the buffer holds older data,
                // but the next trace then sees a count of 0 and skips it.
                std::vector<float> &mine = s.centred[t % 2];
                if (r.count == 0)
                    continue;
                mine.resize(size_t(r.count));
                const double energy = centred(record.traces[t] + r.first, r.count, mine.data());
                const Range before = t > 0 ? s.ranges[w * traces + t - 1] : Range {};
                if (before.count == 0)
                    continue;
                const std::vector<float> &theirs = s.centred[1 - t % 2];
                result += energy
                    + largestCorrelation(theirs.data(), before.count, mine.data(), r.count,
                                         setup.maxLag);
            }
        }
        return result;
    }

    void work(const BenchBareRecord &record, Breakdown *breakdown) const
    {
        Scratch &s = scratch();
        double last = breakdown ? benchCpuSeconds(CLOCK_THREAD_CPUTIME_ID) : 0;
        // Charges the thread's CPU time since the previous step to one part. The additions take no
        // lock, so a breakdown belongs with a single thread.
        const auto step = [&](double Breakdown::*part) {
            if (!breakdown)
                return;
            const double now = benchCpuSeconds(CLOCK_THREAD_CPUTIME_ID);
            breakdown->*part += now - last;
            last = now;
        };
        bool allFinite = true;
        // The call stands before && so that every trace is scanned even after one has failed.
        for (const float *trace : record.traces)
            allFinite = finite(trace, setup.samples) && allFinite;
        resultSink = allFinite;
        step(&Breakdown::finite);
        lay(record, s);
        step(&Breakdown::windows);
        spectra(record, s);
        step(&Breakdown::spectra);
        resultSink = sums(record, s);
        step(&Breakdown::sums);
        resultSink = correlations(record, s);
        step(&Breakdown::correlations);
    }
};

BenchBareFloor::BenchBareFloor(const BenchBareSetup &setup, int threads)
    : d(new Private { setup, std::max(threads, 1) })
{ }

BenchBareFloor::~BenchBareFloor()
{
    for (fftwf_plan plan : d->plans) {
        if (plan)
            fftwf_destroy_plan(plan);
    }
    delete d;
}

void BenchBareFloor::plan(const std::vector<const BenchBareRecord *> &records)
{
    Scratch &s = scratch();
    for (const BenchBareRecord *record : records) {
        d->lay(*record, s);
        for (const Range &r : s.ranges) {
            // Measured planning overwrites both arrays and takes time, so it belongs before the
            // timed runs. FFTW's planner is not thread-safe, unlike execution, and here it runs on
            // the calling thread alone. Each length is planned once.
            const int e = exponentOf(Private::nfftOf(r.count));
            if (r.count > 0 && !d->plans[e])
                d->plans[e] = fftwf_plan_dft_r2c_1d(1 << e, s.in, s.out, FFTW_MEASURE);
        }
    }
}

void BenchBareFloor::transforms(const std::vector<const BenchBareRecord *> &records) const
{
    d->inTurn(records, [this](const BenchBareRecord &record) { d->transforms(record); });
}

void BenchBareFloor::work(const std::vector<const BenchBareRecord *> &records,
                          Breakdown *breakdown) const
{
    d->inTurn(records,
              [this, breakdown](const BenchBareRecord &record) { d->work(record, breakdown); });
}

// Needs no plans. Overlapping windows count their common samples once each.
std::int64_t BenchBareFloor::windowSamples(const BenchBareRecord &record) const
{
    Scratch &s = scratch();
    d->lay(record, s);
    std::int64_t total = 0;
    for (const Range &r : s.ranges)
        total += r.count;
    return total;
}
