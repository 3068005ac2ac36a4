/*
 * Connects the mouse handling of binning grids to the pages that show them. The constructor
 * installs the event handler and links its signals to the grid page and the colouring page.
 * activate() then passes the on or off state to the base mode and to the grid kind's page.
 */
#include "mvgeometryattributesmode.h"

#include "mvcommongeometryattributeswidgetcontroller.h"
#include "mvgeometryattributeseventhandler.h"
#include "mvgeometryattributeslayer.h"
#include "mvgeometryattributeswidgetcontroller.h"
#include "mvroles.h"

MVGeometryAttributesMode::MVGeometryAttributesMode(GraphicsScene *scene)
    : MVEditMode(scene)
{
    auto *handler = new MVGeometryAttributesEventHandler(scene);
    setHandler(handler);
    using H = MVGeometryAttributesEventHandler;
    // A page that is not there is simply left unconnected.
    if (auto *page = MVRoles::controller<MVGeometryAttributesWidgetController>(
            MVNameSpace::GeometryAttributesObject)) {
        connect(handler, &H::objectActivated, page,
                &MVGeometryAttributesWidgetController::activateObject);
        connect(handler, &H::geometryAttributesEdited, page,
                &MVGeometryAttributesWidgetController::setLayer);
    }
    // Connected after the grid page, so with direct connections setLayer() runs before
    // calculateRanges() on an edit.
    if (auto *common = MVRoles::commonController<MVCommonGeometryAttributesWidgetController>(
            MVNameSpace::GeometryAttributesObject))
        connect(handler, &H::geometryAttributesEdited, common,
                &MVCommonGeometryAttributesWidgetController::calculateRanges);
}

MVGeometryAttributesMode::~MVGeometryAttributesMode() = default;

MVGeometryAttributesEventHandler *MVGeometryAttributesMode::gridHandler() const
{
    // The cast holds because the constructor installs a handler of this type.
    return static_cast<MVGeometryAttributesEventHandler *>(handler());
}

void MVGeometryAttributesMode::activate(bool on)
{
    MVEditMode::activate(on);
    MVObjectWidgetController::activateMode(MVNameSpace::GeometryAttributesObject, on);
    if (!on)
        gridHandler()->resetCursors();
}
