#ifndef SEGYFILE_H
#define SEGYFILE_H

#include "abstractfile.h"

// Reader of big-endian SEG-Y files: 3200-byte EBCDIC or ASCII text header, 400-byte binary
// header, the extended text headers a revision 1 file counts (or a revision 0 file, where only
// they make its length fit), then traces of a 240-byte header and the samples. Sample format codes
// 1, 2, 3, 5 and 8 are read; code 4 opens but its samples cannot be converted; every other code, a
// variable count of extended headers and a binary header without samples are refused at open.
class KEYSORT_EXPORT SegyFile : public AbstractFile
{
public:
    SegyFile();
    explicit SegyFile(const QString &name);
    SegyFile(const SegyFile &other);
    SegyFile &operator=(const SegyFile &other);
    ~SegyFile() override;

    bool open(int mode = 0) override;
    using AbstractFile::close;
    bool seekAt(qint64 trace) override;
    bool traceData(qint64 trace, float *out) override;
    bool traceData(qint64 trace, Trace *t, bool seek = true) override;
    bool traceData(qint64 trace, char *buffer, bool seek = true) override;
    // The samples of traces FIRST .. FIRST + COUNT - 1, converted to floats, into OUT[0] ..
    // OUT[COUNT - 1], read in runs of the file: how many, fewer than COUNT when the trace after
    // them cannot be read (the reason in lastError).
    int traceData(qint64 first, int count, float *const *out);
    using AbstractFile::traceHeader;
    TraceList traceList(qint64 first, int count, TraceHeaderMap &map,
                        bool sequential = false) override;
    bool fileReset() override;
    // Header value at BYTE (from 0) of trace TRACE's 240-byte header; -32765 on failure.
    int hword2i(int trace, int byte) override;
    // The same for four bytes; -2147483646 on failure.
    int hword4i(int trace, int byte) override;

    virtual bool traceHeaderSEGY(qint64 trace, Trace *t, bool seek = true);
    virtual bool traceHeaderSEGY(qint64 trace, char *buffer, bool seek = true);
    // The text header as code page 866 text, whichever code it was written in.
    virtual QByteArray ebcdic() const;
    virtual QByteArray binhdr() const;
    // Byte offset of trace 0's header.
    qint64 firstTraceOffset() const { return m_firstTrace; }

    static constexpr int hword2iFailure = -32765;
    static constexpr int hword4iFailure = -2147483646;

private:
    void initKind();
    // The format's samples convert to floats; otherwise lastError says why not.
    bool canConvert();
    // Converts N big-endian samples at BYTES (4-byte aligned, room for N floats) in place.
    bool convertInPlace(char *bytes, int count);
    // The formats converted from the read window straight into the caller's floats.
    bool convertsFromWindow() const;
    // One trace's samples at BYTES, of such a format, into OUT.
    void convertFromWindow(const char *bytes, float *out) const;

    qint64 m_firstTrace = 3600;
    std::vector<float> m_traceBuffer;
};

#endif // SEGYFILE_H
