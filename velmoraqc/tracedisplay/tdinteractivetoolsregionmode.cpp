#include "tdinteractivetoolsregionmode.h"

#include "graphicsscene.h"
#include "tdobjectwidgetcontroller.h"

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
    if (m_switching || !m_regionValid)
        m_regionValid = initialiseRegion();
    if (TDObjectWidgetController *controller = TDObjectWidgetController::controller(m_objectType))
        controller->tracesChanged();
}
