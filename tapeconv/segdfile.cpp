#include "segdfile.h"

#include "headerconfiguration.h"
#include "segdheader.h"
#include "segdtrace.h"

#include <QDataStream>

#include <climits>
#include <cmath>

namespace tapeconv {

namespace {

// A decoded header value as a whole number, truncated toward zero; 0 for text or non-numbers.
qint64 wholeNumber(const QVariant &value)
{
    const double number = value.type() == QVariant::Double ? value.toDouble() : 0.0;
    if (!std::isfinite(number) || std::fabs(number) > 9.0e18)
        return 0;
    return qint64(number);
}

} // namespace

SegDFile::SegDFile()
{
    m_header = new SegDHeader;
    m_trace = new SegDTrace;
    qRegisterMetaType<SegDTrace>("SegDTrace");
}

SegDFile::~SegDFile() = default;

const SegDHeader *SegDFile::segDHeader() const
{
    return static_cast<const SegDHeader *>(m_header);
}

DataFormats SegDFile::checkFile()
{
    m_traceOffsets.clear();
    const int major = m_header->majorRevision(&m_file);
    const int minor = m_header->minorRevision(&m_file);
    if (!HeaderConfiguration::instance()->selectInputLayout(major, minor, 0))
        return FormatUnknown;
    const qint64 headerLength = m_header->readHeaders(&m_file);
    m_traceOffsets.append(headerLength);
    if (headerLength < 0)
        return FormatUnknown;
    const int code = m_header->formatCode();
    return code == FormatIeeeFloat32 || code == FormatIbmFloat32 ? DataFormats(code)
                                                                 : FormatUnknown;
}

bool SegDFile::loadFile(const QString &path)
{
    close();
    m_file.setFileName(path);
    if (!m_file.exists() || !m_file.open(QIODevice::ReadOnly))
        return false;

    m_header->setBigEndian(true);
    DataFormats format = checkFile();
    if (format == FormatUnknown) {
        m_header->setBigEndian(false);
        format = checkFile();
    }
    if (format == FormatUnknown) {
        close();
        return false;
    }
    m_trace->setBigEndian(m_header->bigEndian());
    m_trace->setSampleSize(dataFormatSize(format));

    const qint64 recordLength = wholeNumber(field(QStringLiteral("D_G1_R"), 0, true));
    const double interval = field(QStringLiteral("D_G1_I"), 0, true).toDouble();
    const double samples = interval > 0 ? std::trunc(double(recordLength) / interval) : 0.0;
    if (!(samples > 0) || samples >= INT_MAX) {
        close();
        return false;
    }
    const int count = int(samples);
    return setSamples(count) || setSamples(count + 1);
}

bool SegDFile::exceedsFile(int samples) const
{
    const qint64 traceBytes = SegDTrace::HeaderSize + qint64(samples) * m_trace->sampleSize();
    const qint64 dataBytes = m_file.size() - m_traceOffsets.value(0);
    return double(m_traces) * double(traceBytes) > double(dataBytes);
}

bool SegDFile::setSamples(int count)
{
    m_trace->setSamplesPerTrace(count);
    defineTraces();
    if (m_traces < 2 || exceedsFile(count))
        return false;
    bool confirmed = nextTrace(true);
    const qint64 first = wholeNumber(field(QStringLiteral("D_TR_F"), 0, true));
    confirmed = confirmed && nextTrace(true);
    const qint64 second = wholeNumber(field(QStringLiteral("D_TR_F"), 0, true));
    reset(false);
    return confirmed && first == second;
}

void SegDFile::defineTraces()
{
    m_traces = 0;
    const SegDHeader *header = segDHeader();
    const int channelSets = header->channelSetsPerScanType();
    const ConfigurationElement *channels =
        HeaderConfiguration::instance()->element(QStringLiteral("D_SC_CS"));
    double sum = 0.0;
    for (int s = 0; channels && s < header->scanTypes(); ++s) {
        for (int c = 0; c < channelSets; ++c)
            sum += double(wholeNumber(m_header->value(channels, s * channelSets + c, false)));
    }
    if (m_header->majorRevision(nullptr) == 1 && m_header->minorRevision(nullptr) == 5)
        sum *= double(wholeNumber(field(QStringLiteral("D_EX_NRF"), 0, false)));
    m_traces = sum > 0 && sum <= INT_MAX ? int(sum) : 0;
}

bool SegDFile::seekTo(qint64 offset)
{
    // Seeking discards the read buffer; reading in sequence is already there.
    return offset >= 0 && (m_file.pos() == offset || m_file.seek(offset));
}

bool SegDFile::readTraceAt(qint64 offset, qint64 *bytes)
{
    if (!seekTo(offset))
        return false;
    QDataStream stream(&m_file);
    const qint64 read = m_trace->read(stream);
    if (bytes)
        *bytes = read;
    return read >= 0;
}

bool SegDFile::nextTrace(bool seek)
{
    if (!m_file.isOpen() || m_currentTraceNumber >= m_traces || m_traceOffsets.isEmpty())
        return false;
    const int known = m_traceOffsets.size();
    if (seek) {
        // The offset of the current trace is known whenever it was reached in sequence or by
        // loadTrace; the last known offset is the next unread trace otherwise.
        const qint64 offset = m_currentTraceNumber < known ? m_traceOffsets.at(m_currentTraceNumber)
                                                           : m_traceOffsets.last();
        if (!seekTo(offset))
            return false;
    }
    QDataStream stream(&m_file);
    if (m_trace->read(stream) < 0)
        return false;
    if (m_currentTraceNumber == known - 1)
        m_traceOffsets.append(m_file.pos());
    ++m_currentTraceNumber;
    return true;
}

bool SegDFile::previousTrace()
{
    if (!m_file.isOpen() || m_currentTraceNumber <= 1 || m_traceOffsets.size() <= 2)
        return false;
    if (!readTraceAt(m_traceOffsets.at(m_currentTraceNumber - 2)))
        return false;
    --m_currentTraceNumber;
    return true;
}

bool SegDFile::loadTrace(int index)
{
    if (!m_file.isOpen() || index < 0 || index >= m_traces)
        return false;
    if (index >= m_traceOffsets.size() && !indexTo(index))
        return false;
    if (!readTraceAt(m_traceOffsets.at(index)))
        return false;
    m_currentTraceNumber = index;
    return true;
}

bool SegDFile::indexTo(int index)
{
    if (index < m_traceOffsets.size())
        return true;
    if (index >= m_traces || m_traceOffsets.isEmpty())
        return false;
    while (m_traceOffsets.size() <= index) {
        qint64 bytes = 0;
        if (!readTraceAt(m_traceOffsets.last(), &bytes))
            return false;
        m_traceOffsets.append(m_traceOffsets.last() + bytes);
    }
    return true;
}

void SegDFile::indexFile(bool force)
{
    if (!force && m_traceOffsets.size() == m_traces)
        return;
    reset(false);
    defineTraces();
    m_currentTraceNumber = 0;
    if (m_traceOffsets.isEmpty() || !m_file.isOpen())
        return;
    for (int k = 0; k < m_traces; ++k) {
        qint64 bytes = 0;
        if (!readTraceAt(m_traceOffsets.last(), &bytes))
            return;
        m_traceOffsets.append(m_traceOffsets.last() + bytes);
    }
    m_file.seek(0);
}

void SegDFile::reset(bool keepIndex)
{
    if (keepIndex) {
        reopen();
        if (!m_traceOffsets.isEmpty())
            m_file.seek(m_traceOffsets.first());
    }
    if (m_traceOffsets.isEmpty())
        return;
    m_currentTraceNumber = 0;
    if (!keepIndex)
        m_traceOffsets.resize(1);
}

void SegDFile::clear()
{
    m_currentTraceNumber = 0;
    if (m_file.isOpen())
        m_file.close();
    m_file.setFileName(QString());
    m_traces = 0;
    m_traceOffsets.clear();
}

} // namespace tapeconv
