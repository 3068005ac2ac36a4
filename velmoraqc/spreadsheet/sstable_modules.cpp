/*
 * Builds the trace display, the map view and the SPS spreadsheet as windows beside the main table,
 * and wires them to it, to each other and to the object, attributes and trace managers.
 * createModuleWindows() has to run before createConnections(), which dereferences the windows and
 * calls the other connect helpers. From then on a pick in one window reaches the others by
 * signals, and a request for another seismogram passes through SSTable to the attributes manager.
 * Each window is paired with a checkable action, and the handlers near the end keep the two in
 * step by blocking signals around the closes and check changes they make themselves.
 */
#include "sstable.h"
#include "sstable_p.h"

#include "ssattributesmanager.h"
#include "ssattributestablewidget.h"
#include "sseditunqualifiedattributesmode.h"
#include "ssselectcurrentattributesmode.h"

#include <hubobject.h>
#include <hubobjectmanager.h>
#include <hubobjectmanagerdialog.h>
#include <mvactivepatternmode.h>
#include <mvactivetracemode.h>
#include <mvactivetracewidgetcontroller.h>
#include <mvgeometryattributesmanager.h>
#include <mvobjectmanager.h>
#include <mvregisterfamilies.h>
#include <mvspsactivepatternmode.h>
#include <mvspsactivepatternwidgetcontroller.h>
#include <mvspscurrentreceiverpointmode.h>
#include <mvspscurrentreceiverpointwidgetcontroller.h>
#include <mvspscurrentshotpointmode.h>
#include <mvspscurrentshotpointwidgetcontroller.h>
#include <mvspsreceiverswidgetcontroller.h>
#include <mvspsshotswidgetcontroller.h>
#include <mvview.h>
#include <spsseditspsmode.h>
#include <spssselectcurrentrowmode.h>
#include <spsstable.h>
#include <statusbar.h>
#include <tdactivetracemode.h>
#include <tdactivetracewidgetcontroller.h>
#include <tddisplay.h>
#include <tdeditmode.h>
#include <tdnamespace.h>
#include <tdtracemanager.h>

#include <QAction>
#include <QMenu>
#include <QSignalBlocker>
#include <QTabBar>

#include <algorithm>

// The windows are only created and titled; no call here shows one. That is left to the handlers of
// their actions.
void SSTable::createModuleWindows()
{
    // The dialog has this table as its parent, so Qt deletes it with the table. The three windows
    // below are built without a parent argument: these lines give the table no ownership of them
    // through Qt's object tree.
    d->pObjectManagerDialog = new HubObjectManagerDialog(this);
    d->pTraceDisplay = new TDDisplay;
    d->pTraceDisplay->setWindowIcon(QIcon(QStringLiteral(":/tracedisplay.svg")));
    d->pTraceDisplay->setWindowTitle(tr("Trace Display"));
    // Comes before the map view is built, so the families are already registered when its
    // constructor runs.
    mvRegisterFamilies();
    d->pMapView = new MVView;
    d->pMapView->setWindowIcon(QIcon(QStringLiteral(":/mapview.svg")));
    d->pMapView->setWindowTitle(tr("Map View"));
    d->pSpsSpreadSheet = new SpsSSTable;
    d->pSpsSpreadSheet->setWindowIcon(QIcon(QStringLiteral(":/spsspreadsheet.svg")));
    d->pSpsSpreadSheet->setWindowTitle(tr("SPS Spreadsheet"));
}

// Both modes are registered under fixed numbers before mode(0) is asked for, because its result is
// used without a null check. The table therefore starts in mode 0, selecting current attributes,
// and not in mode 1.
void SSTable::createEditModes(SSAttributesTableWidget *table, StatusBar *statusBar)
{
    SSEditMode::registerMode(0, new SSSelectCurrentAttributesMode(table, statusBar));
    SSEditMode::registerMode(1, new SSEditUnqualifiedAttributesMode(table, statusBar));
    SSEditMode::mode(0)->activate(true);
}

// Call it once. A plain connect() made twice delivers its signal twice, and a doubled closed()
// would toggle a window's action off and straight back on.
void SSTable::createConnections()
{
    connect(d->pActionNew, &QAction::triggered, this, &SSTable::newTriggered);
    connect(d->pActionOpen, &QAction::triggered, this, &SSTable::openTriggered);
    connect(d->pActionProjectsManaging, &QAction::triggered, this,
            &SSTable::projectsManagingTriggered);
    // The three actions share one slot, and the signal carries no more than a checked flag, so the
    // slot itself has to find out which action fired.
    for (QAction *add : { d->pActionAddLine, d->pActionAddSurvey, d->pActionAddSps })
        connect(add, &QAction::triggered, this, &SSTable::addObjectTriggered);
    connect(d->pActionObjectsManaging, &QAction::triggered, this,
            &SSTable::objectsManagingTriggered);
    connect(d->pActionIndexingKeys, &QAction::triggered, this, &SSTable::indexingKeysTriggered);
    connect(d->pActionRemaps, &QAction::triggered, this, &SSTable::remapsTriggered);
    connect(d->pActionDatabasePath, &QAction::triggered, this, &SSTable::databasePathTriggered);
    connect(d->pActionExportProject, &QAction::triggered, this, &SSTable::exportToArchiveTriggered);
    connect(d->pActionImportProject, &QAction::triggered, this,
            &SSTable::importFromArchiveTriggered);
    connect(d->pActionExportToTextFile, &QAction::triggered, this,
            &SSTable::exportToTextFileTriggered);
    // Goes through QWidget::close(), so the close event can still refuse the exit.
    connect(d->pActionExit, &QAction::triggered, this, &QWidget::close);
    // Checkable actions use toggled(), which also fires when code calls setChecked(). Code that
    // changes such an action without wanting its slot to run has to block the action's signals
    // first, as leaveMarkingMode() does.
    connect(d->pActionUnqualified, &QAction::toggled, this, &SSTable::unqualifiedTriggered);
    connect(d->pActionCalculate, &QAction::triggered, this, &SSTable::calculateTriggered);
    // The slot is overloaded, so its address alone would be ambiguous; QOverload<> picks the
    // version without arguments, and the signal's checked flag is dropped.
    connect(d->pActionResumeCalculation, &QAction::triggered, this,
            QOverload<>::of(&SSTable::resumeCalculationTriggered));
    connect(d->pActionCalculateForActivePattern, &QAction::triggered, this,
            &SSTable::calculateForActivePatternTriggered);
    connect(d->pActionApplyProcessing, &QAction::toggled, this, &SSTable::applyProcessingTriggered);
    connect(d->pActionAttributesParameters, &QAction::triggered, this,
            &SSTable::attributesParametersTriggered);
    connect(d->pActionAddAttribute, &QAction::triggered, this, &SSTable::addAttributeTriggered);
    connect(d->pActionStatistics, &QAction::triggered, this, &SSTable::statisticsTriggered);
    connect(d->pActionTableConfiguration, &QAction::triggered, this,
            &SSTable::tableConfigurationTriggered);
    connect(d->pActionSeparateFiles, &QAction::toggled, this, &SSTable::separateFilesTriggered);
    connect(d->pActionPutDownUnqualified, &QAction::toggled, this,
            &SSTable::putDownUnqualifiedTriggered);
    connect(d->pActionStayOnTop, &QAction::toggled, this, &SSTable::stayOnTopTriggered);
    connect(d->pActionEnglish, &QAction::toggled, this, &SSTable::languageTriggered);
    connect(d->pActionRussian, &QAction::toggled, this, &SSTable::languageTriggered);
    // The help actions may be absent. Only the first pointer is tested, so all three have to be
    // created or left out together.
    if (d->pActionHelpContents) {
        connect(d->pActionHelpContents, &QAction::triggered, this, &SSTable::helpContentsTriggered);
        connect(d->pActionSpreadSheetHelp, &QAction::triggered, this,
                &SSTable::spreadSheetHelpTriggered);
        connect(d->pActionTechnicalSupport, &QAction::triggered, this,
                &SSTable::technicalSupportTriggered);
    }
    connect(d->pActionAbout, &QAction::triggered, this, &SSTable::aboutTriggered);
    connect(d->pActionTraceDisplay, &QAction::toggled, this, &SSTable::traceDisplayTriggered);
    connect(d->pActionMapView, &QAction::toggled, this, &SSTable::mapViewTriggered);
    connect(d->pActionSpsSpreadSheet, &QAction::toggled, this, &SSTable::spsSpreadSheetTriggered);
    connect(d->pMenuAdd, &QMenu::aboutToShow, this, &SSTable::addObjectMenuShown);
    connect(d->pMenuAdd, &QMenu::aboutToHide, this, &SSTable::addObjectMenuHidden);
    // Connected on the menu and not on its entries: QMenu::triggered hands over the chosen action,
    // so entries added later need no connection of their own.
    connect(d->pMenuRecent, &QMenu::triggered, this, &SSTable::recentMenuTriggered);
    connect(d->pMenuToolBars, &QMenu::aboutToShow, this, &SSTable::toolBarsMenuShown);
    connect(d->pTabBar, &QTabBar::currentChanged, this, &SSTable::tabBarChanged);
    connect(d->pTable, &SSAttributesTableWidget::changeStatus, d->pStatusBar,
            &StatusBar::showFlashMessage);
    connect(d->pTraceDisplay, &TDDisplay::attributesCleared, this, &SSTable::attributesCleared);
    // A window closed by the user flips its action from checked to unchecked, which runs the
    // handler with false. The handler closes the window again with its signals blocked, so
    // closed() cannot come back and toggle the action a second time. This relies on the action
    // being checked whenever the window is open.
    connect(d->pTraceDisplay, &TDDisplay::closed, d->pActionTraceDisplay, &QAction::toggle);
    connect(d->pMapView, &MVView::closed, d->pActionMapView, &QAction::toggle);
    connect(d->pSpsSpreadSheet, &SpsSSTable::closed, d->pActionSpsSpreadSheet, &QAction::toggle);
    if (auto *pick = qobject_cast<MVActivePatternMode *>(MVEditMode::mode(MVActivePatternMode::Id)))
        connect(pick, &MVActivePatternMode::activated, this, &SSTable::activateSeismogram);
    connect(d->pTraceDisplay, &TDDisplay::activatePreviousSeismogram, this,
            &SSTable::activatePreviousSeismogram);
    connect(d->pTraceDisplay, &TDDisplay::activateNextSeismogram, this,
            &SSTable::activateNextSeismogram);
    connect(d->pMapView, &MVView::activatePreviousSeismogram, this,
            &SSTable::activatePreviousSeismogram);
    connect(d->pMapView, &MVView::activateNextSeismogram, this, &SSTable::activateNextSeismogram);
    connectActiveTrace();
    connectSpsPicks();
    connectMonitor();

    // The manager connections that end at this table are the ones disconnectStores() cuts.
    HubObjectManager *manager = objectManager();
    connect(manager, &HubObjectManager::objectCreated, this, &SSTable::objectCreated);
    connect(manager, &HubObjectManager::aboutToRemoveObject, this, &SSTable::aboutToRemoveObject);
    connect(manager, &HubObjectManager::objectRemoved, this, &SSTable::objectRemoved);
    connect(manager, &HubObjectManager::objectUpdated, this, &SSTable::objectUpdated);
    connect(manager, &HubObjectManager::objectOpened, this, &SSTable::objectOpened);
    connect(manager, &HubObjectManager::objectClosed, this, &SSTable::objectClosed);
    connect(manager, &HubObjectManager::failed, this, &SSTable::databaseFailed);
    TDTraceManager *traces = TDTraceManager::instance();
    connect(traces, &TDTraceManager::changed, this, &SSTable::seismogramActivated);
    connect(attributesManager(), &SSAttributesManager::started, this, &SSTable::projectOpened);
    connect(attributesManager(), &SSAttributesManager::stopped, this, &SSTable::projectClosed);
    // Runs from manager to manager without passing through this table; the trace manager's
    // changed() above then brings the news to seismogramActivated(). As the receiver is not this
    // table, disconnectStores() leaves the link in place.
    connect(attributesManager(), &SSAttributesManager::activated, traces,
            &TDTraceManager::activateSeismogram);
    connectSpsSpreadSheet();
}

// Carries picks from the map to the spreadsheet's row selection; connectSpsSpreadSheet() carries
// them the other way. The mode numbers must match those the modes were registered under: a cast to
// the wrong class gives null, and that link is then left out without any message.
void SSTable::connectSpsPicks()
{
    auto *rows = qobject_cast<SpsSSSelectCurrentRowMode *>(SpsSSEditMode::mode(0));
    if (!rows)
        return;
    if (auto *receiver = qobject_cast<MVSpsCurrentReceiverPointMode *>(MVEditMode::mode(5)))
        connect(receiver, &MVSpsCurrentReceiverPointMode::activated, rows,
                &SpsSSSelectCurrentRowMode::activateReceiverPoint);
    if (auto *shot = qobject_cast<MVSpsCurrentShotPointMode *>(MVEditMode::mode(6)))
        connect(shot, &MVSpsCurrentShotPointMode::activated, rows,
                &SpsSSSelectCurrentRowMode::activateShotPoint);
    if (auto *pattern = qobject_cast<MVSpsActivePatternMode *>(MVEditMode::mode(4)))
        connect(pattern, &MVSpsActivePatternMode::activated, rows,
                &SpsSSSelectCurrentRowMode::activateActivePattern);
}

// Carries the row chosen in the spreadsheet to the map. Each controller is tested on its own, so a
// missing one costs only its own links.
void SSTable::connectSpsSpreadSheet()
{
    connect(d->pSpsSpreadSheet, &SpsSSTable::fileWidgetActivated, d->pMapView,
            &MVView::activateSpsActivationMode);
    connect(d->pSpsSpreadSheet, &SpsSSTable::filesRebuilt, MVObjectManager::instance(),
            &MVObjectManager::updateViewRect);
    auto *rows = qobject_cast<SpsSSSelectCurrentRowMode *>(SpsSSEditMode::mode(0));
    auto *receiverPoint = qobject_cast<MVSpsCurrentReceiverPointWidgetController *>(
        MVObjectWidgetController::controller(MVNameSpace::SpsCurrentReceiverPointObject));
    auto *receivers = qobject_cast<MVSpsReceiversWidgetController *>(
        MVObjectWidgetController::controller(MVNameSpace::SpsReceiversObject));
    auto *shotPoint = qobject_cast<MVSpsCurrentShotPointWidgetController *>(
        MVObjectWidgetController::controller(MVNameSpace::SpsCurrentShotPointObject));
    auto *shots = qobject_cast<MVSpsShotsWidgetController *>(
        MVObjectWidgetController::controller(MVNameSpace::SpsShotsObject));
    auto *pattern = qobject_cast<MVSpsActivePatternWidgetController *>(
        MVObjectWidgetController::controller(MVNameSpace::SpsActivePatternObject));
    if (rows && receiverPoint)
        connect(rows, &SpsSSSelectCurrentRowMode::receiverPointActivated, receiverPoint,
                &MVSpsCurrentReceiverPointWidgetController::activateCurrentPoint);
    // A receiver row reaches two controllers: the one for the current point and the one for all
    // receivers. Shot rows are paired in the same way below.
    if (rows && receivers)
        connect(rows, &SpsSSSelectCurrentRowMode::receiverPointActivated, receivers,
                &MVSpsReceiversWidgetController::currentPointActivated);
    if (rows && shotPoint)
        connect(rows, &SpsSSSelectCurrentRowMode::shotPointActivated, shotPoint,
                &MVSpsCurrentShotPointWidgetController::activateCurrentPoint);
    if (rows && shots)
        connect(rows, &SpsSSSelectCurrentRowMode::shotPointActivated, shots,
                &MVSpsShotsWidgetController::currentPointActivated);
    if (rows && pattern)
        connect(rows, &SpsSSSelectCurrentRowMode::activePatternActivated, pattern,
                &MVSpsActivePatternWidgetController::activateActivePattern);
    // A pattern row goes to three controllers: the pattern's own, the receivers' and the shots'.
    if (rows && receivers)
        connect(rows, &SpsSSSelectCurrentRowMode::activePatternActivated, receivers,
                &MVSpsReceiversWidgetController::activePatternActivated);
    if (rows && shots)
        connect(rows, &SpsSSSelectCurrentRowMode::activePatternActivated, shots,
                &MVSpsShotsWidgetController::activePatternActivated);
    // Opposite of the fileWidgetActivated link above: entering the spreadsheet's editing mode
    // turns SPS activation off in the map.
    if (auto *editing = qobject_cast<SpsSSEditSpsMode *>(SpsSSEditMode::mode(1)))
        connect(editing, &SpsSSEditSpsMode::activated, d->pMapView,
                &MVView::disableSpsActivation);
}

void SSTable::connectActiveTrace()
{
    // The trace display's active trace mode and the map's follow each other without echo; the
    // map's clicks choose a trace there or activate the seismogram holding one.
    auto *traceMode = qobject_cast<TDActiveTraceMode *>(TDEditMode::mode(6));
    auto *marker = qobject_cast<MVActiveTraceWidgetController *>(
        MVObjectWidgetController::controller(MVNameSpace::ActiveTraceObject));
    auto *mapMode = qobject_cast<MVActiveTraceMode *>(MVEditMode::mode(MVActiveTraceMode::Id));
    auto *chooser = qobject_cast<TDActiveTraceWidgetController *>(
        TDObjectWidgetController::controller(TDNameSpace::ActiveTraceObject));
    if (traceMode && marker)
        connect(traceMode, &TDActiveTraceMode::traceChanged, marker,
                &MVActiveTraceWidgetController::traceChanged);
    if (traceMode)
        connect(traceMode, &TDActiveTraceMode::modeActivated, d->pMapView,
                &MVView::activateActiveTraceMode);
    // Without the map mode only the links from map to trace display are lost; those in the other
    // direction are already made.
    if (!mapMode)
        return;
    connect(mapMode, &MVActiveTraceMode::modeActivated, d->pTraceDisplay,
            &TDDisplay::activateActiveTraceMode);
    if (chooser)
        connect(mapMode, &MVActiveTraceMode::activated, chooser,
                &TDActiveTraceWidgetController::activateTrace);
    // Ends in the same slot as a pattern picked on the map, so marking is left before the
    // seismogram changes.
    connect(mapMode, &MVActiveTraceMode::activePatternActivated, this,
            &SSTable::activateSeismogram);
}

// The null signal and slot act as wildcards: every connection from these four senders to this
// table goes, whichever method made it. Connections from them to other receivers stay, and so do
// those from the windows, the actions and the monitor.
void SSTable::disconnectStores()
{
    disconnect(objectManager(), nullptr, this, nullptr);
    disconnect(attributesManager(), nullptr, this, nullptr);
    disconnect(MVGeometryAttributesManager::instance(), nullptr, this, nullptr);
    disconnect(TDTraceManager::instance(), nullptr, this, nullptr);
}

// Does nothing when marking is off, so callers need no test of their own.
void SSTable::leaveMarkingMode()
{
    if (!d->pActionUnqualified->isChecked())
        return;
    {
        // Blocked so that toggled(false) does not run the slot here; the direct call below runs it
        // exactly once, after the block has ended.
        const QSignalBlocker blocker(d->pActionUnqualified);
        d->pActionUnqualified->setChecked(false);
    }
    unqualifiedTriggered(false);
}

// Marking is left first, while the old seismogram is still the current one, and only then is the
// manager asked for the new one. The previous and next slots keep the same order.
void SSTable::activateSeismogram(int objId, SSKeysData keys)
{
    leaveMarkingMode();
    attributesManager()->activate(objId, keys);
}

void SSTable::activatePreviousSeismogram()
{
    leaveMarkingMode();
    attributesManager()->activatePrevious();
}

void SSTable::activateNextSeismogram()
{
    leaveMarkingMode();
    attributesManager()->activateNext();
}

// Returns false when the map view or the spreadsheet could not keep its edits; the trace display's
// save has no part in the result. The && stops at the first failure: if the map view fails, the
// spreadsheet is not asked to save at all.
bool SSTable::concludeModuleEdits()
{
    d->pTraceDisplay->saveObjects();
    return d->pMapView->saveObjects() && d->pSpsSpreadSheet->save();
}

// Unchecked closes the window without its closed(), which would toggle the action back.
void SSTable::traceDisplayTriggered(bool checked)
{
    if (checked) {
        d->pTraceDisplay->setVisible(true);
        return;
    }
    const QSignalBlocker blocker(d->pTraceDisplay);
    d->pTraceDisplay->close();
}

// A map view that refuses to close (its edits kept) leaves the action checked.
void SSTable::mapViewTriggered(bool checked)
{
    if (checked) {
        d->pMapView->setVisible(true);
        return;
    }
    bool closed;
    {
        // The inner scope ends the block right after close(), so the view's signals work again
        // whether it closed or refused.
        const QSignalBlocker blocker(d->pMapView);
        closed = d->pMapView->close();
    }
    if (!closed) {
        // After a refusal the action is already unchecked and has to be checked again. Unblocked,
        // setChecked(true) would emit toggled(true) and enter this handler a second time.
        const QSignalBlocker blocker(d->pActionMapView);
        d->pActionMapView->setChecked(true);
    }
}

// A spreadsheet whose edits could not be kept stays open with them, and the action checked.
void SSTable::spsSpreadSheetTriggered(bool checked)
{
    if (checked) {
        d->pSpsSpreadSheet->setVisible(true);
        return;
    }
    bool closed;
    {
        const QSignalBlocker blocker(d->pSpsSpreadSheet);
        closed = d->pSpsSpreadSheet->close();
    }
    if (!closed) {
        const QSignalBlocker blocker(d->pActionSpsSpreadSheet);
        d->pActionSpsSpreadSheet->setChecked(true);
    }
}

// Enables the action while at least one enabled SPS object of the current project is open. That
// alone neither shows the window nor checks the action. With none open, an empty list included,
// the window is closed and the action ends unchecked and disabled.
void SSTable::updatepSpsSpreadSheetActionState()
{
    HubObjectManager *manager = objectManager();
    const QList<HubObject *> sps = manager->objects(
        DBNameSpace::Sps, manager->currentProjectId(), DBNameSpace::EnabledState);
    const bool open =
        std::any_of(sps.begin(), sps.end(), [](HubObject *object) { return object->isOpen(); });
    if (open) {
        d->pActionSpsSpreadSheet->setEnabled(true);
        return;
    }
    if (d->pSpsSpreadSheet->isVisible()) {
        // Keeps closed() from toggling the action, whose state is set explicitly below.
        const QSignalBlocker blocker(d->pSpsSpreadSheet);
        d->pSpsSpreadSheet->close();
    }
    {
        // Without the block, unchecking would run spsSpreadSheetTriggered(false) and close the
        // window a second time.
        const QSignalBlocker blocker(d->pActionSpsSpreadSheet);
        d->pActionSpsSpreadSheet->setChecked(false);
    }
    d->pActionSpsSpreadSheet->setEnabled(false);
}
