#include "segdfile.h"

#include "headerconfiguration.h"
#include "segdheader.h"
#include "segdtrace.h"

#include <QCoreApplication>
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

// The header words that tie the first two traces of a record together.
struct TraceIdentity
{
    qint64 file;
    qint64 scanType;
    qint64 channelSet;
    qint64 traceNumber;
    qint64 samples; // extension 1; 0 without one
};

TraceIdentity traceIdentity(const AbstractFile &file)
{
    auto word = [&file](const char *id) { return wholeNumber(file.field(QLatin1String(id))); };
    return { word("D_TR_F"), word("D_TR_ST"), word("D_TR_CN"), word("D_TR_TN"), word("D_TRE_NBS") };
}

// The next trace of the first one's channel set, or the first trace of the next set. A header
// read a few bytes off (a sample count one short) fails this even where the file number is 0.
bool follows(const TraceIdentity &second, const TraceIdentity &first)
{
    if (second.file != first.file || second.scanType != first.scanType)
        return false;
    if (second.channelSet == first.channelSet)
        return second.traceNumber == first.traceNumber + 1;
    return second.channelSet == first.channelSet + 1 && second.traceNumber == 1;
}

bool repeats(const TraceIdentity &second, const TraceIdentity &first)
{
    return second.file == first.file && second.samples == first.samples;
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

bool SegDFile::fail(const QString &reason)
{
    m_lastError = reason;
    return false;
}

DataFormats SegDFile::checkFile()
{
    m_traceOffsets.clear();
    m_step = RevisionStep;
    const int major = m_header->majorRevision(&m_file);
    const int minor = m_header->minorRevision(&m_file);
    if (major < 0 || minor < 0) {
        fail(QCoreApplication::translate("SegDFile",
                                         "The file is too short for the SEG-D general headers"));
        return FormatUnknown;
    }
    if (!HeaderConfiguration::instance()->selectInputLayout(major, minor, 0)) {
        fail(QCoreApplication::translate("SegDFile",
                                         "Unknown SEG-D revision %1.%2: no input layout reads it")
                 .arg(major)
                 .arg(minor));
        return FormatUnknown;
    }
    m_step = HeaderStep;
    const qint64 headerLength = m_header->readHeaders(&m_file);
    m_traceOffsets.append(headerLength);
    if (headerLength < 0) {
        fail(QCoreApplication::translate(
            "SegDFile",
            "The SEG-D header blocks do not fit the file, or it has skew blocks "
            "or an escaped general header count"));
        return FormatUnknown;
    }
    m_step = FormatStep;
    const int code = m_header->formatCode();
    if (code != FormatIeeeFloat32 && code != FormatIbmFloat32) {
        fail(QCoreApplication::translate(
                 "SegDFile", "SEG-D format code %1 is not supported (only 8048 and 8058 are)")
                 .arg(code, 4, 10, QLatin1Char('0')));
        return FormatUnknown;
    }
    m_step = Recognised;
    return DataFormats(code);
}

bool SegDFile::recognise()
{
    m_header->setBigEndian(true);
    if (checkFile() != FormatUnknown)
        return true;
    const RecognitionStep firstStep = m_step;
    const QString firstError = m_lastError;
    m_header->setBigEndian(false);
    if (checkFile() != FormatUnknown)
        return true;
    if (firstStep >= m_step) {
        m_step = firstStep;
        m_lastError = firstError;
    }
    return false;
}

bool SegDFile::loadFile(const QString &path)
{
    close();
    m_lastError.clear();
    m_refusal = Unreadable;
    setRecordOffset(0);
    m_file.setFileName(path);
    if (!m_file.exists())
        return fail(QCoreApplication::translate("SegDFile", "The file does not exist"));
    if (!m_file.open(QIODevice::ReadOnly))
        return fail(QCoreApplication::translate("SegDFile", "Cannot open the file: %1")
                        .arg(m_file.errorString()));
    if (!recognise()) {
        if (m_step == RevisionStep)
            m_refusal = NotSegD;
        close();
        return false;
    }
    m_trace->setBigEndian(m_header->bigEndian());
    m_trace->setSampleSize(dataFormatSize(DataFormats(m_header->formatCode())));
    if (!defineSamples())
        return false;
    m_refusal = NoRefusal;
    return true;
}

bool SegDFile::defineSamples()
{
    const qint64 recordLength = wholeNumber(field(QStringLiteral("D_G1_R"), 0, true));
    const double interval = field(QStringLiteral("D_G1_I"), 0, true).toDouble();
    const double samples = interval > 0 ? std::trunc(double(recordLength) / interval) : 0.0;
    if (!(samples > 0) || samples >= INT_MAX) {
        close();
        return fail(
            QCoreApplication::translate("SegDFile",
                                        "A record length of %1 ms at a base scan interval of %2 ms "
                                        "gives no sample count")
                .arg(recordLength)
                .arg(interval));
    }
    // The record length guess is one short when the recorder counts both ends; extension 1,
    // where the revision has it, says the count outright.
    const int guess = int(samples);
    const int fromExtension = extensionSamples();
    if ((fromExtension > 0 && confirmSamples(fromExtension, true)) || setSamples(guess)
        || setSamples(guess + 1))
        return true;
    const QString reason = samplesError(fromExtension, guess);
    // Even the fewest samples the headers allow do not fit: the rest is yet to come.
    if (m_traces > 0 && exceedsFile(fromExtension > 0 ? fromExtension : guess))
        m_refusal = Short;
    return fail(reason);
}

bool SegDFile::loadNextRecord()
{
    const qint64 trailing = trailingBytes();
    if (trailing <= 0)
        return fail(QCoreApplication::translate("SegDFile", "No record follows the last trace"));
    const RecordLayout first = recordLayout();
    setRecordOffset(m_traceOffsets.at(m_traces));
    m_currentTraceNumber = 0;
    if (checkFile() == FormatUnknown || !defineSamples())
        return fail(QCoreApplication::translate(
                        "SegDFile", "%1 bytes follow the last trace and are not a SEG-D record: %2")
                        .arg(trailing)
                        .arg(m_lastError));
    const RecordLayout next = recordLayout();
    if (!sameLayout(next, first))
        return fail(
            QCoreApplication::translate("SegDFile",
                                        "The record at byte %1 differs from the first in revision, "
                                        "format code, sample interval or samples per trace")
                .arg(segDHeader()->recordOffset()));
    return true;
}

SegDFile::RecordLayout SegDFile::recordLayout() const
{
    return { m_header->majorRevision(nullptr), m_header->minorRevision(nullptr),
             m_header->formatCode(), m_trace->samplesPerTrace(),
             field(QStringLiteral("D_G1_I"), 0, true).toDouble() };
}

bool SegDFile::sameLayout(const RecordLayout &a, const RecordLayout &b)
{
    return a.major == b.major && a.minor == b.minor && a.format == b.format
        && a.samples == b.samples && a.interval == b.interval;
}

void SegDFile::setRecordOffset(qint64 offset)
{
    static_cast<SegDHeader *>(m_header)->setRecordOffset(offset);
}

int SegDFile::extensionSamples()
{
    if (m_traceOffsets.isEmpty() || !seekTo(m_traceOffsets.first()))
        return 0;
    QDataStream stream(&m_file);
    if (m_trace->readHeader(stream) < 0)
        return 0;
    const qint64 count = wholeNumber(field(QStringLiteral("D_TRE_NBS")));
    return count > 0 && count < INT_MAX ? int(count) : 0;
}

bool SegDFile::exceedsFile(int samples) const
{
    const qint64 traceBytes = SegDTrace::HeaderSize + qint64(samples) * m_trace->sampleSize();
    const qint64 dataBytes = m_file.size() - m_traceOffsets.value(0);
    return double(m_traces) * double(traceBytes) > double(dataBytes);
}

bool SegDFile::setSamples(int count)
{
    return confirmSamples(count, false);
}

bool SegDFile::confirmSamples(int count, bool fromExtension)
{
    m_trace->setSamplesPerTrace(count);
    defineTraces();
    if (m_traces < (fromExtension ? 1 : 2) || exceedsFile(count))
        return false;
    bool confirmed = nextTrace(true);
    const TraceIdentity first = traceIdentity(*this);
    const qint64 firstBytes = m_traceOffsets.last() - m_traceOffsets.first();
    if (confirmed && m_traces > 1) {
        confirmed = nextTrace(true);
        const TraceIdentity second = traceIdentity(*this);
        confirmed = confirmed && (fromExtension ? repeats(second, first) : follows(second, first));
    }
    reset(false);
    if (!confirmed)
        return false;
    if (fromExtension)
        return first.samples == count;
    return (m_file.size() - m_traceOffsets.first()) % firstBytes == 0
        || recordEndsAt(m_traceOffsets.first() + qint64(m_traces) * firstBytes);
}

bool SegDFile::recordEndsAt(qint64 end)
{
    if (end == m_file.size())
        return true;
    char revision[2];
    if (end + SegDHeader::MinorRevisionOffset >= m_file.size()
        || !m_file.seek(end + SegDHeader::MajorRevisionOffset) || m_file.read(revision, 2) != 2)
        return false;
    return uchar(revision[0]) == m_header->majorRevision(nullptr)
        && uchar(revision[1]) == m_header->minorRevision(nullptr);
}

QString SegDFile::samplesError(int extensionCount, int guess)
{
    defineTraces();
    const qint64 dataBytes = m_file.size() - m_traceOffsets.value(0);
    if (m_traces == 0)
        return QCoreApplication::translate("SegDFile",
                                           "The channel set descriptors hold no channels");
    // Only extension 1 says the count for certain; a guess that does not fit proves nothing.
    if (extensionCount > 0 && exceedsFile(extensionCount))
        return QCoreApplication::translate(
                   "SegDFile",
                   "The file is short: %1 traces of %2 samples do not fit into its %3 "
                   "bytes after the headers")
            .arg(m_traces)
            .arg(extensionCount)
            .arg(dataBytes);
    return QCoreApplication::translate(
               "SegDFile",
               "Samples per trace not confirmed: neither trace header extension 1 nor "
               "the record length (%1 or %2 samples) fits %3 traces into %4 bytes")
        .arg(guess)
        .arg(guess + 1)
        .arg(m_traces)
        .arg(dataBytes);
}

qint64 SegDFile::trailingBytes() const
{
    if (m_traces <= 0 || m_traceOffsets.size() <= m_traces)
        return -1;
    return m_file.size() - m_traceOffsets.at(m_traces);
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
    setRecordOffset(0);
}

} // namespace tapeconv
