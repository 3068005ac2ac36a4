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
