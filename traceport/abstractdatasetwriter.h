#ifndef ABSTRACTDATASETWRITER_H
#define ABSTRACTDATASETWRITER_H

#include "traceport_global.h"

#include <ioabstract.h>

class DatasetTrace;

// Writes traces, or parts of them, to a device it does not own. Copies share the device.
class TRACEPORT_EXPORT AbstractDatasetWriter : public IOAbstract
{
public:
    enum ErrorType { NoError = 0, WriteError = 1 };

    AbstractDatasetWriter();
    explicit AbstractDatasetWriter(QIODevice *device);
    AbstractDatasetWriter(const AbstractDatasetWriter &other) = default;
    AbstractDatasetWriter &operator=(const AbstractDatasetWriter &other) = default;
    ~AbstractDatasetWriter() override;

    // Writes the trace as record INDEX of the device, or at the current position when INDEX
    // is negative.
    virtual ErrorType write(DatasetTrace *trace, int index) = 0;
};

#endif // ABSTRACTDATASETWRITER_H
