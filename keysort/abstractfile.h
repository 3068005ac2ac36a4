#ifndef ABSTRACTFILE_H
#define ABSTRACTFILE_H

#include "keysort_global.h"
#include "readwindow.h"
#include "tracelist.h"

#include <QByteArray>
#include <QString>
#include <vector>

class QFile;
class TraceHeaderMap;

// Common base of the trace-file readers: the file's description, the data device over the trace
// file and the header device over the dataset's trace-header ("mhd") file, whose records hold
// one 32-bit little-endian value per header word. Reads of a given trace go through a read window
// per device (runs of consecutive traces in one system call); the reads that continue from where
// a device stands continue from where the last read ended, as they always did.
class KEYSORT_EXPORT AbstractFile
{
public:
    AbstractFile();
    explicit AbstractFile(const QString &name);
    // Copies the description; devices open in OTHER are opened anew on the same paths.
    AbstractFile(const AbstractFile &other);
    AbstractFile &operator=(const AbstractFile &other);

    virtual ~AbstractFile();
    virtual bool open(int mode = 0) = 0;
    // Releases the data device only.
    virtual void close();
    virtual bool at(quint64 position);
    virtual bool atHeader(quint64 position);
    virtual bool seekAt(qint64 trace) = 0;
    virtual bool traceData(qint64 trace, float *out) = 0;
    virtual bool traceData(qint64 trace, Trace *t, bool seek = true) = 0;
    virtual bool traceData(qint64 trace, char *buffer, bool seek = true) = 0;
    virtual bool traceHeader(qint64 trace, Trace *t, bool seek = true);
    virtual bool traceHeader(qint64 trace, uchar *buffer, bool seek = true);
    // The records of traces FIRST .. FIRST + COUNT - 1 in one read, in host order, into TO.
    bool traceHeaders(qint64 first, int count, char *to);
    // The same records as the reader holds them, valid until its next read of the trace-header
    // file; null when they cannot be read, or need swapping on this host (traceHeaders() then).
    const char *viewTraceHeaders(qint64 first, int count);
    // SEQUENTIAL: continue from the devices' current positions instead of seeking.
    virtual TraceList traceList(qint64 first, int count, TraceHeaderMap &map,
                                bool sequential = false) = 0;
    virtual TraceList traceHeaderList(qint64 first, int count, TraceHeaderMap &map,
                                      bool sequential = false);
    virtual bool fileReset() = 0;
    virtual int hword2i(int trace, int byte) = 0;
    virtual int hword4i(int trace, int byte) = 0;

    enum Format {
        UnknownFormat = 0,
        IbmFloat = 1,
        Integer4 = 2,
        Integer2 = 3,
        FixedPointGain = 4,
        IeeeFloat = 5,
        Integer1Rev2 = 6,
        Unknown7 = 7,
        Integer1 = 8
    };

    QString name() const { return m_name; }
    qint64 size() const { return m_size; }
    int format() const { return m_format; }
    QString formatName() const;
    static QString formatName(int code);
    int sampleSize() const { return m_sampleSize; }
    qint64 numTraces() const { return m_numTraces; }
    int numSamples() const { return m_numSamples; }
    int sampleInterval() const { return m_sampleInterval; }
    qint64 headerSize() const { return m_headerSize; }
    qint64 traceLength() const { return m_traceLength; }
    int scale() const { return m_scale; }
    QString lastError() const { return m_lastError; }
    QString passportExt() const { return m_passportExt; }
    QString fileExt() const { return m_fileExt; }
    QString getType() const { return m_type; }
    QString datasetHeaderPath() const { return m_datasetHeaderPath; }

    void setName(const QString &name) { m_name = name; }
    void setScale(int wordIndex) { m_scale = wordIndex; }
    void setNumSmp(int count) { m_numSamples = count; }
    void setNumTraces(qint64 count) { m_numTraces = count; }
    void setHeaderSize(qint64 bytes) { m_headerSize = bytes; }
    // Sets only the sample size: 1 for 8 bits, 2 for 16, 4 otherwise.
    void setFormat(int bits);
    bool setDatasetHeaderPath(const QString &path);
    bool openHeaderFile();

protected:
    // Sample bytes of one trace as the current description gives them.
    qint64 sampleBytes() const { return qint64(m_numSamples) * m_sampleSize; }
    // Reads exactly BYTES from DEVICE where the last read ended; a short read leaves the
    // device's text in lastError.
    bool readExact(QFile *device, char *to, qint64 bytes);
    // Reads exactly BYTES at POSITION of the data or the header device through its window.
    bool readDataWindow(qint64 position, char *to, qint64 bytes);
    bool readHeaderWindow(qint64 position, char *to, qint64 bytes);
    // BYTES (more than 0) at POSITION of the data device as its window holds them, valid until
    // the window's next read; null on a failure, with the reason in lastError.
    const char *viewDataWindow(qint64 position, qint64 bytes);
    bool seekDevice(QFile *device, quint64 position);
    // Reads BYTES bytes of the data device at POSITION (the header-word reads).
    bool readDataAt(qint64 position, char *to, int bytes);
    // A per-reader scratch buffer of at least BYTES bytes, 4-byte aligned.
    char *scratch(std::vector<float> &buffer, qint64 bytes);
    // Both devices back at their starts; the windows drop what they hold but keep their pace.
    void resetDevices();
    // The traces made for MAP can hold one header record.
    bool mapHoldsRecord(const TraceHeaderMap &map);
    void setError(const QString &text) { m_lastError = text; }

    QFile *m_data = nullptr;
    QFile *m_header = nullptr;
    QString m_name;
    qint64 m_size = 0;
    qint64 m_numTraces = 0;
    int m_format = 0;
    int m_sampleSize = 0;
    qint64 m_traceLength = 0;
    qint64 m_headerSize = 0;
    int m_sampleInterval = 0;
    int m_numSamples = 0;
    int m_scale = 1;
    QByteArray m_textHeaderRaw;
    QByteArray m_textHeader;
    QByteArray m_binaryHeader;
    QString m_lastError;
    QString m_passportExt;
    QString m_fileExt;
    QString m_type;
    QString m_datasetHeaderPath;
    ReadWindow m_dataWindow;
    ReadWindow m_headerWindow;

private:
    bool readWindow(QFile *device, ReadWindow &window, qint64 position, char *to, qint64 bytes);
    const char *viewWindow(QFile *device, ReadWindow &window, qint64 position, qint64 bytes);
    // The reason a window read of DEVICE failed, into lastError; false.
    bool windowFailure(const QFile *device);
    ReadWindow &windowOf(QFile *device) { return device == m_header ? m_headerWindow : m_dataWindow; }
    void copyDescription(const AbstractFile &other);
    void deleteDevices();
};

#endif // ABSTRACTFILE_H
