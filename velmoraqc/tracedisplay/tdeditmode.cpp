/*
 * Switches the scene's mouse handling between edit modes, with at most one mode current.
 * createModes fills a registry shared by the whole program, setMode finds the next mode there by
 * id, and the base activate exchanges the scene's event handlers, so the mode activated last gets
 * the events. Every switch therefore has to turn the old mode off before the new one on. Zoom goes
 * round the current-mode pointer, which is how resumeFromZoom knows what to bring back.
 */
#include "tdeditmode.h"

#include "graphicsscene.h"
#include "sceneeventhandler.h"
#include "tdactivetracemode.h"
#include "tdeditwindowsmode.h"
#include "tdfirstbreaksmode.h"
#include "tdinteractivetoolsquadranglemode.h"
#include "tdinteractivetoolsregionmode.h"
#include "tdinteractivetoolstracemode.h"
#include "tdinteractivetoolstracesegmentmode.h"
#include "tdlmomode.h"
#include "tdnamespace.h"
#include "tdregistry.h"
#include "tdzoommode.h"

#include <QPointer>
#include <functional>

namespace {
using Factory = std::function<TDEditMode *(GraphicsScene *scene)>;

// Mode id to its constructor, in id order.
const QVector<QPair<int, Factory>> &factories()
{
    static const QVector<QPair<int, Factory>> table = {
        { TDNameSpace::ZoomMode, [](GraphicsScene *s) { return new TDZoomMode(s); } },
        { TDNameSpace::EditWindowsMode, [](GraphicsScene *s) { return new TDEditWindowsMode(s); } },
        { TDNameSpace::InteractiveToolsTraceMode,
          [](GraphicsScene *s) { return new TDInteractiveToolsTraceMode(s); } },
        { TDNameSpace::InteractiveToolsTraceSegmentMode,
          [](GraphicsScene *s) { return new TDInteractiveToolsTraceSegmentMode(s); } },
        { TDNameSpace::InteractiveToolsQuadrangleMode,
          [](GraphicsScene *s) { return new TDInteractiveToolsQuadrangleMode(s); } },
        { TDNameSpace::ActiveTraceMode, [](GraphicsScene *s) { return new TDActiveTraceMode(s); } },
        { TDNameSpace::FirstBreaksMode, [](GraphicsScene *s) { return new TDFirstBreaksMode(s); } },
        { TDNameSpace::LmoMode, [](GraphicsScene *s) { return new TDLmoMode(s); } },
    };
    return table;
}

TDRegistry<TDEditMode> &registry()
{
    static TDRegistry<TDEditMode> modes;
    return modes;
}

QPointer<TDEditMode> &current()
{
    // Modes are children of their scene, so the guarded pointer turns null when the scene deletes
    // the current one.
    static QPointer<TDEditMode> mode;
    return mode;
}

void setSwitching(TDEditMode *mode, bool on)
{
    // Does nothing for modes that are not region tools.
    if (auto *region = qobject_cast<TDInteractiveToolsRegionMode *>(mode))
        region->setSwitching(on);
}
} // namespace

TDEditMode::TDEditMode(GraphicsScene *scene)
    : QObject(scene)
    , m_scene(scene)
{ }

TDEditMode::~TDEditMode() = default;

void TDEditMode::createModes(GraphicsScene *scene)
{
    for (const auto &entry : factories())
        registerMode(entry.first, entry.second(scene));
}

void TDEditMode::registerMode(int id, TDEditMode *mode)
{
    registry().insert(id, mode);
}

TDEditMode *TDEditMode::mode(int id)
{
    return registry().value(id);
}

QList<int> TDEditMode::modeIds()
{
    return registry().keys();
}

TDEditMode *TDEditMode::currentMode()
{
    return current().data();
}

void TDEditMode::setMode(int id)
{
    // There is no early return for the mode that is already current: it is switched off and on
    // again.
    if (TDEditMode *old = currentMode())
        old->activate(false);
    TDEditMode *next = mode(id);
    // An id without a mode leaves no current mode, as the old one is already off.
    current() = next;
    if (!next)
        return;
    // The flag covers activate and update, so a region tool can tell a real switch from the return
    // from zoom, which activates it without the flag.
    setSwitching(next, true);
    next->activate(true);
    next->update();
    setSwitching(next, false);
}

void TDEditMode::clearMode()
{
    if (TDEditMode *old = currentMode())
        old->activate(false);
    current() = nullptr;
}

void TDEditMode::suspendForZoom()
{
    if (TDEditMode *mode = currentMode()) {
        // Lowered just for this call, so updatesWidgets(false) gives false and the mode's widgets
        // stay; later switches hide them again.
        mode->setFullDeactivation(false);
        mode->activate(false);
        mode->setFullDeactivation(true);
    }
    if (TDEditMode *zoom = mode(TDNameSpace::ZoomMode))
        zoom->activate(true);
}

void TDEditMode::resumeFromZoom()
{
    // Zoom goes off first because activate(false) clears all scene handlers and would otherwise
    // remove the one the returning mode installs.
    if (TDEditMode *zoom = mode(TDNameSpace::ZoomMode))
        zoom->activate(false);
    if (TDEditMode *mode = currentMode())
        mode->activate(true);
}

void TDEditMode::activate(bool on)
{
    // Clears in both directions, so handlers never pile up when modes follow one another.
    m_scene->clearEventHandlers();
    if (on && m_eventHandler)
        m_scene->addEventHandler(m_eventHandler);
}

void TDEditMode::reset()
{
    if (m_eventHandler)
        m_eventHandler->reset();
}

void TDEditMode::update() { }
