#ifndef DATASETNAMESPACE_H
#define DATASETNAMESPACE_H

#include "dataset_global.h"
#include "datasetconversion.h"

#include <QString>

namespace DatasetNameSpace {

// How one value of a trace (a sample or a trace-header word) is coded in a file.
enum DataCoding {
    NoneCoding = 0,
    IbmFloatCoding = 1,
    IeeeFloatCoding = 2,
    Integer1Coding = 3,
    Integer2Coding = 4,
    Integer4Coding = 5
};

// Bytes per value; 0 for an unknown coding.
DATASET_EXPORT int size(DataCoding coding);
// Display text of a coding; empty for an unknown coding.
DATASET_EXPORT QString toString(DataCoding coding);
// Inverse of toString; unknown text gives NoneCoding.
DATASET_EXPORT DataCoding dataCoding(const QString &text);

} // namespace DatasetNameSpace

#endif // DATASETNAMESPACE_H
