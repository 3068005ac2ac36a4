/*
 * Reads traces whose samples and headers sit on two separate devices, m_data and m_header, each
 * addressed by trace number times a fixed record size. Opening here covers the sample device and
 * fixes the trace length that the hword readers use for their offsets. Single traces are read as
 * raw bytes, then either converted in place to float or passed through storeScaled, while
 * traceList fetches a block of headers and samples with one read each. Device positions are shared
 * state, so calls that skip seeking continue where the previous read ended.
 */
#include "monofile.h"

#include "conversion.h"
#include "segyfile.h"
#include "traceheadermap.h"

#include <QCoreApplication>
#include <QFile>
#include <QtEndian>
#include <cstring>

MonoFile::MonoFile()
{
    initKind();
}

MonoFile::MonoFile(const QString &name)
    : AbstractFile(name)
{
    initKind();
}

MonoFile::MonoFile(const MonoFile &other) = default;

MonoFile &MonoFile::operator=(const MonoFile &other)
{
    AbstractFile::operator=(other);
    return *this;
}

MonoFile::~MonoFile() = default;

void MonoFile::initKind()
{
    m_passportExt = QStringLiteral("mps");
    m_fileExt = QStringLiteral("mtr");
    m_type = QStringLiteral("mono");
}

bool MonoFile::open(int)
{
    close();
    m_data = new QFile(m_name);
    if (!m_data->open(QIODevice::ReadOnly)) {
        setError(QCoreApplication::translate("MonoFile", "Cannot open file %1").arg(m_name));
        close();
        return false;
    }
    m_size = m_data->size();
    if (m_size == 0) {
        close();
        setError(QCoreApplication::translate("MonoFile", "The size of file is zero."));
        return false;
    }
    m_traceLength = sampleBytes();
    return true;
}

// Moves both devices to the same trace; if sampleBytes() is 4000, trace 3 starts at data byte
// 12000.
bool MonoFile::seekAt(qint64 trace)
{
    return at(quint64(trace * sampleBytes())) && atHeader(quint64(trace) * quint64(m_headerSize));
}

// Reads at the current data position: trace serves only the range check, so the caller has to seek
// first.
bool MonoFile::traceData(qint64 trace, float *out)
{
    if (trace < 0 || trace >= m_numTraces || m_numSamples < 0)
        return false;
    // Rejecting unknown formats before the read leaves the data position unmoved.
    switch (m_format) {
    case AbstractFile::IbmFloat:
    case AbstractFile::Integer4:
    case AbstractFile::Integer2:
    case AbstractFile::IeeeFloat:
    case AbstractFile::Integer1:
        break;
    default:
        setError(QCoreApplication::translate("MonoFile", "Unknown format"));
        return false;
    }
    char *bytes = reinterpret_cast<char *>(out);
    // out doubles as the raw read buffer and needs room for m_numSamples floats; samples wider
    // than 4 bytes would overrun it.
    if (m_sampleSize > 4 || !readExact(m_data, bytes, sampleBytes()))
        return false;
    switch (m_format) {
    case AbstractFile::Integer4:
        long2float(reinterpret_cast<int *>(bytes), out, m_numSamples);
        break;
    // Source and destination overlap here: the 2-byte samples fill only the first half of out
    // before being widened.
    case AbstractFile::Integer2:
        short2float(reinterpret_cast<short *>(bytes), out, m_numSamples);
        break;
    case AbstractFile::IeeeFloat:
        swap32(bytes, m_numSamples);
        break;
    case AbstractFile::Integer1:
        byte2float(reinterpret_cast<signed char *>(bytes), out, m_numSamples);
        break;
    default: // 1: the 4-byte values as they are
        break;
    }
    return true;
}

bool MonoFile::traceData(qint64 trace, char *buffer, bool seek)
{
    if (trace < 0 || trace >= m_numTraces)
        return false;
    if (seek && !at(quint64(trace * sampleBytes())))
        return false;
    return readExact(m_data, buffer, sampleBytes());
}

bool MonoFile::storeScaled(const char *raw, Trace *t)
{
    const double s = t->wordValue(m_scale);
    // The header word acts as a divisor: 4 gives a factor of 0.25, so a raw 100 becomes 25. Zero
    // means no scaling and avoids a division by zero.
    const float factor = s == 0.0 ? 1.0f : float(1.0 / s);
    const int n = m_numSamples;
    switch (m_sampleSize) {
    case 4:
        // Four-byte samples are copied bit for bit, without the factor.
        std::memcpy(t->resizeSamples(n), raw, size_t(n) * 4);
        return true;
    case 2: {
        float *to = t->resizeSamples(n);
        for (int k = 0; k < n; ++k) {
            qint16 v;
            // Copying through a local avoids assuming that raw is aligned for qint16.
            std::memcpy(&v, raw + 2 * k, 2);
            to[k] = float(v) * factor;
        }
        return true;
    }
    case 1: {
        float *to = t->resizeSamples(n);
        for (int k = 0; k < n; ++k)
            to[k] = float(qint8(raw[k])) * factor;
        return true;
    }
    default:
        setError(QCoreApplication::translate("MonoFile", "Unsupported sample size %1")
                     .arg(m_sampleSize));
        return false;
    }
}

bool MonoFile::traceData(qint64 trace, Trace *t, bool seek)
{
    if (!t || m_numSamples < 0)
        return false;
    char *bytes = scratch(m_traceBuffer, sampleBytes());
    return traceData(trace, bytes, seek) && storeScaled(bytes, t);
}

TraceList MonoFile::traceList(qint64 first, int count, TraceHeaderMap &map, bool sequential)
{
    if (count <= 0 || m_numSamples < 0 || !mapHoldsRecord(map))
        return TraceList();
    std::vector<char> records(size_t(count) * size_t(m_headerSize));
    // In sequential mode neither device is moved, so both must already stand at the same trace.
    if (!sequential && !atHeader(quint64(first) * quint64(m_headerSize)))
        return TraceList();
    if (!readExact(m_header, records.data(), qint64(records.size())))
        return TraceList();
    const qint64 stride = sampleBytes();
    std::vector<char> samples(size_t(count) * size_t(stride));
    if (!sequential && !at(quint64(first * stride)))
        return TraceList();
    if (!readExact(m_data, samples.data(), qint64(samples.size())))
        return TraceList();

    // Trace objects are allocated only after both reads succeed, so the early returns have nothing
    // to free.
    TraceList list;
    for (int j = 0; j < count; ++j) {
        auto *t = new Trace(&map);
        std::memcpy(t->header, records.data() + qint64(j) * m_headerSize, size_t(m_headerSize));
        // The header must be in host order before storeScaled takes its divisor from it.
        if (!littleEndian())
            swap32(t->header, int(m_headerSize / 4));
        storeScaled(samples.data() + qint64(j) * stride, t);
        list.append(t);
    }
    return list;
}

bool MonoFile::fileReset()
{
    resetDevices();
    return true;
}

int MonoFile::hword2i(int trace, int byte)
{
    char bytes[2];
    // Widening trace first keeps the product from overflowing int; trace 3 with length 4000 and
    // byte 10 reads at 12010.
    if (!readDataAt(qint64(trace) * m_traceLength + byte, bytes, 2))
        return SegyFile::hword2iFailure;
    return qFromBigEndian<qint16>(bytes);
}

int MonoFile::hword4i(int trace, int byte)
{
    char bytes[4];
    if (!readDataAt(qint64(trace) * m_traceLength + byte, bytes, 4))
        return SegyFile::hword4iFailure;
    // Bytes 00 00 01 02 give 258 on any host.
    return qFromBigEndian<qint32>(bytes);
}
