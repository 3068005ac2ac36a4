#include "sswindowsnapshot.h"

#include "sswindowsource.h"

SSWindowSnapshot::SSWindowSnapshot()
{
    const SSWindowSource *source = SSWindowSource::installed();
    if (!source)
        return;
    // The first window of a stored window in id order, as the trace display's look-up finds it.
    for (const SSWindowGeometry &window : source->openedWindows()) {
        if (!m_windows.contains(window.parentId))
            m_windows.insert(window.parentId, window);
    }
}

const SSWindowGeometry *SSWindowSnapshot::window(int storedId) const
{
    const auto it = m_windows.constFind(storedId);
    return it == m_windows.constEnd() ? nullptr : &*it;
}
