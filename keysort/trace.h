#ifndef TRACE_H
#define TRACE_H

#include "keysort_global.h"

class TraceHeaderMap;

// One trace: header words (word i at bytes 4i..4i+3, host order), float samples and its number
// in the dataset. Whoever holds it owns it.
struct KEYSORT_EXPORT Trace
{
    explicit Trace(TraceHeaderMap *map = nullptr);
    Trace(const Trace &other);
    Trace &operator=(const Trace &other);
    ~Trace();

    // Resizes the samples to COUNT (contents undefined) and returns them.
    float *resizeSamples(int count);
    void setSamples(const float *values, int count);
    // Value of header word INDEX read through the trace's map; 0 without a map.
    double wordValue(int index) const;

    TraceHeaderMap *map = nullptr;
    int headerSize = 0;
    char *header = nullptr;
    float *samples = nullptr;
    int sampleCount = 0;
    int number = -1;

private:
    void copyFrom(const Trace &other);
    int sampleCapacity = 0;
};

#endif // TRACE_H
