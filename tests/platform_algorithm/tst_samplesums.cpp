#include "samplesums.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace {

std::vector<float> wavySamples(int count)
{
    std::vector<float> x(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        x[size_t(i)] = float(std::sin(0.37 * i) * (1 + 0.01 * i) - 0.25);
    return x;
}

// The sum of the terms in long double, one sample after another.
long double plainSum(const std::vector<float> &x, SampleSums::Term term)
{
    long double sum = 0;
    for (float v : x)
        sum += term == SampleSums::Values ? (long double)v
            : term == SampleSums::Squares ? (long double)v * v
                                          : std::fabs((long double)v);
    return sum;
}

double summedInRuns(const std::vector<float> &x, SampleSums::Term term,
                    const std::vector<int> &cuts,
                    SampleSums::Build build = SampleSums::FastestBuild)
{
    SampleSums sums(term, build);
    int from = 0;
    for (int cut : cuts) {
        sums.add(x.data() + from, cut - from);
        from = cut;
    }
    sums.add(x.data() + from, int(x.size()) - from);
    EXPECT_EQ(sums.count(), qint64(x.size()));
    return sums.sum();
}

bool sameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// The vector builds this processor runs.
std::vector<SampleSums::Build> vectorBuilds()
{
    std::vector<SampleSums::Build> builds;
    if (SampleSums::hasAvx2())
        builds.push_back(SampleSums::Avx2Build);
    if (SampleSums::hasAvx512())
        builds.push_back(SampleSums::Avx512Build);
    return builds;
}

} // namespace

// Where the runs are cut does not change a bit of the sum: runs shorter than the lanes, cuts
// inside and at the lanes' ends, empty runs and one whole run.
TEST(SampleSums, RunsCutAnywhereGiveTheSameBits)
{
    const std::vector<float> x = wavySamples(1000);
    const std::vector<std::vector<int>> cuts = {
        {},
        { 1 },
        { 3, 5, 8, 16, 17 },
        { 7, 7, 7, 500 },
        { 8, 16, 24, 999 },
        { 1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 999 },
    };
    for (SampleSums::Term term :
         { SampleSums::Values, SampleSums::Squares, SampleSums::Absolutes }) {
        const double whole = summedInRuns(x, term, {});
        for (const std::vector<int> &c : cuts)
            EXPECT_TRUE(sameBits(summedInRuns(x, term, c), whole))
                << "term " << term << ", " << c.size() << " cuts";
    }
}

// The AVX2 and AVX-512 builds add each sample to the same partial sum, in the same order, as the
// baseline: on samples whose exponents spread widely, where any other order would round
// differently.
TEST(SampleSums, EveryBuildGivesTheSameBits)
{
    const std::vector<SampleSums::Build> builds = vectorBuilds();
    if (builds.empty())
        GTEST_SKIP() << "this processor has no AVX2";
    for (int count : { 1, 7, 8, 15, 16, 17, 24, 27, 31, 1000, 2001 }) {
        std::vector<float> x = wavySamples(count);
        for (int i = 0; i < count; ++i)
            x[size_t(i)] *= std::ldexp(1.0f, (i * 7) % 41 - 20);
        for (const std::vector<int> &cuts : std::vector<std::vector<int>> { {}, { count / 3 } }) {
            for (SampleSums::Term term :
                 { SampleSums::Values, SampleSums::Squares, SampleSums::Absolutes }) {
                const double baseline = summedInRuns(x, term, cuts, SampleSums::BaselineBuild);
                for (SampleSums::Build build : builds) {
                    EXPECT_TRUE(sameBits(summedInRuns(x, term, cuts, build), baseline))
                        << count << " samples, term " << term << ", " << cuts.size()
                        << " cuts, build " << build;
                }
                EXPECT_TRUE(sameBits(summedInRuns(x, term, cuts), baseline));
            }
        }
    }
}

// Centred samples are written as the mean's removal rounds them, and summed as written, by every
// build, in place or apart, whole or in runs.
TEST(SampleSums, CentredSamplesAreSummedAsWritten)
{
    const double mean = 0.3;
    std::vector<SampleSums::Build> builds = vectorBuilds();
    builds.insert(builds.begin(), SampleSums::BaselineBuild);
    for (int count : { 1, 15, 16, 17, 27, 1000 }) {
        const std::vector<float> x = wavySamples(count);
        std::vector<float> expected(x.size());
        for (size_t i = 0; i < x.size(); ++i)
            expected[i] = float(x[i] - mean);
        for (SampleSums::Build build : builds) {
            for (bool inPlace : { false, true }) {
                std::vector<float> in = x, apart(x.size());
                float *out = inPlace ? in.data() : apart.data();
                SampleSums sums(SampleSums::Squares, build);
                const int cut = count / 3;
                sums.addCentred(in.data(), cut, mean, out);
                sums.addCentred(in.data() + cut, count - cut, mean, out + cut);
                const auto where = [&] {
                    return testing::Message()
                        << count << " samples, build " << build << ", in place " << inPlace;
                };
                EXPECT_EQ(std::vector<float>(out, out + count), expected) << where();
                EXPECT_TRUE(sameBits(sums.sum(), summedInRuns(expected, SampleSums::Squares, {})))
                    << where();
            }
        }
    }
}

TEST(SampleSums, TermsAreValuesSquaresOrAbsoluteValues)
{
    struct Case
    {
        std::vector<float> x;
        double values, squares, absolutes;
    };
    const Case cases[] = {
        { {}, 0, 0, 0 },
        { { -3 }, -3, 9, 3 },
        { { 1, -2, 3, -4, 5, -6, 7, -8, 9, -10 }, -5, 385, 55 },
        { { -0.0f, 0.5f }, 0.5, 0.25, 0.5 },
    };
    for (const Case &c : cases) {
        EXPECT_EQ(summedInRuns(c.x, SampleSums::Values, {}), c.values) << c.x.size();
        EXPECT_EQ(summedInRuns(c.x, SampleSums::Squares, {}), c.squares) << c.x.size();
        EXPECT_EQ(summedInRuns(c.x, SampleSums::Absolutes, {}), c.absolutes) << c.x.size();
    }
}

TEST(SampleSums, AsExactAsDoubleOverLongSeries)
{
    const std::vector<float> x = wavySamples(200000);
    for (SampleSums::Term term : { SampleSums::Squares, SampleSums::Absolutes }) {
        const long double exact = plainSum(x, term);
        EXPECT_NEAR(summedInRuns(x, term, { 333, 100001 }) / exact, 1.0, 1e-12) << term;
    }
}

// A running sum in single precision stops growing once its terms fall below half its last
// place: after one loud sample of 4096, a million samples of 1 added nothing to it.
TEST(SampleSums, SmallTermsAfterALargeOneStillCount)
{
    std::vector<float> x(1000001, 1.0f);
    x[0] = 4096.0f;
    float running = 0.0f;
    for (float v : x)
        running += v * v;
    EXPECT_EQ(running, 16777216.0f);
    EXPECT_EQ(summedInRuns(x, SampleSums::Squares, {}), 16777216.0 + 1000000.0);
}

TEST(SampleSums, NoSamplesAddNothing)
{
    const float x[] = { 2.0f };
    SampleSums sums(SampleSums::Squares);
    sums.add(x, 0);
    sums.add(x, -1);
    EXPECT_EQ(sums.count(), 0);
    EXPECT_EQ(sums.sum(), 0.0);
    sums.add(x, 1);
    EXPECT_EQ(sums.sum(), 4.0);
}

TEST(SampleSums, NotFiniteSamplesShowInTheSum)
{
    std::vector<float> x = wavySamples(50);
    x[21] = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE(std::isnan(summedInRuns(x, SampleSums::Squares, { 20 })));
    x[21] = -std::numeric_limits<float>::infinity();
    EXPECT_EQ(summedInRuns(x, SampleSums::Absolutes, { 20 }),
              std::numeric_limits<double>::infinity());
}
