/*
 * Measures one spectrum by passing it to highCutFrequency with the runnable's sampleInterval() and
 * level().
 */
#include "sshighcutfrequencyrunnable.h"

#include "attributealgorithms.h"

float SSHighCutFrequencyRunnable::value(const float *spectrum, int count, bool *ok)
{
    return highCutFrequency(spectrum, count, sampleInterval(), level(), nullptr, ok);
}
