/*
 * Hands the receivers' symbol on at two moments: when the trace manager reports a change, and
 * after the page is applied.
 */
#include "mvdatasetreceiverswidgetcontroller.h"

#include "mvdatasetreceiverssettings.h"

#include <tdtracemanager.h>

MVDatasetReceiversWidgetController::MVDatasetReceiversWidgetController(QObject *parent)
    : MVDatasetPointsWidgetController(parent)
{
    connect(TDTraceManager::instance(), &TDTraceManager::changed, this,
            &MVDatasetReceiversWidgetController::tracesChanged);
}

void MVDatasetReceiversWidgetController::applySettings()
{
    // The base apply must come first, since the hand-over reads the symbol from the object's
    // record and not from the page.
    MVDatasetPointsWidgetController::applySettings();
    tracesChanged();
}

void MVDatasetReceiversWidgetController::tracesChanged()
{
    handSymbolsOn(MVNameSpace::DatasetReceiversObject);
}

std::unique_ptr<MVPointSymbolSettings> MVDatasetReceiversWidgetController::defaultSettings() const
{
    return std::make_unique<MVDatasetReceiversSettings>();
}
