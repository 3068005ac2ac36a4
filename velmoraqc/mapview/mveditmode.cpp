/*
 * Decides which modes have their handler in the scene, through one static registry that the static
 * methods share. createModes() has to run before an id resolves to a mode. User changes call
 * activate() directly, while modes switched off or back on as a side effect go through the silent
 * helpers. The registry remembers the current mode and the overlays while they are silenced, which
 * is how they can be brought back.
 */
#include "mveditmode.h"

#include "mvfactorymap_p.h"

#include <graphicsscene.h>
#include <sceneeventhandler.h>

#include <QMap>
#include <QPointer>
#include <QSignalBlocker>

namespace {

struct Registry
{
    QMap<int, MVEditMode::Factory> factories;
    QMap<int, QPointer<MVEditMode>> modes;
    QPointer<MVEditMode> current;
    QList<QPointer<MVEditMode>> overlays;
};

Registry &registry()
{
    static Registry r;
    return r;
}

QList<MVEditMode *> liveOverlays()
{
    QList<MVEditMode *> list;
    for (const QPointer<MVEditMode> &mode : registry().overlays) {
        // Deleted modes leave null entries in the list, which are passed over here.
        if (mode)
            list.append(mode);
    }
    return list;
}

void activateSilently(MVEditMode *mode, bool on)
{
    const QSignalBlocker blocker(mode);
    mode->activate(on);
}

void activateOverlaysSilently(bool on)
{
    for (MVEditMode *mode : liveOverlays())
        activateSilently(mode, on);
}

} // namespace

MVEditMode::Factory MVEditMode::registerMode(int id, Factory factory)
{
    return mvReplaceFactory(registry().factories, id, factory);
}

void MVEditMode::createModes(GraphicsScene *scene)
{
    Registry &r = registry();
    r.modes.clear();
    r.current = nullptr;
    r.overlays.clear();
    for (auto it = r.factories.cbegin(); it != r.factories.cend(); ++it) {
        // An id whose factory gives null gets no entry, so mode() answers null for it.
        if (MVEditMode *mode = it.value()(scene))
            r.modes.insert(it.key(), mode);
    }
}

MVEditMode *MVEditMode::mode(int id)
{
    return registry().modes.value(id).data();
}

MVEditMode *MVEditMode::currentMode()
{
    return registry().current.data();
}

void MVEditMode::appendOverlayMode(int id, bool inactive)
{
    MVEditMode *overlay = mode(id);
    // A second entry would survive the removeOne() in removeOverlayMode() and be switched on again
    // with the others.
    if (!overlay || registry().overlays.contains(overlay))
        return;
    registry().overlays.append(overlay);
    // An inactive overlay is in the list all the same, so the next restore of the overlays
    // switches it on.
    if (!inactive)
        overlay->activate(true);
}

void MVEditMode::removeOverlayMode(int id)
{
    MVEditMode *overlay = mode(id);
    if (!overlay || !registry().overlays.removeOne(overlay))
        return;
    overlay->activate(false);
}

void MVEditMode::setCurrentMode(int id)
{
    MVEditMode *next = mode(id);
    if (!next)
        return;
    activateOverlaysSilently(false);
    // Set before the activation, so that code run from activate() already finds the new mode in
    // currentMode().
    registry().current = next;
    next->activate(true);
}

void MVEditMode::releaseCurrentMode(bool restoreOverlays)
{
    MVEditMode *current = currentMode();
    if (!current)
        return;
    current->activate(false);
    registry().current = nullptr;
    if (restoreOverlays)
        activateOverlaysSilently(true);
}

void MVEditMode::beginTemporaryZoomMode()
{
    beginTemporaryMode(ZoomMode);
}

void MVEditMode::endTemporaryZoomMode()
{
    endTemporaryMode(ZoomMode);
}

void MVEditMode::beginTemporaryDragMode()
{
    beginTemporaryMode(DragMode);
}

void MVEditMode::endTemporaryDragMode()
{
    endTemporaryMode(DragMode);
}

void MVEditMode::beginTemporaryMode(int id)
{
    MVEditMode *temporary = mode(id);
    if (!temporary)
        return;
    activateOverlaysSilently(false);
    // The registry keeps the silenced mode as current, which tells endTemporaryMode() what to
    // bring back.
    if (MVEditMode *current = currentMode())
        activateSilently(current, false);
    temporary->activate(true);
}

void MVEditMode::endTemporaryMode(int id)
{
    MVEditMode *temporary = mode(id);
    if (!temporary)
        return;
    temporary->activate(false);
    // Overlays return only when no mode is current; otherwise they would run beside the exclusive
    // one.
    if (MVEditMode *current = currentMode())
        activateSilently(current, true);
    else
        activateOverlaysSilently(true);
}

MVEditMode::MVEditMode(GraphicsScene *scene)
    : QObject(scene)
    , m_scene(scene)
{ }

MVEditMode::~MVEditMode() = default;

void MVEditMode::reset()
{
    if (m_handler)
        m_handler->reset();
}

void MVEditMode::activate(bool on)
{
    if (!m_handler || !m_scene)
        return;
    // Asking the scene rather than a flag keeps this right when the handler was added or removed
    // elsewhere.
    if (on && !m_scene->containsEventHandler(m_handler))
        m_scene->addEventHandler(m_handler);
    else if (!on && m_scene->containsEventHandler(m_handler))
        m_scene->removeEventHandler(m_handler);
}
