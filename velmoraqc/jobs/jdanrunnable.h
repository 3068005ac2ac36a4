#ifndef JDANRUNNABLE_H
#define JDANRUNNABLE_H

#include "jwindowrunnable.h"

// Dynamic amplitude normalisation of one trace: window means at nodes L samples apart (and one
// over the tail), interpolated linearly between the nodes. Runs in place.
class JDanRunnable : public JWindowRunnable
{
protected:
    void processWindows(const float *in, float *out, int n) override;
};

#endif // JDANRUNNABLE_H
