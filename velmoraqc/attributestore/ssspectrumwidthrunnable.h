#ifndef SSSPECTRUMWIDTHRUNNABLE_H
#define SSSPECTRUMWIDTHRUNNABLE_H

#include "ssspectrumattributerunnable.h"

// High-cut minus low-cut frequency; blank when either is.
class SSSpectrumWidthRunnable : public SSSpectrumAttributeRunnable
{
protected:
    float value(const float *spectrum, int count, bool *ok) override;
};

#endif // SSSPECTRUMWIDTHRUNNABLE_H
