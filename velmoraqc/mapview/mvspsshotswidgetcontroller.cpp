/*
 * Supplies the shot kind, the SPS current shot point and the default shot settings to the
 * hand-over code shared in the base class.
 */
#include "mvspsshotswidgetcontroller.h"

#include "mvobjectmanager.h"
#include "mvspsshotssettings.h"

MVSpsShotsWidgetController::MVSpsShotsWidgetController(QObject *parent)
    : MVSpsPointsWidgetController(parent)
{ }

void MVSpsShotsWidgetController::currentPointActivated()
{
    handToCurrentPoint(MVNameSpace::SpsShotsObject,
                       MVObjectManager::instance()->spsCurrentShotPointObject());
}

void MVSpsShotsWidgetController::activePatternActivated()
{
    handToPattern(MVNameSpace::SpsShotsObject);
}

void MVSpsShotsWidgetController::applySettings()
{
    MVSpsPointsWidgetController::applySettings();
    // The base apply has to come first, so that both hand-overs pass on the symbol just applied.
    currentPointActivated();
    activePatternActivated();
}

std::unique_ptr<MVPointSymbolSettings> MVSpsShotsWidgetController::defaultSettings() const
{
    return std::make_unique<MVSpsShotsSettings>();
}
