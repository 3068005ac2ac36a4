#ifndef TAPECONV_ABSTRACTTRACE_H
#define TAPECONV_ABSTRACTTRACE_H

#include "charbuff.h"
#include "tracebuff.h"

#include <QVariant>

class QDataStream;

namespace tapeconv {

class ConfigurationElement;

// The trace read last: its header bytes and raw samples.
class TAPECONV_EXPORT AbstractTrace
{
public:
    AbstractTrace();
    AbstractTrace(const AbstractTrace &other);
    virtual ~AbstractTrace();

    // The start of sample index and its size in bytes; null and -1 outside the trace.
    virtual const uchar *sample(int index, int *size) const;
    // Samples held: the bytes of the sample buffer divided by its item size.
    virtual int sampleCount() const;
    virtual AbstractTrace *clone() const = 0;
    virtual void assign(const AbstractTrace &other);
    virtual qint64 readHeader(QDataStream &stream) = 0;
    virtual qint64 readSamples(QDataStream &stream) = 0;
    // Trace-level blocks (kinds 7 and 8), as AbstractHeader::block.
    virtual const uchar *block(int kind, int number, int *available = nullptr) const = 0;

    // readHeader, then readSamples; the bytes read, or -1.
    qint64 read(QDataStream &stream);
    QVariant value(const ConfigurationElement *element, int headerNumber, bool useExtensions) const;
    QVariant value(const QString &id, int headerNumber, bool useExtensions) const;
    // value() as a number: 0 where it is invalid.
    double number(const ConfigurationElement *element, int headerNumber, bool useExtensions) const;

    const TraceBuff &samples() const { return m_samples; }
    const CharBuff &traceHeader() const { return m_traceHeader; }
    // Samples per trace that the reader reads.
    int samplesPerTrace() const { return m_samplesPerTrace; }
    void setSamplesPerTrace(int count) { m_samplesPerTrace = count; }
    int sampleSize() const { return m_sampleSize; }
    void setSampleSize(int size) { m_sampleSize = size; }
    bool bigEndian() const { return m_bigEndian; }
    void setBigEndian(bool bigEndian) { m_bigEndian = bigEndian; }

protected:
    TraceBuff m_samples;
    CharBuff m_traceHeader;

private:
    AbstractTrace &operator=(const AbstractTrace &) = delete;

    int m_samplesPerTrace = 0;
    int m_sampleSize = 1;
    bool m_bigEndian = true;
};

} // namespace tapeconv

#endif // TAPECONV_ABSTRACTTRACE_H
