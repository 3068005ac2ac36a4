#include "jwindowrunnable.h"

#include "datasettrace.h"

void JWindowRunnable::process()
{
    if (m_halfWindow < 0) {
        copyThrough();
        return;
    }
    const int n = qMin(inputTrace()->dataCount(), outputTrace()->dataCount());
    if (n <= 0)
        return;
    // Output first: when both are one trace, the input then reads the buffer being written.
    float *out = outputTrace()->data();
    processWindows(inputTrace()->data(), out, n);
}
