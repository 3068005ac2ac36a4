#ifndef TDTRACESORT_H
#define TDTRACESORT_H

#include "datasettracelist.h"

// The traces in ascending order of the first header word, ties by the second (none when the
// name is empty), remaining ties in the order given. A NaN value (a float word of a damaged
// file) orders after every number. Only pointers move; the traces are not copied.
DatasetTraceList tdSortTraces(const DatasetTraceList &traces, const QString &firstWord,
                              const QString &secondWord);

#endif // TDTRACESORT_H
