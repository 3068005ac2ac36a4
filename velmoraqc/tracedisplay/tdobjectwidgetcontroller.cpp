/*
 * Keeps a registry of widget controllers by object type and passes static calls on to them.
 * createControllers has to run first, since it fills the registry from the factory table; the
 * other static methods then look a controller up by type or run through the registered ones. The
 * base virtuals do no more than keep the status bar and clear its message, so a subclass overrides
 * just what it needs.
 */
#include "tdobjectwidgetcontroller.h"

#include "statusbar.h"
#include "tdactivetracewidgetcontroller.h"
#include "tdfirstbreakswidgetcontroller.h"
#include "tdinteractivetoolsquadranglewidgetcontroller.h"
#include "tdinteractivetoolstracesegmentwidgetcontroller.h"
#include "tdinteractivetoolstracewidgetcontroller.h"
#include "tdlmowidgetcontroller.h"
#include "tdnamespace.h"
#include "tdregistry.h"
#include "tdwindowswidgetcontroller.h"
#include "tdzoomwidgetcontroller.h"

#include <functional>

namespace {
using Factory = std::function<TDObjectWidgetController *(QObject *parent)>;

// Object type to the controller made for it, in creation order.
const QVector<QPair<int, Factory>> &factories()
{
    // Marking lines and traces have no entry, so controller() returns null for them. A new object
    // type with widgets needs a line here.
    static const QVector<QPair<int, Factory>> table = {
        { TDNameSpace::ZoomObject, [](QObject *p) { return new TDZoomWidgetController(p); } },
        { TDNameSpace::WindowsObject, [](QObject *p) { return new TDWindowsWidgetController(p); } },
        { TDNameSpace::FirstBreaksObject,
          [](QObject *p) { return new TDFirstBreaksWidgetController(p); } },
        { TDNameSpace::LmoObject, [](QObject *p) { return new TDLmoWidgetController(p); } },
        { TDNameSpace::InteractiveToolsTraceObject,
          [](QObject *p) { return new TDInteractiveToolsTraceWidgetController(p); } },
        { TDNameSpace::InteractiveToolsTraceSegmentObject,
          [](QObject *p) { return new TDInteractiveToolsTraceSegmentWidgetController(p); } },
        { TDNameSpace::InteractiveToolsQuadrangleObject,
          [](QObject *p) { return new TDInteractiveToolsQuadrangleWidgetController(p); } },
        { TDNameSpace::ActiveTraceObject,
          [](QObject *p) { return new TDActiveTraceWidgetController(p); } },
    };
    return table;
}

TDRegistry<TDObjectWidgetController> &registry()
{
    // Created on first use and shared by the static methods of the class.
    static TDRegistry<TDObjectWidgetController> controllers;
    return controllers;
}
} // namespace

TDObjectWidgetController::TDObjectWidgetController(QObject *parent)
    : QObject(parent)
{ }

TDObjectWidgetController::~TDObjectWidgetController() = default;

void TDObjectWidgetController::install(QMainWindow *, bool) { }

void TDObjectWidgetController::setVisible(bool) { }

void TDObjectWidgetController::setStatusBar(StatusBar *statusBar, bool show)
{
    // Stored before showHint runs, because showHint, which subclasses override, writes to the
    // stored bar.
    m_statusBar = statusBar;
    showHint(show);
}

void TDObjectWidgetController::showHint(bool show)
{
    // The pointer turns null when the status bar is destroyed, so a late call does nothing. True
    // has no effect here, since the base has no hint text.
    if (!show && m_statusBar)
        m_statusBar->showMessage(QString());
}

void TDObjectWidgetController::tracesChanged() { }

void TDObjectWidgetController::createControllers(QObject *parent)
{
    // The parent owns the controllers; the registry serves for finding them.
    for (const auto &entry : factories())
        registry().insert(entry.first, entry.second(parent));
}

TDObjectWidgetController *TDObjectWidgetController::controller(int type)
{
    return registry().value(type);
}

QList<int> TDObjectWidgetController::controllerTypes()
{
    return registry().keys();
}

void TDObjectWidgetController::installControllers(QMainWindow *window, bool visible)
{
    // The types come from the registry itself, so the lookup needs no null check, unlike in
    // activateController, which takes a type from the caller.
    for (int type : controllerTypes())
        controller(type)->install(window, visible);
}

void TDObjectWidgetController::setStatusBarAll(StatusBar *statusBar, bool show)
{
    for (int type : controllerTypes())
        controller(type)->setStatusBar(statusBar, show);
}

void TDObjectWidgetController::activateController(int type, bool visible)
{
    // A type without a controller is ignored, so callers may pass any object type.
    if (TDObjectWidgetController *c = controller(type))
        c->setVisible(visible);
}

void TDObjectWidgetController::showControllerHint(int type, bool show)
{
    if (TDObjectWidgetController *c = controller(type))
        c->showHint(show);
}
