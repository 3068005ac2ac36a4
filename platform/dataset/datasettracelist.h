#ifndef DATASETTRACELIST_H
#define DATASETTRACELIST_H

#include "dataset_global.h"
#include "datasettrace.h"

#include <QList>

// The traces of one seismogram, by index. A plain list of pointers: copying it shares the traces;
// clear() is the one call that deletes them.
class DATASET_EXPORT DatasetTraceList : public QList<DatasetTrace *>
{
public:
    DatasetTraceList();
    DatasetTraceList(const QList<DatasetTrace *> &traces);

    // A list of new copies of the traces, in the same order; the caller owns them.
    DatasetTraceList clone() const;
    // Deletes the traces and empties the list.
    void clear();
};

#endif // DATASETTRACELIST_H
