#include "datasettraceheaderwriter.h"

#include <datasettrace.h>

#include <QIODevice>

DatasetTraceHeaderWriter::DatasetTraceHeaderWriter() = default;

DatasetTraceHeaderWriter::DatasetTraceHeaderWriter(QIODevice *device)
    : AbstractDatasetWriter(device)
{ }

DatasetTraceHeaderWriter::~DatasetTraceHeaderWriter() = default;

AbstractDatasetWriter::ErrorType DatasetTraceHeaderWriter::write(DatasetTrace *trace, int index)
{
    QIODevice *out = device();
    if (!out || !trace)
        return WriteError;
    const qint64 before = out->pos();
    const qint64 size = trace->headerCount();
    // A failed seek must not let the record land at the wrong place and count as written.
    const bool placed = index < 0 || out->seek(qint64(index) * size);
    if (placed && out->write(trace->headerData(), size) == size)
        return NoError;
    if (out->pos() != before)
        out->seek(before);
    return WriteError;
}
