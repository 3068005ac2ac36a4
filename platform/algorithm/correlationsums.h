#ifndef CORRELATIONSUMS_H
#define CORRELATIONSUMS_H

#include "algorithm_global.h"

// The correlation sum(a[i] * b[i + lag]) of one lag over the indexes where both series have
// samples: the products in single precision, summed in double in the order of the build this
// processor runs, the order largestCorrelationSum sums each lag in.
ALGORITHM_EXPORT double correlationSum(const float *a, int na, const float *b, int nb, int lag);

// The largest of those sums over the lags -maxLag .. maxLag, each summed directly, by the
// fastest build this processor runs.
ALGORITHM_EXPORT double largestCorrelationSum(const float *a, int na, const float *b, int nb,
                                              int maxLag);

// The builds themselves: for the SSE2 baseline of x86-64; for AVX2, which widens each block of
// four products and adds it to the four partial sums in one instruction each, with the baseline's
// bits; and for AVX-512, which sums each lag in sixteen partial sums instead, a block of sixteen
// products in one multiplication and two conversions: its sums differ from the others' by their
// rounding only. The AVX2 build runs only where hasAvx2CorrelationSums(), the AVX-512 one where
// hasAvx512CorrelationSums(), which also sums correlationSum's single lags.
ALGORITHM_EXPORT double largestCorrelationSumBaseline(const float *a, int na, const float *b,
                                                      int nb, int maxLag);
ALGORITHM_EXPORT double largestCorrelationSumAvx2(const float *a, int na, const float *b, int nb,
                                                  int maxLag);
ALGORITHM_EXPORT double largestCorrelationSumAvx512(const float *a, int na, const float *b, int nb,
                                                    int maxLag);
ALGORITHM_EXPORT double correlationSumAvx512(const float *a, int na, const float *b, int nb,
                                             int lag);
ALGORITHM_EXPORT bool hasAvx2CorrelationSums();
ALGORITHM_EXPORT bool hasAvx512CorrelationSums();

#endif // CORRELATIONSUMS_H
