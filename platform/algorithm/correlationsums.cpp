/*
 * Chooses, at the first call of each entry point, the widest build of the correlation sums that
 * the processor supports, and keeps that choice for later calls.
 */
#include "correlationsums.h"

#include "correlationsums_p.h"

double correlationSum(const float *a, int na, const float *b, int nb, int lag)
{
    // AVX2 needs no case here: its lags sum in lagSum's order, so the bits agree.
    static const auto sum = hasAvx512CorrelationSums() ? correlationSumAvx512 : lagSum;
    return sum(a, na, b, nb, lag);
}

double largestCorrelationSum(const float *a, int na, const float *b, int nb, int maxLag)
{
    // AVX-512 is asked first, since processors that have it also report AVX2.
    static const auto largest = hasAvx512CorrelationSums() ? largestCorrelationSumAvx512
        : hasAvx2CorrelationSums()                          ? largestCorrelationSumAvx2
                                                            : largestCorrelationSumBaseline;
    return largest(a, na, b, nb, maxLag);
}

double largestCorrelationSumBaseline(const float *a, int na, const float *b, int nb, int maxLag)
{
    return largestLagSum(a, na, b, nb, maxLag);
}

bool hasAvx2CorrelationSums()
{
#ifdef ALGORITHM_AVX2_BUILD
    return __builtin_cpu_supports("avx2");
#else
    return false;
#endif
}

bool hasAvx512CorrelationSums()
{
#ifdef ALGORITHM_AVX2_BUILD
    return __builtin_cpu_supports("avx512f");
#else
    // False sends both entry points to the baseline code.
    return false;
#endif
}
