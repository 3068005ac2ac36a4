#ifndef JAGCRUNNABLE_H
#define JAGCRUNNABLE_H

#include "jwindowrunnable.h"

// Automatic gain control of one trace: each sample divided by the mean absolute amplitude of
// the window around it. Reads on both sides of the sample, so it needs a separate input.
class JAgcRunnable : public JWindowRunnable
{
protected:
    void processWindows(const float *in, float *out, int n) override;
};

#endif // JAGCRUNNABLE_H
