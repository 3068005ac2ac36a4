/*
 * Holds one trace and serves its raw samples and header fields. read() fills it through the
 * derived readHeader and readSamples, after which value() and number() decode fields from its
 * blocks.
 */
#include "abstracttrace.h"

#include "headerdecoding.h"

namespace tapeconv {

AbstractTrace::AbstractTrace() = default;

AbstractTrace::AbstractTrace(const AbstractTrace &other)
    : m_samples(other.m_samples)
    , m_traceHeader(other.m_traceHeader)
    , m_samplesPerTrace(other.m_samplesPerTrace)
    , m_sampleSize(other.m_sampleSize)
    , m_bigEndian(other.m_bigEndian)
{ }

AbstractTrace::~AbstractTrace() = default;

const uchar *AbstractTrace::sample(int index, int *size) const
{
    if (index < 0 || index >= sampleCount()) {
        if (size)
            *size = -1;
        return nullptr;
    }
    if (size)
        *size = m_samples.itemSize();
    // With 4-byte items, index 3 starts at byte 12. The product is formed in 64 bits so that it
    // cannot overflow an int.
    return reinterpret_cast<const uchar *>(m_samples.data()) + qint64(index) * m_samples.itemSize();
}

int AbstractTrace::sampleCount() const
{
    // An incomplete last item is not counted: 10 bytes of 4-byte items give 2. An item size of 0
    // gives 0 instead of a division by zero.
    return m_samples.itemSize() > 0 ? m_samples.size() / m_samples.itemSize() : 0;
}

void AbstractTrace::assign(const AbstractTrace &other)
{
    m_samples.assign(other.m_samples);
    m_traceHeader.assign(other.m_traceHeader);
    m_samplesPerTrace = other.m_samplesPerTrace;
    m_sampleSize = other.m_sampleSize;
    m_bigEndian = other.m_bigEndian;
}

// The header precedes the samples in the stream, so a failed header read ends the call before any
// sample is read.
qint64 AbstractTrace::read(QDataStream &stream)
{
    const qint64 header = readHeader(stream);
    if (header < 0)
        return -1;
    const qint64 samples = readSamples(stream);
    return samples < 0 ? -1 : header + samples;
}

QVariant AbstractTrace::value(const ConfigurationElement *element, int headerNumber,
                              bool useExtensions) const
{
    return decodeElementOf(*this, element, headerNumber, useExtensions);
}

double AbstractTrace::number(const ConfigurationElement *element, int headerNumber,
                             bool useExtensions) const
{
    return decodeNumber(element, headerNumber, useExtensions, bigEndian(), blockLocatorOf(*this));
}

QVariant AbstractTrace::value(const QString &id, int headerNumber, bool useExtensions) const
{
    return decodeElementNamed(*this, id, headerNumber, useExtensions);
}

} // namespace tapeconv
