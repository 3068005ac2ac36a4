/*
 * Passes the receiver and source files of an open SPS set to the preview, or null for both when
 * the set is closed.
 */
#include "hubspswidgetcontroller.h"

#include "hubsps.h"

HubSpsWidgetController::HubSpsWidgetController(QObject *parent)
    : HubPointsWidgetController(HubPointsPreview::SpsPreview, DBNameSpace::Sps, parent)
{ }

void HubSpsWidgetController::fillTabs(HubObject *object)
{
    auto *sps = static_cast<HubSps *>(object);
    if (sps->isOpen())
        preview()->refill(sps->rFile(), sps->sFile());
    else
        preview()->refill(nullptr, nullptr);
}
