#ifndef CORRELATIONSUMS_H
#define CORRELATIONSUMS_H

#include "algorithm_global.h"

// The correlation sum(a[i] * b[i + lag]) of one lag over the indexes where both series have
// samples: the products in single precision, summed in double in a fixed order, the same
// whichever build sums them.
ALGORITHM_EXPORT double correlationSum(const float *a, int na, const float *b, int nb, int lag);

// The largest of those sums over the lags -maxLag .. maxLag, each summed directly, by the
// fastest build this processor runs.
ALGORITHM_EXPORT double largestCorrelationSum(const float *a, int na, const float *b, int nb,
                                              int maxLag);

// The builds themselves, which give the same bits: for the SSE2 baseline of x86-64; for AVX2,
// which widens each block of four products and adds it to the four partial sums in one
// instruction each; and for AVX-512, which does so for the blocks of two lags at once. The AVX2
// build runs only where hasAvx2CorrelationSums(), the AVX-512 one where
// hasAvx512CorrelationSums().
ALGORITHM_EXPORT double largestCorrelationSumBaseline(const float *a, int na, const float *b,
                                                      int nb, int maxLag);
ALGORITHM_EXPORT double largestCorrelationSumAvx2(const float *a, int na, const float *b, int nb,
                                                  int maxLag);
ALGORITHM_EXPORT double largestCorrelationSumAvx512(const float *a, int na, const float *b, int nb,
                                                    int maxLag);
ALGORITHM_EXPORT bool hasAvx2CorrelationSums();
ALGORITHM_EXPORT bool hasAvx512CorrelationSums();

#endif // CORRELATIONSUMS_H
