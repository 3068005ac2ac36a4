/*
 * Opens a big-endian SEG-Y file and hands out its samples as host floats and its trace headers as
 * raw bytes. open() has to succeed first: it reads the two file headers and fixes m_firstTrace,
 * m_sampleSize and m_traceLength, from which reads by trace number compute their file position.
 * Single traces and runs of traces go through the read window, while traceList() reads whole
 * traces in one block and takes their headers from the separate m_header device. A file can open
 * and still refuse its samples, because convertibility is checked only when they are asked for.
 */
#include "segyfile.h"

#include "conversion.h"
#include "segyfileheader.h"
#include "traceheadermap.h"

#include <QCoreApplication>
#include <QFile>
#include <QtEndian>
#include <cstring>

using namespace SegyFileHeader;

SegyFile::SegyFile()
{
    initKind();
}

SegyFile::SegyFile(const QString &name)
    : AbstractFile(name)
{
    initKind();
}

SegyFile::SegyFile(const SegyFile &other) = default;

// m_traceBuffer is not assigned: it is scratch space that is filled again before each use.
SegyFile &SegyFile::operator=(const SegyFile &other)
{
    AbstractFile::operator=(other);
    m_firstTrace = other.m_firstTrace;
    return *this;
}

SegyFile::~SegyFile() = default;

void SegyFile::initKind()
{
    m_passportExt = QStringLiteral("psp");
    m_fileExt = QStringLiteral("sgy");
    m_type = QStringLiteral("segy");
}

// The file is opened read-only whatever the mode. The steps build on each other: the length test
// at the end needs the trace length, which needs a format that readerRefusal() has let through.
bool SegyFile::open(int)
{
    close();
    m_data = new QFile(m_name);
    if (!m_data->open(QIODevice::ReadOnly)) {
        setError(QCoreApplication::translate("SegyFile", "Cannot open file %1.\n %2")
                     .arg(m_name, m_data->errorString()));
        close();
        return false;
    }
    m_size = m_data->size();
    if (m_size == 0) {
        setError(QCoreApplication::translate("SegyFile", "The size of file is zero."));
        close();
        return false;
    }
    if (m_size < fileHeaderBytes) {
        setError(tooShort());
        close();
        return false;
    }
    m_textHeaderRaw = m_data->read(textHeaderBytes);
    if (m_textHeaderRaw.size() != textHeaderBytes) {
        setError(withDeviceReason(
            QCoreApplication::translate("SegyFile", "Cannot read text header."), m_data));
        close();
        return false;
    }
    m_binaryHeader = m_data->read(binaryHeaderBytes);
    if (m_binaryHeader.size() != binaryHeaderBytes) {
        setError(withDeviceReason(
            QCoreApplication::translate("SegyFile", "Cannot read binary header."), m_data));
        close();
        return false;
    }
    m_textHeader.resize(int(textHeaderBytes));
    toText(m_textHeader.data(), m_textHeaderRaw.constData(), int(textHeaderBytes));

    const char *binary = m_binaryHeader.constData();
    m_sampleInterval = field(binary, sampleIntervalField);
    m_numSamples = field(binary, sampleCountField);
    m_format = field(binary, formatField);
    m_firstTrace = SegyFileHeader::firstTraceOffset(binary);
    const QString refusal = readerRefusal(binary);
    if (!refusal.isEmpty()) {
        setError(refusal);
        close();
        return false;
    }
    // Formats other than the two short integer ones take 4 bytes, code 4 included, so the trace
    // length comes out right even where the samples cannot be converted.
    m_sampleSize = m_format == Integer2 ? 2 : m_format == Integer1 ? 1 : 4;
    m_traceLength = qint64(m_numSamples) * m_sampleSize + traceHeaderBytes;
    m_headerSize = traceHeaderBytes;
    // Asked again with the file size and the trace length, known only now: they decide whether
    // extended text headers must be counted to make the length fit.
    m_firstTrace = SegyFileHeader::firstTraceOffset(binary, m_size, m_traceLength);

    // The traces must fill the rest of the file exactly. With 1000 samples of 4 bytes a trace
    // takes 4240 bytes, so a file of 12080 bytes whose first trace is at 3600 holds 8480 / 4240 =
    // 2 traces; one byte more is refused, and so is a file without traces.
    const qint64 payload = m_size - m_firstTrace;
    const qint64 n = m_traceLength > 0 && payload > 0 ? payload / m_traceLength : 0;
    if (n < 1 || n * m_traceLength != payload) {
        close();
        setError(wrongLength(binary));
        return false;
    }
    m_numTraces = n;
    return true;
}

// Leaves the data device at the trace's first sample, past its 240-byte header, and the header
// device at the record of the same trace.
bool SegyFile::seekAt(qint64 trace)
{
    return at(quint64(m_firstTrace + traceHeaderBytes + trace * m_traceLength))
        && atHeader(quint64(trace) * quint64(m_headerSize));
}

bool SegyFile::canConvert()
{
    const QString refusal = conversionRefusal(m_format);
    if (refusal.isEmpty())
        return true;
    setError(refusal);
    return false;
}

// Narrow samples grow where they lie: 1000 two-byte samples fill 2000 bytes on entry and 4000 on
// return.
bool SegyFile::convertInPlace(char *bytes, int count)
{
    if (!canConvert())
        return false;
    switch (m_format) {
    case IbmFloat:
        ibm2float(reinterpret_cast<int *>(bytes), reinterpret_cast<int *>(bytes), count);
        break;
    case Integer4:
        long2float(reinterpret_cast<int *>(bytes), reinterpret_cast<float *>(bytes), count);
        break;
    case Integer2:
        short2float(reinterpret_cast<short *>(bytes), reinterpret_cast<float *>(bytes), count);
        break;
    case IeeeFloat:
        if (littleEndian())
            swap32(bytes, count);
        break;
    default:
        byte2float(reinterpret_cast<signed char *>(bytes), reinterpret_cast<float *>(bytes), count);
        break;
    }
    return true;
}

// Gives the samples as they stand in the file, unconverted; BUFFER needs sampleBytes() bytes. The
// position comes from the trace number, so the seek argument changes nothing.
bool SegyFile::traceData(qint64 trace, char *buffer, bool)
{
    if (!m_data || trace < 0 || trace >= m_numTraces)
        return false;
    return readDataWindow(m_firstTrace + traceHeaderBytes + trace * m_traceLength, buffer,
                          sampleBytes());
}

// A view must ask for more than 0 bytes, hence the test of the sample count. IEEE samples on a
// big-endian host need no conversion and are left to the read into the caller's buffer.
inline bool SegyFile::convertsFromWindow() const
{
    return (m_format == IbmFloat || (m_format == IeeeFloat && littleEndian())) && m_numSamples > 0;
}

inline void SegyFile::convertFromWindow(const char *bytes, float *out) const
{
    if (m_format == IeeeFloat)
        swap32(bytes, out, m_numSamples);
    else
        ibm2float(reinterpret_cast<const int *>(bytes), reinterpret_cast<int *>(out), m_numSamples);
}

bool SegyFile::traceData(qint64 trace, float *out)
{
    if (m_sampleSize > 4 || m_numSamples < 0)
        return false;
    if (convertsFromWindow()) {
        // The common cases, converted from the read window straight into OUT.
        if (!m_data || trace < 0 || trace >= m_numTraces)
            return false;
        const char *bytes =
            viewDataWindow(m_firstTrace + traceHeaderBytes + trace * m_traceLength, sampleBytes());
        if (!bytes)
            return false;
        convertFromWindow(bytes, out);
        return true;
    }
    // The raw samples are never wider than the floats they become: convert in OUT itself.
    char *bytes = reinterpret_cast<char *>(out);
    // Asking canConvert() first spares reading samples that could not be used.
    if (!canConvert() || !traceData(trace, bytes, true))
        return false;
    return convertInPlace(bytes, m_numSamples);
}

// Splits the request into views of several traces. With 4240-byte traces perView is 1048576 / 4240
// = 247, so 600 traces take views of 247, 247 and 106.
int SegyFile::traceData(qint64 first, int count, float *const *out)
{
    // Each view holds as many whole traces as the window reads ahead at most.
    const qint64 perView = qMax<qint64>(1, ReadWindow::maximumAhead / qMax<qint64>(m_traceLength, 1));
    int done = 0;
    // A request that runs past the last trace gets no view at all; the loop further down then
    // delivers the traces that exist, 3 of 5 when only 3 are left.
    while (done < count && m_data && convertsFromWindow() && first >= 0
           && first + count <= m_numTraces && m_sampleSize <= 4) {
        const int n = int(qMin<qint64>(perView, count - done));
        const qint64 trace = first + done;
        // Runs from the first sample of the first trace to the last sample of the last one; the
        // headers in between are read along and stepped over by m_traceLength.
        const char *bytes = viewDataWindow(m_firstTrace + traceHeaderBytes + trace * m_traceLength,
                                           (n - 1) * m_traceLength + sampleBytes());
        if (!bytes)
            break;
        for (int k = 0; k < n; ++k)
            convertFromWindow(bytes + k * m_traceLength, out[done + k]);
        done += n;
    }
    // Trace by trace where no view serves, so that the traces before one that cannot be read
    // still come.
    for (; done < count; ++done) {
        if (!traceData(first + done, out[done]))
            break;
    }
    return done;
}

bool SegyFile::traceData(qint64 trace, Trace *t, bool seek)
{
    if (!t || m_sampleSize > 4 || m_numSamples < 0 || !canConvert())
        return false;
    // Sized for floats, not for the raw samples, since these are widened in it. The buffer belongs
    // to the object, so two threads must not use this method of one SegyFile at once.
    char *bytes = scratch(m_traceBuffer, qint64(m_numSamples) * 4);
    if (!traceData(trace, bytes, seek) || !convertInPlace(bytes, m_numSamples))
        return false;
    t->setSamples(m_traceBuffer.data(), m_numSamples);
    return true;
}

// Reads all header records, then all traces, and pairs them by index. A short read of either gives
// an empty list, not the traces before it. With SEQUENTIAL set both devices are read from where
// they stand, which has to be the start of a record and of a trace header.
TraceList SegyFile::traceList(qint64 first, int count, TraceHeaderMap &map, bool sequential)
{
    if (count <= 0 || !mapHoldsRecord(map))
        return TraceList();
    // The copy below takes sampleBytes() from behind each trace header; more than the trace length
    // has room for would run into the next trace and, at the last one, past the buffer.
    if (m_numSamples < 0 || sampleBytes() > m_traceLength - traceHeaderBytes) {
        setError(wrongLength());
        return TraceList();
    }
    std::vector<char> records(size_t(count) * size_t(m_headerSize));
    if (!sequential && !atHeader(quint64(first) * quint64(m_headerSize)))
        return TraceList();
    if (!readExact(m_header, records.data(), qint64(records.size())))
        return TraceList();
    std::vector<char> traces(size_t(count) * size_t(m_traceLength));
    if (!sequential && !at(quint64(m_firstTrace + first * m_traceLength)))
        return TraceList();
    if (!readExact(m_data, traces.data(), qint64(traces.size())))
        return TraceList();

    TraceList list;
    for (int j = 0; j < count; ++j) {
        auto *t = new Trace(&map);
        std::memcpy(t->header, records.data() + qint64(j) * m_headerSize, size_t(m_headerSize));
        // The header records are kept as little-endian 4-byte words, unlike the trace headers in
        // the SEG-Y file itself.
        if (!littleEndian())
            swap32(t->header, int(m_headerSize / 4));
        char *samples = reinterpret_cast<char *>(t->resizeSamples(m_numSamples));
        std::memcpy(samples, traces.data() + qint64(j) * m_traceLength + traceHeaderBytes,
                    size_t(sampleBytes()));
        // The format is the same for each trace, so a refusal comes at the first one and the list
        // stays empty. T is not in the list yet and has to be deleted here.
        if (!convertInPlace(samples, m_numSamples)) {
            delete t;
            break;
        }
        list.append(t);
    }
    return list;
}

bool SegyFile::fileReset()
{
    resetDevices();
    return true;
}

// Reads the header inside the SEG-Y file, not the m_header record: with the first trace at 3600
// and 4240-byte traces, byte 114 of trace 2 is at 3600 + 8480 + 114 = 12194.
int SegyFile::hword2i(int trace, int byte)
{
    char bytes[2];
    if (!readDataAt(m_firstTrace + qint64(trace) * m_traceLength + byte, bytes, 2))
        return hword2iFailure;
    return qFromBigEndian<qint16>(bytes);
}

int SegyFile::hword4i(int trace, int byte)
{
    char bytes[4];
    if (!readDataAt(m_firstTrace + qint64(trace) * m_traceLength + byte, bytes, 4))
        return hword4iFailure;
    return qFromBigEndian<qint32>(bytes);
}

bool SegyFile::traceHeaderSEGY(qint64 trace, char *buffer, bool)
{
    if (!m_data || trace < 0 || trace >= m_numTraces) {
        setError(QCoreApplication::translate("SegyFile", "No such trace: %1").arg(trace));
        return false;
    }
    return readDataWindow(m_firstTrace + trace * m_traceLength, buffer, traceHeaderBytes);
}

bool SegyFile::traceHeaderSEGY(qint64 trace, Trace *t, bool seek)
{
    // The read writes 240 bytes into the header whatever its size; a longer header keeps its bytes
    // beyond them.
    if (!t || t->headerSize < traceHeaderBytes) {
        setError(QCoreApplication::translate("SegyFile",
                                             "The trace's header holds fewer than 240 bytes"));
        return false;
    }
    return traceHeaderSEGY(trace, t->header, seek);
}

QByteArray SegyFile::ebcdic() const
{
    return m_textHeader;
}

QByteArray SegyFile::binhdr() const
{
    return m_binaryHeader;
}
