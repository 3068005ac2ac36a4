/*
 * Takes the peak frequency of a spectrum, or the blank value for an empty one.
 */
#include "ssdominantfrequencyrunnable.h"

#include "attributealgorithms.h"

float SSDominantFrequencyRunnable::value(const float *spectrum, int count, bool *ok)
{
    *ok = count > 0;
    if (!*ok)
        return blankValue();
    return dominantFrequency(spectrum, count, sampleInterval());
}
