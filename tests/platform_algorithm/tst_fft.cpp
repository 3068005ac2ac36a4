/*
 * Checks the shared transform helper against results known in advance: a pure cosine, a directly
 * summed transform, and a forward and inverse pair that must give the input back. Buffers come
 * from the helper's allocators, are filled, and are then passed to its single instance. Neither
 * direction scales its result, so the expected values carry the factor n themselves.
 */
#include "ffthelper.h"

#include <QVector>
#include <cmath>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

TEST(FftHelper, NextPowerOfTwo)
{
    // Zero and negative lengths give 1, and an exact power is kept: 1024 stays 1024, while 1025
    // goes up to 2048.
    const int cases[][2] = { { -3, 1 }, { 0, 1 },       { 1, 1 },       { 2, 2 },
                             { 3, 4 },  { 1000, 1024 }, { 1024, 1024 }, { 1025, 2048 } };
    for (const auto &c : cases)
        EXPECT_EQ(FftHelper::nextPowerOfTwo(c[0]), c[1]) << c[0];
}

TEST(FftHelper, ForwardFindsTheBinOfACosine)
{
    // Five whole cycles fit in the 64 samples, so all the energy falls in bin 5 with magnitude n /
    // 2 = 32 and the other bins stay at zero.
    const int n = 64;
    FftHelper::RealBuffer x = FftHelper::allocReal(n);
    FftHelper::ComplexBuffer X = FftHelper::allocComplex(n);
    for (int i = 0; i < n; ++i)
        x[i] = float(std::cos(2 * M_PI * 5 * i / n));
    FftHelper::instance()->forward(n, x.get(), X.get());
    for (int k = 0; k <= n / 2; ++k) {
        const double magnitude = std::hypot(X[k][0], X[k][1]);
        EXPECT_NEAR(magnitude, k == 5 ? n / 2.0 : 0.0, 1e-3) << k;
    }
}

// Measured plans at the sizes of the attribute windows: the spectrum of a direct DFT in double,
// within 1e-5 of its peak, and the input left as it was.
TEST(FftHelper, MeasuredPlansMatchADirectTransform)
{
    for (int n : { 1024, 2048, 4096 }) {
        FftHelper::RealBuffer x = FftHelper::allocReal(n);
        FftHelper::ComplexBuffer X = FftHelper::allocComplex(n);
        std::vector<float> input(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i)
            input[size_t(i)] =
                float(std::sin(0.05 * i) * std::exp(-i / 900.0) + 0.3 * ((i * 37) % 11 - 5) / 5.0);
        std::copy(input.begin(), input.end(), x.get());
        FftHelper::instance()->forward(n, x.get(), X.get());
        EXPECT_TRUE(std::equal(input.begin(), input.end(), x.get())) << n;
        std::vector<double> re(static_cast<size_t>(n / 2 + 1)), im(re.size());
        double peak = 0;
        for (int k = 0; k <= n / 2; ++k) {
            for (int i = 0; i < n; ++i) {
                // Reducing k * i modulo n keeps the angle within one turn, so large products cost
                // no precision in the reference.
                const double angle = -2 * M_PI * double((qint64(k) * i) % n) / n;
                re[size_t(k)] += input[size_t(i)] * std::cos(angle);
                im[size_t(k)] += input[size_t(i)] * std::sin(angle);
            }
            peak = std::max(peak, std::hypot(re[size_t(k)], im[size_t(k)]));
        }
        double worst = 0;
        for (int k = 0; k <= n / 2; ++k)
            worst = std::max(worst, std::hypot(X[k][0] - re[size_t(k)], X[k][1] - im[size_t(k)]));
        EXPECT_LE(worst, 1e-5 * peak) << n;
    }
}

// The same round trip from many threads at once: plans are shared, arrays are not.
TEST(FftHelper, RoundTripFromManyThreads)
{
    auto roundTrip = [](int n) {
        FftHelper::RealBuffer x = FftHelper::allocReal(n);
        FftHelper::RealBuffer y = FftHelper::allocReal(n);
        FftHelper::ComplexBuffer X = FftHelper::allocComplex(n);
        for (int i = 0; i < n; ++i)
            x[i] = float(std::sin(0.37 * i) + 0.1 * (i % 7));
        // The copy is taken before either transform runs, so the comparison does not depend on
        // what they do to x.
        FftHelper::RealBuffer keep = FftHelper::allocReal(n);
        std::copy(x.get(), x.get() + n, keep.get());
        FftHelper::instance()->forward(n, x.get(), X.get());
        FftHelper::instance()->inverse(n, X.get(), y.get());
        double worst = 0;
        for (int i = 0; i < n; ++i)
            worst = std::max(worst, double(std::fabs(y[i] / n - keep[i])));
        return worst;
    };
    std::vector<double> errors(64);
    std::vector<std::thread> threads;
    // Thread t takes items t, t + 8, t + 16 and so on, so no two threads write the same slot and
    // no lock is needed. Since 8 and 5 share no factor, each thread meets all five sizes from 256
    // to 4096.
    for (int t = 0; t < 8; ++t)
        threads.emplace_back([&, t] {
            for (int i = t; i < 64; i += 8)
                errors[size_t(i)] = roundTrip(256 << (i % 5));
        });
    for (std::thread &t : threads)
        t.join();
    for (double e : errors)
        EXPECT_LT(e, 1e-4);
}
