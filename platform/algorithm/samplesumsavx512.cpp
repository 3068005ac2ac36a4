// Built with AVX-512 where the compiler targets x86-64; elsewhere the baseline once more.

#include "samplesums_p.h"

void addSampleTermsAvx512(SampleSums::Term term, double *lanes, int firstLane, const float *x,
                          int count, double mean, float *centred)
{
    addSampleTerms(term, lanes, firstLane, x, count, mean, centred);
}
