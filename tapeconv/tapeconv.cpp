#include "tapeconv.h"

#include "abstractconfiguration.h"
#include "abstracttrace.h"
#include "dateelement.h"
#include "headerconfiguration.h"
#include "segdfile.h"
#include "segdheader.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QtEndian>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif
#ifdef Q_OS_LINUX
#include <fcntl.h>
#endif

#include <algorithm>
#include <cmath>
#include <limits>

namespace tapeconv {

namespace {

// Traces go out about this many bytes at a time, as a plain copy writes: one write per trace
// (16 KB for 4,000 samples) took the conversion three times the time of a durable copy.
const int OutputBatch = 1 << 20;

const int SequenceNumberByte = 4;
const int SampleCountByte = 114;
const int WeightingFactorByte = 168;
const float RevisionWithoutWeighting = 1.5f;

// Binary header words (offsets in the file) and fixed values.
const int SampleIntervalWord = 3216;
const int SamplesPerTraceWord = 3220;
const int SampleFormatWord = 3224;
const int EnsembleFoldWord = 3228;
const int RevisionWord = 3500;
const int FixedLengthWord = 3502;
const int ExtendedTextWord = 3504;

const uchar AsciiToEbcdic[256] = {
    0x00, 0x01, 0x02, 0x03, 0x37, 0x2D, 0x2E, 0x2F, 0x16, 0x05, 0x25, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F,
    0x10, 0x11, 0x12, 0x13, 0x3C, 0x3D, 0x32, 0x26, 0x18, 0x19, 0x3F, 0x27, 0x1C, 0x1D, 0x1E, 0x1F,
    0x40, 0x4F, 0x7F, 0x7B, 0x5B, 0x6C, 0x50, 0x7D, 0x4D, 0x5D, 0x5C, 0x4E, 0x6B, 0x60, 0x4B, 0x61,
    0xF0, 0xF1, 0xF2, 0xF3, 0xF4, 0xF5, 0xF6, 0xF7, 0xF8, 0xF9, 0x7A, 0x5E, 0x4C, 0x7E, 0x6E, 0x6F,
    0x7C, 0xC1, 0xC2, 0xC3, 0xC4, 0xC5, 0xC6, 0xC7, 0xC8, 0xC9, 0xD1, 0xD2, 0xD3, 0xD4, 0xD5, 0xD6,
    0xD7, 0xD8, 0xD9, 0xE2, 0xE3, 0xE4, 0xE5, 0xE6, 0xE7, 0xE8, 0xE9, 0x4A, 0xE0, 0x5A, 0x5F, 0x6D,
    0x79, 0x81, 0x82, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x91, 0x92, 0x93, 0x94, 0x95, 0x96,
    0x97, 0x98, 0x99, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7, 0xA8, 0xA9, 0xC0, 0x6A, 0xD0, 0xA1, 0x07,
    0x20, 0x21, 0x22, 0x23, 0x24, 0x15, 0x06, 0x17, 0x28, 0x29, 0x2A, 0x2B, 0x2C, 0x09, 0x0A, 0x1B,
    0x30, 0x31, 0x1A, 0x33, 0x34, 0x35, 0x36, 0x08, 0x38, 0x39, 0x3A, 0x3B, 0x04, 0x14, 0x3E, 0xE1,
    0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x51, 0x52, 0x53, 0x54, 0x55, 0x56, 0x57,
    0x58, 0x59, 0x62, 0x63, 0x64, 0x65, 0x66, 0x67, 0x68, 0x69, 0x70, 0x71, 0x72, 0x73, 0x74, 0x75,
    0x76, 0x77, 0x78, 0x80, 0x8A, 0x8B, 0x8C, 0x8D, 0x8E, 0x8F, 0x90, 0x9A, 0x9B, 0x9C, 0x9D, 0x9E,
    0x9F, 0xA0, 0xAA, 0xAB, 0xAC, 0xAD, 0xAE, 0xAF, 0xB0, 0xB1, 0xB2, 0xB3, 0xB4, 0xB5, 0xB6, 0xB7,
    0xB8, 0xB9, 0xBA, 0xBB, 0xBC, 0xBD, 0xBE, 0xBF, 0xCA, 0xCB, 0xCC, 0xCD, 0xCE, 0xCF, 0xDA, 0xDB,
    0xDC, 0xDD, 0xDE, 0xDF, 0xEA, 0xEB, 0xEC, 0xED, 0xEE, 0xEF, 0xFA, 0xFB, 0xFC, 0xFD, 0xFE, 0xFF,
};

// Truncated toward zero and clamped, since converting an out-of-range double is undefined.
qint64 truncated(double value)
{
    if (std::isnan(value))
        return 0;
    const double limit = 9.0e18;
    return qint64(std::trunc(qBound(-limit, value, limit)));
}

// Whether two paths name one file: the same device and inode, so that neither a hard nor a
// symbolic link lets the output replace a field tape.
bool sameFile(const QString &a, const QString &b)
{
#ifdef Q_OS_UNIX
    struct stat first;
    struct stat second;
    return ::stat(QFile::encodeName(a).constData(), &first) == 0
        && ::stat(QFile::encodeName(b).constData(), &second) == 0 && first.st_dev == second.st_dev
        && first.st_ino == second.st_ino;
#else
    const QString canonical = QFileInfo(a).canonicalFilePath();
    return !canonical.isEmpty() && canonical == QFileInfo(b).canonicalFilePath();
#endif
}

// Starts the write-back of what the output holds so far without waiting for it: the disk takes
// each batch while the next one is converted, and the sync of the commit waits for little more
// than the last batch instead of the whole file.
void startWriteBack(QIODevice &output)
{
#ifdef Q_OS_LINUX
    auto *file = qobject_cast<QFileDevice *>(&output);
    if (file && file->flush())
        ::sync_file_range(file->handle(), 0, 0, SYNC_FILE_RANGE_WRITE);
#else
    Q_UNUSED(output)
#endif
}

void putWord16(QByteArray &buffer, int offset, qint64 value)
{
    qToBigEndian<quint16>(quint16(value), reinterpret_cast<uchar *>(buffer.data()) + offset);
}

// The local date and time of an instant as six words, year to second. Consecutive traces of
// a record share their shot time, and each local-time conversion reads the zone anew; the words
// are kept for one record, since the zone may have changed by the next (a thread converts one
// job after another).
class LocalDateWords
{
public:
    void forget() { m_valid = false; }
    const qint64 *of(qint64 msecs)
    {
        if (!m_valid || msecs != m_msecs) {
            const QDateTime time = QDateTime::fromMSecsSinceEpoch(msecs).toLocalTime();
            const qint64 words[6] = {
                time.date().year(), time.date().month(),  time.date().day(),
                time.time().hour(), time.time().minute(), time.time().second()
            };
            std::copy(words, words + 6, m_words);
            m_msecs = msecs;
            m_valid = true;
        }
        return m_words;
    }

private:
    bool m_valid = false;
    qint64 m_msecs = 0;
    qint64 m_words[6] = {};
};

thread_local LocalDateWords localDateWords;

// Writes value at offset in the output format; nothing for formats without an encoding or
// that would reach beyond the buffer.
void putValue(QByteArray &buffer, int offset, const ExportElement &element, double value)
{
    const int size =
        element.type() == Date ? DateElement::DateBytes : dataFormatSize(element.format());
    if (size == 0 || offset < 0 || offset + size > buffer.size())
        return;
    auto *bytes = reinterpret_cast<uchar *>(buffer.data()) + offset;
    if (element.type() == Date) {
        // A date of 0 is no date (a layout without the recorder's time element): zero words,
        // not 1970 in the local zone spilling into the words that follow the seconds.
        const qint64 msecs = truncated(value);
        const qint64 noDate[6] = {};
        const qint64 *words = msecs == 0 ? noDate : localDateWords.of(msecs);
        for (int k = 0; k < 6; ++k)
            putWord16(buffer, offset + 2 * k, words[k]);
        return;
    }
    switch (element.format()) {
    case FormatInteger32:
        qToBigEndian<qint32>(
            qint32(qBound<qint64>(std::numeric_limits<qint32>::min(), truncated(value),
                                  std::numeric_limits<qint32>::max())),
            bytes);
        break;
    case FormatInteger16:
        putWord16(buffer, offset, truncated(value));
        break;
    case FormatInteger8:
        bytes[0] = uchar(truncated(value));
        break;
    case FormatIeeeFloat32:
        SampleConverter::encodeIeee(value, bytes);
        break;
    default:
        break;
    }
}

} // namespace

TapeConv::TapeConv(QObject *parent)
    : AbstractExporter(parent)
    , m_segd(new SegDFile)
{
    m_file = m_segd;
}

TapeConv::~TapeConv()
{
    // The worker uses the element copies; it must be gone first.
    stopExport();
    wait();
    clearLayout();
}

void TapeConv::clearLayout()
{
    for (const ElementPair &pair : qAsConst(m_binaryHeaderElements) + m_traceHeaderElements) {
        delete pair.first;
        delete pair.second;
    }
    m_binaryHeaderElements.clear();
    m_traceHeaderElements.clear();
    m_tracePlaces.clear();
}

bool TapeConv::prepareLayout(const QString &layoutName)
{
    clearLayout();
    HeaderConfiguration *registry = HeaderConfiguration::instance();
    const AbstractConfiguration *layout = registry->configuration(layoutName);
    if (!layout || layout->direction() != AbstractConfiguration::Output)
        return false;
    m_layoutRevision = float(layout->majorRevision()) + float(layout->minorRevision()) / 10.0f;
    for (const QString &id : layout->elementIds(false)) {
        auto *output = static_cast<ExportElement *>(layout->element(id)->clone());
        const ConfigurationElement *input = registry->element(output->inputId());
        const ElementPair pair(output, input ? input->clone() : nullptr);
        if (output->header() == BinaryHeader) {
            m_binaryHeaderElements.append(pair);
            continue;
        }
        m_traceHeaderElements.append(pair);
        // Found once for the layout: a header takes dozens of fields from every trace.
        TracePlace place;
        place.own = pair.second
            && (pair.second->header() == TraceHeader
                || pair.second->header() == TraceHeaderExtension)
            && ownFieldPlace(pair.second, pair.second->headerNumber(), output->useExt(),
                             &place.place);
        m_tracePlaces.append(place);
    }
    return true;
}

bool TapeConv::writeTextHeader(QIODevice *device)
{
    QFile templateFile(QStringLiteral(":/files/SegYHeader.txt"));
    if (!templateFile.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    QByteArray text = QString::fromUtf8(templateFile.readAll()).toLatin1();
    if (text.isEmpty())
        return false;
    for (char &byte : text)
        byte = char(AsciiToEbcdic[uchar(byte)]);
    text = text.leftJustified(TextHeaderSize + BinaryHeaderSize, '\0', true);
    return device->write(text) == text.size();
}

bool TapeConv::writeBinaryHeader(QIODevice *device)
{
    if (!device || !device->isOpen() || m_currentJob.inputFiles.isEmpty()
        || !m_segd->loadFile(m_currentJob.inputFiles.first()))
        return false;
    QByteArray header(BinaryHeaderSize, '\0');
    const double interval = m_segd->field(QStringLiteral("D_G1_I"), 0, true).toDouble();
    auto put = [&header](int fileOffset, qint64 value) {
        putWord16(header, fileOffset - TextHeaderSize, value);
    };
    put(SampleIntervalWord, truncated(interval * 1000.0));
    put(SamplesPerTraceWord, m_segd->trace()->sampleCount());
    put(SampleFormatWord, qMax(0, dataFormatToSegY(m_currentJob.format)));
    put(EnsembleFoldWord, 1);
    put(RevisionWord, 0x0100);
    put(FixedLengthWord, 1);
    put(ExtendedTextWord, 0);
    return device->seek(TextHeaderSize) && device->write(header) == header.size();
}

double TapeConv::elementValue(const ElementPair &pair, const TracePlace &input) const
{
    const ExportElement *output = pair.first;
    double value = output->value();
    const AbstractTrace *trace = m_segd->trace();
    if (input.own) {
        BlockBytes bytes;
        bytes.data = trace->block(input.place.kind, input.place.number, &bytes.available);
        value = decodeOwnField(pair.second, input.place, bytes, trace->bigEndian());
    } else if (pair.second) {
        value = m_segd->number(pair.second, pair.second->headerNumber(), output->useExt());
    }
    if (output->scalar() != 0.0f)
        value *= std::pow(10.0, double(output->scalar()));
    return value;
}

void TapeConv::buildTraceHeader(QByteArray &buffer, int exponent)
{
    buffer.fill('\0', TraceHeaderSize);
    for (int i = 0; i < m_traceHeaderElements.size(); ++i) {
        const ElementPair &pair = m_traceHeaderElements.at(i);
        putValue(buffer, pair.first->startByte(), *pair.first,
                 elementValue(pair, m_tracePlaces.at(i)));
    }
    qToBigEndian<qint32>(m_traceCounter + 1,
                         reinterpret_cast<uchar *>(buffer.data()) + SequenceNumberByte);
    putWord16(buffer, SampleCountByte, m_segd->trace()->sampleCount());
    if (m_layoutRevision != RevisionWithoutWeighting)
        putWord16(buffer, WeightingFactorByte, exponent);
}

float TapeConv::descaleExponent()
{
    const qint64 scanType = truncated(m_segd->number(m_scanTypeElement));
    const qint64 channelSet = truncated(m_segd->number(m_channelSetElement));
    const SegDHeader *header = m_segd->segDHeader();
    qint64 descriptor = (scanType - 1) * header->channelSetsPerScanType() + (channelSet - 1);
    // A trace naming no descriptor of the file takes the first one's multiplier.
    if (descriptor < 0 || descriptor >= header->channelSetDescriptors())
        descriptor = 0;
    const auto cached = m_descaleExponents.constFind(int(descriptor));
    if (cached != m_descaleExponents.constEnd())
        return cached.value();
    const float exponent =
        float(m_segd->field(QStringLiteral("D_SC_MP"), int(descriptor), true).toDouble());
    m_descaleExponents.insert(int(descriptor), exponent);
    return exponent;
}

bool TapeConv::fail(const QString &reason)
{
    setLastError(reason);
    return false;
}

bool TapeConv::failInput(const QString &path, const QString &reason)
{
    if (m_currentJob.inputFiles.size() < 2)
        return fail(reason);
    return fail(QStringLiteral("%1: %2").arg(QFileInfo(path).fileName(), reason));
}

bool TapeConv::convertFile(const QString &path, QIODevice &output, bool *stopped)
{
    if (!m_segd->loadFile(path))
        return failInput(path, m_segd->lastError());
    // Records written one after another into one file convert one after another, each through
    // its own headers; bytes that are no such record fail the job rather than go missing.
    while (convertRecord(path, output, stopped)) {
        if (m_segd->trailingBytes() <= 0)
            return true;
        if (!m_segd->loadNextRecord())
            return failInput(path, m_segd->lastError());
    }
    return false;
}

bool TapeConv::convertRecord(const QString &path, QIODevice &output, bool *stopped)
{
    m_descaleExponents.clear();
    localDateWords.forget();
    // Looked up once for the record's traces: every record of an input has its layout.
    const HeaderConfiguration *registry = HeaderConfiguration::instance();
    m_scanTypeElement = registry->element(QStringLiteral("D_TR_ST"));
    m_channelSetElement = registry->element(QStringLiteral("D_TR_CN"));
    const int code = int(truncated(m_segd->field(QStringLiteral("D_G1_Y"), 0, true).toDouble()));
    m_converter.select(code, m_currentJob.format);
    int written = 0;
    for (bool more = m_segd->nextTrace(true); more; more = m_segd->nextTrace(true)) {
        if (stopRequested()) {
            *stopped = true;
            return fail(QCoreApplication::translate("TapeConv", "The conversion was stopped"));
        }
        m_converter.setDescaleExponent(descaleExponent());
        int length = 0;
        const int exponent = m_converter.convert(*m_segd->trace(), m_samples, length);
        if (exponent < 0)
            return failInput(
                path,
                QCoreApplication::translate("TapeConv", "Format code %1 cannot be converted")
                    .arg(code));
        buildTraceHeader(m_traceHeader, exponent);
        const int at = m_records.size();
        m_records.resize(at + TraceHeaderSize + length);
        std::copy(m_traceHeader.constBegin(), m_traceHeader.constEnd(), m_records.begin() + at);
        std::copy(m_samples.constBegin(), m_samples.constBegin() + length,
                  m_records.begin() + at + TraceHeaderSize);
        if (m_records.size() >= OutputBatch && !writeRecords(output))
            return false;
        ++m_traceCounter;
        ++written;
        if (m_traceCounter % 500 == 0)
            emit progressChanged(m_traceCounter);
    }
    if (!writeRecords(output))
        return false;
    if (written != m_segd->traces())
        return failInput(path,
                         QCoreApplication::translate(
                             "TapeConv", "The file is short: trace %1 of %2 cannot be read")
                             .arg(written + 1)
                             .arg(m_segd->traces()));
    return true;
}

bool TapeConv::writeRecords(QIODevice &output)
{
    const bool written = output.write(m_records) == m_records.size();
    // Keeps its reserved room for the next batch.
    m_records.resize(0);
    // An unsynced output is synced by its caller beside what follows the conversion, which is
    // then where its write-back belongs.
    if (written && m_currentJob.synced)
        startWriteBack(output);
    return written
        || fail(QCoreApplication::translate("TapeConv", "Cannot write %1: %2")
                    .arg(m_currentJob.outputFile, output.errorString()));
}

bool TapeConv::jobIsValid()
{
    const AbstractConfiguration *layout =
        HeaderConfiguration::instance()->configuration(m_currentJob.layoutName);
    if (!layout || layout->direction() != AbstractConfiguration::Output)
        return fail(QCoreApplication::translate("TapeConv", "No output layout \"%1\"")
                        .arg(m_currentJob.layoutName));
    if (!SampleConverter::encoderFor(m_currentJob.format))
        return fail(
            QCoreApplication::translate("TapeConv", "Output sample format %1 is not supported")
                .arg(m_currentJob.format));
    const QString output = m_currentJob.outputFile;
    if (output.isEmpty())
        return fail(QCoreApplication::translate("TapeConv", "No output file"));
    // Replacing a device or a folder by a SEG-Y file is never meant.
    const QFileInfo outputInfo(output);
    if (outputInfo.exists() && !outputInfo.isFile())
        return fail(QCoreApplication::translate("TapeConv", "The output %1 is not a regular file")
                        .arg(output));
    for (const QString &input : qAsConst(m_currentJob.inputFiles)) {
        if (sameFile(input, output))
            return fail(QCoreApplication::translate(
                            "TapeConv", "The output %1 is the same file as the input %2")
                            .arg(output, input));
    }
    return true;
}

bool TapeConv::writeOutput(QFileDevice &output)
{
    // The binary header (the first input's values) goes in before the traces, so the file is
    // written in one pass: rewritten at the end, its first page was written back twice. An input
    // that cannot be loaded fails below with its own reason.
    if (!output.open(QIODevice::WriteOnly) || !writeTextHeader(&output))
        return fail(QCoreApplication::translate("TapeConv", "Cannot write %1: %2")
                        .arg(m_currentJob.outputFile, output.errorString()));
    const bool headed = writeBinaryHeader(&output);
    emit tracesFound(countTraces());
    if (!prepareLayout(m_currentJob.layoutName))
        return fail(QCoreApplication::translate("TapeConv", "No output layout \"%1\"")
                        .arg(m_currentJob.layoutName));
    for (const QString &path : qAsConst(m_currentJob.inputFiles)) {
        bool stopped = false;
        if (!convertFile(path, output, &stopped)) {
            if (stopped)
                markStopped();
            return false;
        }
    }
    if (m_traceCounter == 0)
        return fail(QCoreApplication::translate("TapeConv", "No trace to convert"));
    if (!headed)
        return fail(QCoreApplication::translate("TapeConv", "Cannot write the binary header of %1")
                        .arg(m_currentJob.outputFile));
    return true;
}

bool TapeConv::convertJob()
{
    m_traceCounter = 0;
    m_samples.clear();
    m_records.reserve(OutputBatch);
    // Written beside the output and renamed over it only when complete; the temporary file
    // goes with the QSaveFile otherwise. Unsynced, straight into the output.
    QSaveFile synced(m_currentJob.outputFile);
    QFile plain(m_currentJob.outputFile);
    QFileDevice &output = m_currentJob.synced ? static_cast<QFileDevice &>(synced) : plain;
    const bool written = writeOutput(output);
    m_segd->close();
    m_samples.clear();
    m_records = QByteArray();
    clearLayout();
    if (!written)
        return false;
    // Some file systems report a failed write only at the close.
    if (m_currentJob.synced ? !synced.commit() : (plain.close(), plain.error() != QFile::NoError))
        return fail(QCoreApplication::translate("TapeConv", "Cannot write %1: %2")
                        .arg(m_currentJob.outputFile, output.errorString()));
    return true;
}

void TapeConv::run()
{
    while (takeNextJob())
        setSucceeded(jobIsValid() && convertJob());
}

} // namespace tapeconv
