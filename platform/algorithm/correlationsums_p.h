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

} // namespace

#endif // CORRELATIONSUMS_P_H
