/*
 * Runs the edit mode of a region tool, identified by its object type. On update it places the
 * region again if the mode is switching or the region is no longer valid, then tells the object's
 * controller about the traces. placeVertices stores a starting region in the layer, and
 * m_regionValid carries the outcome of the placement from one update to the next until a full
 * deactivation clears it.
 */
#include "tdinteractivetoolsregionmode.h"

#include "graphicsscene.h"
#include "tdinteractivetoolsregionlayer.h"
#include "tdinteractivetoolsregionwidgetcontroller.h"
#include "tdobject.h"
#include "tdobjectmanager.h"
#include "tdobjectwidgetcontroller.h"
#include "tdtraceslayer.h"

#include <QGraphicsView>

TDInteractiveToolsRegionMode::TDInteractiveToolsRegionMode(GraphicsScene *scene, int objectType)
    : TDEditMode(scene)
    , m_objectType(objectType)
{ }

TDInteractiveToolsRegionMode::~TDInteractiveToolsRegionMode() = default;

void TDInteractiveToolsRegionMode::activate(bool on)
{
    TDEditMode::activate(on);
    if (on)
        return;
    for (QGraphicsView *view : scene()->views())
        view->viewport()->setCursor(Qt::ArrowCursor);
    // Under the temporary zoom the region stays where it is, so resuming keeps it.
    if (fullDeactivation())
        m_regionValid = false;
}

void TDInteractiveToolsRegionMode::update()
{
    // A failed placement leaves the flag false, so the next update tries again; a valid region
    // that the user has moved is left alone.
    if (m_switching || !m_regionValid)
        m_regionValid = initialiseRegion();
    if (TDObjectWidgetController *controller = TDObjectWidgetController::controller(m_objectType))
        controller->tracesChanged();
}

QRectF TDInteractiveToolsRegionMode::placementRect() const
{
    // Without a view the rectangle is null, which placeVertices treats as nowhere to place the
    // region.
    return m_view ? m_view->viewRect() : QRectF();
}

// Returns true only if the vertices were stored. The controller is optional: without one the
// region is still placed, but its visibility is not changed.
bool TDInteractiveToolsRegionMode::placeVertices(const QVector<QPointF> &vertices)
{
    TDObjectManager *objects = TDObjectManager::instance();
    TDObject *object = objects ? objects->object(m_objectType, -1) : nullptr;
    auto *layer = object ? dynamic_cast<TDInteractiveToolsRegionLayer *>(object->layer()) : nullptr;
    auto *controller = qobject_cast<TDInteractiveToolsRegionWidgetController *>(
        TDObjectWidgetController::controller(m_objectType));
    if (!layer)
        return false;
    const TDTracesLayer *traces = layer->tracesLayer();
    // With no traces or no visible area the layer is hidden, so that a region from earlier data
    // does not stay on screen.
    if (!traces || traces->traces().count() == 0 || placementRect().isNull()) {
        if (controller)
            controller->setLayerVisible(false);
        return false;
    }
    // The vertices are clamped and stored before the layer is shown, so it does not appear with
    // its old outline.
    layer->setVertices(TDInteractiveToolsRegionLayer::clampToRect(vertices, layer->clampRect()));
    if (controller)
        controller->setLayerVisible(true);
    layer->modify();
    return true;
}

void TDInteractiveToolsRegionMode::switchRegionWidgets(bool on)
{
    // The base mode decides whether this change concerns the widgets at all; if not, they stay as
    // they are.
    if (updatesWidgets(on))
        TDInteractiveToolsRegionWidgetController::switchRegion(m_objectType, on);
}
