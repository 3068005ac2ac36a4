#include "attributealgorithms.h"

#include "correlationsums.h"
#include "ffthelper.h"
#include "samplesums.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

// Marks a loop over samples to be built for the SSE2 baseline, for AVX2 and for AVX-512, which the
// loader picks by the processor: two and four times the samples per instruction. Not for FMA,
// whose fused products would round differently (AVX-512 has fused forms of its own: the source is
// built without contraction); not under ThreadSanitizer, whose runtime is not up when the loader
// picks.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__SANITIZE_THREAD__)
#define SAMPLES_DISPATCH __attribute__((target_clones("avx512f", "avx2", "default")))
#else
#define SAMPLES_DISPATCH
#endif

namespace {

constexpr double TaperFraction = 0.1;
constexpr double MaximumCorrelation = 1.0 - 1e-6;
// Up to this many lags each way the direct sums of a correlation cost less than the transforms
// (with the direct sums they add at the lags near their peak): measured per pair of windows of
// 100 to 2000 samples, the two cost the same between 15 and 20 lags.
constexpr int DirectLagLimit = 20;
// Single-precision transforms miss a correlation sum by about 1e-7 * log2(nfft) of the norm
// sqrt(sum(a^2) * sum(b^2)): this leaves a margin of about fifty for transforms of 2^17 points,
// twice the longest trace SEG-Y can hold.
constexpr double TransformTolerance = 1e-4;

// Spacing of the spectrum points: N points cover 0 .. Nyquist.
double frequencyStep(int N, float dt)
{
    return 1.0 / (2.0 * N * double(dt));
}

// Weight of sample i of n under the Tukey taper.
double taperWeight(int i, int n, int taperLength)
{
    const int fromEnd = std::min(i, n - 1 - i);
    if (fromEnd >= taperLength)
        return 1.0;
    return 0.5 * (1.0 - std::cos(M_PI * (fromEnd + 0.5) / taperLength));
}

// The Tukey weights of n samples and their sum. A few lengths are kept per thread: the windows
// of a seismogram have a few lengths (a sloping window alternates between two), and the
// weights of a length are made only when it is not among them.
const std::vector<float> &taperWeights(int n, double *sum)
{
    struct Taper
    {
        std::vector<float> weights;
        double sum = 0;
    };
    constexpr int Kept = 4;
    thread_local Taper tapers[Kept];
    thread_local int oldest = 0;
    for (const Taper &taper : tapers) {
        if (int(taper.weights.size()) == n) {
            *sum = taper.sum;
            return taper.weights;
        }
    }
    Taper &taper = tapers[oldest];
    oldest = (oldest + 1) % Kept;
    taper.weights.resize(size_t(n));
    taper.sum = 0;
    const int taperLength = int(std::lround(TaperFraction * n));
    for (int i = 0; i < n; ++i) {
        taper.weights[size_t(i)] = float(taperWeight(i, n, taperLength));
        taper.sum += taper.weights[size_t(i)];
    }
    *sum = taper.sum;
    return taper.weights;
}

// The mean of the N samples x, their sum in double.
double meanOf(const float *x, int n)
{
    SampleSums sum(SampleSums::Values);
    sum.add(x, n);
    return sum.sum() / n;
}

// Transform arrays kept per thread and slot, grown to the largest size asked for: a seismogram
// transforms thousands of windows of a few lengths, and fresh aligned arrays for each would
// cost more than the transforms of short windows.
struct Scratch
{
    FftHelper::RealBuffer real;
    FftHelper::ComplexBuffer complex;
    int size = 0;
};

Scratch &scratch(int slot, int n)
{
    thread_local Scratch scratches[2];
    Scratch &s = scratches[slot];
    if (s.size < n) {
        s.real = FftHelper::allocReal(n);
        s.complex = FftHelper::allocComplex(n);
        s.size = n;
    }
    return s;
}

// The same largest sum, located through one pair of transforms and then summed directly at the
// lags near the located peak, so the value is the direct sums' own. The inverse of conj(A) * B
// holds the correlation at lag t at index t, and at index nfft + t for negative lags; nfft
// leaves room for the lags asked for, so none wraps onto another.
double maximumCorrelationFft(const float *a, int na, const float *b, int nb, int maxLag,
                             double norm)
{
    const int upper = std::min(maxLag, nb - 1), lower = std::min(maxLag, na - 1);
    const int nfft = FftHelper::nextPowerOfTwo(std::max(na + upper, nb + lower));
    FftHelper *fft = FftHelper::instance();
    Scratch &first = scratch(0, nfft), &second = scratch(1, nfft);
    float *ra = first.real.get(), *rb = second.real.get();
    fftwf_complex *ca = first.complex.get(), *cb = second.complex.get();
    std::copy(a, a + na, ra);
    std::fill(ra + na, ra + nfft, 0.0f);
    std::copy(b, b + nb, rb);
    std::fill(rb + nb, rb + nfft, 0.0f);
    fft->forward(nfft, ra, ca);
    fft->forward(nfft, rb, cb);
    for (int k = 0; k <= nfft / 2; ++k) {
        const float re = ca[k][0] * cb[k][0] + ca[k][1] * cb[k][1];
        const float im = ca[k][0] * cb[k][1] - ca[k][1] * cb[k][0];
        ca[k][0] = re;
        ca[k][1] = im;
    }
    fft->inverse(nfft, ca, ra);
    const auto transformed = [ra, nfft](int lag) {
        return double(ra[lag >= 0 ? lag : nfft + lag]) / nfft;
    };
    double peak = -1e300;
    for (int lag = -lower; lag <= upper; ++lag)
        peak = std::max(peak, transformed(lag));
    // The largest direct sum is within twice the transforms' error of the located peak.
    const double floor = peak - 2.0 * TransformTolerance * norm;
    // Lags past the end of a series, which the direct sums also take, sum to zero.
    double best = upper < maxLag || lower < maxLag ? 0.0 : -1e300;
    for (int lag = -lower; lag <= upper; ++lag) {
        if (transformed(lag) >= floor)
            best = std::max(best, correlationSum(a, na, b, nb, lag));
    }
    return best;
}

double correlationPeak(const float *a, int na, const float *b, int nb, int maxLag, double norm,
                       bool throughTransform)
{
    return throughTransform ? maximumCorrelationFft(a, na, b, nb, maxLag, norm)
                            : largestCorrelationSum(a, na, b, nb, maxLag);
}

// The n samples x less m under the taper into in.
SAMPLES_DISPATCH void taperedInto(const float *x, int n, float m, const float *taper, float *in)
{
    for (int i = 0; i < n; ++i)
        in[i] = (x[i] - m) * taper[i];
}

// The magnitudes of the first n points of a transform, times scale, into s.
SAMPLES_DISPATCH void magnitudesInto(const fftwf_complex *c, int n, float scale, float *s)
{
    for (int k = 0; k < n; ++k)
        s[k] = std::sqrt(c[k][0] * c[k][0] + c[k][1] * c[k][1]) * scale;
}

// The magnitudes of the first n points of a transform, times scale, added to s.
SAMPLES_DISPATCH void magnitudesAddedInto(const fftwf_complex *c, int n, float scale, float *s)
{
    for (int k = 0; k < n; ++k)
        s[k] += std::sqrt(c[k][0] * c[k][0] + c[k][1] * c[k][1]) * scale;
}

// The amplitude spectrum of the n samples x less their mean, written to s, or with ADD added to
// its points (spectrumInto, addSpectrumInto).
void transformInto(const float *x, int n, float *s, bool add)
{
    const float m = float(meanOf(x, n));
    const int nfft = FftHelper::nextPowerOfTwo(2 * n);
    double weights = 0;
    const std::vector<float> &taper = taperWeights(n, &weights);
    Scratch &buffers = scratch(0, nfft);
    float *in = buffers.real.get();
    fftwf_complex *out = buffers.complex.get();
    taperedInto(x, n, m, taper.data(), in);
    std::fill(in + n, in + nfft, 0.0f);
    FftHelper::instance()->forward(nfft, in, out);
    const float scale = float(2.0 / weights);
    if (add)
        magnitudesAddedInto(out, nfft / 2, scale, s);
    else
        magnitudesInto(out, nfft / 2, scale, s);
}

// Linear crossing of the threshold between points k0 and k1 (values on both sides of it).
double crossing(const float *s, int k0, int k1, double threshold)
{
    const double v0 = s[k0], v1 = s[k1];
    const double t = v1 == v0 ? 0.0 : (threshold - v0) / (v1 - v0);
    return k0 + t * (k1 - k0);
}

// Common checks of the cut-off readings; the threshold on success.
bool cutThreshold(const float *s, int N, float dt, float level, float *amplitude, double *threshold)
{
    if (N <= 0 || !s || dt <= 0 || !(level > 0.0f && level <= 1.0f))
        return false;
    const float peak = *std::max_element(s, s + N);
    if (!(peak > 0.0f))
        return false;
    *threshold = double(level) * peak;
    if (amplitude)
        *amplitude = float(*threshold);
    return true;
}

float cutFrequency(const float *s, int N, float dt, float level, float *amplitude, bool *ok,
                   bool low)
{
    double threshold = 0;
    const bool found = cutThreshold(s, N, dt, level, amplitude, &threshold);
    if (ok)
        *ok = found;
    if (!found)
        return 0.0f;
    double position = 0;
    if (low) {
        int k = 0;
        while (s[k] < threshold)
            ++k;
        position = k == 0 ? 0.0 : crossing(s, k - 1, k, threshold);
    } else {
        int k = N - 1;
        while (s[k] < threshold)
            --k;
        position = k == N - 1 ? double(k) : crossing(s, k + 1, k, threshold);
    }
    return float(position * frequencyStep(N, dt));
}

} // namespace

void spectrum(const float *x, int n, float *&s, int &N)
{
    s = nullptr;
    N = x ? spectrumLength(n) : 0;
    if (N == 0)
        return;
    s = new float[size_t(N)];
    spectrumInto(x, n, s);
}

int spectrumLength(int n)
{
    return n > 0 ? FftHelper::nextPowerOfTwo(2 * n) / 2 : 0;
}

void spectrumInto(const float *x, int n, float *s)
{
    if (n <= 0 || !x)
        return;
    transformInto(x, n, s, false);
}

void addSpectrumInto(const float *x, int n, float *sum)
{
    if (n <= 0 || !x)
        return;
    transformInto(x, n, sum, true);
}

void spectraInto(int count, const float *const x[], const int n[], float *const s[])
{
    for (int k = 0; k < count; ++k)
        spectrumInto(x[k], n[k], s[k]);
}

void smoothSpectrum(const float *in, int N, float *out, int p)
{
    if (N <= 0)
        return;
    if (p <= 1) {
        std::copy(in, in + N, out);
        return;
    }
    // Prefix sums make every average O(1).
    std::vector<double> prefix(size_t(N) + 1, 0.0);
    for (int k = 0; k < N; ++k)
        prefix[size_t(k) + 1] = prefix[size_t(k)] + in[k];
    const int before = (p - 1) / 2, after = p - 1 - before;
    for (int k = 0; k < N; ++k) {
        const int first = std::max(0, k - before), last = std::min(N - 1, k + after);
        out[k] = float((prefix[size_t(last) + 1] - prefix[size_t(first)]) / (last - first + 1));
    }
}

float dominantFrequency(const float *s, int N, float dt)
{
    if (N <= 0 || !s || dt <= 0)
        return 0.0f;
    const int k = int(std::max_element(s, s + N) - s);
    if (!(s[k] > 0.0f))
        return 0.0f;
    double position = k;
    if (k > 0 && k < N - 1) {
        const double left = s[k - 1], centre = s[k], right = s[k + 1];
        const double curvature = left - 2.0 * centre + right;
        if (curvature < 0)
            position += 0.5 * (left - right) / curvature;
    }
    return float(position * frequencyStep(N, dt));
}

float lowCutFrequency(const float *s, int N, float dt, float level, float *amplitude, bool *ok)
{
    return cutFrequency(s, N, dt, level, amplitude, ok, true);
}

float highCutFrequency(const float *s, int N, float dt, float level, float *amplitude, bool *ok)
{
    return cutFrequency(s, N, dt, level, amplitude, ok, false);
}

void centreSeries(int count, const float *const x[], const int n[], float *const out[],
                  double energy[])
{
    for (int k = 0; k < count; ++k) {
        // The squares of the centred samples as stored.
        SampleSums squares(SampleSums::Squares);
        squares.addCentred(x[k], n[k], meanOf(x[k], n[k]), out[k]);
        energy[k] = squares.sum();
    }
}

float signalNoise(const float *a, int na, const float *b, int nb, float dt, float shift, bool *ok)
{
    if (ok)
        *ok = false;
    if (na < 2 || nb < 2 || !a || !b || !(dt > 0))
        return 0.0f;
    thread_local std::vector<float> ca, cb;
    ca.resize(size_t(na));
    cb.resize(size_t(nb));
    const float *const x[2] = { a, b };
    const int n[2] = { na, nb };
    float *const out[2] = { ca.data(), cb.data() };
    double energy[2];
    centreSeries(2, x, n, out, energy);
    return signalNoiseOfCentred(ca.data(), na, energy[0], cb.data(), nb, energy[1], dt, shift, ok);
}

float signalNoiseOfCentred(const float *a, int na, double energyA, const float *b, int nb,
                           double energyB, float dt, float shift, bool *ok)
{
    if (ok)
        *ok = false;
    if (na < 2 || nb < 2 || !a || !b || !(dt > 0))
        return 0.0f;
    const double norm = std::sqrt(energyA * energyB);
    if (!(norm > 0))
        return 0.0f;
    const int maxLag = int(std::lround(std::max(0.0f, shift) / dt));
    const bool transform = std::min(maxLag, std::max(na, nb) - 1) > DirectLagLimit;
    const double best = correlationPeak(a, na, b, nb, maxLag, norm, transform);
    const double c = std::clamp(best / norm, 0.0, MaximumCorrelation);
    if (ok)
        *ok = true;
    return float(std::sqrt(c / (1.0 - c)));
}

double maximumCorrelation(const float *a, int na, const float *b, int nb, int maxLag,
                          bool throughTransform)
{
    if (na < 1 || nb < 1 || !a || !b)
        return 0.0;
    const double norm =
        std::sqrt(correlationSum(a, na, a, na, 0) * correlationSum(b, nb, b, nb, 0));
    return correlationPeak(a, na, b, nb, std::max(0, maxLag), norm, throughTransform);
}

bool isDeadSignal(const float *x, int n)
{
    for (int i = 0; i < n; ++i) {
        if (std::fabs(x[i]) > 1e-20f)
            return false;
    }
    return true;
}

SAMPLES_DISPATCH bool isFiniteSignal(const float *x, int n)
{
    // An exponent of all ones is an infinity or a NaN. Or-ed without a branch, the test of whole
    // traces runs on vectors.
    std::uint32_t notFinite = 0;
    for (int i = 0; i < n; ++i) {
        std::uint32_t bits;
        std::memcpy(&bits, x + i, sizeof bits);
        notFinite |= std::uint32_t((bits & 0x7f800000u) == 0x7f800000u);
    }
    return notFinite == 0;
}

bool isNoiseSignal(const float *x, int end, float factor, float ratio)
{
    if (end <= 0)
        return false;
    SampleSums squares(SampleSums::Squares);
    squares.add(x, end);
    return isNoiseEnergy(squares.sum(), end, factor, ratio);
}

bool isNoiseEnergy(double squares, int end, float factor, float ratio)
{
    if (end <= 0 || !(factor > 0))
        return false;
    return std::sqrt(squares / end) * factor > ratio;
}
