#ifndef TRACELIST_H
#define TRACELIST_H

#include "keysort_global.h"
#include "trace.h"

#include <QList>
#include <QString>

// A list of traces. With autoDelete set the list deletes its traces; readers hand lists out
// with it clear, so the caller owns the traces. Copies take the pointers and clear the flag.
class KEYSORT_EXPORT TraceList : public QList<Trace *>
{
public:
    TraceList() = default;
    TraceList(const TraceList &other);
    TraceList &operator=(const TraceList &other);
    virtual ~TraceList();

    // Sorts ascending by the value of one header word; false for an empty list or no word.
    virtual bool sort(int wordIndex);
    virtual bool sort(const QString &wordName);

    bool autoDelete = false;
};

#endif // TRACELIST_H
