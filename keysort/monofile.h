#ifndef MONOFILE_H
#define MONOFILE_H

#include "abstractfile.h"

// Reader of mono trace files: host-order samples only, no file or trace headers. The owner sets
// the sample size, sample count, trace count and scale word. 8- and 16-bit samples are divided by
// the trace's scale word; a missing scale word or a scale of 0 leaves them unscaled.
class KEYSORT_EXPORT MonoFile : public AbstractFile
{
public:
    MonoFile();
    explicit MonoFile(const QString &name);
    MonoFile(const MonoFile &other);
    MonoFile &operator=(const MonoFile &other);
    ~MonoFile() override;

    bool open(int mode = 0) override;
    using AbstractFile::close;
    bool seekAt(qint64 trace) override;
    // Reads from the current position; converts by the format code (always fails for code 0).
    bool traceData(qint64 trace, float *out) override;
    bool traceData(qint64 trace, Trace *t, bool seek = true) override;
    bool traceData(qint64 trace, char *buffer, bool seek = true) override;
    using AbstractFile::traceHeader;
    TraceList traceList(qint64 first, int count, TraceHeaderMap &map,
                        bool sequential = false) override;
    bool fileReset() override;
    int hword2i(int trace, int byte) override;
    int hword4i(int trace, int byte) override;

private:
    void initKind();
    // Stores the raw samples at RAW into T, scaled by T's scale word; false for an odd size.
    bool storeScaled(const char *raw, Trace *t);

    std::vector<float> m_traceBuffer;
};

#endif // MONOFILE_H
