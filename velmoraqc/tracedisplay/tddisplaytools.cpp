// The trace display's edit modes and tools: the mode actions, their exclusive switching, the
// active trace and first-break records, and the reset of every setting.
#include "tddisplay.h"
#include "tdactivetracelayer.h"
#include "tdactivetracemode.h"
#include "tdactivetraceobject.h"
#include "tdactivetracewidgetcontroller.h"
#include "tddisplayprivate.h"
#include "tdeditmode.h"
#include "tdfirstbreakslayer.h"
#include "tdfirstbreaksobject.h"
#include "tdfirstbreakswidgetcontroller.h"
#include "tdlmowidgetcontroller.h"
#include "tdnamespace.h"
#include "tdobjectmanager.h"
#include "tdtracemanager.h"

#include <createaction.h>
#include <jprocedure.h>
#include <jprocedureparameters.h>
#include <prompter.h>
#include <staysontopguard.h>

#include <QAction>
#include <QToolButton>

namespace {

// One mode action: its edit-mode index, the action, its slot and the mode it makes current.
struct ModeCommand
{
    // The index that editModeIndex returns and the project settings store. It differs from mode:
    // indexes 1 and 5 both lead to EditWindowsMode.
    int index;
    // A pointer to member rather than an action, so the static table holds no window's objects and
    // is resolved through d when used.
    QAction *TDDisplayPrivate::*action;
    // setEditMode calls this slot directly, after it has set the check marks quietly.
    void (TDDisplay::*slot)(bool);
    // The id passed to TDEditMode::setMode, and compared with the current mode when the command is
    // switched off.
    int mode;
};

// These three indexes get special handling in the code below and have to agree with the rows of
// modeCommands.
const int EditWindowsIndex = 1;
const int WindowsRegionIndex = 5;
const int LmoIndex = 8;

// The tools that share the region tool button: 2 to 5 are inside, while window editing (1) and
// active trace (6) are outside.
bool isRegionIndex(int index)
{
    return index >= 2 && index <= WindowsRegionIndex;
}

// In the order of the edit-mode indexes.
const QVector<ModeCommand> &modeCommands()
{
    // The row order matters: setEditMode calls the slots in this order and editModeIndex returns
    // the first checked row.
    static const QVector<ModeCommand> commands = {
        { 1, &TDDisplayPrivate::pActionEditWindows, &TDDisplay::editWindowsModeTriggered,
          TDNameSpace::EditWindowsMode },
        { 2, &TDDisplayPrivate::pActionInteractiveToolsTrace,
          &TDDisplay::interactiveToolsTraceModeTriggered, TDNameSpace::InteractiveToolsTraceMode },
        { 3, &TDDisplayPrivate::pActionInteractiveToolsTraceSegment,
          &TDDisplay::interactiveToolsTraceSegmentModeTriggered,
          TDNameSpace::InteractiveToolsTraceSegmentMode },
        { 4, &TDDisplayPrivate::pActionInteractiveToolsQuadrangle,
          &TDDisplay::interactiveToolsQuadrangleModeTriggered,
          TDNameSpace::InteractiveToolsQuadrangleMode },
        { WindowsRegionIndex, &TDDisplayPrivate::pActionInteractiveToolsWindows,
          &TDDisplay::interactiveToolsWindowsModeTriggered, TDNameSpace::EditWindowsMode },
        { 6, &TDDisplayPrivate::pActionActiveTrace, &TDDisplay::activeTraceModeTriggered,
          TDNameSpace::ActiveTraceMode },
        { 7, &TDDisplayPrivate::pActionFirstBreaks, &TDDisplay::firstBreaksModeTriggered,
          TDNameSpace::FirstBreaksMode },
        { LmoIndex, &TDDisplayPrivate::pActionLmo, &TDDisplay::lmoModeTriggered,
          TDNameSpace::LmoMode },
    };
    return commands;
}

// Gives null for an index without a row, such as 0. switchEditMode uses the result directly, so it
// must be called with an index from the table.
const ModeCommand *modeCommand(int index)
{
    for (const ModeCommand &command : modeCommands()) {
        if (command.index == index)
            return &command;
    }
    return nullptr;
}

// The cast is not checked at run time; it relies on the manager returning a TDFirstBreaksObject
// under this name.
TDFirstBreaksObject *firstBreaksObject()
{
    return static_cast<TDFirstBreaksObject *>(TDObjectManager::instance()->firstBreaksObject());
}

// bindTools and the reset use the result directly, so the first-breaks controller has to exist
// before either of them runs.
TDFirstBreaksWidgetController *firstBreaksController()
{
    return qobject_cast<TDFirstBreaksWidgetController *>(
        TDObjectWidgetController::controller(TDNameSpace::FirstBreaksObject));
}

// The job keeps its procedures, each with default parameters.
void resetJobParameters()
{
    // Changes a clone and hands it back through setProcedures, so the manager receives the reset
    // job as one change. A procedure without parameters is kept and skipped.
    TDTraceManager *traces = TDTraceManager::instance();
    JProcedures job = traces->procedures().clone();
    for (JProcedure *procedure : qAsConst(job)) {
        if (procedure->parameters())
            procedure->parameters()->reset();
    }
    traces->setProcedures(job);
}

} // namespace

void TDDisplay::createToolActions()
{
    // Mode actions have to be checkable, because editModeIndex reads the current mode from their
    // check marks.
    const auto modeAction = [this](const QString &icon, const QString &text) {
        QAction *action = createAction(this, text, text, QKeySequence(), true);
        action->setIcon(QIcon(icon));
        return action;
    };
    d->pActionActiveTrace = modeAction(QStringLiteral(":/activetrace.svg"), tr("Active Trace"));
    d->pActionFirstBreaks = modeAction(QStringLiteral(":/godograf.svg"), tr("First Breaks"));
    d->pActionLmo = modeAction(QStringLiteral(":/linearmoveout.svg"), tr("Linear Move Out"));
    d->pActionResetAllSettings = createAction(this, tr("Reset All Settings"),
                                              tr("Reset All Settings (%1)"),
                                              QKeySequence(tr("Ctrl+R")));
    d->pActionResetAllSettings->setIcon(QIcon(QStringLiteral(":/reset.svg")));
    d->pActionSettings = createAction(this, tr("Settings..."), tr("Visualization Settings (%1)"),
                                      QKeySequence(tr("Ctrl+S")));
    d->pActionSettings->setIcon(QIcon(QStringLiteral(":/settings.svg")));
    d->pActionSave = createAction(this, tr("Save..."), tr("Save Contents to Image File"));
    d->pActionPrint = createAction(this, tr("Print..."), tr("Print"));
    // These two calls create further actions named in modeCommands. All of them have to exist
    // before editModeIndex or setEditMode walks the table, since both dereference every action
    // they reach.
    createWindowActions();
    createInteractiveToolsActions();
}

// The tool layers and controllers read the window's records by address from now on.
void TDDisplay::bindTools()
{
    // From here on the records in d may be assigned new values but must keep their addresses for
    // as long as the layers and controllers are in use.
    TDActiveTraceObject::currentLayer()->setSettings(&d->activeTraceSettings);
    TDFirstBreaksLayer *firstBreaks = firstBreaksObject()->firstBreaksLayer();
    firstBreaks->setParameters(&d->firstBreaksParameters);
    firstBreaks->setSettings(&d->firstBreaksSettings);
    firstBreaksController()->setParameters(&d->firstBreaksParameters);
    // The view is passed on only if the active trace mode is already registered, so the modes have
    // to be created before this call.
    if (auto *activeTrace = qobject_cast<TDActiveTraceMode *>(
            TDEditMode::mode(TDNameSpace::ActiveTraceMode)))
        activeTrace->setView(d->pView);
    // The windows records are bound after the trace info widgets are rebuilt, the same order as in
    // setActiveTraceStatusBarSettings.
    TDActiveTraceWidgetController::instance()->rebuildTraceInfoWidgets();
    bindWindowsSettings();
    bindInteractiveTools();
}

int TDDisplay::editModeIndex() const
{
    // The check marks are read instead of TDEditMode::currentMode() because indexes 1 and 5 share
    // one mode and could not be told apart by it. Zoom has no row, so it is never reported.
    for (const ModeCommand &command : modeCommands()) {
        if ((d->*command.action)->isChecked())
            return command.index;
    }
    return 0;
}

// Edit Windows and Windows share mode 2: the slot of the other one would switch it off again.
void TDDisplay::setEditMode(int index)
{
    // All check marks are set before the first slot runs, so any slot that asks for editModeIndex
    // gets the final answer.
    for (const ModeCommand &command : modeCommands())
        setCheckedQuietly(d->*command.action, command.index == index);
    // For index 7 the slots of rows 1 to 6 and 8 get false and row 7 gets true. The late call for
    // row 8 does no harm, because switching off clears the current mode only if it belongs to that
    // row.
    for (const ModeCommand &command : modeCommands()) {
        if ((index == WindowsRegionIndex && command.index == EditWindowsIndex)
            || (index == EditWindowsIndex && command.index == WindowsRegionIndex))
            continue;
        (this->*command.slot)(command.index == index);
    }
}

void TDDisplay::activeTraceModeTriggered(bool on)
{
    // The literal has to match this command's row in modeCommands; the same holds for the 7 in the
    // next slot.
    switchEditMode(6, on);
}

void TDDisplay::firstBreaksModeTriggered(bool on)
{
    switchEditMode(7, on);
}

void TDDisplay::lmoModeTriggered(bool on)
{
    switchEditMode(LmoIndex, on);
}

void TDDisplay::activateActiveTraceMode(bool on)
{
    // Going through setEditMode keeps check marks and modes together. With false it switches off
    // whichever mode is on, not just the active trace.
    setEditMode(on ? 6 : 0);
}

// The zoom goes first, so the mode it suspended is switched off fully.
void TDDisplay::switchEditMode(int index, bool on)
{
    const ModeCommand *command = modeCommand(index);
    if (on) {
        // resumeFromZoom activates the suspended mode again, so the setMode call further down
        // finds it in its normal state and can hide its widgets.
        if (d->pActionZoom->isChecked()) {
            setCheckedQuietly(d->pActionZoom, false);
            TDEditMode::resumeFromZoom();
        }
        // The other actions are unchecked without running their slots; setMode is what switches
        // the previous mode off.
        for (const ModeCommand &other : modeCommands()) {
            if (other.index != index)
                setCheckedQuietly(d->*other.action, false);
        }
        // A region tool becomes the default of the shared button. Any other mode switches the
        // tools off and disables the region menu.
        if (isRegionIndex(index)) {
            d->pToolButtonRegion->setDefaultAction(d->*command->action);
        } else {
            switchToolsOff();
            setRegionMenuEnabled(false);
        }
        // Linear moveout is applied only while its own mode is on, so entering any other mode
        // turns it off here.
        d->tracesLayerParameters.setApplyLmo(index == LmoIndex);
        // Has to come before setMode: saveObjects looks at the current mode to see whether windows
        // were being edited, and setMode replaces it.
        saveObjects();
        TDEditMode::setMode(command->mode);
        return;
    }
    // A slot called directly (a closed dock or tool window) leaves its action unchecked too.
    setCheckedQuietly(d->*command->action, false);
    if (index == LmoIndex)
        d->tracesLayerParameters.setApplyLmo(false);
    // Also runs before the mode is cleared, so edited windows are still offered for saving.
    saveObjects();
    // Clears only this command's own mode, so a late call for index 6 leaves a first-breaks mode
    // that has replaced it alone. The first test keeps a null current mode from matching an
    // unregistered one.
    if (TDEditMode::currentMode() && TDEditMode::currentMode() == TDEditMode::mode(command->mode))
        TDEditMode::clearMode();
}

void TDDisplay::setFirstBreaksSettings(const TDFirstBreaksSettings &settings)
{
    // Takes over just the colour and leaves the rest of the record as it is. The layer reads the
    // record by address, so modify() follows the change.
    d->firstBreaksSettings.setColor(settings.color());
    firstBreaksObject()->layer()->modify();
}

void TDDisplay::setActiveTraceStatusBarSettings(const TDActiveTraceStatusBarSettings &settings)
{
    // The record is assigned first, as both the layer and the rebuilt info widgets are meant to
    // show the new values.
    d->activeTraceSettings = settings;
    TDActiveTraceObject::currentLayer()->modify();
    TDActiveTraceWidgetController::instance()->rebuildTraceInfoWidgets();
    bindWindowsSettings();
}

QString TDDisplay::activeTraceSplitterState() const
{
    return TDActiveTraceWidgetController::instance()->splitterState();
}

void TDDisplay::resetAllSettingsTriggered()
{
    // The guard lasts for the whole method, so it covers the question as well as the reset.
    StaysOnTopGuard guard(this);
    if (Prompter::instance()->question(this, tr("Warning"),
                                       tr("Do You want to reset all settings?"))
        != QMessageBox::Yes)
        return;
    if (TDEditMode *zoom = TDEditMode::mode(TDNameSpace::ZoomMode))
        zoom->reset();
    // Unlike applyDefaultSettings this really resets the display settings. It makes no call to
    // change the edit mode, fit to view, processing kind, tools attributes mask, splitter or
    // attribute list.
    applySettings(TDDisplaySettings());
    TDTraceManager *traces = TDTraceManager::instance();
    traces->setDanParameters(JDanProcedureParameters());
    traces->setAgcParameters(JAgcProcedureParameters());
    // The window keeps the records of windows and tools until their owners take them.
    d->quadrangleWindowsSettings = TDQuadrangleWindowsSettings();
    bindWindowsSettings();
    setMoveoutCurveWindowsSettings(TDMoveoutCurveWindowsSettings());
    setInteractiveToolsAttributesParameters(TDInteractiveToolsAttributesParameters());
    applyInteractiveToolsSettings(TDInteractiveToolsTraceSettings(),
                                  TDInteractiveToolsTraceSegmentSettings(),
                                  TDInteractiveToolsQuadrangleSettings());
    setActiveTraceStatusBarSettings(TDActiveTraceStatusBarSettings());
    d->firstBreaksParameters = TDFirstBreaksParameters();
    setFirstBreaksSettings(TDFirstBreaksSettings());
    d->lmoSettings = TDLmoSettings();
    // The parameters and the LMO record were assigned directly, which no widget notices, so both
    // controllers are asked to show them again.
    firstBreaksController()->updateWidgets();
    if (auto *lmo = qobject_cast<TDLmoWidgetController *>(
            TDObjectWidgetController::controller(TDNameSpace::LmoObject)))
        lmo->updateWidgets();
    // The job is reset before the refresh, so the traces are refreshed with the default
    // parameters.
    resetJobParameters();
    refreshTraces();
}
