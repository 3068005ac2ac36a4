#include "segdtrace.h"

#include "dataformats.h"

#include <QDataStream>
#include <QIODevice>

#include <cmath>

namespace tapeconv {

namespace {

// Reads below this size need no check against the device: asking the device costs a system call.
const qint64 UncheckedReadBytes = 1 << 16;

// Reads exactly the bytes of buffer; a large count beyond what the device still holds is
// refused before any memory is taken.
bool readExactly(QDataStream &stream, CharBuff &buffer, qint64 count, int itemSize)
{
    QIODevice *device = stream.device();
    const qint64 bytes = count * itemSize;
    if (count < 0 || (device && bytes > UncheckedReadBytes && bytes > device->bytesAvailable()))
        return false;
    if (!buffer.resize(int(count), itemSize))
        return false;
    return buffer.size() == 0 || stream.readRawData(buffer.data(), buffer.size()) == buffer.size();
}

} // namespace

SegDTrace::SegDTrace() = default;

SegDTrace::SegDTrace(const SegDTrace &other)
    : AbstractTrace(other)
    , m_extensions(other.m_extensions)
{ }

SegDTrace::~SegDTrace() = default;

AbstractTrace *SegDTrace::clone() const
{
    return new SegDTrace(*this);
}

void SegDTrace::assign(const AbstractTrace &other)
{
    AbstractTrace::assign(other);
    const auto *segd = dynamic_cast<const SegDTrace *>(&other);
    if (segd)
        m_extensions.assign(segd->m_extensions);
    else
        m_extensions.clear();
}

qint64 SegDTrace::readHeader(QDataStream &stream)
{
    if (!readExactly(stream, m_traceHeader, 1, HeaderSize))
        return -1;
    const double extensions = value(QStringLiteral("D_TR_THE"), 0, false).toDouble();
    const qint64 count = extensions > 0 && std::isfinite(extensions) ? qint64(extensions) : 0;
    if (!readExactly(stream, m_extensions, count, ExtensionSize))
        return -1;
    return HeaderSize + m_extensions.size();
}

qint64 SegDTrace::readSamples(QDataStream &stream)
{
    if (!readExactly(stream, m_samples, samplesPerTrace(), sampleSize()) || m_samples.size() <= 0)
        return -1;
    return m_samples.size();
}

const uchar *SegDTrace::block(int kind, int number, int *available) const
{
    const CharBuff *buffer = nullptr;
    qint64 offset = 0;
    int size = 0;
    if (kind == TraceHeader) {
        buffer = &m_traceHeader;
        size = HeaderSize;
    } else if (kind == TraceHeaderExtension && number >= 0) {
        buffer = &m_extensions;
        offset = qint64(number) * ExtensionSize;
        size = ExtensionSize;
    }
    if (!buffer || offset >= buffer->size())
        return nullptr;
    if (available)
        *available = int(qMin<qint64>(size, buffer->size() - offset));
    return reinterpret_cast<const uchar *>(buffer->data()) + offset;
}

} // namespace tapeconv
