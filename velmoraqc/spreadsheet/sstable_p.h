#ifndef SSTABLE_P_H
#define SSTABLE_P_H

// The spreadsheet window's private record and what its source files share.

#include "ssattributescalculator.h"
#include "ssattributescleaner.h"
#include "ssattributesexporter.h"
#include "ssattributesinspector.h"
#include "ssattributesmanager.h"
#include "ssattributestablerebuilder.h"
#include "ssjobrunner.h"
#include "ssrealtimemonitor.h"
#include "ssrecentprojects.h"
#include "ssstatisticscalculator.h"

#include <hubobject.h>
#include <hubobjectmanager.h>

#include <QHash>
#include <QList>

class HubObjectManagerDialog;
class MVView;
class QAction;
class QActionGroup;
class QLabel;
class QMenu;
class QTabBar;
class QToolBar;
class QToolButton;
class QWidget;
class SSAttributesTableWidget;
class SSRealTimeMonitorMessages;
class SpsSSTable;
class StatusBar;
class TDDisplay;

struct SSTablePrivate
{
    QAction *pActionNew = nullptr;
    QAction *pActionOpen = nullptr;
    QAction *pActionProjectsManaging = nullptr;
    QAction *pActionAddLine = nullptr;
    QAction *pActionAddSurvey = nullptr;
    QAction *pActionAddSps = nullptr;
    QAction *pActionObjectsManaging = nullptr;
    QAction *pActionRemaps = nullptr;
    QAction *pActionDatabasePath = nullptr;
    QAction *pActionExportProject = nullptr;
    QAction *pActionImportProject = nullptr;
    QAction *pActionExportToTextFile = nullptr;
    QAction *pActionExit = nullptr;
    QAction *pActionUnqualified = nullptr;
    QAction *pActionCalculate = nullptr;
    QAction *pActionResumeCalculation = nullptr;
    QAction *pActionCalculateForActivePattern = nullptr;
    QAction *pActionApplyProcessing = nullptr;
    QAction *pActionSeparateFiles = nullptr;
    QAction *pActionPutDownUnqualified = nullptr;
    QAction *pActionAttributesParameters = nullptr;
    QAction *pActionAddAttribute = nullptr;
    QAction *pActionStatistics = nullptr;
    QAction *pActionTableConfiguration = nullptr;
    QAction *pActionRealTimeMonitoring = nullptr;
    QAction *pActionRealTimeMonitoringParameters = nullptr;
    QAction *pActionIndexingKeys = nullptr;
    QAction *pActionStayOnTop = nullptr;
    QAction *pActionEnglish = nullptr;
    QAction *pActionRussian = nullptr;
    QAction *pActionHelpContents = nullptr;
    QAction *pActionSpreadSheetHelp = nullptr;
    QAction *pActionTechnicalSupport = nullptr;
    QAction *pActionAbout = nullptr;
    QAction *pActionTraceDisplay = nullptr;
    QAction *pActionMapView = nullptr;
    QAction *pActionSpsSpreadSheet = nullptr;
    QActionGroup *pLanguageGroup = nullptr;

    QMenu *pMenuAdd = nullptr;
    QMenu *pMenuTemplates = nullptr;
    QMenu *pMenuRecent = nullptr;
    QMenu *pMenuToolBars = nullptr;
    QMenu *pMenuLanguage = nullptr;
    QToolBar *pToolBarProject = nullptr;
    QToolBar *pToolBarEdit = nullptr;
    QToolBar *pToolBarWindows = nullptr;
    QToolButton *pToolButtonAdd = nullptr;
    QAction *pToolButtonAddAction = nullptr;
    HubObjectManagerDialog *pObjectManagerDialog = nullptr;
    TDDisplay *pTraceDisplay = nullptr;
    MVView *pMapView = nullptr;
    SpsSSTable *pSpsSpreadSheet = nullptr;

    StatusBar *pStatusBar = nullptr;
    QWidget *pCentralWidget = nullptr;
    QTabBar *pTabBar = nullptr;
    SSAttributesTableWidget *pTable = nullptr;

    // Enabled exactly while a project is open.
    QList<QAction *> projectActions;
    QList<QWidget *> projectWidgets;

    SSRecentProjects recent;
    // Project id -> name, so that a renamed project's recent entry is found by its old name.
    QHash<int, QString> projectNames;

    // The one job thread and the jobs, kept with their settings from run to run.
    SSJobRunner jobs;
    SSAttributesExporter exporter;
    SSAttributesCalculator calculator;
    SSAttributesInspector inspector;
    SSStatisticsCalculator statistics;
    SSAttributesTableRebuilder rebuilder;
    SSAttributesCleaner cleaner;
    SSRealTimeMonitor monitor;
    // The monitor's stage in work, among the status bar's permanent widgets.
    QLabel *pMonitorStage = nullptr;
    // Its messages since the program started, beside the stage.
    SSRealTimeMonitorMessages *pMonitorMessages = nullptr;

    // Show the monitoring verdict in the trace display.
    bool showVerdict = true;

    // The store may report several failures in a row; the program ends after the first.
    bool databaseFailed = false;
};

namespace {

inline HubObjectManager *objectManager()
{
    return HubObjectManager::instance();
}

inline SSAttributesManager *attributesManager()
{
    return SSAttributesManager::instance(QString());
}

// The records before the dataset's in the calculation, which goes through the datasets in the
// store's order, each dataset's records in a row.
inline int recordsBefore(int datasetId)
{
    HubObjectManager *manager = objectManager();
    int before = 0;
    for (HubObject *dataset :
         manager->objects(DBNameSpace::Line | DBNameSpace::Survey, manager->currentProjectId(),
                          DBNameSpace::AnyState)) {
        if (dataset->objectId() == datasetId)
            break;
        before += attributesManager()->objectRecordCount(dataset->objectId());
    }
    return before;
}

} // namespace

#endif // SSTABLE_P_H
