/*
 * The base constructor has already made the tab widget when the preview is built on it, so the
 * "Geometry" page follows the information tab.
 */
#include "hubpointswidgetcontroller.h"

#include <QTabWidget>

HubPointsWidgetController::HubPointsWidgetController(HubPointsPreview::Kind kind, int typeMask,
                                                     QObject *parent)
    : HubObjectWidgetController(typeMask, parent)
    , m_preview(new HubPointsPreview(kind, tabWidget()))
{
    tabWidget()->addTab(m_preview->page(), tr("Geometry"));
}

HubPointsPreview *HubPointsWidgetController::preview() const
{
    return m_preview;
}
