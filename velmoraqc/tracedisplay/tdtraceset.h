#ifndef TDTRACESET_H
#define TDTRACESET_H

#include "datasettracelist.h"

#include <memory>

// Shared, read-only ownership of one trace list: its traces are deleted when the last copy
// goes. Whoever keeps traces beyond one call keeps a TDTraceSet, so a new seismogram or a new
// processing run never frees traces that a layer or a tool still draws. Copies are cheap (a
// reference count); the set and its copies belong to the GUI thread.
class TDTraceSet
{
public:
    TDTraceSet();
    // Adopts the list: its traces now belong to the set.
    explicit TDTraceSet(const DatasetTraceList &traces);

    // Valid while a copy of the set lives.
    const DatasetTraceList &list() const;
    int count() const { return list().count(); }
    bool isEmpty() const { return list().isEmpty(); }
    DatasetTrace *at(int i) const { return list().at(i); }

    // The same list (not merely equal traces).
    bool operator==(const TDTraceSet &other) const { return m_list == other.m_list; }
    bool operator!=(const TDTraceSet &other) const { return !(*this == other); }

    // Names a set without keeping its traces: it recognises the set, and its copies, while any
    // of them lives, and never another set.
    class Mark
    {
    public:
        bool recognises(const TDTraceSet &set) const;

    private:
        friend class TDTraceSet;
        std::weak_ptr<DatasetTraceList> m_list;
    };
    Mark mark() const;

private:
    std::shared_ptr<DatasetTraceList> m_list;
};

#endif // TDTRACESET_H
