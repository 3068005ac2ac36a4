#ifndef SSWINDOWSOURCE_H
#define SSWINDOWSOURCE_H

#include "sswindowgeometry.h"

#include <QVector>

// Where the attribute calculation finds the analysis windows opened in the trace display. The
// trace display installs its source while it lives; the calculation's worker threads read it
// while nothing changes the opened windows.
class SSWindowSource
{
public:
    virtual ~SSWindowSource() = default;

    // Every opened window, in the order the trace display made them.
    virtual QVector<SSWindowGeometry> openedWindows() const = 0;

    // The installed source; null without a trace display.
    static const SSWindowSource *installed();
    static void install(const SSWindowSource *source);
    // Removes the source if it is the installed one.
    static void remove(const SSWindowSource *source);
};

#endif // SSWINDOWSOURCE_H
