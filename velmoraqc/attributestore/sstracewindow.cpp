/*
 * Gives a window's samples either padded with zeros to full length or moved and cut to fit the
 * trace.
 */
#include "sstracewindow.h"

#include <algorithm>

const float *SSTraceWindow::samples(std::vector<float> &buffer) const
{
    if (isInsideTrace())
        return data + firstSample;
    buffer.assign(size_t(std::max(count, 0)), 0.0f);
    const int from = std::max(firstSample, 0);
    const int to = std::min(firstSample + count, sampleCount);
    for (int i = from; i < to; ++i)
        buffer[size_t(i - firstSample)] = data[i];
    return buffer.data();
}

int SSTraceWindow::clippedStart() const
{
    return std::max(firstSample, 0);
}

int SSTraceWindow::clippedCount() const
{
    // First sample -3 and count 10 on a long trace cover samples 0 to 9 here, but three zeros and
    // samples 0 to 6 in samples().
    const int start = clippedStart();
    return std::max(0, std::min(count, sampleCount - start));
}
