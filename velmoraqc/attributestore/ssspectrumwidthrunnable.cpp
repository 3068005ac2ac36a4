/*
 * Takes both cut frequencies at the same level; the first that fails ends the reading, and cuts of
 * 60 and 10 Hz give 50.
 */
#include "ssspectrumwidthrunnable.h"

#include "attributealgorithms.h"

float SSSpectrumWidthRunnable::value(const float *spectrum, int count, bool *ok)
{
    const float high = highCutFrequency(spectrum, count, sampleInterval(), level(), nullptr, ok);
    if (!*ok)
        return blankValue();
    const float low = lowCutFrequency(spectrum, count, sampleInterval(), level(), nullptr, ok);
    if (!*ok)
        return blankValue();
    return high - low;
}
