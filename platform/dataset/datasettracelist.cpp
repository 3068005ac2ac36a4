/*
 * Deep-copies or frees a whole list of traces; null entries are passed over, and keep their index
 * in a clone.
 */
#include "datasettracelist.h"

DatasetTraceList::DatasetTraceList() = default;

DatasetTraceList::DatasetTraceList(const QList<DatasetTrace *> &traces)
    : QList<DatasetTrace *>(traces)
{ }

DatasetTraceList DatasetTraceList::clone() const
{
    DatasetTraceList copy;
    copy.reserve(size());
    for (const DatasetTrace *trace : *this)
        copy.append(trace ? trace->clone() : nullptr);
    return copy;
}

void DatasetTraceList::clear()
{
    DatasetTrace::deleteTraces(*this);
    // The pointers dangle by now; dropping them keeps a second clear() from deleting twice.
    QList<DatasetTrace *>::clear();
}
