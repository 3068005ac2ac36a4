#ifndef SSTRACEWINDOWTABLE_H
#define SSTRACEWINDOWTABLE_H

#include "sstracewindow.h"

#include <QHash>
#include <QMap>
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
    // A range that stays is written over in place.
    void setWindow(int windowId, const std::vector<std::optional<SSTraceWindow>> &ranges)
    {
        for (auto it = begin(); it != end(); ++it) {
            if (size_t(it.key()) >= ranges.size() || !ranges[size_t(it.key())])
                it->remove(windowId);
        }
        for (size_t i = 0; i < ranges.size(); ++i) {
            if (ranges[i])
                insertWindow(int(i), windowId, *ranges[i]);
        }
    }
};

#endif // SSTRACEWINDOWTABLE_H
