#ifndef SAMPLESUMS_P_H
#define SAMPLESUMS_P_H

// The sums' loop, included by one source per instruction set. Everything here but the two
// builds' entry points has internal linkage, so each of those sources keeps its own build of it.

#include "samplesums.h"

#include <cstring>

#include <immintrin.h>

// Adds the terms of COUNT samples X that start at lane FIRSTLANE to the partial sums LANES; with
// CENTRED, those of the samples X less MEAN, rounded to single precision and written there.
void addSampleTermsBaseline(SampleSums::Term term, double *lanes, int firstLane, const float *x,
                            int count, double mean, float *centred);
void addSampleTermsAvx2(SampleSums::Term term, double *lanes, int firstLane, const float *x,
                        int count, double mean, float *centred);
void addSampleTermsAvx512(SampleSums::Term term, double *lanes, int firstLane, const float *x,
                          int count, double mean, float *centred);

namespace {

#if defined(__AVX512F__)
// Eight samples widened, or narrowed, in one instruction; the masked forms keep every lane, where
// GCC 12's plain ones start from an undefined register and warn of it.
using Doubles = double __attribute__((vector_size(64)));
Doubles widened(const float *x)
{
    return Doubles(_mm512_maskz_cvtps_pd(0xff, _mm256_loadu_ps(x)));
}
Doubles narrowedInto(Doubles v, float *out)
{
    const __m256 single = _mm512_maskz_cvtpd_ps(0xff, __m512d(v));
    _mm256_storeu_ps(out, single);
    return Doubles(_mm512_maskz_cvtps_pd(0xff, single));
}
#elif defined(__AVX__)
// Four samples widened, or narrowed, in one instruction: GCC 12 converts a vector lane by lane.
using Doubles = double __attribute__((vector_size(32)));
Doubles widened(const float *x)
{
    return Doubles(_mm256_cvtps_pd(_mm_loadu_ps(x)));
}
Doubles narrowedInto(Doubles v, float *out)
{
    const __m128 single = _mm256_cvtpd_ps(__m256d(v));
    _mm_storeu_ps(out, single);
    return Doubles(_mm256_cvtps_pd(single));
}
#else
using Doubles = double __attribute__((vector_size(16)));
Doubles widened(const float *x)
{
    return Doubles { x[0], x[1] };
}
// Through the intrinsics: GCC 12 at -O2 drops the rounding from a vector of doubles built of
// values rounded to float.
Doubles narrowedInto(Doubles v, float *out)
{
    const __m128 single = _mm_cvtpd_ps(__m128d(v));
    _mm_storel_pi(reinterpret_cast<__m64 *>(out), single);
    return Doubles(_mm_cvtps_pd(single));
}
#endif
// Each register holds the partial sums of neighbouring lanes, so that the lanes take their
// samples in the same order whatever the width.
constexpr int Width = int(sizeof(Doubles) / sizeof(double));
constexpr int Registers = SampleSums::Lanes / Width;

// The term of a sample, or of a register of them. A zero's sign does not matter: the partial sums
// start at +0, and adding -0 to +0 gives +0.
template<SampleSums::Term T, typename V> V term(V v)
{
    if constexpr (T == SampleSums::Values)
        return v;
    else if constexpr (T == SampleSums::Squares)
        return v * v;
    else
        return v < 0 ? -v : v;
}

// The samples whose terms are summed: those given, or with CENTRE those less a mean, as stored.
template<bool Centre> class Samples
{
public:
    Samples(const float *x, double mean, float *centred)
        : m_x(x)
        , m_mean(mean)
        , m_centred(centred)
    { }

    double at(int i) const
    {
        if constexpr (!Centre)
            return m_x[i];
        m_centred[i] = float(m_x[i] - m_mean);
        return m_centred[i];
    }
    Doubles from(int i) const
    {
        const Doubles v = widened(m_x + i);
        if constexpr (!Centre)
            return v;
        return narrowedInto(v - m_mean, m_centred + i);
    }

private:
    const float *m_x;
    double m_mean;
    float *m_centred;
};

// The partial sums are held in registers over the whole run: through memory, each addition would
// wait on its sum's store.
template<SampleSums::Term T, bool Centre>
void addTerms(double *lanes, int firstLane, const Samples<Centre> &x, int count)
{
    int i = 0;
    for (int lane = firstLane; lane != 0 && i < count; ++i, lane = (lane + 1) % SampleSums::Lanes)
        lanes[lane] += term<T>(x.at(i));
    Doubles sums[Registers];
    std::memcpy(sums, lanes, sizeof sums);
    for (; i + SampleSums::Lanes <= count; i += SampleSums::Lanes) {
#pragma GCC unroll 8
        for (int k = 0; k < Registers; ++k)
            sums[k] += term<T>(x.from(i + Width * k));
    }
    // The last samples in whole registers as far as they go, the lanes being those from the first.
    int k = 0;
    for (; i + Width <= count; i += Width, ++k)
        sums[k] += term<T>(x.from(i));
    std::memcpy(lanes, sums, sizeof sums);
    for (int lane = k * Width; i < count; ++i, ++lane)
        lanes[lane] += term<T>(x.at(i));
}

template<SampleSums::Term T>
void addTerms(double *lanes, int firstLane, const float *x, int count, double mean, float *centred)
{
    if (centred)
        addTerms<T>(lanes, firstLane, Samples<true>(x, mean, centred), count);
    else
        addTerms<T>(lanes, firstLane, Samples<false>(x, 0, nullptr), count);
}

void addSampleTerms(SampleSums::Term term, double *lanes, int firstLane, const float *x, int count,
                    double mean, float *centred)
{
    switch (term) {
    case SampleSums::Values:
        addTerms<SampleSums::Values>(lanes, firstLane, x, count, mean, centred);
        break;
    case SampleSums::Squares:
        addTerms<SampleSums::Squares>(lanes, firstLane, x, count, mean, centred);
        break;
    case SampleSums::Absolutes:
        addTerms<SampleSums::Absolutes>(lanes, firstLane, x, count, mean, centred);
        break;
    }
}

} // namespace

#endif // SAMPLESUMS_P_H
