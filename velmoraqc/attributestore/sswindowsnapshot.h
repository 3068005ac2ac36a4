#ifndef SSWINDOWSNAPSHOT_H
#define SSWINDOWSNAPSHOT_H

#include "sswindowgeometry.h"

#include <QHash>

// Copies of the trace display's opened analysis windows, taken in the GUI thread, so that a
// calculation in a job thread reads them while the user goes on working with the originals.
class SSWindowSnapshot
{
public:
    // Copies every opened window (none without a trace display).
    SSWindowSnapshot();

    // The copy of the window opened for that stored window; null when none was open.
    const SSWindowGeometry *window(int storedId) const;

private:
    Q_DISABLE_COPY(SSWindowSnapshot)

    QHash<int, SSWindowGeometry> m_windows;
};

#endif // SSWINDOWSNAPSHOT_H
