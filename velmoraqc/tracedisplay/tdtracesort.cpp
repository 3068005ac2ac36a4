/*
 * Sorts keys instead of traces: the header words are read once per trace into a SortKey, the keys
 * are sorted stably, and the result takes the trace pointers in key order.
 */
#include "tdtracesort.h"

#include <QVector>
#include <algorithm>
#include <cmath>

namespace {
struct SortKey
{
    double first;
    double second;
    int index;
};

// A strict weak order even with NaN, which a plain < is not.
int compareValues(double a, double b)
{
    // Two NaNs tie, and NaN against 3.5 gives 1, which places it after.
    const bool aNan = std::isnan(a);
    const bool bNan = std::isnan(b);
    if (aNan || bNan)
        return int(aNan) - int(bNan);
    return a < b ? -1 : (b < a ? 1 : 0);
}

bool precedes(const SortKey &a, const SortKey &b)
{
    const int first = compareValues(a.first, b.first);
    return first != 0 ? first < 0 : compareValues(a.second, b.second) < 0;
}
} // namespace

DatasetTraceList tdSortTraces(const DatasetTraceList &traces, const QString &firstWord,
                              const QString &secondWord)
{
    const bool second = !secondWord.isEmpty();
    QVector<SortKey> keys;
    keys.reserve(traces.size());
    for (int i = 0; i < traces.size(); ++i) {
        const DatasetTrace *trace = traces.at(i);
        // Without a second word all keys get 0.0 there, so ties fall through to the stable order.
        keys.append({ trace->headerValue(firstWord), second ? trace->headerValue(secondWord) : 0.0,
                      i });
    }
    std::stable_sort(keys.begin(), keys.end(), precedes);
    DatasetTraceList result;
    result.reserve(traces.size());
    for (const SortKey &key : qAsConst(keys))
        result.append(traces.at(key.index));
    return result;
}
