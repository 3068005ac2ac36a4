#ifndef DATASETTRACE_H
#define DATASETTRACE_H

#include "dataset_global.h"
#include "datasetheader.h"
#include "datasetsamplebuffer.h"

#include <QList>
#include <QVarLengthArray>
#include <memory>

// One trace: its header record (one 4-byte slot per word of its header layout, in host order:
// a 32-bit integer for the integer codings, an IEEE float for the float codings) and its
// samples. A record of up to inlineRecordBytes lives in the trace itself, so that a reader
// handing out trace after trace allocates nothing for it; copies share their samples until one
// of them is written. The layout is one the process keeps for the traces made with it (up to
// maximumKeptLayouts of them), which they refer to instead of holding a copy each: a copy's
// reference count, taken when a trace was made and given back when it was freed, cost two
// locked operations per trace, which weighed on readers handing out short traces.
class DATASET_EXPORT DatasetTrace final
{
public:
    DatasetTrace();
    DatasetTrace(const DatasetTrace &other);
    DatasetTrace &operator=(const DatasetTrace &other);
    ~DatasetTrace();
    // Copies the record and the samples.
    DatasetTrace(const char *headerData, int headerCount, const DatasetHeader &header,
                 const float *data = nullptr, int dataCount = 0);

    const char *headerData() const;
    int headerCount() const;
    // Replaces the record by COUNT bytes of DATA, the layout kept: one trace object can carry
    // record after record of a file without a new allocation for each.
    void setHeaderData(const char *data, int count);
    DatasetHeader header() const;

    // The value of word i (or of the word with that name) decoded by its coding; 0 when the
    // trace has no such word.
    double headerValue(int i) const;
    double headerValue(const QString &name) const;
    // The same with the word's scalar word applied: a positive scalar multiplies, a negative
    // one divides by its absolute value, 0 leaves the value as it is.
    double scaleHeaderValue(int i) const;
    double scaleHeaderValue(const QString &name) const;
    // Stores a value in word i's slot, converted to the word's coding.
    void setHeaderValue(int i, double value);
    void setHeaderValue(const QString &name, double value);

    // The samples; null when the trace has none.
    float *data();
    const float *data() const;
    int dataCount() const;
    float dataValue(int i) const;
    void setData(const float *data, int count);
    // Resizes the samples to COUNT, their values undefined until written, and returns them; null
    // for no samples. Lets a reader convert straight into the trace.
    float *resizeData(int count);

    // COUNT new traces owned by the caller into TRACES, trace k as the constructor makes it of
    // record k of RECORDS (RECORDBYTES each) and HEADER, with SAMPLES samples (none when not
    // above 0) whose values are undefined until written through SAMPLESOUT[k]. Each trace's
    // samples lie in one allocation with it and the layout is looked up once: a reader handing
    // out a run of traces makes them in one go.
    static void makeRun(int count, const char *records, int recordBytes,
                        const DatasetHeader &header, int samples, DatasetTrace **traces,
                        float **samplesOut);
    // Deletes the traces of TRACES (nulls passed over), as deleting each one would, in one go:
    // a caller letting a seismogram go spares the calls for each trace.
    static void deleteTraces(const QList<DatasetTrace *> &traces);

    // Trace objects come from a small store of freed ones kept by each thread: a reader hands
    // out a seismogram's traces one by one and its caller lets them go together, a pattern the
    // general heap serves slowly. The memory is aligned to eight bytes, all the members need; the
    // class is final so that no derived class can need more.
    static void *operator new(size_t bytes);
    static void operator delete(void *memory);

    // A new, independent copy owned by the caller.
    DatasetTrace *clone() const;

    // Traces alive in the process. Lists hand trace ownership around by convention only, so
    // this is how a leak or a double release shows.
    static int instanceCount();
    // The bytes of let-go trace memory the calling thread keeps for the traces it makes next.
    static long long keptBytes();

    // The layout of the record's slots: one object for all the traces the process made with it,
    // so that a caller reading one word off many traces finds its index once per layout
    // instead of by name on every trace.
    const DatasetHeader &layout() const { return m_layout ? *m_layout : noLayout(); }

    // More than the standard layout's words.
    static constexpr int inlineRecordBytes = 88;
    // Traces of further layouts hold a copy of theirs.
    static constexpr int maximumKeptLayouts = 128;

private:
    // The constructor's work with the layout kept for HEADER given as KEPT (null when none is),
    // but the live count, which makeRun() takes once for its run.
    DatasetTrace(const char *headerData, int headerCount, const DatasetHeader *kept,
                 const DatasetHeader &header);
    // A trace of a run whose layout the process keeps (KEPT), with room for a record of BYTES (1
    // .. inlineRecordBytes) that its maker copies in and MEMORY's sample block, but the live
    // count.
    DatasetTrace(const DatasetHeader *kept, int bytes, DatasetTraceMemory *memory);
    // Deleting the trace ends nothing but its memory: it holds no layout of its own, its record
    // lies within it and its samples, if any, in its own block held by it alone.
    bool endsWithItsMemory() const;
    bool hasSlot(int i) const;
    static const DatasetHeader &noLayout();

    // The record comes last: deleteTraces() then finds the members it looks at in the first
    // cache line of the trace's memory, beside the memory's header, instead of on both sides of
    // the record. A seismogram's traces are let go after its samples passed through the cache,
    // so each line the freeing touches is fetched again.
    // The layout when none is kept for it; null otherwise, so that a trace whose layout the
    // process keeps neither makes nor frees one.
    std::unique_ptr<DatasetHeader> m_own;
    const DatasetHeader *m_layout = nullptr; // the layout kept for the process, or m_own
    DatasetSampleBuffer m_samples;
    QVarLengthArray<char, inlineRecordBytes> m_record;
};

#endif // DATASETTRACE_H
