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
// The coding's name in the interface language; toString is the name files and formats store.
DATASET_EXPORT QString displayName(DataCoding coding);
// Inverse of toString; unknown text gives NoneCoding.
DATASET_EXPORT DataCoding dataCoding(const QString &text);
// The coding that displayName() shows as the text, in the interface's language.
DATASET_EXPORT DataCoding displayedDataCoding(const QString &text);

// Trace-header words with a standard name. The names are column names of users' attribute files,
// so they never change.
enum HeaderWord {
    NoneWord = 0,
    ChannelWord = 1,
    SampleIntervalWord = 2,
    FieldRecordWord = 3,
    SampleCountWord = 4,
    OffsetWord = 5,
    ReceiverLineWord = 6,
    ReceiverPointWord = 7,
    CdpWord = 8,
    CdpXWord = 9,
    ReceiverXWord = 10,
    ReceiverYWord = 11,
    SourceLineWord = 12,
    SourcePointWord = 13,
    CoordinateScalarWord = 14,
    ElevationScalarWord = 15,
    SourceDepthWord = 16,
    SourceElevationWord = 17,
    CdpYWord = 18,
    UpholeTimeWord = 19,
    SourceXWord = 20,
    SourceYWord = 21
};

// Standard name of a header word; empty for an unknown word.
DATASET_EXPORT QString toString(HeaderWord word);
// Inverse of toString(HeaderWord), exact text; unknown text gives NoneWord.
DATASET_EXPORT HeaderWord headerWord(const QString &text);
// Coding of the word in the standard trace-header layout; NoneCoding for an unknown word.
DATASET_EXPORT DataCoding dataCoding(HeaderWord word);
// Units of the word's values; empty when it has none.
DATASET_EXPORT QString units(HeaderWord word);

} // namespace DatasetNameSpace

#endif // DATASETNAMESPACE_H
