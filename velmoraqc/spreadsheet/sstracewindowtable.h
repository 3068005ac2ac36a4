#ifndef SSTRACEWINDOWTABLE_H
#define SSTRACEWINDOWTABLE_H

#include "sstracewindow.h"

#include <QHash>

// The ranges of the windows on the traces of one seismogram: trace index -> window scene id ->
// range. A trace has an entry only when some window reaches it.
class SSTraceWindowTable : public QHash<int, QHash<int, SSTraceWindow>>
{
public:
    void insertWindow(int trace, int windowId, const SSTraceWindow &window)
    {
        (*this)[trace].insert(windowId, window);
    }
};

#endif // SSTRACEWINDOWTABLE_H
