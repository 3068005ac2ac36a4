/*
 * Creates the handler for window editing, routes its signals to the windows controller and
 * switches that controller's editing state with the mode. Edits reach the controller through
 * signals, while activate and update call it directly. The controller is looked up at each use and
 * may be null.
 */
#include "tdeditwindowsmode.h"

#include "graphicsscene.h"
#include "tdeditwindowseventhandler.h"
#include "tdnamespace.h"
#include "tdwindowsobject.h"
#include "tdwindowswidgetcontroller.h"

#include <QGraphicsView>

TDEditWindowsMode::TDEditWindowsMode(GraphicsScene *scene)
    : TDEditMode(scene)
{
    auto *handler = new TDEditWindowsEventHandler(scene);
    setEventHandler(handler);
    // The controller is made before the modes; without it (a bare scene) nothing is connected.
    if (TDWindowsWidgetController *controller = TDWindowsWidgetController::current()) {
        connect(handler, &TDEditWindowsEventHandler::selectObject, controller,
                &TDWindowsWidgetController::selectObject);
        connect(handler, &TDEditWindowsEventHandler::removeObject, controller,
                &TDWindowsWidgetController::removeObject);
        connect(handler, &TDEditWindowsEventHandler::currentVertexChanged, controller,
                &TDWindowsWidgetController::currentVertexChanged);
        connect(handler, &TDEditWindowsEventHandler::objectMoved, controller,
                &TDWindowsWidgetController::objectMoved);
        // objectMoved feeds two slots, and Qt calls them in the order they were connected:
        // objectMoved first, then objectChanged.
        connect(handler, &TDEditWindowsEventHandler::objectMoved, controller,
                &TDWindowsWidgetController::objectChanged);
    }
}

TDEditWindowsMode::~TDEditWindowsMode() = default;

TDEditWindowsEventHandler *TDEditWindowsMode::windowsEventHandler() const
{
    // The cast relies on the constructor having installed a handler of this type.
    return static_cast<TDEditWindowsEventHandler *>(eventHandler());
}

void TDEditWindowsMode::activate(bool on)
{
    TDEditMode::activate(on);
    // Hover and drag cursors stay on the viewports, so the arrow is restored before the return
    // below can skip the rest.
    if (!on)
        for (QGraphicsView *view : scene()->views())
            view->viewport()->setCursor(Qt::ArrowCursor);
    if (!updatesWidgets(on))
        return;
    TDObjectWidgetController::activateController(TDNameSpace::WindowsObject, on);
    TDObjectWidgetController::showControllerHint(TDNameSpace::WindowsObject, on);
    if (TDWindowsWidgetController *controller = TDWindowsWidgetController::current())
        controller->setEditing(on);
}

void TDEditWindowsMode::update()
{
    if (TDWindowsWidgetController *controller = TDWindowsWidgetController::current())
        controller->tracesChanged();
}
