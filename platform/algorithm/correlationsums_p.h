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
    void set(const double sums[4]) { m_sums = Doubles { sums[0], sums[1], sums[2], sums[3] }; }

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
    void set(const double sums[4])
    {
        m_low = Doubles { sums[0], sums[1] };
        m_high = Doubles { sums[2], sums[3] };
    }

private:
    Doubles m_low = { 0, 0 }, m_high = { 0, 0 };
};
#endif

// One lag's correlation sum(a[i] * b[i + lag]) over the indexes where both exist. The products
// are rounded to single precision and summed in double into four partial sums, one for each
// index modulo four from the first, in blocks of four samples that vector instructions take
// whole; the samples past the last whole block go into the first partial sum; the result is
// (s0 + s1) + (s2 + s3). Every lag sums in this order, however many lags go side by side and
// whatever the instruction set.
class LagSum
{
public:
    LagSum(const float *a, int na, const float *b, int nb, int lag)
    {
        const int first = std::max(0, -lag), last = std::min(na, nb - lag);
        m_x = a + first;
        m_y = b + lag + first;
        m_count = std::max(0, last - first);
    }

    int blocks() const { return m_count / 4; }
    void add(int block) { m_sums.add(loadFloats(m_x + 4 * block) * loadFloats(m_y + 4 * block)); }
    double finish()
    {
        double s0 = m_sums[0];
        for (int i = 4 * blocks(); i < m_count; ++i)
            s0 += double(m_x[i] * m_y[i]);
        return (s0 + m_sums[1]) + (m_sums[2] + m_sums[3]);
    }
    // The blocks from FROM on, then the sum.
    double finishFrom(int from)
    {
        for (int k = from; k < blocks(); ++k)
            add(k);
        return finish();
    }
    // The same, SUMS holding the partial sums of the blocks before FROM.
    double finishFrom(int from, const double sums[4])
    {
        m_sums.set(sums);
        return finishFrom(from);
    }
    // The first samples of the two series that block 0 multiplies.
    const float *x() const { return m_x; }
    const float *y() const { return m_y; }

private:
    const float *m_x, *m_y;
    int m_count;
    PartialSums m_sums;
};

template<int N, int... J>
std::array<LagSum, N> lagSums(const float *a, int na, const float *b, int nb, int firstLag,
                              std::integer_sequence<int, J...>)
{
    return { LagSum(a, na, b, nb, firstLag + J)... };
}

// The largest of BEST and the sums of the N lags from FIRSTLAG on. The lags go side by side over
// the blocks they all have: each adds its own products in its own order, but the N sets of
// additions overlap instead of waiting on each other.
template<int N>
double largestOfLags(const float *a, int na, const float *b, int nb, int firstLag, double best)
{
    std::array<LagSum, N> s =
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

#ifdef __AVX512F__
// The products of one block of two neighbouring lags, the first lag's four in the low half: one
// of the two series starts at the same sample for both lags (the first from lag 0 on, the second
// up to lag 0), its block loaded once into both halves; the other one's blocks lie one sample
// apart.
__m256 pairProducts(const float *shared, const float *low, const float *high)
{
    const __m256 other = _mm256_insertf128_ps(_mm256_castps128_ps256(_mm_loadu_ps(low)),
                                              _mm_loadu_ps(high), 1);
    return _mm256_mul_ps(_mm256_broadcast_ps(reinterpret_cast<const __m128 *>(shared)), other);
}

// Eight products in double; the masked form keeps every lane, where GCC 12's plain one starts
// from an undefined register and warns of it.
__m512d widened(__m256 products)
{
    return _mm512_maskz_cvtps_pd(0xff, products);
}

// The largest of BEST and the sums of PAIRS pairs of lags from FIRSTLAG on, and with SINGLE of
// the lag after them, all side by side over the blocks they all have. Each pair holds both lags'
// four partial sums in one register of eight doubles, so that each lag adds its products as
// LagSum adds them, with twice the products per conversion and per addition; past those blocks
// each lag goes on alone.
template<int Pairs, bool Single>
double largestOfPairs(const float *a, int na, const float *b, int nb, int firstLag, double best)
{
    std::array<LagSum, 2 * Pairs + 1> lags = lagSums<2 * Pairs + 1>(
        a, na, b, nb, firstLag, std::make_integer_sequence<int, 2 * Pairs + 1>());
    const float *shared[Pairs + 1], *low[Pairs + 1];
    int step[Pairs + 1];
    __m512d sums[Pairs + 1];
    int common = Single ? lags[2 * Pairs].blocks() : na + nb;
    for (int j = 0; j < Pairs; ++j) {
        const LagSum &first = lags[size_t(2 * j)], &second = lags[size_t(2 * j + 1)];
        const bool sharedX = firstLag + 2 * j >= 0;
        shared[j] = sharedX ? first.x() : first.y();
        low[j] = sharedX ? first.y() : first.x();
        step[j] = int((sharedX ? second.y() : second.x()) - low[j]);
        sums[j] = _mm512_setzero_pd();
        common = std::min({ common, first.blocks(), second.blocks() });
    }
    for (int k = 0; k < common; ++k) {
        const int i = 4 * k;
#pragma GCC unroll 8
        for (int j = 0; j < Pairs; ++j)
            sums[j] = _mm512_add_pd(
                sums[j], widened(pairProducts(shared[j] + i, low[j] + i, low[j] + step[j] + i)));
        if (Single)
            lags[2 * Pairs].add(k);
    }
    for (int j = 0; j < Pairs; ++j) {
        alignas(64) double partial[8];
        _mm512_store_pd(partial, sums[j]);
        best = std::max(best, lags[size_t(2 * j)].finishFrom(common, partial));
        best = std::max(best, lags[size_t(2 * j + 1)].finishFrom(common, partial + 4));
    }
    return Single ? std::max(best, lags[2 * Pairs].finishFrom(common)) : best;
}

template<int Pairs>
double largestOfPairs(const float *a, int na, const float *b, int nb, int firstLag, bool single,
                      double best)
{
    return single ? largestOfPairs<Pairs, true>(a, na, b, nb, firstLag, best)
                  : largestOfPairs<Pairs, false>(a, na, b, nb, firstLag, best);
}

// Eight lags at a time while sixteen or more are left, then the rest at once: enough registers
// side by side that each waits on its own additions no longer than the others take.
double largestLagSum(const float *a, int na, const float *b, int nb, int maxLag)
{
    double best = -1e300;
    int lag = -maxLag;
    for (; maxLag - lag + 1 >= 16; lag += 8)
        best = largestOfPairs<4, false>(a, na, b, nb, lag, best);
    // The rest by the pairs it makes, an odd lag beside them.
    using Rest = double (*)(const float *, int, const float *, int, int, bool, double);
    static constexpr Rest rest[] = { largestOfPairs<0>, largestOfPairs<1>, largestOfPairs<2>,
                                     largestOfPairs<3>, largestOfPairs<4>, largestOfPairs<5>,
                                     largestOfPairs<6>, largestOfPairs<7> };
    const int left = maxLag - lag + 1;
    return rest[left / 2](a, na, b, nb, lag, left % 2 != 0, best);
}
#else
double largestLagSum(const float *a, int na, const float *b, int nb, int maxLag)
{
    double best = -1e300;
    // Four lags at a time, and the last one to three together too: a lag alone waits on its
    // own additions as long as four side by side take.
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
#endif

} // namespace

#endif // CORRELATIONSUMS_P_H
