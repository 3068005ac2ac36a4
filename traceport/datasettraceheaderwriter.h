#ifndef DATASETTRACEHEADERWRITER_H
#define DATASETTRACEHEADERWRITER_H

#include "abstractdatasetwriter.h"

// Writes the header records of traces into a dataset's trace-header ("mhd") file: record i of
// n-byte records lies at bytes i * n to i * n + n - 1, exactly as the trace keeps it.
class TRACEPORT_EXPORT DatasetTraceHeaderWriter : public AbstractDatasetWriter
{
public:
    DatasetTraceHeaderWriter();
    explicit DatasetTraceHeaderWriter(QIODevice *device);
    DatasetTraceHeaderWriter(const DatasetTraceHeaderWriter &other) = default;
    DatasetTraceHeaderWriter &operator=(const DatasetTraceHeaderWriter &other) = default;
    ~DatasetTraceHeaderWriter() override;

    // A failed seek or a short write gives WriteError and leaves the device where it was.
    ErrorType write(DatasetTrace *trace, int index) override;
};

#endif // DATASETTRACEHEADERWRITER_H
