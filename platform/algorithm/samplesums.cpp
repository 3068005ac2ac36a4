/*
 * Hands each run of samples to one build of the summing loop and folds the sixteen partial sums
 * into a total on request. The partial sums and the sample count carry over from run to run, and
 * sum() changes neither, so it can be read between runs.
 */
#include "samplesums.h"

#include "correlationsums.h"
#include "samplesums_p.h"

void SampleSums::add(const float *x, int count)
{
    addSamples(x, count, 0, nullptr);
}

void SampleSums::addCentred(const float *x, int count, double mean, float *centred)
{
    addSamples(x, count, mean, centred);
}

void SampleSums::addSamples(const float *x, int count, double mean, float *centred)
{
    if (count <= 0)
        return;
    // The processor is asked once per process, the widest build first.
    static const Build fastest = hasAvx512() ? Avx512Build : hasAvx2() ? Avx2Build : BaselineBuild;
    // After 20 samples the next one belongs to partial sum 20 % 16 = 4. The count must therefore
    // move on only after the run is added.
    const int firstLane = int(m_count % Lanes);
    // A build named by the caller is used without asking the processor here.
    switch (m_build == FastestBuild ? fastest : m_build) {
    case Avx512Build:
        addSampleTermsAvx512(m_term, m_lanes, firstLane, x, count, mean, centred);
        break;
    case Avx2Build:
        addSampleTermsAvx2(m_term, m_lanes, firstLane, x, count, mean, centred);
        break;
    default:
        addSampleTermsBaseline(m_term, m_lanes, firstLane, x, count, mean, centred);
        break;
    }
    m_count += count;
}

double SampleSums::sum() const
{
    // Folded in halves, each fold's additions independent of each other.
    static_assert(Lanes == 16, "the partial sums are folded four times");
    // The order of folding is part of the result: additions in double round, so another order
    // could change the last bits.
    double eight[8], four[4];
#pragma GCC unroll 8
    for (int i = 0; i < 8; ++i)
        eight[i] = m_lanes[i] + m_lanes[i + 8];
#pragma GCC unroll 4
    for (int i = 0; i < 4; ++i)
        four[i] = eight[i] + eight[i + 4];
    return (four[0] + four[2]) + (four[1] + four[3]);
}

// The two builds of the sums are made alongside those of the correlation sums.
bool SampleSums::hasAvx2()
{
    return hasAvx2CorrelationSums();
}

bool SampleSums::hasAvx512()
{
#ifdef ALGORITHM_AVX2_BUILD
    return __builtin_cpu_supports("avx512f");
#else
    return false;
#endif
}

void addSampleTermsBaseline(SampleSums::Term term, double *lanes, int firstLane, const float *x,
                            int count, double mean, float *centred)
{
    addSampleTerms(term, lanes, firstLane, x, count, mean, centred);
}
