#include "tdtraceset.h"

namespace {
struct ListDeleter
{
    void operator()(DatasetTraceList *list) const
    {
        list->clear();
        delete list;
    }
};

const DatasetTraceList &emptyList()
{
    static const DatasetTraceList empty;
    return empty;
}
} // namespace

TDTraceSet::TDTraceSet() = default;

TDTraceSet::TDTraceSet(const DatasetTraceList &traces)
    : m_list(new DatasetTraceList(traces), ListDeleter())
{ }

const DatasetTraceList &TDTraceSet::list() const
{
    return m_list ? *m_list : emptyList();
}

TDTraceSet::Mark TDTraceSet::mark() const
{
    Mark mark;
    mark.m_list = m_list;
    return mark;
}

// A mark that outlived its set keeps the set's control block, so no later set shares it.
bool TDTraceSet::Mark::recognises(const TDTraceSet &set) const
{
    return !m_list.expired() && !m_list.owner_before(set.m_list)
            && !set.m_list.owner_before(m_list);
}
