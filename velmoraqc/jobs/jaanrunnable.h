#ifndef JAANRUNNABLE_H
#define JAANRUNNABLE_H

#include "jamplitudecontrolrunnable.h"

// Average amplitude normalisation of one trace: one scale for the whole trace. Runs in place.
class JAanRunnable : public JAmplitudeControlRunnable
{
protected:
    void process() override;
};

#endif // JAANRUNNABLE_H
