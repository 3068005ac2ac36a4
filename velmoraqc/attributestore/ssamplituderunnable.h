#ifndef SSAMPLITUDERUNNABLE_H
#define SSAMPLITUDERUNNABLE_H

#include "ssgeophysicalattributerunnable.h"

// The amplitude of all samples of the attribute's windows.
class SSAmplitudeRunnable : public SSGeophysicalAttributeRunnable
{
public:
    void run() override;
};

#endif // SSAMPLITUDERUNNABLE_H
