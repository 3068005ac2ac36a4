/*
 * Supplies the receiver kind, the SPS current receiver point and the default receiver settings to
 * the hand-over code shared in the base class.
 */
#include "mvspsreceiverswidgetcontroller.h"

#include "mvobjectmanager.h"
#include "mvspsreceiverssettings.h"

MVSpsReceiversWidgetController::MVSpsReceiversWidgetController(QObject *parent)
    : MVSpsPointsWidgetController(parent)
{ }

void MVSpsReceiversWidgetController::currentPointActivated()
{
    handToCurrentPoint(MVNameSpace::SpsReceiversObject,
                       MVObjectManager::instance()->spsCurrentReceiverPointObject());
}

void MVSpsReceiversWidgetController::activePatternActivated()
{
    handToPattern(MVNameSpace::SpsReceiversObject);
}

void MVSpsReceiversWidgetController::applySettings()
{
    MVSpsPointsWidgetController::applySettings();
    // The base apply has to come first, so that both hand-overs pass on the symbol just applied.
    currentPointActivated();
    activePatternActivated();
}

std::unique_ptr<MVPointSymbolSettings> MVSpsReceiversWidgetController::defaultSettings() const
{
    return std::make_unique<MVSpsReceiversSettings>();
}
