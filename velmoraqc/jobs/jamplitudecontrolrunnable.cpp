/*
 * Adds up absolute sample values; an empty range gives 0.
 */
#include "jamplitudecontrolrunnable.h"

float JAmplitudeControlRunnable::absoluteSum(const float *x, int from, int to)
{
    float sum = 0.0f;
    for (int i = from; i <= to; ++i)
        sum += absolute(x[i]);
    return sum;
}
