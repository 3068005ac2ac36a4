/*
 * Hands one spectrum to lowCutFrequency() with the inherited sample interval and level.
 */
#include "sslowcutfrequencyrunnable.h"

#include "attributealgorithms.h"

float SSLowCutFrequencyRunnable::value(const float *spectrum, int count, bool *ok)
{
    return lowCutFrequency(spectrum, count, sampleInterval(), level(), nullptr, ok);
}
