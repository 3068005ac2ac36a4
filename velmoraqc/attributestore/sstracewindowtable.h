#ifndef SSTRACEWINDOWTABLE_H
#define SSTRACEWINDOWTABLE_H

#include "sstracewindow.h"

#include <QHash>
#include <QMap>

// The ranges of the windows on the traces of one seismogram: trace index -> window scene id ->
// range. A trace has an entry only when some window reaches it. Walked in trace order: the
// single-precision sums over the traces depend on their order, and a hashed order would change
// with the process's hash seed, so the same seismogram could give other values in another run.
class SSTraceWindowTable : public QMap<int, QHash<int, SSTraceWindow>>
{
public:
    void insertWindow(int trace, int windowId, const SSTraceWindow &window)
    {
        (*this)[trace].insert(windowId, window);
    }
};

#endif // SSTRACEWINDOWTABLE_H
