#ifndef CORRELATIONSUMS_P_H
#define CORRELATIONSUMS_P_H

// The direct correlation sums, included by one source per instruction set. Everything here has
// internal linkage, so each of those sources keeps its own build of it.

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

#ifdef __AVX__
#include <immintrin.h>
#endif

namespace {

using Floats = float __attribute__((vector_size(16)));

Floats loadFloats(const float *p)
{
    Floats v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// Four partial sums in double, to which add() adds four single-precision products, one each.
#ifdef __AVX__
// One register. GCC 12 widens a vector of four floats lane by lane even for AVX; the intrinsic
// is the one instruction.
class PartialSums
{
    using Doubles = double __attribute__((vector_size(32)));

public:
    void add(Floats p) { m_sums += Doubles(_mm256_cvtps_pd(__m128(p))); }
    double operator[](int i) const { return m_sums[i]; }

private:
    Doubles m_sums = { 0, 0, 0, 0 };
};
#else
// Two SSE2 registers: as one vector of four, GCC keeps the sums in memory between additions.
class PartialSums
{
    using Doubles = double __attribute__((vector_size(16)));

public:
    void add(Floats p)
    {
        m_low += Doubles { p[0], p[1] };
        m_high += Doubles { p[2], p[3] };
    }
    double operator[](int i) const { return i < 2 ? m_low[i] : m_high[i - 2]; }

private:
    Doubles m_low = { 0, 0 }, m_high = { 0, 0 };
};
#endif

// The two series one lag multiplies: from the first index where both have samples, COUNT long.
struct LagSeries
{
    LagSeries(const float *a, int na, const float *b, int nb, int lag)
    {
        const int first = std::max(0, -lag), last = std::min(na, nb - lag);
        x = a + first;
        y = b + lag + first;
        count = std::max(0, last - first);
    }

    const float *x, *y;
    int count;
};

// One lag's correlation sum(a[i] * b[i + lag]) over the indexes where both exist. The products
// are rounded to single precision and summed in double into four partial sums, one for each
// index modulo four from the first, in blocks of four samples that vector instructions take
// whole; the samples past the last whole block go into the first partial sum; the result is
// (s0 + s1) + (s2 + s3). Every lag of the baseline and AVX2 builds sums in this order, however
// many lags go side by side.
class LagSum
{
public:
    LagSum(const float *a, int na, const float *b, int nb, int lag)
        : m_lag(a, na, b, nb, lag)
    { }

    int blocks() const { return m_lag.count / 4; }
    void add(int block)
    {
        m_sums.add(loadFloats(m_lag.x + 4 * block) * loadFloats(m_lag.y + 4 * block));
    }
    double finish()
    {
        double s0 = m_sums[0];
        for (int i = 4 * blocks(); i < m_lag.count; ++i)
            s0 += double(m_lag.x[i] * m_lag.y[i]);
        return (s0 + m_sums[1]) + (m_sums[2] + m_sums[3]);
    }
    // The blocks from FROM on, then the sum.
    double finishFrom(int from)
    {
        for (int k = from; k < blocks(); ++k)
            add(k);
        return finish();
    }

private:
    LagSeries m_lag;
    PartialSums m_sums;
};

#ifdef __AVX512F__
// One lag's correlation sum in sixteen partial sums, one for each index modulo sixteen from the
// first, in blocks of sixteen samples; the samples past the last whole block make a last block
// with zeros after them. The result adds the partial sums by halves: those of the indexes eight
// apart, then four, two and one apart. Two registers of eight doubles hold the sums, so that
// each block's sixteen products take one multiplication and two conversions, as many as a
// register of sixteen takes; the lags of the AVX2 and baseline builds, four partial sums each,
// take a conversion for every four products.
class WideLagSum
{
public:
    WideLagSum(const float *a, int na, const float *b, int nb, int lag)
        : m_lag(a, na, b, nb, lag)
    { }

    int blocks() const { return m_lag.count / 16; }
    void add(int block)
    {
        addProducts(_mm512_mul_ps(_mm512_loadu_ps(m_lag.x + 16 * block),
                                  _mm512_loadu_ps(m_lag.y + 16 * block)));
    }
    // The blocks from FROM on, the last block of fewer samples, then the sum.
    double finishFrom(int from)
    {
        for (int k = from; k < blocks(); ++k)
            add(k);
        const int rest = m_lag.count % 16, done = m_lag.count - rest;
        if (rest > 0) {
            const __mmask16 kept = __mmask16((1u << rest) - 1);
            addProducts(_mm512_mul_ps(_mm512_maskz_loadu_ps(kept, m_lag.x + done),
                                      _mm512_maskz_loadu_ps(kept, m_lag.y + done)));
        }
        const __m512d eight = _mm512_add_pd(m_low, m_high);
        const __m256d four = _mm256_add_pd(lowerHalf(eight), upperHalf(eight));
        const __m128d two =
            _mm_add_pd(_mm256_castpd256_pd128(four), _mm256_extractf128_pd(four, 1));
        return _mm_cvtsd_f64(_mm_add_sd(two, _mm_unpackhi_pd(two, two)));
    }

private:
    // The masked forms keep every lane, where GCC 12's plain ones start from an undefined
    // register and warn of it.
    static __m256d lowerHalf(__m512d v) { return _mm512_maskz_extractf64x4_pd(0xf, v, 0); }
    static __m256d upperHalf(__m512d v) { return _mm512_maskz_extractf64x4_pd(0xf, v, 1); }
    static __m512d widened(__m256 products) { return _mm512_maskz_cvtps_pd(0xff, products); }

    void addProducts(__m512 p)
    {
        const __m512d both = _mm512_castps_pd(p);
        m_low = _mm512_add_pd(m_low, widened(_mm256_castpd_ps(lowerHalf(both))));
        m_high = _mm512_add_pd(m_high, widened(_mm256_castpd_ps(upperHalf(both))));
    }

    LagSeries m_lag;
    __m512d m_low = _mm512_setzero_pd(), m_high = _mm512_setzero_pd();
};

#endif

// The lags' sums of this build.
#ifdef __AVX512F__
using BuildLagSum = WideLagSum;
#else
using BuildLagSum = LagSum;
#endif

// One lag's sum in this build's order (the AVX2 build's lags all go through largestLagSum).
[[maybe_unused]] double lagSum(const float *a, int na, const float *b, int nb, int lag)
{
    return BuildLagSum(a, na, b, nb, lag).finishFrom(0);
}

template<int N, int... J>
std::array<BuildLagSum, N> lagSums(const float *a, int na, const float *b, int nb, int firstLag,
                                   std::integer_sequence<int, J...>)
{
    return { BuildLagSum(a, na, b, nb, firstLag + J)... };
}

// The largest of BEST and the sums of the N lags from FIRSTLAG on. The lags go side by side over
// the blocks they all have: each adds its own products in its own order, but the N sets of
// additions overlap instead of waiting on each other.
template<int N>
double largestOfLags(const float *a, int na, const float *b, int nb, int firstLag, double best)
{
    std::array<BuildLagSum, N> s =
        lagSums<N>(a, na, b, nb, firstLag, std::make_integer_sequence<int, N>());
    int common = s[0].blocks();
#pragma GCC unroll 4
    for (int j = 1; j < N; ++j)
        common = std::min(common, s[j].blocks());
    for (int k = 0; k < common; ++k) {
#pragma GCC unroll 4
        for (int j = 0; j < N; ++j)
            s[j].add(k);
    }
#pragma GCC unroll 4
    for (int j = 0; j < N; ++j)
        best = std::max(best, s[j].finishFrom(common));
    return best;
}

// The largest sum over the lags -MAXLAG .. MAXLAG, four at a time and the last one to three
// together too: a lag alone waits on its own additions as long as four side by side take.
double largestLagSum(const float *a, int na, const float *b, int nb, int maxLag)
{
    double best = -1e300;
    int lag = -maxLag;
    for (; lag + 3 <= maxLag; lag += 4)
        best = largestOfLags<4>(a, na, b, nb, lag, best);
    switch (maxLag - lag + 1) {
    case 3:
        return largestOfLags<3>(a, na, b, nb, lag, best);
    case 2:
        return largestOfLags<2>(a, na, b, nb, lag, best);
    case 1:
        return largestOfLags<1>(a, na, b, nb, lag, best);
    default:
        return best;
    }
}

} // namespace

#endif // CORRELATIONSUMS_P_H
