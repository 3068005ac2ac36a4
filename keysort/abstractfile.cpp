/*
 * Reads trace headers and sample data from two separate files, each with its own device and read
 * window. Window reads name their position; sequential reads go on from the device's position, or
 * from where the last window read ended. Headers are records of m_headerSize bytes, found by trace
 * number and byte-swapped in 4-byte words when littleEndian() is false. Most failures leave their
 * text in m_lastError.
 */
#include "abstractfile.h"

#include "conversion.h"
#include "traceheadermap.h"

#include <QCoreApplication>
#include <QFile>
#include <QtEndian>
#include <cerrno>
#include <cstring>
#include <limits>

AbstractFile::AbstractFile() = default;

AbstractFile::AbstractFile(const QString &name)
    : m_name(name)
{ }

AbstractFile::AbstractFile(const AbstractFile &other)
{
    copyDescription(other);
}

AbstractFile &AbstractFile::operator=(const AbstractFile &other)
{
    // Assigning an object to itself would otherwise delete the very devices that the copy looks
    // for.
    if (this != &other) {
        // copyDescription() overwrites the device pointers without freeing them, so the old
        // devices must go first.
        deleteDevices();
        copyDescription(other);
    }
    return *this;
}

AbstractFile::~AbstractFile()
{
    deleteDevices();
}

// Setting the pointers to null lets this run again without harm, as when an assigned object is
// later destroyed.
void AbstractFile::deleteDevices()
{
    delete m_data;
    m_data = nullptr;
    delete m_header;
    m_header = nullptr;
}

void AbstractFile::copyDescription(const AbstractFile &other)
{
    // Bytes held from the previous file must not be served as those of the new one.
    m_dataWindow.clear();
    m_headerWindow.clear();
    m_name = other.m_name;
    m_size = other.m_size;
    m_numTraces = other.m_numTraces;
    m_format = other.m_format;
    m_sampleSize = other.m_sampleSize;
    m_traceLength = other.m_traceLength;
    m_headerSize = other.m_headerSize;
    m_sampleInterval = other.m_sampleInterval;
    m_numSamples = other.m_numSamples;
    m_scale = other.m_scale;
    m_textHeaderRaw = other.m_textHeaderRaw;
    m_textHeader = other.m_textHeader;
    m_binaryHeader = other.m_binaryHeader;
    m_lastError = other.m_lastError;
    m_passportExt = other.m_passportExt;
    m_fileExt = other.m_fileExt;
    m_type = other.m_type;
    m_datasetHeaderPath = other.m_datasetHeaderPath;
    // Never share a device: each reader keeps its own file position.
    if (other.m_data) {
        m_data = new QFile(m_name);
        // A copy cannot return a failure: it is left without a data device and with the reason in
        // m_lastError, and later reads fail with "File is not open".
        if (!m_data->open(QIODevice::ReadOnly)) {
            m_lastError = QCoreApplication::translate("AbstractFile", "Cannot open file %1.\n %2")
                              .arg(m_name, m_data->errorString());
            delete m_data;
            m_data = nullptr;
        }
    }
    // Relies on m_datasetHeaderPath, copied above. The header file is opened anew, so the copy
    // gets its own position there too.
    if (other.m_header)
        openHeaderFile();
}

QString AbstractFile::formatName() const
{
    return formatName(m_format);
}

QString AbstractFile::formatName(int code)
{
    switch (code) {
    case IbmFloat:
        return QStringLiteral("IBM float");
    case Integer4:
        return QStringLiteral("4-byte Integer");
    case Integer2:
        return QStringLiteral("2-byte Integer");
    case FixedPointGain:
        return QStringLiteral("4-byte fixed-point with gain");
    case IeeeFloat:
        return QStringLiteral("IEEE float");
    case Integer1Rev2:
    case Integer1:
        return QStringLiteral("1-byte Integer");
    default:
        return QStringLiteral("Unknown");
    }
}

void AbstractFile::setFormat(int bits)
{
    // 8 bits give 1 byte and 16 give 2; any other value, 24 included, gives 4. The format code in
    // m_format is not touched.
    m_sampleSize = bits == 8 ? 1 : bits == 16 ? 2 : 4;
}

// Stores the path and opens nothing; openHeaderFile() uses it later.
bool AbstractFile::setDatasetHeaderPath(const QString &path)
{
    m_datasetHeaderPath = path;
    return true;
}

bool AbstractFile::openHeaderFile()
{
    // Replaces a header file opened earlier. On return m_header is either an open device or null,
    // which is what the read methods test.
    delete m_header;
    m_headerWindow.clear();
    m_header = new QFile(m_datasetHeaderPath);
    if (m_header->open(QIODevice::ReadOnly))
        return true;
    // The error text belongs to the device, so it is fetched before the device is deleted.
    m_lastError = QCoreApplication::translate("AbstractFile", "Cannot open file %1.\n %2")
                      .arg(m_datasetHeaderPath, m_header->errorString());
    delete m_header;
    m_header = nullptr;
    return false;
}

// Closes the data file alone; the header file stays open for further header reads.
void AbstractFile::close()
{
    if (m_data)
        m_data->close();
    delete m_data;
    m_data = nullptr;
    m_dataWindow.clear();
}

bool AbstractFile::seekDevice(QFile *device, quint64 position)
{
    if (!device) {
        m_lastError = QCoreApplication::translate("AbstractFile", "File is not open");
        return false;
    }
    // An explicit seek overrides the window: readExact() must start at the new position, not where
    // the last window read ended.
    windowOf(device).clear();
    // QFile takes a signed position, so a larger value would turn negative in the cast.
    if (position > quint64(std::numeric_limits<qint64>::max()) || !device->seek(qint64(position))) {
        m_lastError = device->errorString();
        return false;
    }
    return true;
}

bool AbstractFile::at(quint64 position)
{
    return seekDevice(m_data, position);
}

bool AbstractFile::atHeader(quint64 position)
{
    return seekDevice(m_header, position);
}

bool AbstractFile::readExact(QFile *device, char *to, qint64 bytes)
{
    if (!device) {
        m_lastError = QCoreApplication::translate("AbstractFile", "File is not open");
        return false;
    }
    // Continue where the last read through the window ended.
    const qint64 next = windowOf(device).next();
    if (next >= 0 && !seekDevice(device, quint64(next)))
        return false;
    // A short read counts as a failure, though part of the buffer may already have been written.
    if (device->read(to, bytes) == bytes)
        return true;
    m_lastError = device->errorString();
    // Reaching the end of the file is no error to QFile, so its text is empty or generic then and
    // a clearer one is used.
    if (m_lastError.isEmpty() || m_lastError == QLatin1String("Unknown error"))
        m_lastError = QCoreApplication::translate("AbstractFile", "Unexpected end of file %1")
                          .arg(device->fileName());
    return false;
}

bool AbstractFile::readDataAt(qint64 position, char *to, int bytes)
{
    return readDataWindow(position, to, bytes);
}

bool AbstractFile::readDataWindow(qint64 position, char *to, qint64 bytes)
{
    return readWindow(m_data, m_dataWindow, position, to, bytes);
}

bool AbstractFile::readHeaderWindow(qint64 position, char *to, qint64 bytes)
{
    return readWindow(m_header, m_headerWindow, position, to, bytes);
}

bool AbstractFile::readWindow(QFile *device, ReadWindow &window, qint64 position, char *to,
                              qint64 bytes)
{
    if (!device) {
        m_lastError = QCoreApplication::translate("AbstractFile", "File is not open");
        return false;
    }
    if (position < 0)
        return false;
    // The window gets the file handle and the position, so the read does not depend on where the
    // QFile stands.
    if (window.read(device->handle(), position, to, bytes))
        return true;
    return windowFailure(device);
}

const char *AbstractFile::viewDataWindow(qint64 position, qint64 bytes)
{
    return viewWindow(m_data, m_dataWindow, position, bytes);
}

// Gives a pointer to bytes the window holds instead of filling a buffer of the caller's; null
// means failure.
const char *AbstractFile::viewWindow(QFile *device, ReadWindow &window, qint64 position,
                                     qint64 bytes)
{
    if (!device) {
        m_lastError = QCoreApplication::translate("AbstractFile", "File is not open");
        return nullptr;
    }
    if (position < 0)
        return nullptr;
    const char *bytesHeld = window.view(device->handle(), position, bytes);
    if (!bytesHeld)
        windowFailure(device);
    return bytesHeld;
}

// Has to run straight after the failed read, since any call in between may change errno. An errno
// of 0 is taken to mean that the file ended early.
bool AbstractFile::windowFailure(const QFile *device)
{
    m_lastError = errno != 0
        ? QString::fromLocal8Bit(std::strerror(errno))
        : QCoreApplication::translate("AbstractFile", "Unexpected end of file %1")
              .arg(device->fileName());
    return false;
}

char *AbstractFile::scratch(std::vector<float> &buffer, qint64 bytes)
{
    // Rounds up to whole floats: 10 bytes need (10 + 3) / 4 = 3 words. Float storage keeps the
    // bytes aligned for 4-byte samples. The buffer grows but does not shrink, and growing it
    // invalidates pointers returned earlier.
    const size_t words = size_t((bytes + 3) / 4);
    if (buffer.size() < words)
        buffer.resize(words);
    return reinterpret_cast<char *>(buffer.data());
}

void AbstractFile::resetDevices()
{
    m_dataWindow.drop();
    m_headerWindow.drop();
    // A device already at its start is left alone: a seek is a system call, and walk after walk
    // reads through the windows without moving the devices.
    for (QFile *device : { m_data, m_header }) {
        if (device && device->pos() != 0)
            device->seek(0);
    }
}

// Each map entry stands for 4 bytes. For 240-byte headers 60 entries pass, while 59 cover just 236
// bytes and fail. traceHeaderList() checks this before copying whole records into traces built
// from the map.
bool AbstractFile::mapHoldsRecord(const TraceHeaderMap &map)
{
    if (4 * qint64(map.count()) >= m_headerSize)
        return true;
    m_lastError =
        QCoreApplication::translate("AbstractFile", "The header map describes fewer than %n bytes",
                                    nullptr, m_headerSize);
    return false;
}

bool AbstractFile::traceHeader(qint64 trace, uchar *buffer, bool seek)
{
    char *to = reinterpret_cast<char *>(buffer);
    // With seek, trace 3 of 240-byte headers is read at byte 720. Without it the trace number is
    // ignored and the next record in sequence is read.
    const bool read = seek ? readHeaderWindow(qint64(trace) * m_headerSize, to, m_headerSize)
                           : readExact(m_header, to, m_headerSize);
    if (!read)
        return false;
    // The swap works in place on whole 4-byte words, so the buffer ends up changed, not the file.
    if (!littleEndian())
        swap32(buffer, int(m_headerSize / 4));
    return true;
}

// Reads neighbouring records in one go: 5 headers of 240 bytes from trace 10 are 1200 bytes at
// position 2400. The caller's buffer must hold them all.
bool AbstractFile::traceHeaders(qint64 first, int count, char *to)
{
    const qint64 bytes = qint64(count) * m_headerSize;
    if (count <= 0 || !readHeaderWindow(first * m_headerSize, to, bytes))
        return false;
    if (!littleEndian())
        swap32(to, int(bytes / 4));
    return true;
}

const char *AbstractFile::viewTraceHeaders(qint64 first, int count)
{
    // The bytes are shown as they lie in the file, so headers that need swapping cannot be offered
    // this way. Null is then no read error and sets no message; traceHeaders() serves those files.
    if (count <= 0 || !littleEndian())
        return nullptr;
    return viewWindow(m_header, m_headerWindow, first * m_headerSize,
                      qint64(count) * m_headerSize);
}

bool AbstractFile::traceHeader(qint64 trace, Trace *t, bool seek)
{
    // The record is written straight into the trace's header, so one with less room would be
    // overrun.
    if (!t || t->headerSize < m_headerSize) {
        m_lastError = QCoreApplication::translate(
            "AbstractFile", "The trace's header holds fewer than %n bytes", nullptr, m_headerSize);
        return false;
    }
    return traceHeader(trace, reinterpret_cast<uchar *>(t->header), seek);
}

// Reads all records at once and then splits them into traces. A failure gives an empty list, not a
// shorter one.
TraceList AbstractFile::traceHeaderList(qint64 first, int count, TraceHeaderMap &map,
                                        bool sequential)
{
    if (count <= 0 || !mapHoldsRecord(map))
        return TraceList();
    std::vector<char> records(size_t(count) * size_t(m_headerSize));
    // A sequential call skips the seek and ignores the first trace number, going on after the
    // previous read.
    if (!sequential && !atHeader(quint64(first) * quint64(m_headerSize)))
        return TraceList();
    if (!readExact(m_header, records.data(), qint64(records.size())))
        return TraceList();
    TraceList list;
    for (int j = 0; j < count; ++j) {
        auto *t = new Trace(&map);
        // Record j starts at j * m_headerSize, so with 240-byte headers the third one is copied
        // from offset 480.
        std::memcpy(t->header, records.data() + qint64(j) * m_headerSize, size_t(m_headerSize));
        if (!littleEndian())
            swap32(t->header, int(m_headerSize / 4));
        list.append(t);
    }
    return list;
}
