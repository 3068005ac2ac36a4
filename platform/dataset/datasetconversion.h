#ifndef DATASETCONVERSION_H
#define DATASETCONVERSION_H

#include "dataset_global.h"

namespace DatasetNameSpace {

// Whether the host stores words little-endian.
DATASET_EXPORT bool littleEndian();
// Reverse the bytes of one value in place.
DATASET_EXPORT void swap16(short *value);
DATASET_EXPORT void swap32(int *value);

// One IBM float as it lies in a file (big-endian) to the bits of a host float.
DATASET_EXPORT void ibmToFloat(int *from, int *to);
// The bits of a host float to an IBM float in file order (big-endian).
DATASET_EXPORT void floatToIbm(int *from, int *to);

// Despite its name: EBCDIC bytes to code page 866 text ("IBM 866"), byte for byte. Source and
// target may be the same buffer.
DATASET_EXPORT void asciiToEbcdic(char *source, char *target, int count);

} // namespace DatasetNameSpace

#endif // DATASETCONVERSION_H
