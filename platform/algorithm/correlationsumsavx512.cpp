// Built with AVX-512 where the compiler targets x86-64; elsewhere the baseline once more.

#include "correlationsums.h"

#include "correlationsums_p.h"

double largestCorrelationSumAvx512(const float *a, int na, const float *b, int nb, int maxLag)
{
    return largestLagSum(a, na, b, nb, maxLag);
}

double correlationSumAvx512(const float *a, int na, const float *b, int nb, int lag)
{
    return lagSum(a, na, b, nb, lag);
}
