#ifndef SSTRACEWINDOWTABLE_H
#define SSTRACEWINDOWTABLE_H

#include "sstracewindow.h"

#include <QHash>
#include <QMap>
#include <QSet>
#include <iterator>
#include <optional>
#include <vector>

// The ranges of the windows on the traces of one seismogram: trace index -> window scene id ->
// range. A trace has an entry only when some window reaches it. Walked in trace order: the sums
// over the traces depend on their order, and a hashed order would change with the process's
// hash seed, so the same seismogram could give other values in another run.
class SSTraceWindowTable : public QMap<int, QHash<int, SSTraceWindow>>
{
public:
    void insertWindow(int trace, int windowId, const SSTraceWindow &window)
    {
        (*this)[trace].insert(windowId, window);
    }

    // Makes RANGES, by trace, the window's ranges: a trace without one loses the window's range.
    // A range that stays is written over in place. The table and the ranges are walked side by
    // side, both in trace order, so that a trace's entry is met or placed where the walk stands
    // instead of searched for.
    void setWindow(int windowId, const std::vector<std::optional<SSTraceWindow>> &ranges)
    {
        const int count = int(ranges.size());
        iterator entry = begin();
        for (int trace = 0; trace < count || entry != end();) {
            // An entry of a trace before this one, or past the ranges, has no range of the window.
            if (entry != end() && (trace >= count || entry.key() < trace)) {
                entry->remove(windowId);
                ++entry;
                continue;
            }
            const std::optional<SSTraceWindow> &range = ranges[size_t(trace)];
            if (entry != end() && entry.key() == trace) {
                if (range)
                    entry->insert(windowId, *range);
                else
                    entry->remove(windowId);
                ++entry;
            } else if (range) {
                QHash<int, SSTraceWindow> windows;
                windows.insert(windowId, *range);
                insert(entry, trace, windows); // placed before the entry the walk stands at
            }
            ++trace;
        }
    }

    // Keeps the ranges of the windows WINDOWIDS only, and the traces that still have one: the
    // table of the last seismogram, its windows laid again over the next one, as a table made
    // anew would be.
    void keepOnly(const QSet<int> &windowIds)
    {
        for (iterator entry = begin(); entry != end();) {
            for (auto range = entry->begin(); range != entry->end();)
                range = windowIds.contains(range.key()) ? std::next(range) : entry->erase(range);
            entry = entry->isEmpty() ? erase(entry) : std::next(entry);
        }
    }
};

#endif // SSTRACEWINDOWTABLE_H
