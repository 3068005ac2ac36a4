#include "attributealgorithms.h"
#include "correlationsums.h"
#include "polygonfilter.h"
#include "segyfile.h"
#include "testsupport.h"

#include <QLocale>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <numeric>
#include <random>
#include <vector>

namespace {

constexpr float Dt = 0.002f;

using Series = std::vector<float>;

Series sine(int n, double frequency, double amplitude = 1.0, double phase = 0.0)
{
    Series x(size_t(n), 0.0f);
    for (int i = 0; i < n; ++i)
        x[size_t(i)] = float(amplitude * std::sin(2 * M_PI * frequency * i * Dt + phase));
    return x;
}

Series noise(int n, unsigned seed, double sigma = 1.0)
{
    std::mt19937 generator(seed);
    std::normal_distribution<double> normal(0.0, sigma);
    Series x(static_cast<size_t>(n));
    for (float &v : x)
        v = float(normal(generator));
    return x;
}

Series sum(const Series &a, const Series &b)
{
    Series out(a.size());
    for (size_t i = 0; i < a.size(); ++i)
        out[i] = a[i] + b[i];
    return out;
}

struct Spectrum
{
    std::unique_ptr<float[]> values;
    int count = 0;
};

Spectrum spectrumOf(const Series &x)
{
    Spectrum result;
    float *s = nullptr;
    spectrum(x.data(), int(x.size()), s, result.count);
    result.values.reset(s);
    return result;
}

float peak(const Spectrum &s)
{
    return *std::max_element(s.values.get(), s.values.get() + s.count);
}

// The mean spectrum of many traces of white noise through a band-pass polygon.
std::vector<float> filteredNoiseSpectrum(const std::vector<float> &freqs,
                                         const std::vector<float> &amps)
{
    constexpr int Traces = 480, Samples = 1000;
    std::vector<float> average;
    for (int t = 0; t < Traces; ++t) {
        Series x = noise(Samples, 1000u + unsigned(t));
        bpf(x.data(), Samples, freqs.data(), amps.data(), int(freqs.size()), x.data(), Dt);
        const Spectrum s = spectrumOf(x);
        average.resize(size_t(s.count), 0.0f);
        for (int k = 0; k < s.count; ++k)
            average[size_t(k)] += s.values[k] / Traces;
    }
    return average;
}

struct Readings
{
    float low, high, dominant;
    bool lowOk, highOk;
};

Readings read(const float *s, int n, float level)
{
    Readings r {};
    r.low = lowCutFrequency(s, n, Dt, level, nullptr, &r.lowOk);
    r.high = highCutFrequency(s, n, Dt, level, nullptr, &r.highOk);
    r.dominant = dominantFrequency(s, n, Dt);
    return r;
}

} // namespace

TEST(AttributeSpectrum, SineGivesItsFrequency)
{
    const Spectrum s = spectrumOf(sine(1000, 37.0));
    ASSERT_EQ(s.count, 1024);
    const Readings r = read(s.values.get(), s.count, 0.5f);
    EXPECT_NEAR(r.dominant, 37.0, 0.25);
    ASSERT_TRUE(r.lowOk);
    ASSERT_TRUE(r.highOk);
    EXPECT_NEAR(r.low, 37.0, 2.0);
    EXPECT_NEAR(r.high, 37.0, 2.0);
    EXPECT_LT(r.low, r.high);
}

TEST(AttributeSpectrum, SineAmplitudeWhateverTheWindowLength)
{
    // Frequencies on and between the bins of both lengths.
    for (int n : { 500, 1000 }) {
        for (double f : { 20.0, 37.0, 41.3, 50.1 }) {
            const Spectrum s = spectrumOf(sine(n, f, 2.0, 0.3));
            EXPECT_NEAR(peak(s), 2.0, 0.3) << n << " samples, " << f << " Hz";
        }
    }
}

TEST(AttributeSpectrum, EveryLengthSpansZeroToNyquist)
{
    struct Case
    {
        int n, count;
    };
    const Case cases[] = { { 1, 1 }, { 2, 2 }, { 3, 4 }, { 500, 512 }, { 513, 1024 } };
    for (const Case &c : cases) {
        const Spectrum s = spectrumOf(Series(size_t(c.n), 1.0f));
        EXPECT_EQ(s.count, c.count) << c.n;
        // A constant has no content once its mean is removed.
        for (int k = 0; k < s.count; ++k)
            EXPECT_NEAR(s.values[k], 0.0f, 1e-5f) << c.n;
    }
    // The same sine in windows of different length peaks at the same relative position.
    const Spectrum shortOne = spectrumOf(sine(300, 60.0)), longOne = spectrumOf(sine(1200, 60.0));
    EXPECT_NEAR(dominantFrequency(shortOne.values.get(), shortOne.count, Dt),
                dominantFrequency(longOne.values.get(), longOne.count, Dt), 0.5);
}

TEST(AttributeSpectrum, NoSamplesNoArray)
{
    for (int n : { 0, -3 }) {
        float sentinel = 0;
        float *s = &sentinel;
        int count = 7;
        spectrum(nullptr, n, s, count);
        EXPECT_EQ(s, nullptr);
        EXPECT_EQ(count, 0);
    }
}

TEST(AttributeSpectrum, FilteredNoiseBand)
{
    struct Case
    {
        const char *name;
        std::vector<float> freqs, amps;
    };
    const Case cases[] = {
        { "band", { 9, 10, 60, 61 }, { 0, 1, 1, 0 } },
        { "band with notch", { 9, 10, 29, 30, 32, 33, 60, 61 }, { 0, 1, 1, 0, 0, 1, 1, 0 } },
    };
    for (const Case &c : cases) {
        const std::vector<float> s = filteredNoiseSpectrum(c.freqs, c.amps);
        const Readings r = read(s.data(), int(s.size()), 0.5f);
        ASSERT_TRUE(r.lowOk && r.highOk) << c.name;
        EXPECT_NEAR(r.low, 10.0, 1.0) << c.name;
        EXPECT_NEAR(r.high, 60.0, 1.0) << c.name;
        EXPECT_NEAR(r.high - r.low, 50.0, 2.0) << c.name;
        EXPECT_GT(r.dominant, 10.0) << c.name;
        EXPECT_LT(r.dominant, 60.0) << c.name;
    }
}

TEST(AttributeSpectrum, CutOffsInterpolateAndReportTheThreshold)
{
    // With dt 2 ms, 8 points are 31.25 Hz apart.
    const float s[] = { 0, 1, 4, 8, 8, 2, 1, 0 };
    const double step = 31.25;
    struct Case
    {
        float level;
        double low, high;
    };
    const Case cases[] = {
        { 0.5f, 2 * step, (4 + 2.0 / 3) * step }, // 4 met at point 2; between points 4 and 5
        { 0.25f, (1 + 1.0 / 3) * step, 5 * step },
        { 1.0f, 3 * step, 4 * step },
        { 0.125f, 1 * step, 6 * step },
    };
    for (const Case &c : cases) {
        float amplitude = -1;
        bool ok = false;
        EXPECT_NEAR(lowCutFrequency(s, 8, Dt, c.level, &amplitude, &ok), c.low, 1e-3) << c.level;
        EXPECT_TRUE(ok);
        EXPECT_FLOAT_EQ(amplitude, 8 * c.level);
        EXPECT_NEAR(highCutFrequency(s, 8, Dt, c.level, nullptr, &ok), c.high, 1e-3) << c.level;
        EXPECT_TRUE(ok);
    }
    // A spectrum above the threshold at its ends gives the end points.
    const float flat[] = { 5, 5, 5, 5 };
    bool ok = false;
    EXPECT_FLOAT_EQ(lowCutFrequency(flat, 4, Dt, 0.5f, nullptr, &ok), 0.0f);
    EXPECT_FLOAT_EQ(highCutFrequency(flat, 4, Dt, 0.5f, nullptr, &ok), float(3 * 62.5));
}

TEST(AttributeSpectrum, CutOffsThatCannotBeFormed)
{
    const float zeros[] = { 0, 0, 0 };
    const float some[] = { 1, 2, 1 };
    struct Case
    {
        const char *name;
        const float *s;
        int n;
        float level;
    };
    const Case cases[] = {
        { "empty", some, 0, 0.5f },           { "all zero", zeros, 3, 0.5f },
        { "level 0", some, 3, 0.0f },         { "level above 1", some, 3, 1.01f },
        { "negative level", some, 3, -0.5f },
    };
    for (const Case &c : cases) {
        bool ok = true;
        EXPECT_EQ(lowCutFrequency(c.s, c.n, Dt, c.level, nullptr, &ok), 0.0f) << c.name;
        EXPECT_FALSE(ok) << c.name;
        ok = true;
        EXPECT_EQ(highCutFrequency(c.s, c.n, Dt, c.level, nullptr, &ok), 0.0f) << c.name;
        EXPECT_FALSE(ok) << c.name;
    }
}

TEST(AttributeSpectrum, DominantFrequencyPeakAndRefinement)
{
    const double step = 31.25; // 8 points at dt 2 ms
    struct Case
    {
        const char *name;
        std::vector<float> s;
        double expected;
    };
    const Case cases[] = {
        { "symmetric peak", { 0, 1, 3, 1, 0, 0, 0, 0 }, 2 * step },
        { "leaning right", { 0, 1, 3, 2, 0, 0, 0, 0 }, (2 + 0.5 / 3) * step },
        { "first of equal maxima, at the edge", { 4, 1, 0, 4, 0, 0, 0, 0 }, 0 },
        { "last point", { 0, 0, 0, 0, 0, 0, 1, 5 }, 7 * step },
        { "all zero", { 0, 0, 0, 0 }, 0 },
        { "empty", {}, 0 },
    };
    for (const Case &c : cases)
        EXPECT_NEAR(dominantFrequency(c.s.data(), int(c.s.size()), Dt), c.expected, 1e-3) << c.name;
}

// Windows of assorted lengths, more than one group of them, and windows without samples: each
// spectrum is the window's own, bit for bit.
TEST(AttributeSpectrum, SpectraOfManyWindowsAreEachWindowsOwn)
{
    const int lengths[] = { 500, 500, 499, 1, 0, 37, 500, 1200, 64, 3, 2, 700, 501 };
    constexpr int Count = int(sizeof lengths / sizeof lengths[0]);
    std::vector<Series> windows;
    std::vector<std::vector<float>> together, alone;
    const float *x[Count];
    float *s[Count];
    for (int k = 0; k < Count; ++k) {
        windows.push_back(sum(noise(lengths[k], unsigned(k + 1)), sine(lengths[k], 30, 2.0)));
        together.emplace_back(size_t(spectrumLength(lengths[k])) + 1, -1.0f);
        alone.push_back(together.back());
        x[k] = lengths[k] > 0 ? windows.back().data() : nullptr;
        s[k] = together.back().data();
    }
    spectraInto(Count, x, lengths, s);
    for (int k = 0; k < Count; ++k) {
        spectrumInto(x[k], lengths[k], alone[size_t(k)].data());
        EXPECT_EQ(std::memcmp(together[size_t(k)].data(), alone[size_t(k)].data(),
                              together[size_t(k)].size() * sizeof(float)),
                  0)
            << lengths[k] << " samples";
    }
}

TEST(AttributeSpectrum, SmoothingAveragesInsideTheSpectrum)
{
    const float in[] = { 3, 0, 0, 6, 0 };
    struct Case
    {
        int points;
        std::vector<float> expected;
    };
    const Case cases[] = {
        { 0, { 3, 0, 0, 6, 0 } },
        { 1, { 3, 0, 0, 6, 0 } },
        { 3, { 1.5f, 1, 2, 2, 3 } },
        { 5, { 1, 2.25f, 1.8f, 1.5f, 2 } },
    };
    for (const Case &c : cases) {
        float out[5] = {};
        smoothSpectrum(in, 5, out, c.points);
        for (int k = 0; k < 5; ++k)
            EXPECT_FLOAT_EQ(out[k], c.expected[size_t(k)]) << c.points << " points, at " << k;
    }
}

TEST(AttributeSignalNoise, KnownRatios)
{
    constexpr int N = 2000;
    const Series signal = noise(N, 1, 2.0); // power 4 against noise power 1
    const Series n1 = noise(N, 2), n2 = noise(N, 3);
    const Series a = sum(signal, n1), b = sum(signal, n2);
    struct Case
    {
        const char *name;
        const Series &x, &y;
        float shift;
        double low, high;
        int ny = N; // samples of y taken
    };
    const Case cases[] = {
        { "power ratio 4", a, b, 0.02f, 1.8, 2.2 },
        // The correlation sums over the 1500 shared samples and is normalised by both full
        // energies: c = 0.8 * sqrt(1500 / 2000), a ratio near 1.5.
        { "power ratio 4, second trace three quarters long", a, b, 0.02f, 1.35, 1.65, 1500 },
        { "power ratio 4, wide lag range", a, b, 0.2f, 1.8, 2.2 },
        { "identical", a, a, 0.02f, 990, 1010 },
        { "independent noises", n1, n2, 0.02f, 0.0, 0.35 },
        { "independent noises, no shift", n1, n2, 0.0f, 0.0, 0.35 },
    };
    for (const Case &c : cases) {
        bool ok = false;
        const float value = signalNoise(c.x.data(), N, c.y.data(), c.ny, Dt, c.shift, &ok);
        EXPECT_TRUE(ok) << c.name;
        EXPECT_GE(value, c.low) << c.name;
        EXPECT_LE(value, c.high) << c.name;
    }
}

TEST(AttributeSignalNoise, ShiftFoundWithinTheLimit)
{
    constexpr int N = 2000, Shift = 3;
    const Series a = noise(N + Shift, 7);
    const Series early(a.begin() + Shift, a.end()), late(a.begin(), a.end() - Shift);
    struct Case
    {
        float limit;
        bool found;
    };
    // 2 samples miss the shift; 3 and 100 samples (direct and transformed) find it.
    const Case cases[] = { { 2 * Dt, false }, { 3 * Dt, true }, { 100 * Dt, true } };
    for (const Case &c : cases) {
        bool ok = false;
        const float value = signalNoise(late.data(), N, early.data(), N, Dt, c.limit, &ok);
        EXPECT_TRUE(ok);
        if (c.found)
            EXPECT_GT(value, 20.0f) << c.limit;
        else
            EXPECT_LT(value, 0.5f) << c.limit;
    }
    // Both ways of correlating agree on a lag inside either range.
    bool ok = false;
    const float narrow = signalNoise(late.data(), N, early.data(), N, Dt, 10 * Dt, &ok);
    const float wide = signalNoise(late.data(), N, early.data(), N, Dt, 100 * Dt, &ok);
    EXPECT_NEAR(narrow, wide, narrow * 1e-3);
}

// The peak located through the transforms and summed directly is the direct sums' own value,
// for windows of equal and unequal lengths, lag ranges inside and past them, and signals whose
// correlation has one sharp peak, a broad one, many near-equal ones or none.
TEST(AttributeSignalNoise, TransformedCorrelationGivesTheDirectSums)
{
    struct Pair
    {
        const char *name;
        Series a, b;
    };
    const auto pairs = [](int na, int nb) {
        const int n = std::max(na, nb);
        const Series common = noise(n + 7, 3, 2.0), early(common.begin() + 7, common.end());
        const Series near = sum(common, noise(n + 7, 4, 1e-3));
        Series spike(size_t(n), 0.0f), late(size_t(n), 0.0f);
        spike[size_t(n / 3)] = 1.0f;
        late[size_t(std::min(n - 1, n / 3 + 5))] = -2.0f;
        const auto cut = [](const Series &x, int count) {
            return Series(x.begin(), x.begin() + count);
        };
        return std::vector<Pair> {
            { "independent noises", noise(na, 1), noise(nb, 2) },
            { "common signal, shifted", cut(sum(common, noise(n + 7, 5)), na),
              cut(sum(early, noise(n, 6)), nb) },
            { "nearly identical", cut(common, na), cut(near, nb) },
            { "sines", sine(na, 25.0), sine(nb, 25.0, 3.0, 0.3) },
            { "spikes", cut(spike, na), cut(late, nb) },
        };
    };
    const std::pair<int, int> lengths[] = { { 2, 2 },     { 17, 17 },   { 100, 100 }, { 100, 64 },
                                            { 512, 512 }, { 511, 1000 }, { 2048, 2048 } };
    for (auto [na, nb] : lengths) {
        for (const Pair &pair : pairs(na, nb)) {
            for (int lag : { 0, 1, 13, 20, 21, 40, 300, 3000 }) {
                const double direct =
                    maximumCorrelation(pair.a.data(), na, pair.b.data(), nb, lag, false);
                EXPECT_EQ(maximumCorrelation(pair.a.data(), na, pair.b.data(), nb, lag, true),
                          direct)
                    << pair.name << ", " << na << " and " << nb << " samples, " << lag << " lags";
            }
        }
    }
}

// The direct sums take every lag of the range and every overlapping sample of each, whatever
// the lengths (shorter than a block of four, or ending inside one) and however the lags are
// grouped: the largest of the lag sums formed one by one, each lag peaking in its own case.
TEST(AttributeSignalNoise, DirectCorrelationTakesEveryLagAndSample)
{
    // sum(a[i] * b[i + lag]) over the overlap, in double.
    const auto plainSum = [](const Series &a, const Series &b, int lag) {
        double s = 0;
        for (int i = std::max(0, -lag); i < int(a.size()) && i + lag < int(b.size()); ++i)
            s += double(a[size_t(i)] * b[size_t(i + lag)]);
        return s;
    };
    for (auto [na, nb] : { std::pair<int, int> { 1, 1 }, { 3, 5 }, { 4, 4 }, { 7, 9 },
                           { 9, 7 }, { 13, 13 }, { 33, 30 } }) {
        for (int maxLag : { 0, 1, 3, 4, 5, 8, 9 }) {
            for (int peakLag = -maxLag; peakLag <= maxLag; ++peakLag) {
                // Noise, with b holding a copy of a moved by peakLag samples.
                Series a = noise(na, 11, 0.1), b = noise(nb, 12, 0.1);
                for (int i = 0; i < na; ++i) {
                    if (i + peakLag >= 0 && i + peakLag < nb)
                        b[size_t(i + peakLag)] += a[size_t(i)] = float(1 + i % 3);
                }
                double expected = -1e300;
                for (int lag = -maxLag; lag <= maxLag; ++lag)
                    expected = std::max(expected, plainSum(a, b, lag));
                EXPECT_NEAR(maximumCorrelation(a.data(), na, b.data(), nb, maxLag, false),
                            expected, 1e-9 * (std::fabs(expected) + 1))
                    << na << " and " << nb << " samples, " << maxLag << " lags, peak at "
                    << peakLag;
            }
        }
    }
}

// The AVX2 build of the direct sums gives the baseline build's bits, and the AVX-512 build the
// sums of its own order, sixteen partial sums a lag: within their rounding of the exact sums, the
// same as correlationSum's lag by lag, and what largestCorrelationSum gives on this processor.
// Lengths that end inside a block of four or sixteen or hold none, negative and positive lags, lag
// counts that leave every number of lags over their groups, samples spread over many magnitudes so
// that any other order of additions shows.
TEST(AttributeSignalNoise, DirectSumsOfEveryBuild)
{
    if (!hasAvx2CorrelationSums())
        GTEST_SKIP() << "this processor has no AVX2";
    const bool wide = hasAvx512CorrelationSums();
    const auto spread = [](int n, unsigned seed) {
        Series x = noise(n, seed);
        for (int i = 0; i < n; ++i)
            x[size_t(i)] *= std::ldexp(1.0f, (i * 7 + int(seed)) % 41 - 20);
        return x;
    };
    // The exact sum of one lag (the single-precision products are exact in long double, their
    // sum of up to 2,000 within 2^-64 of it), and the bound of sixteen partial sums' rounding:
    // as many additions as a partial sum takes and the four that add them up.
    struct Exact
    {
        long double sum = 0;
        double bound = 0;
    };
    const auto exact = [](const Series &a, const Series &b, int lag) {
        Exact e;
        long double magnitudes = 0;
        int n = 0;
        for (int i = std::max(0, -lag); i < int(a.size()) && i + lag < int(b.size()); ++i, ++n) {
            const float p = a[size_t(i)] * b[size_t(i + lag)];
            e.sum += p;
            magnitudes += std::fabs(p);
        }
        e.bound = double(magnitudes) * ((n + 15) / 16 + 4) * std::ldexp(1.0, -53);
        return e;
    };
    const std::pair<int, int> lengths[] = { { 1, 1 },     { 3, 6 },     { 4, 4 },
                                            { 9, 7 },     { 16, 16 },   { 31, 33 },
                                            { 128, 100 }, { 513, 513 }, { 2000, 1999 } };
    for (auto [na, nb] : lengths) {
        const Series a = spread(na, 3), b = spread(nb, 4);
        for (int maxLag : { 0, 1, 2, 3, 5, 10, 11, 20, 37 }) {
            const double baseline =
                largestCorrelationSumBaseline(a.data(), na, b.data(), nb, maxLag);
            EXPECT_EQ(largestCorrelationSumAvx2(a.data(), na, b.data(), nb, maxLag), baseline)
                << na << " and " << nb << " samples, " << maxLag << " lags";
            const double largest = largestCorrelationSum(a.data(), na, b.data(), nb, maxLag);
            double lagByLag = -1e300;
            for (int lag = -maxLag; lag <= maxLag; ++lag)
                lagByLag = std::max(lagByLag, correlationSum(a.data(), na, b.data(), nb, lag));
            EXPECT_EQ(lagByLag, largest) << na << " and " << nb << " samples, " << maxLag;
            if (!wide) {
                EXPECT_EQ(largest, baseline);
                continue;
            }
            const double own = largestCorrelationSumAvx512(a.data(), na, b.data(), nb, maxLag);
            EXPECT_EQ(largest, own);
            // The largest of sums each within its bound lies within the largest bound of the
            // largest exact sum.
            long double best = -1e300L;
            double bound = 0;
            for (int lag = -maxLag; lag <= maxLag; ++lag) {
                const Exact e = exact(a, b, lag);
                best = std::max(best, e.sum);
                bound = std::max(bound, e.bound);
            }
            EXPECT_LE(std::fabs(double(own - best)), bound)
                << "AVX-512: " << na << " and " << nb << " samples, " << maxLag << " lags";
        }
    }
}

// Sixteen partial sums a lag: a product cancelled sixteen samples later meets it in the same
// partial sum, and the ones between, each in a partial sum of its own, are all kept; four partial
// sums take three of them into the sum of the large product, which rounds them away.
TEST(AttributeSignalNoise, WideDirectSumsKeepWhatALargeProductWouldRoundAway)
{
    if (!hasAvx512CorrelationSums())
        GTEST_SKIP() << "this processor has no AVX-512";
    Series a(33, 1.0f), b(33, 1.0f);
    a[0] = std::ldexp(1.0f, 27);
    a[16] = -a[0];
    b[0] = b[16] = std::ldexp(1.0f, 26);
    EXPECT_EQ(largestCorrelationSumAvx512(a.data(), 33, b.data(), 33, 0), 31.0);
    EXPECT_EQ(correlationSum(a.data(), 33, b.data(), 33, 0), 31.0);
    EXPECT_EQ(largestCorrelationSumBaseline(a.data(), 33, b.data(), 33, 0), 28.0);
}

// The signal/noise ratios of neighbouring windows of a gather, reflections with moveout in noise
// of several levels, as this processor's sums give them and as four partial sums a lag give them:
// the ratio is stored in single precision and printed with the attribute's decimals (two unless
// chosen, three where there are no parameters); the sums' orders move it by a unit in its last
// place at most, and print it the same.
TEST(AttributeSignalNoise, RatiosPrintedAlikeWhateverTheSumsOrder)
{
    constexpr int Traces = 48, Samples = 1500;
    constexpr float Shift = 0.04f; // twenty lags each way, summed directly
    const int maxLag = int(std::lround(Shift / Dt));
    for (double level : { 0.05, 0.3, 1.0, 3.0 }) {
        std::vector<Series> traces;
        for (int t = 0; t < Traces; ++t) {
            Series x = noise(Samples, unsigned(100 * level + t), level);
            for (double t0 : { 0.5, 1.2, 2.1 }) {
                const double arrival = std::sqrt(t0 * t0 + std::pow(25.0 * t / 2500.0, 2));
                for (int i = 0; i < Samples; ++i) {
                    const double tau = i * Dt - arrival;
                    x[size_t(i)] +=
                        float(std::exp(-tau * tau * 2000.0) * std::cos(60 * M_PI * tau));
                }
            }
            traces.push_back(std::move(x));
        }
        for (int length : { 40, 101, 250, 499, 1000, 1500 }) {
            const int first = (Samples - length) / 2;
            std::vector<Series> centred(Traces, Series(size_t(length)));
            std::vector<double> energy(Traces);
            for (int t = 0; t < Traces; ++t) {
                const float *x = traces[size_t(t)].data() + first;
                float *out = centred[size_t(t)].data();
                centreSeries(1, &x, &length, &out, &energy[size_t(t)]);
            }
            for (int t = 0; t + 1 < Traces; ++t) {
                const Series &a = centred[size_t(t)], &b = centred[size_t(t + 1)];
                const double ea = energy[size_t(t)], eb = energy[size_t(t + 1)];
                bool ok = false;
                const float ratio = signalNoiseOfCentred(a.data(), length, ea, b.data(), length, eb,
                                                         Dt, Shift, &ok);
                ASSERT_TRUE(ok);
                const double norm = std::sqrt(ea * eb);
                const double c = std::clamp(
                    largestCorrelationSumBaseline(a.data(), length, b.data(), length, maxLag)
                        / norm,
                    0.0, 1.0 - 1e-6);
                const float fourSums = float(std::sqrt(c / (1.0 - c)));
                const QString where =
                    QStringLiteral("noise %1, %2 samples, trace %3").arg(level).arg(length).arg(t);
                EXPECT_LE(std::fabs(ratio - fourSums),
                          std::nextafter(fourSums, INFINITY) - fourSums)
                    << qPrintable(where);
                for (int decimals : { 2, 3 }) {
                    EXPECT_EQ(QLocale::c().toString(double(ratio), 'f', decimals),
                              QLocale::c().toString(double(fourSums), 'f', decimals))
                        << qPrintable(where);
                }
            }
        }
    }
}

// The same on neighbouring traces of real files, whole and in windows, as signal/noise pairs
// them: the series centred, lag ranges above the direct sums' limit.
TEST(AttributeSignalNoise, TransformedCorrelationOfRealTraces)
{
    int compared = 0;
    for (const char *name : { "segy/small.sgy", "segy/long.sgy", "segy/shot-gather.sgy",
                              "segy/multiformats/Format5msb.sgy" }) {
        const QString path = TestSupport::sharedDataFile(QString::fromLatin1(name));
        SegyFile file(path);
        if (path.isEmpty() || !file.open())
            continue;
        const int n = file.numSamples();
        std::vector<Series> traces(size_t(std::min<qint64>(file.numTraces(), 4)), Series(n));
        for (size_t i = 0; i < traces.size(); ++i)
            ASSERT_TRUE(file.traceData(qint64(i), traces[i].data())) << name;
        for (size_t i = 0; i + 1 < traces.size(); ++i) {
            for (int count : { n, std::min(n, 1000), std::min(n, 37) }) {
                const int from = (n - count) / 2;
                Series a(traces[i].begin() + from, traces[i].begin() + from + count);
                Series b(traces[i + 1].begin() + from, traces[i + 1].begin() + from + count);
                for (Series *x : { &a, &b }) {
                    const double m = std::accumulate(x->begin(), x->end(), 0.0) / count;
                    for (float &v : *x)
                        v = float(v - m);
                }
                for (int lag : { 13, 40, 300 }) {
                    EXPECT_EQ(maximumCorrelation(a.data(), count, b.data(), count, lag, true),
                              maximumCorrelation(a.data(), count, b.data(), count, lag, false))
                        << name << ", traces " << i << " and " << i + 1 << ", " << count
                        << " samples, " << lag << " lags";
                    ++compared;
                }
            }
        }
    }
    if (compared == 0)
        GTEST_SKIP() << "no shared SEG-Y file could be read";
}

// Series centred together, of assorted lengths, are each centred as on its own: the mean and
// the energy are those of sums in double in sample order, to the last place of the centred
// samples and within 1e-12 of the energy (the sums run in lanes). The ratio of two centred series
// is signalNoise's of the two.
TEST(AttributeSignalNoise, SeriesCentredSideBySideAsAlone)
{
    const int lengths[] = { 500, 500, 480, 2, 17, 500, 1000, 64, 501, 499, 3 };
    constexpr int Count = int(sizeof lengths / sizeof lengths[0]);
    std::vector<Series> series, centred;
    const float *x[Count];
    float *out[Count];
    for (int k = 0; k < Count; ++k) {
        series.push_back(sum(noise(lengths[k], unsigned(k + 7)), sine(lengths[k], 25, 3.0, k)));
        centred.emplace_back(size_t(lengths[k]));
        x[k] = series.back().data();
        out[k] = centred.back().data();
    }
    double energy[Count];
    centreSeries(Count, x, lengths, out, energy);
    for (int k = 0; k < Count; ++k) {
        double total = 0;
        for (float v : series[size_t(k)])
            total += v;
        const double mean = total / lengths[k];
        double squares = 0;
        for (int i = 0; i < lengths[k]; ++i) {
            const float v = float(series[size_t(k)][size_t(i)] - mean);
            ASSERT_LE(std::fabs(v - centred[size_t(k)][size_t(i)]),
                      std::nextafter(std::fabs(v), INFINITY) - std::fabs(v))
                << lengths[k] << " samples, at " << i;
            squares += double(v) * v;
        }
        EXPECT_NEAR(energy[k] / squares, 1.0, 1e-12) << lengths[k] << " samples " << k;
    }
    for (int k = 0; k + 1 < Count; ++k) {
        bool ok = false, okCentred = false;
        const float plain = signalNoise(x[k], lengths[k], x[k + 1], lengths[k + 1], Dt, 0.02f, &ok);
        const float fromCentred =
            signalNoiseOfCentred(out[k], lengths[k], energy[k], out[k + 1], lengths[k + 1],
                                 energy[k + 1], Dt, 0.02f, &okCentred);
        EXPECT_EQ(okCentred, ok) << k;
        EXPECT_EQ(std::memcmp(&plain, &fromCentred, sizeof plain), 0) << k;
    }
}

TEST(AttributeSignalNoise, PairsThatCannotBeCompared)
{
    const Series a = noise(10, 1), zeros(10, 0.0f), constant(10, 4.0f);
    struct Case
    {
        const char *name;
        const float *x;
        int nx;
        const float *y;
        int ny;
        float dt;
    };
    const Case cases[] = {
        { "one sample", a.data(), 1, a.data(), 1, Dt },
        { "zero interval", a.data(), 10, a.data(), 10, 0.0f },
        { "zeros", a.data(), 10, zeros.data(), 10, Dt },
        { "constant", constant.data(), 10, a.data(), 10, Dt },
    };
    for (const Case &c : cases) {
        bool ok = true;
        EXPECT_EQ(signalNoise(c.x, c.nx, c.y, c.ny, c.dt, 0.01f, &ok), 0.0f) << c.name;
        EXPECT_FALSE(ok) << c.name;
    }
}

TEST(AttributeTraceTests, DeadSignal)
{
    const float zeros[] = { 0, 0, 0, 0 };
    const float tiny[] = { 0, 1e-21f, -1e-21f, 0 };
    const float oneSample[] = { 0, 0, 1e-6f, 0 };
    struct Case
    {
        const char *name;
        const float *x;
        int n;
        bool dead;
    };
    const Case cases[] = {
        { "zeros", zeros, 4, true },
        { "below tolerance", tiny, 4, true },
        { "one small sample", oneSample, 4, false },
        { "no samples", nullptr, 0, true },
        { "negative count", nullptr, -1, true },
    };
    for (const Case &c : cases)
        EXPECT_EQ(isDeadSignal(c.x, c.n), c.dead) << c.name;
}

TEST(AttributeTraceTests, FiniteSignal)
{
    const float infinity = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float largest = std::numeric_limits<float>::max();
    const float smallest = std::numeric_limits<float>::denorm_min();
    const float samples[][5] = {
        { 1.0f, -2.0f, 0.0f, largest, -smallest }, { 1.0f, 2.0f, 3.0f, 4.0f, nan },
        { -infinity, 0.0f, 0.0f, 0.0f, 0.0f },     { 0.0f, 0.0f, infinity, 0.0f, 0.0f },
        { 0.0f, -nan, 0.0f, 0.0f, 0.0f },
    };
    const struct
    {
        const char *name;
        const float *x;
        int n;
        bool finite;
    } cases[] = {
        { "finite extremes", samples[0], 5, true },
        { "NaN last", samples[1], 5, false },
        { "NaN past the count", samples[1], 4, true },
        { "negative infinity first", samples[2], 5, false },
        { "infinity inside", samples[3], 5, false },
        { "negative NaN", samples[4], 5, false },
        { "no samples", nullptr, 0, true },
    };
    for (const auto &c : cases)
        EXPECT_EQ(isFiniteSignal(c.x, c.n), c.finite) << c.name;
}

TEST(AttributeTraceTests, NoiseSignal)
{
    // A trace four times louder before its first break than the seismogram's mean of 1.
    Series loud(100, 1.0f);
    for (int i = 0; i < 20; ++i)
        loud[size_t(i)] = (i % 2 ? 4.0f : -4.0f);
    const Series quiet(100, 1.0f);
    struct Case
    {
        const char *name;
        const Series &x;
        int end;
        float factor, ratio;
        bool noisy;
    };
    const Case cases[] = {
        { "four times louder, ratio 3", loud, 20, 1.0f, 3.0f, true },
        { "four times louder, ratio 5", loud, 20, 1.0f, 5.0f, false },
        { "quiet", quiet, 20, 1.0f, 3.0f, false },
        { "factor scales the mean", quiet, 20, 4.0f, 3.0f, true },
        { "empty window", loud, 0, 1.0f, 3.0f, false },
        { "factor 0", loud, 20, 0.0f, 3.0f, false },
    };
    for (const Case &c : cases)
        EXPECT_EQ(isNoiseSignal(c.x.data(), c.end, c.factor, c.ratio), c.noisy) << c.name;
}
