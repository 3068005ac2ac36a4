/*
 * Checks a band-pass filter whose response is a polygon of frequency and amplitude vertices. The
 * tests go from the response at one frequency, through the response sampled evenly up to Nyquist,
 * to traces filtered with it. The impulse test ties these together by comparing the spectrum of a
 * filtered trace with the sampled polygon. Inputs that leave nothing to filter must come back
 * unchanged.
 */
#include "ffthelper.h"
#include "polygonfilter.h"

#include <QVector>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>

namespace {

// The default band of the processing: (4, 0), (8, 1), (80, 1), (100, 0).
const float defaultFreqs[] = { 4, 8, 80, 100 };
// Paired by index with the frequencies above, so both arrays must keep the same length and order.
const float defaultAmps[] = { 0, 1, 1, 0 };

QVector<float> sine(int n, double frequency, double dt)
{
    QVector<float> x(n);
    for (int i = 0; i < n; ++i)
        x[i] = float(std::sin(2 * M_PI * frequency * i * dt));
    return x;
}

// Largest absolute value in the half-open range from..to; the caller keeps the range inside the
// trace.
double peakBetween(const QVector<float> &x, int from, int to)
{
    double peak = 0;
    for (int i = from; i < to; ++i)
        peak = std::max(peak, double(std::fabs(x[i])));
    return peak;
}

QVector<float> filtered(const QVector<float> &in, float dt, const float *f = defaultFreqs,
                        const float *a = defaultAmps, int npts = 4)
{
    // The fill value lies outside the range of the test signals, so a sample the filter failed to
    // write would show up in the comparisons.
    QVector<float> out(in.size(), -7.0f);
    bpf(in.constData(), in.size(), f, a, npts, out.data(), dt);
    return out;
}

} // namespace

TEST(PolygonResponse, Table)
{
    struct Case
    {
        double frequency, amplitude;
    };
    // Between vertices the response is linear: 6 Hz gives (6 - 4) / (8 - 4) = 0.5 and 90 Hz gives
    // (100 - 90) / 20 = 0.5. Outside the polygon, and for a frequency that is not a number, it is
    // 0.
    const Case cases[] = {
        { -1, 0 },   { 0, 0 },   { 3.9, 0 }, { 4, 0 },
        { 6, 0.5 },  { 8, 1 },   { 50, 1 },  { 80, 1 },
        { 90, 0.5 }, { 100, 0 }, { 101, 0 }, { std::numeric_limits<double>::quiet_NaN(), 0 }
    };
    for (const Case &c : cases)
        EXPECT_NEAR(polygonResponse(defaultFreqs, defaultAmps, 4, c.frequency), c.amplitude, 1e-12)
            << c.frequency;
}

TEST(PolygonResponse, VerticalEdgeIsAStepAndOrderDoesNotMatter)
{
    // Two vertices share 10 Hz: just below it the response is 0, and at 10 it is already 1. At 25
    // Hz it is halfway from 1 down to 0.5, hence 0.75.
    const float f[] = { 10, 10, 20, 30 };
    const float a[] = { 0, 1, 1, 0.5f };
    EXPECT_DOUBLE_EQ(polygonResponse(f, a, 4, 9.999), 0.0);
    EXPECT_DOUBLE_EQ(polygonResponse(f, a, 4, 10), 1.0);
    EXPECT_DOUBLE_EQ(polygonResponse(f, a, 4, 25), 0.75);

    const float shuffledF[] = { 80, 4, 100, 8 };
    const float shuffledA[] = { 1, 0, 0, 1 };
    for (double x = 0; x < 110; x += 0.7)
        EXPECT_DOUBLE_EQ(polygonResponse(shuffledF, shuffledA, 4, x),
                         polygonResponse(defaultFreqs, defaultAmps, 4, x));

    // A single vertex answers only at its own frequency. The looser tolerance covers the rounding
    // of 0.3 to float, about 1.2e-8.
    const float one[] = { 50 }, oneA[] = { 0.3f };
    EXPECT_NEAR(polygonResponse(one, oneA, 1, 50), 0.3, 1e-7);
    EXPECT_DOUBLE_EQ(polygonResponse(one, oneA, 1, 49), 0.0);
    EXPECT_DOUBLE_EQ(polygonResponse(nullptr, nullptr, 0, 49), 0.0);
}

TEST(PolygonalFilter, EvenFrequenciesUpToNyquist)
{
    float f[5], a[5];
    // Sampling at 200 Hz puts Nyquist at 100, so five points are 100 / 4 = 25 Hz apart.
    polygonalFilter(defaultFreqs, defaultAmps, 4, f, a, 5, 200.0f);
    const float expectedF[] = { 0, 25, 50, 75, 100 };
    const float expectedA[] = { 0, 1, 1, 1, 0 };
    for (int j = 0; j < 5; ++j) {
        EXPECT_FLOAT_EQ(f[j], expectedF[j]);
        EXPECT_FLOAT_EQ(a[j], expectedA[j]);
    }
    // A single point has no spacing to divide by and must land on 0 Hz.
    float f1 = -1, a1 = -1;
    polygonalFilter(defaultFreqs, defaultAmps, 4, &f1, &a1, 1, 200.0f);
    EXPECT_EQ(f1, 0.0f);
    EXPECT_EQ(a1, 0.0f);
}

TEST(Bpf, PassbandKeptAndStopbandRemoved)
{
    // Nyquist is 250 Hz here, so both test tones are representable: 40 Hz lies on the flat top and
    // 150 Hz beyond the last vertex. The 40 Hz samples fall on multiples of 1/25 of a cycle, so
    // their largest value is about 0.998, within the tolerance of 1.
    const float dt = 0.002f;
    const int n = 1000;
    const QVector<float> pass = filtered(sine(n, 40, dt), dt);
    const QVector<float> stop = filtered(sine(n, 150, dt), dt);
    // Away from the ends, where the trace starts and stops abruptly.
    EXPECT_NEAR(peakBetween(pass, 200, 800), 1.0, 0.02);
    EXPECT_LT(peakBetween(stop, 200, 800), 0.01);
}

TEST(Bpf, InPlaceEqualsOutOfPlace)
{
    const float dt = 0.001f;
    QVector<float> x = sine(777, 30, dt);
    for (int i = 0; i < x.size(); ++i)
        x[i] += float(std::cos(0.9 * i));
    // Must run before the in-place call, which overwrites x. The results are then compared byte by
    // byte, with no tolerance.
    const QVector<float> separate = filtered(x, dt);
    bpf(x.constData(), x.size(), defaultFreqs, defaultAmps, 4, x.data(), dt);
    EXPECT_EQ(std::memcmp(separate.constData(), x.constData(), x.size() * sizeof(float)), 0);
}

TEST(Bpf, ImpulseSpectrumFollowsPolygonalFilter)
{
    const int n = 1024;
    const float dt = 0.002f;
    QVector<float> impulse(n, 0.0f);
    // A unit impulse has magnitude 1 in every bin, so the output's magnitudes are the filter's
    // response itself. Its position affects only the phase; the middle leaves room for the
    // response on both sides.
    impulse[n / 2] = 1.0f;
    QVector<float> y = filtered(impulse, dt);

    FftHelper::RealBuffer buffer = FftHelper::allocReal(n);
    FftHelper::ComplexBuffer spectrum = FftHelper::allocComplex(n);
    std::copy(y.constBegin(), y.constEnd(), buffer.get());
    FftHelper::instance()->forward(n, buffer.get(), spectrum.get());

    // The 513 points match the bins of the transform: both are spaced 1 / (1024 * 0.002) Hz, about
    // 0.488, and end at 250 Hz.
    const int m = n / 2 + 1;
    QVector<float> f(m), a(m);
    polygonalFilter(defaultFreqs, defaultAmps, 4, f.data(), a.data(), m, 1.0f / dt);
    for (int k = 0; k < m; ++k) {
        EXPECT_NEAR(f[k], k / (n * dt), 1e-3);
        EXPECT_NEAR(std::hypot(spectrum[k][0], spectrum[k][1]), a[k], 0.01) << f[k] << " Hz";
    }
}

TEST(Bpf, NothingToFilterReturnsTheInput)
{
    // At 120 Hz the tone lies outside the default band, so actual filtering would visibly change
    // it.
    const QVector<float> x = sine(300, 120, 0.002);
    const float oneF[] = { 50 }, oneA[] = { 1 };
    struct Case
    {
        const char *name;
        float dt;
        const float *f, *a;
        int npts;
    };
    const Case cases[] = { { "dt 0", 0.0f, defaultFreqs, defaultAmps, 4 },
                           { "dt < 0", -0.002f, defaultFreqs, defaultAmps, 4 },
                           { "one vertex", 0.002f, oneF, oneA, 1 },
                           { "no vertex", 0.002f, nullptr, nullptr, 0 } };
    for (const Case &c : cases) {
        const QVector<float> y = filtered(x, c.dt, c.f, c.a, c.npts);
        EXPECT_EQ(y, x) << c.name;
    }
    // With a length of zero not even the first sample may be written.
    float untouched = 5.0f;
    bpf(&untouched, 0, defaultFreqs, defaultAmps, 4, &untouched, 0.002f);
    EXPECT_EQ(untouched, 5.0f);
}
