/*
 * Sorts a list of trace pointers by a header word and deletes the traces at the end if the list
 * owns them. Sorting by name looks the word up in the first trace's map and uses that index for
 * the whole list.
 */
#include "tracelist.h"

#include "traceheadermap.h"

#include <algorithm>

TraceList::TraceList(const TraceList &other)
    : QList<Trace *>(other)
{ }

TraceList &TraceList::operator=(const TraceList &other)
{
    if (this != &other) {
        QList<Trace *>::operator=(other);
        // Both lists now hold the same pointers, so this one must not delete them too.
        autoDelete = false;
    }
    return *this;
}

TraceList::~TraceList()
{
    if (autoDelete)
        qDeleteAll(*this);
}

bool TraceList::sort(int wordIndex)
{
    if (isEmpty() || wordIndex == -1)
        return false;
    // Stable: traces with equal values keep their order, so sorting by a minor word first and a
    // major word second orders by both.
    std::stable_sort(begin(), end(), [wordIndex](const Trace *a, const Trace *b) {
        return a->wordValue(wordIndex) < b->wordValue(wordIndex);
    });
    return true;
}

bool TraceList::sort(const QString &wordName)
{
    if (isEmpty())
        return false;
    const Trace *first = this->first();
    const int index = first->map ? first->map->indexOf(wordName) : -1;
    return index != -1 && sort(index);
}
