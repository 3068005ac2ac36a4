#ifndef DATASETHEADERWORDS_H
#define DATASETHEADERWORDS_H

#include "dataset_global.h"
#include "datasetnamespace.h"

#include <QString>

namespace DatasetNameSpace {

// The standard trace-header words, known everywhere by their names.
enum HeaderWord {
    ChannelWord = 1,
    SampleIntervalWord = 2,
    FieldRecordWord = 3,
    SampleCountWord = 4,
    OffsetWord = 5,
    ReceiverLineWord = 6,
    ReceiverPointWord = 7,
    CdpWord = 8,
    CdpTraceWord = 9,
    ReceiverXWord = 10,
    ReceiverYWord = 11,
    SourceLineWord = 12,
    SourcePointWord = 13,
    CoordinateScalarWord = 14,
    ElevationScalarWord = 15,
    SourceDepthWord = 16,
    SourceElevationWord = 17,
    WaterDepthWord = 18,
    UpholeTimeWord = 19,
    SourceXWord = 20,
    SourceYWord = 21
};

// The standard name of a header word; empty for a number that is none of them.
DATASET_EXPORT QString toString(HeaderWord word);

} // namespace DatasetNameSpace

#endif // DATASETHEADERWORDS_H
