#ifndef UPDATEOFFSETS_H
#define UPDATEOFFSETS_H

#include "traceport_global.h"

class GeoPointFile;

// Rescales the record offsets kept in the point file's "Bin" table by NEWSIZE / OLDSIZE, for
// records that changed size from OLDSIZE to NEWSIZE bytes. Each ";"-separated record of a row's
// BinData keeps its text up to its last "," and gets the number after it rescaled, rounded to
// the nearest whole number (halves toward positive infinity). All rows change in one
// transaction or none do: false, with the table unchanged, when OLDSIZE is 0, a statement fails
// or an offset would leave 64 bits.
TRACEPORT_EXPORT bool updateOffsets(GeoPointFile *file, int oldSize, int newSize);

#endif // UPDATEOFFSETS_H
