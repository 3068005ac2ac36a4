#include "samplesums.h"

#include <cmath>
#include <cstring>

namespace {

using Doubles = double __attribute__((vector_size(16)));
constexpr int Pairs = SampleSums::Lanes / 2;

template<SampleSums::Term T> double term(float x)
{
    if constexpr (T == SampleSums::Values)
        return x;
    else if constexpr (T == SampleSums::Squares)
        return double(x) * x;
    else
        return std::fabs(double(x));
}

template<SampleSums::Term T> Doubles terms(const float *x)
{
    const Doubles v = { x[0], x[1] };
    if constexpr (T == SampleSums::Values)
        return v;
    else if constexpr (T == SampleSums::Squares)
        return v * v;
    else
        return v < 0 ? -v : v;
}

// Adds the terms of COUNT samples that start at lane FIRSTLANE. The partial sums are held in
// registers over the whole run: through memory, each addition would wait on its sum's store.
template<SampleSums::Term T> void addTerms(double *lanes, int firstLane, const float *x, int count)
{
    int i = 0;
    for (int lane = firstLane; lane != 0 && i < count; ++i, lane = (lane + 1) % SampleSums::Lanes)
        lanes[lane] += term<T>(x[i]);
    Doubles sums[Pairs];
    std::memcpy(sums, lanes, sizeof sums);
    for (; i + SampleSums::Lanes <= count; i += SampleSums::Lanes) {
#pragma GCC unroll 4
        for (int k = 0; k < Pairs; ++k)
            sums[k] += terms<T>(x + i + 2 * k);
    }
    std::memcpy(lanes, sums, sizeof sums);
    for (int lane = 0; i < count; ++i, ++lane)
        lanes[lane] += term<T>(x[i]);
}

} // namespace

void SampleSums::add(const float *x, int count)
{
    if (count <= 0)
        return;
    const int firstLane = int(m_count % Lanes);
    switch (m_term) {
    case Values:
        addTerms<Values>(m_lanes, firstLane, x, count);
        break;
    case Squares:
        addTerms<Squares>(m_lanes, firstLane, x, count);
        break;
    case Absolutes:
        addTerms<Absolutes>(m_lanes, firstLane, x, count);
        break;
    }
    m_count += count;
}

double SampleSums::sum() const
{
    static_assert(Lanes == 8, "the partial sums are added pairwise, eight of them");
    return ((m_lanes[0] + m_lanes[1]) + (m_lanes[2] + m_lanes[3]))
        + ((m_lanes[4] + m_lanes[5]) + (m_lanes[6] + m_lanes[7]));
}
