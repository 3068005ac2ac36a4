#include "ffthelper.h"

#include <QVector>
#include <cmath>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

TEST(FftHelper, NextPowerOfTwo)
{
    const int cases[][2] = { { -3, 1 }, { 0, 1 },       { 1, 1 },       { 2, 2 },
                             { 3, 4 },  { 1000, 1024 }, { 1024, 1024 }, { 1025, 2048 } };
    for (const auto &c : cases)
        EXPECT_EQ(FftHelper::nextPowerOfTwo(c[0]), c[1]) << c[0];
}

TEST(FftHelper, ForwardFindsTheBinOfACosine)
{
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

// The same round trip from many threads at once: plans are shared, arrays are not.
TEST(FftHelper, RoundTripFromManyThreads)
{
    auto roundTrip = [](int n) {
        FftHelper::RealBuffer x = FftHelper::allocReal(n);
        FftHelper::RealBuffer y = FftHelper::allocReal(n);
        FftHelper::ComplexBuffer X = FftHelper::allocComplex(n);
        for (int i = 0; i < n; ++i)
            x[i] = float(std::sin(0.37 * i) + 0.1 * (i % 7));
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
