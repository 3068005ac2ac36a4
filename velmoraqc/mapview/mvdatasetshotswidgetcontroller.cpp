/*
 * Hands the shots' symbol on at two moments: when the trace manager reports a change, and after
 * the page is applied.
 */
#include "mvdatasetshotswidgetcontroller.h"

#include "mvdatasetshotssettings.h"

#include <tdtracemanager.h>

MVDatasetShotsWidgetController::MVDatasetShotsWidgetController(QObject *parent)
    : MVDatasetPointsWidgetController(parent)
{
    connect(TDTraceManager::instance(), &TDTraceManager::changed, this,
            &MVDatasetShotsWidgetController::tracesChanged);
}

void MVDatasetShotsWidgetController::applySettings()
{
    // Applied before the hand-over, which takes the symbol from the object's record and would
    // otherwise pass on the old one.
    MVDatasetPointsWidgetController::applySettings();
    tracesChanged();
}

void MVDatasetShotsWidgetController::tracesChanged()
{
    handSymbolsOn(MVNameSpace::DatasetShotsObject);
}

std::unique_ptr<MVPointSymbolSettings> MVDatasetShotsWidgetController::defaultSettings() const
{
    return std::make_unique<MVDatasetShotsSettings>();
}
