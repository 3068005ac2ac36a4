#ifndef TRACEHEADERMAPCONVERSION_P_H
#define TRACEHEADERMAPCONVERSION_P_H

// Internal to the library (exported for its tests): the dataset library stays free of keysort.

#include "traceport_global.h"

#include <traceheadermap.h>

class DatasetHeader;

// The index core's view of a dataset's header words. The trace-header file holds IBM words
// already converted, so both float codings read as IEEE floats; an unknown coding gets type 0,
// which the core refuses as a key.
TRACEPORT_EXPORT TraceHeaderMap toTraceHeaderMap(const DatasetHeader &header);

#endif // TRACEHEADERMAPCONVERSION_P_H
