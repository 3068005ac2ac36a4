#ifndef SSDOMINANTFREQUENCYRUNNABLE_H
#define SSDOMINANTFREQUENCYRUNNABLE_H

#include "ssspectrumattributerunnable.h"

// The frequency of the spectrum's peak.
class SSDominantFrequencyRunnable : public SSSpectrumAttributeRunnable
{
protected:
    float value(const float *spectrum, int count, bool *ok) override;
};

#endif // SSDOMINANTFREQUENCYRUNNABLE_H
