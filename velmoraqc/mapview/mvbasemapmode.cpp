/*
 * Wires the basemap mouse handler to the controller of the basemap page, so that edits made on the
 * map show up in its tables. The connections are made once, in the constructor; activate() only
 * switches the mode and the page together.
 */
#include "mvbasemapmode.h"

#include "mvbasemapeventhandler.h"
#include "mvbasemapwidgetcontroller.h"

MVBasemapMode::MVBasemapMode(GraphicsScene *scene)
    : MVEditMode(scene)
{
    auto *handler = new MVBasemapEventHandler(scene);
    setHandler(handler);
    auto *controller = qobject_cast<MVBasemapWidgetController *>(
        MVObjectWidgetController::controller(MVNameSpace::BasemapObject));
    // Without a controller the handler still edits basemaps; its signals just reach no page.
    if (!controller)
        return;
    using H = MVBasemapEventHandler;
    using C = MVBasemapWidgetController;
    connect(handler, &H::objectActivated, controller, &C::activateObject);
    connect(handler, &H::basemapVertexSelected, controller, &C::selectVertexesTableRow);
    connect(handler, &H::basemapMoved, controller, &C::setLayer);
    connect(handler, &H::basemapAnchorPointSelected, controller, &C::selectAnchorPointsTableRow);
    connect(handler, &H::basemapAnchorPointsChanged, controller, &C::setLayer);
}

MVBasemapMode::~MVBasemapMode() = default;

void MVBasemapMode::activate(bool on)
{
    MVEditMode::activate(on);
    MVObjectWidgetController::activateMode(MVNameSpace::BasemapObject, on);
    // Restores the arrow cursor, which a hover may have changed.
    if (!on)
        handler()->leaveEvent();
}
