#ifndef SSTRACEWINDOW_H
#define SSTRACEWINDOW_H

#include <vector>

// The sample range of one window on one trace: samples firstSample .. firstSample + count - 1.
// The range may begin before the trace or end after it; those samples belong to the window but
// not to the trace.
struct SSTraceWindow
{
    const float *data = nullptr; // the trace's first sample, not owned
    int sampleCount = 0; // samples of the trace
    int firstSample = 0;
    int count = 0; // at least 1

    bool isInsideTrace() const { return firstSample >= 0 && firstSample + count <= sampleCount; }

    // The window's count samples: in place when the range lies inside the trace, else copied
    // into buffer with 0 for every index outside the trace.
    const float *samples(std::vector<float> &buffer) const;

    // The part of the trace the range covers when it is moved to begin no earlier than sample 0
    // and then cut at the trace end: the first sample and the count (0 when nothing is left).
    int clippedStart() const;
    int clippedCount() const;
};

#endif // SSTRACEWINDOW_H
