/*
 * Copies the windows objects out of the object manager once, at construction, and then answers
 * look-ups from the copies by the id of the stored window, which is a copy's parent id. Later
 * changes to the manager's objects do not reach the copies. The snapshot owns them until it is
 * destroyed.
 */
#include "sswindowsnapshot.h"

#include "tdmoveoutcurvewindowslayer.h"
#include "tdobjectmanager.h"
#include "tdquadranglewindowslayer.h"
#include "tdwindowsobject.h"

namespace {

// The caller owns the copy and its layer.
TDWindowsObject *copyOf(const TDWindowsObject *original)
{
    auto *copy = new TDWindowsObject(original->id(), original->parentId());
    // Set before the copy's layer is used: the static casts below count on a layer of the same
    // class as the original's.
    copy->setKind(original->kind());
    copy->setLimitationType(original->limitationType());
    if (const auto *quadrangle = dynamic_cast<const TDQuadrangleWindowsLayer *>(original->layer())) {
        static_cast<TDQuadrangleWindowsLayer *>(copy->layer())->setVertices(quadrangle->vertices());
    } else if (const auto *curve =
                   dynamic_cast<const TDMoveoutCurveWindowsLayer *>(original->layer())) {
        auto *copied = static_cast<TDMoveoutCurveWindowsLayer *>(copy->layer());
        copied->setWaveVelocity(curve->waveVelocity());
        copied->setTimeZero(curve->timeZero());
        copied->setTimeWindowSize(curve->timeWindowSize());
        copied->setLimitations(curve->minimumLimitation(), curve->maximumLimitation());
    }
    return copy;
}

} // namespace

SSWindowSnapshot::SSWindowSnapshot()
{
    const TDObjectManager *manager = TDObjectManager::instance();
    if (!manager)
        return;
    // The first window of a stored window in id order, as the look-up finds it.
    for (const TDObject *object : manager->objects(TDWindowsObject::Type)) {
        const auto *window = static_cast<const TDWindowsObject *>(object);
        // If windows 4 and 7 both have parent 2, then 4 is copied and 7 passed over.
        if (!m_windows.contains(window->parentId()))
            m_windows.insert(window->parentId(), copyOf(window));
    }
}

SSWindowSnapshot::~SSWindowSnapshot()
{
    for (TDWindowsObject *window : qAsConst(m_windows)) {
        // The layer is reached through the window, so it goes first.
        delete window->layer();
        delete window;
    }
}

TDWindowsObject *SSWindowSnapshot::window(int storedId) const
{
    // Null for an id without a window, and for every id when there was no manager.
    return m_windows.value(storedId);
}
