/*
 * Manages the two heap buffers of a trace, header bytes and samples. Copies duplicate both buffers
 * but share the map pointer, which is not deleted here. copyFrom() overwrites the header pointer,
 * so an old header has to be released before it runs.
 */
#include "trace.h"

#include "traceheadermap.h"

#include <cstring>

Trace::Trace(TraceHeaderMap *map)
    : map(map)
    , headerSize(map ? 4 * map->count() : 0)
    , header(new char[size_t(headerSize)]())
{ }

Trace::Trace(const Trace &other)
{
    copyFrom(other);
}

Trace &Trace::operator=(const Trace &other)
{
    if (this != &other) {
        delete[] header;
        delete[] samples;
        // Without this reset, resizeSamples() could take the freed buffer for a usable one.
        samples = nullptr;
        sampleCapacity = 0;
        copyFrom(other);
    }
    return *this;
}

Trace::~Trace()
{
    delete[] samples;
    delete[] header;
}

void Trace::copyFrom(const Trace &other)
{
    map = other.map;
    headerSize = other.headerSize;
    header = new char[size_t(headerSize)];
    std::memcpy(header, other.header, size_t(headerSize));
    number = other.number;
    sampleCount = 0;
    if (other.samples)
        setSamples(other.samples, other.sampleCount);
}

float *Trace::resizeSamples(int count)
{
    if (count < 0)
        count = 0;
    // The buffer only grows: after 1000 samples, a request for 500 keeps it and a later 800 still
    // fits. A first request for 0 allocates one float, so the result is not null.
    if (!samples || count > sampleCapacity) {
        delete[] samples;
        samples = new float[size_t(count > 0 ? count : 1)];
        sampleCapacity = count;
    }
    sampleCount = count;
    return samples;
}

void Trace::setSamples(const float *values, int count)
{
    float *to = resizeSamples(count);
    // No samples may come as a null pointer, which memcpy must not see.
    if (sampleCount > 0)
        std::memcpy(to, values, sizeof(float) * size_t(sampleCount));
}

double Trace::wordValue(int index) const
{
    return map ? map->wordValue(index, header, headerSize) : 0.0;
}
