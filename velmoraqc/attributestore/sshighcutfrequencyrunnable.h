#ifndef SSHIGHCUTFREQUENCYRUNNABLE_H
#define SSHIGHCUTFREQUENCYRUNNABLE_H

#include "ssspectrumattributerunnable.h"

// The high-cut frequency at the measurement level.
class SSHighCutFrequencyRunnable : public SSSpectrumAttributeRunnable
{
protected:
    float value(const float *spectrum, int count, bool *ok) override;
};

#endif // SSHIGHCUTFREQUENCYRUNNABLE_H
