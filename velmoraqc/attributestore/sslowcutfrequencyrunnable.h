#ifndef SSLOWCUTFREQUENCYRUNNABLE_H
#define SSLOWCUTFREQUENCYRUNNABLE_H

#include "ssspectrumattributerunnable.h"

// The low-cut frequency at the measurement level.
class SSLowCutFrequencyRunnable : public SSSpectrumAttributeRunnable
{
protected:
    float value(const float *spectrum, int count, bool *ok) override;
};

#endif // SSLOWCUTFREQUENCYRUNNABLE_H
