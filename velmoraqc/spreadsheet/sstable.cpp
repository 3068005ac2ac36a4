#include "sstable.h"
#include "ssaddattributeworddialog.h"
#include "ssattributescalculator.h"
#include "ssattributescleaner.h"
#include "ssattributesexporter.h"
#include "ssattributesinspector.h"
#include "ssattributesmanager.h"
#include "ssattributesparameterscheckdialog.h"
#include "ssattributesparametersdialog.h"
#include "ssattributesparameterswidget.h"
#include "ssattributestablerebuilder.h"
#include "ssattributestablewidget.h"
#include "sseditunqualifiedattributesmode.h"
#include "ssindexingkeysdialog.h"
#include "ssjobrunner.h"
#include "ssrealtimemonitor.h"
#include "ssrealtimemonitoringparametersdialog.h"
#include "ssrealtimemonitormessages.h"
#include "ssrecentprojects.h"
#include "sssegyfilescheck.h"
#include "ssselectcurrentattributesmode.h"
#include "sssettingsreader.h"
#include "sssettingswriter.h"
#include "ssstartup.h"
#include "ssstatisticscalculator.h"
#include "ssstatisticsdialog.h"
#include "sstablesettingsdialog.h"
#include "sswindowdependencies.h"

#include <aboutdialog.h>
#include <autoprogressdialog.h>
#include <checkitemsdialog.h>
#include <createaction.h>
#include <dbmanager.h>
#include <dbproject.h>
#include <exeexecutablethread.h>
#include <guinamespace.h>
#include <helpprocess.h>
#include <hubbody.h>
#include <hubdbpathdialog.h>
#include <hubobject.h>
#include <hubobjectcreation.h>
#include <hubobjectmanager.h>
#include <hubobjectmanagerdialog.h>
#include <hubobjectoperations.h>
#include <hubprojectmanagerdialog.h>
#include <hubremapsdialog.h>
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
#include <progressdialog.h>
#include <prompter.h>
#include <qualitycoefficientparameters.h>
#include <selectitemsdialog.h>
#include <spsseditspsmode.h>
#include <spssselectcurrentrowmode.h>
#include <spsstable.h>
#include <statusbar.h>
#include <staysontopguard.h>
#include <tdactivetracemode.h>
#include <tdactivetracewidgetcontroller.h>
#include <tddisplay.h>
#include <tdeditmode.h>
#include <tdnamespace.h>
#include <tdtracemanager.h>

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QBuffer>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSaveFile>
#include <QScopedPointer>
#include <QSettings>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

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

SSTable *SSTable::s_instance = nullptr;

namespace {

const QRect defaultGeometry(150, 150, 300, 300);
const int clearRecentData = 32;
const int shownRecentProjects = 10;

// The progress dialog of each job kind: the class, whether the user may dismiss it, its texts
// and its button (none: the job's end closes it).
struct ProgressKind
{
    bool automatic;
    bool restricted;
    const char *title;
    const char *label;
    const char *button;
};

const ProgressKind progressKinds[] = {
    { false, false, QT_TRANSLATE_NOOP("SSTable", "Export Attributes"),
      QT_TRANSLATE_NOOP("SSTable", "Export attributes is in progress..."),
      QT_TRANSLATE_NOOP("SSTable", "Cancel") },
    { false, false, QT_TRANSLATE_NOOP("SSTable", "Attributes Calculation"),
      QT_TRANSLATE_NOOP("SSTable", "Attributes calculation is in progress..."),
      QT_TRANSLATE_NOOP("SSTable", "Pause") },
    { false, true, QT_TRANSLATE_NOOP("SSTable", "Attributes Inspection"),
      QT_TRANSLATE_NOOP("SSTable", "Attributes inspection is in progress..."), nullptr },
    { false, false, QT_TRANSLATE_NOOP("SSTable", "Attributes Statistics Calculation"),
      QT_TRANSLATE_NOOP("SSTable", "Attributes statistics calculation is in progress..."),
      QT_TRANSLATE_NOOP("SSTable", "Cancel") },
    { true, true, QT_TRANSLATE_NOOP("SSTable", "Attributes Table Rebuilding"),
      QT_TRANSLATE_NOOP("SSTable", "Attributes table rebuilding is in progress..."), nullptr },
    { true, true, QT_TRANSLATE_NOOP("SSTable", "Attributes Cleaning"),
      QT_TRANSLATE_NOOP("SSTable", "Attributes cleaning is in progress..."), nullptr },
};

const int calculationKind = 1;
const int inspectionKind = 2;
const int statisticsKind = 3;
const int rebuildingKind = 4;
const int cleaningKind = 5;
const AttributesNameSpace::FormatType formatTypes[] = { AttributesNameSpace::GeophysicalFormat,
                                                        AttributesNameSpace::TechnicalFormat };
const QString settingsBodyName = QStringLiteral("SpreadSheetSettings");

enum DatabasePathChoice { Retry, BrowseNewLocation, Close };

// What the user wants after the folder proved missing or the database would not open there.
DatabasePathChoice askDatabasePath(const QString &problem, QWidget *parent)
{
    const QString text = problem + QStringLiteral("\n\n")
        + SSTable::tr("Press 'Browse New Location' to browse the path.") + QStringLiteral("\n\n")
        + SSTable::tr("Press 'Close' to close the application.");
    const int choice = Prompter::instance()->chooseInTitleOnlyBox(
        parent, QMessageBox::Question, SSTable::tr("Warning"), text,
        { SSTable::tr("Retry"), SSTable::tr("Browse New Location"), SSTable::tr("Close") });
    switch (choice) {
    case 1:
        return BrowseNewLocation;
    case 2:
        return Close;
    default:
        return Retry;
    }
}

// Sets the folder and opens the database there; on a refusal the earlier path comes back and
// the store's error is returned. The failure relay is held back: the caller reports it.
bool openDatabaseAt(HubObjectManager *manager, const QString &folder, QString *error)
{
    const QString previous = manager->databasePath();
    manager->setDatabasePath(folder);
    const QSignalBlocker blocker(manager);
    if (manager->open())
        return true;
    *error = manager->dbManager()->lastError();
    manager->setDatabasePath(previous);
    return false;
}

HubObjectManager *objectManager()
{
    return HubObjectManager::instance();
}

SSAttributesManager *attributesManager()
{
    return SSAttributesManager::instance(QString());
}

// The open project's spreadsheet settings body; created (with its data type) when asked and
// missing. Null without a project or when it cannot be created.
HubBody *settingsBody(bool create)
{
    return HubBody::projectBody(settingsBodyName, DBNameSpace::SettingsBody, create);
}

// A row of the resume point after a dataset's records go: a row among them moves to the first
// record after them, a row past them moves back by their number.
int resumeRowWithout(int row, int before, int count)
{
    if (row <= before)
        return row;
    return row < before + count ? before : row - count;
}

// The row to resume from once COUNT records, all computed, came in at row BEFORE: a row at or
// after them moves past them; no calculation begun (row 0) stays so.
int resumeRowWith(int row, int before, int count)
{
    return row == 0 || row < before ? row : row + count;
}

// The records before the dataset's in the calculation, which goes through the datasets in the
// store's order, each dataset's records in a row.
int recordsBefore(int datasetId)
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

void appendOnce(QStringList *names, const QString &name)
{
    if (!names->contains(name))
        names->append(name);
}

// The words whose stored values the edit makes stale, each once (the cleaner blanks them):
// changed computations, the quality coefficients built on them, and the technical quality
// coefficient when its inputs changed.
QStringList staleAttributeNames(const AttributesParameters (&old)[2],
                                const AttributesParameters (&edited)[2])
{
    using namespace AttributesNameSpace;
    QStringList names;
    for (int i = 0; i < 2; ++i) {
        for (AttributeWordParameters *record : old[i]) {
            AttributeWordParameters *now = edited[i].value(record->name());
            if (now && !record->compareBaseParameters(now))
                appendOnce(&names, record->name());
        }
    }
    for (AttributeWordParameters *record : edited[0]) {
        const auto *quality = dynamic_cast<const QualityCoefficientParameters *>(record);
        if (quality
            && (names.contains(quality->signalNoiseName())
                || names.contains(quality->spectrumWidthName())
                || names.contains(quality->dominantFrequencyName())))
            appendOnce(&names, record->name());
    }
    if (names.contains(toString(ZeroTracesAttribute))
        || names.contains(toString(NoiseTracesAttribute)))
        appendOnce(&names, toString(TechnicalQualityCoefficientAttribute));
    return names;
}

// One entry per word of the format: kept words keep their entry, new ones are shown.
AttributesGeometry followingGeometry(const AttributesFormat &format, const AttributesGeometry &old)
{
    AttributesGeometry result;
    for (const AttributeWord &word : format)
        result.append(old.contains(word.name()) ? old[word.name()]
                                                : AttributeWordGeometry(word.name(), true));
    return result;
}

} // namespace

SSTable *SSTable::instance()
{
    if (!s_instance)
        s_instance = new SSTable;
    return s_instance;
}

void SSTable::deleteInstance()
{
    delete s_instance;
    s_instance = nullptr;
}

bool SSTable::exists()
{
    return s_instance;
}

bool SSTable::checkDatabasePath(const QString &path, QWidget *parent)
{
    HubObjectManager *manager = objectManager();
    if (manager->isOpen()) {
        manager->close();
        manager->clear();
    }
    if (path.isEmpty())
        return false;
    QString candidate = path;
    for (;;) {
        QString problem;
        QString error;
        if (!QFileInfo(candidate).isDir())
            problem = SSTable::tr("The database path '%1' is not exist. Perhaps an external HDD is "
                                  "turned off or there is another problem. Please, correct the "
                                  "problem and press 'Retry'.")
                          .arg(QDir::toNativeSeparators(candidate));
        else if (openDatabaseAt(manager, candidate, &error))
            return true;
        else
            problem = SSTable::tr("The project database at '%1' could not be opened: %2. Please, "
                                  "correct the problem and press 'Retry'.")
                          .arg(QDir::toNativeSeparators(candidate), error);
        switch (askDatabasePath(problem, parent)) {
        case Close:
            return false;
        case BrowseNewLocation: {
            const QString folder = Prompter::instance()->existingFolder(
                parent, SSTable::tr("Select Database Path"), candidate);
            if (!folder.isEmpty())
                candidate = QDir::toNativeSeparators(folder);
            break;
        }
        case Retry:
            break;
        }
    }
}

SSTable::SSTable(QWidget *parent)
    : QMainWindow(parent)
    , d(nullptr)
{
    init();
}

SSTable::~SSTable()
{
    stopMonitorSilently();
    // Nothing may reach this window's slots while it comes apart.
    disconnectStores();
    d->recent.write();
    saveWindowState();
    if (SSEditMode *choice = SSEditMode::mode(0))
        choice->activate(false);
    // The trace display takes the trace manager with it.
    delete d->pTraceDisplay;
    delete d->pMapView;
    delete d->pSpsSpreadSheet;
    delete d;
    d = nullptr;
    SSAttributesManager::deleteInstance();
    MVGeometryAttributesManager::destroy();
    HelpProcess::setLanguageSource(nullptr);
    HelpProcess::close();
}

void SSTable::init()
{
    d = new SSTablePrivate;
    // In the window's tree, so that it can be found; the destructor deletes d first, which
    // takes the thread out of the tree again.
    d->jobs.thread()->setParent(this);
    d->jobs.thread()->setObjectName(QStringLiteral("JobThread"));
    d->recent.read();
    HelpProcess::instance();
    HelpProcess::setLanguageSource([this] { return language(); });
    setWindowIcon(QIcon(QStringLiteral(":/velmoraqc.ico")));
    updateTitle();
    createActions();
    createMenus();
    createToolBars();
    createCentralWidget();
    createStatusBar();
    createModuleWindows();
    createEditModes(d->pTable, d->pStatusBar);
    readProjectNames();
    createConnections();
    restoreWindowState();
    setAnimated(false);
}

void SSTable::createActions()
{
    d->pActionNew = createAction(this, tr("New Project..."), tr("Create New Project"),
                                 QKeySequence(tr("Ctrl+N")));
    d->pActionNew->setIcon(QIcon(QStringLiteral(":/new.svg")));
    d->pActionOpen =
        createAction(this, tr("Open Project..."), tr("Open Project"), QKeySequence(tr("Ctrl+O")));
    d->pActionOpen->setIcon(QIcon(QStringLiteral(":/open.svg")));
    // The attributes manager must exist before the rule asks whether a project is open.
    SSAttributesManager::instance(QString());
    updateOpenProjectActionState();
    d->pActionProjectsManaging =
        createAction(this, tr("Projects Managing..."), tr("Launch Projects Managing"));
    d->pActionAddLine = createAction(this, tr("2D Line..."), tr("Add 2D Line"));
    d->pActionAddLine->setData(DBNameSpace::Line);
    d->pActionAddSurvey = createAction(this, tr("3D Survey..."), tr("Add 3D Survey"));
    d->pActionAddSurvey->setData(DBNameSpace::Survey);
    d->pActionAddSps = createAction(this, tr("SPS..."), tr("Add SPS"));
    d->pActionAddSps->setData(DBNameSpace::Sps);
    addObjectMenuHidden();
    d->pActionObjectsManaging =
        createAction(this, tr("Objects Managing..."), tr("Launch Objects Managing"));
    d->pActionObjectsManaging->setIcon(QIcon(QStringLiteral(":/objectsmanaging.svg")));
    d->pActionObjectsManaging->setEnabled(false);

    d->pActionIndexingKeys =
        createAction(this, tr("Grouping Keys..."), tr("Launch Grouping Keys Editor"));
    d->pActionRemaps = createAction(this, tr("Remaps..."), tr("Launch Remaps Editor"));
    d->pActionDatabasePath = createAction(this, tr("Database Path..."), tr("Set Database Path"));
    d->pActionExportProject = createAction(this, tr("Export Project..."), tr("Export Project"));
    d->pActionExportProject->setEnabled(false);
    d->pActionImportProject = createAction(this, tr("Import Project..."), tr("Import Project"));
    d->pActionImportProject->setEnabled(false);
    d->pActionExportToTextFile = createAction(this, tr("Save Spreadsheet to Text File..."),
                                              tr("Save Spreadsheet to Text File"));
    d->pActionExit = createAction(this, tr("Exit"), tr("Exit (%1)"), QKeySequence(tr("Ctrl+X")));
    d->pActionUnqualified = createAction(this, tr("Mark Defected Records"),
                                         tr("Mark Defected Records"), QKeySequence(), true);
    d->pActionUnqualified->setIcon(QIcon(QStringLiteral(":/markuserunqualified.svg")));
    d->pActionCalculate =
        createAction(this, tr("Calculate..."), tr("Launch Attributes Calculation"));
    d->pActionResumeCalculation =
        createAction(this, tr("Resume Calculation..."), tr("Resume Attributes Calculation"));
    d->pActionCalculateForActivePattern = createAction(this, tr("Calculate for Active Pattern..."),
                                                       tr("Calculate for Active Pattern"));
    d->pActionApplyProcessing =
        createAction(this, tr("Apply Processing"), tr("Apply Processing"), QKeySequence(), true);
    d->pActionSeparateFiles = createAction(this, tr("Separate Files"),
                                           tr("Separate Files Sorting"), QKeySequence(), true);
    d->pActionPutDownUnqualified =
        createAction(this, tr("Put Down Defected Records"), tr("Put Down Defected Records"),
                     QKeySequence(), true);
    d->pActionAttributesParameters =
        createAction(this, tr("Parameters..."), tr("Launch Attributes Configuration"));
    d->pActionAddAttribute = createAction(this, tr("Add Attribute..."), tr("Add Attribute"));
    d->pActionAddAttribute->setIcon(QIcon(QStringLiteral(":/addobject.svg")));
    d->pActionStatistics =
        createAction(this, tr("Statistics..."), tr("Launch Attributes Statistics"));
    d->pActionTableConfiguration = createAction(this, tr("Table Configuration..."),
                                                tr("Launch Attributes Table Configuration"));
    d->pActionRealTimeMonitoring =
        createAction(this, tr("Real-time Monitoring"), tr("Launch Real-time Monitoring"),
                     QKeySequence(), true);
    d->pActionRealTimeMonitoringParameters =
        createAction(this, tr("Real-time Monitoring Parameters..."),
                     tr("Launch Real-time Monitoring Parameters Configuration"));
    for (QAction *action :
         { d->pActionExportToTextFile, d->pActionUnqualified, d->pActionCalculate,
           d->pActionResumeCalculation, d->pActionCalculateForActivePattern,
           d->pActionApplyProcessing, d->pActionSeparateFiles, d->pActionPutDownUnqualified,
           d->pActionAttributesParameters, d->pActionAddAttribute, d->pActionStatistics,
           d->pActionTableConfiguration, d->pActionRealTimeMonitoring,
           d->pActionRealTimeMonitoringParameters })
        action->setEnabled(false);
    d->pActionStayOnTop =
        createAction(this, tr("Window Always on Top"), tr("Window Always on Top (%1)"),
                     QKeySequence(tr("Alt+T")), true);
    d->pActionEnglish =
        createAction(this, tr("English"), tr("Switch to English"), QKeySequence(), true);
    d->pActionRussian =
        createAction(this, tr("Russian"), tr("Switch to Russian"), QKeySequence(), true);
    d->pLanguageGroup = new QActionGroup(this);
    d->pLanguageGroup->addAction(d->pActionEnglish);
    d->pLanguageGroup->addAction(d->pActionRussian);
    // Without a help collection the help commands are left out.
    if (HelpProcess::hasCollection(1) || HelpProcess::hasCollection(2)) {
        d->pActionHelpContents =
            createAction(this, tr("Contents..."), tr("Launch Help Contents (%1)"),
                         QKeySequence(QKeySequence::HelpContents));
        d->pActionSpreadSheetHelp =
            createAction(this, tr("Spreadsheet Help..."), tr("Launch Spreadsheet Help"));
        d->pActionTechnicalSupport = createAction(this, tr("Technical Support..."),
                                                  tr("Show Technical Support Information"));
    }
    d->pActionAbout = createAction(this, tr("About..."), tr("About"));
    d->pActionTraceDisplay = createAction(this, tr("Trace Display"), tr("Launch Trace Display"),
                                          QKeySequence(), true);
    d->pActionTraceDisplay->setIcon(QIcon(QStringLiteral(":/tracedisplay.svg")));
    d->pActionTraceDisplay->setEnabled(false);
    d->pActionMapView = createAction(this, tr("Map View"), tr("Launch Map View"), QKeySequence(),
                                     true);
    d->pActionMapView->setIcon(QIcon(QStringLiteral(":/mapview.svg")));
    d->pActionSpsSpreadSheet = createAction(this, tr("SPS Editor"), tr("Launch SPS Editor"),
                                            QKeySequence(), true);
    d->pActionSpsSpreadSheet->setIcon(QIcon(QStringLiteral(":/spsspreadsheet.svg")));
    d->pActionSpsSpreadSheet->setEnabled(false);
}

void SSTable::createMenus()
{
    QMenu *project = menuBar()->addMenu(tr("Project"));
    project->addAction(d->pActionNew);
    project->addAction(d->pActionOpen);
    project->addAction(d->pActionProjectsManaging);
    project->addSeparator();
    d->pMenuAdd = new QMenu(tr("Add"), this);
    d->pMenuAdd->setIcon(QIcon(QStringLiteral(":/addobject.svg")));
    d->pMenuAdd->addActions({ d->pActionAddLine, d->pActionAddSurvey, d->pActionAddSps });
    d->pMenuAdd->setEnabled(false);
    project->addMenu(d->pMenuAdd);
    project->addAction(d->pActionObjectsManaging);
    project->addSeparator();
    d->pMenuTemplates = new QMenu(tr("Templates"), this);
    d->pMenuTemplates->addAction(d->pActionIndexingKeys);
    d->pMenuTemplates->addAction(d->pActionRemaps);
    project->addMenu(d->pMenuTemplates);
    project->addSeparator();
    project->addAction(d->pActionDatabasePath);
    project->addSeparator();
    project->addAction(d->pActionExportProject);
    project->addAction(d->pActionImportProject);
    project->addSeparator();
    project->addAction(d->pActionExportToTextFile);
    project->addSeparator();
    d->pMenuRecent = new QMenu(tr("Recent Projects"), this);
    d->pMenuRecent->setEnabled(false);
    project->addMenu(d->pMenuRecent);
    project->addSeparator();
    project->addAction(d->pActionExit);
    connect(project, &QMenu::aboutToShow, this, &SSTable::projectMenuShown);

    QMenu *edit = menuBar()->addMenu(tr("Edit"));
    edit->addAction(d->pActionUnqualified);

    QMenu *attributes = menuBar()->addMenu(tr("Attributes"));
    attributes->addAction(d->pActionCalculate);
    attributes->addAction(d->pActionResumeCalculation);
    attributes->addSeparator();
    attributes->addAction(d->pActionCalculateForActivePattern);
    attributes->addSeparator();
    attributes->addAction(d->pActionApplyProcessing);
    attributes->addSeparator();
    attributes->addAction(d->pActionAttributesParameters);
    attributes->addAction(d->pActionAddAttribute);
    attributes->addSeparator();
    attributes->addAction(d->pActionStatistics);

    QMenu *sorting = menuBar()->addMenu(tr("Sorting"));
    sorting->addAction(d->pActionSeparateFiles);
    sorting->addAction(d->pActionPutDownUnqualified);

    QMenu *view = menuBar()->addMenu(tr("View"));
    d->pMenuToolBars = new QMenu(tr("Tool Bars"), this);
    view->addMenu(d->pMenuToolBars);
    view->addSeparator();
    view->addAction(d->pActionStayOnTop);

    QMenu *tools = menuBar()->addMenu(tr("Tools"));
    tools->addAction(d->pActionTableConfiguration);
    tools->addSeparator();
    tools->addAction(d->pActionRealTimeMonitoring);
    tools->addAction(d->pActionRealTimeMonitoringParameters);
    tools->addSeparator();
    d->pMenuLanguage = new QMenu(tr("Language"), this);
    d->pMenuLanguage->addAction(d->pActionEnglish);
    d->pMenuLanguage->addAction(d->pActionRussian);
    tools->addMenu(d->pMenuLanguage);

    QMenu *windows = menuBar()->addMenu(tr("Windows"));
    windows->addAction(d->pActionTraceDisplay);
    windows->addAction(d->pActionMapView);
    windows->addAction(d->pActionSpsSpreadSheet);

    QMenu *help = menuBar()->addMenu(tr("Help"));
    if (d->pActionHelpContents) {
        help->addAction(d->pActionHelpContents);
        help->addAction(d->pActionSpreadSheetHelp);
        help->addSeparator();
        help->addAction(d->pActionTechnicalSupport);
        help->addSeparator();
    }
    help->addAction(d->pActionAbout);
}

// Each tool bar's toggle joins the window's own actions, which the Tool Bars menu and the
// context menu list.
void SSTable::createToolBars()
{
    d->pToolBarProject = addToolBar(tr("Project"));
    d->pToolBarProject->setObjectName(QStringLiteral("ProjectToolBar"));
    d->pToolBarProject->setIconSize(QSize(32, 32));
    d->pToolBarProject->addAction(d->pActionNew);
    d->pToolBarProject->addAction(d->pActionOpen);
    d->pToolBarProject->addSeparator();
    // The button repeats the kind of object added last.
    d->pToolButtonAdd = new QToolButton(this);
    d->pToolButtonAdd->setObjectName(QStringLiteral("AddObjectToolButton"));
    d->pToolButtonAdd->setPopupMode(QToolButton::MenuButtonPopup);
    d->pToolButtonAdd->addActions({ d->pActionAddLine, d->pActionAddSurvey, d->pActionAddSps });
    d->pToolButtonAdd->setDefaultAction(d->pActionAddLine);
    d->pToolButtonAddAction = d->pToolBarProject->addWidget(d->pToolButtonAdd);
    d->pToolButtonAddAction->setEnabled(false);
    addAction(d->pToolBarProject->toggleViewAction());
    d->pToolBarEdit = addToolBar(tr("Edit"));
    d->pToolBarEdit->setObjectName(QStringLiteral("EditToolBar"));
    d->pToolBarEdit->setIconSize(QSize(32, 32));
    d->pToolBarEdit->addAction(d->pActionUnqualified);
    addAction(d->pToolBarEdit->toggleViewAction());
    d->pToolBarWindows = addToolBar(tr("Windows"));
    d->pToolBarWindows->setObjectName(QStringLiteral("WindowsToolBar"));
    d->pToolBarWindows->setIconSize(QSize(32, 32));
    d->pToolBarWindows->addAction(d->pActionTraceDisplay);
    d->pToolBarWindows->addAction(d->pActionMapView);
    d->pToolBarWindows->addAction(d->pActionSpsSpreadSheet);
    addAction(d->pToolBarWindows->toggleViewAction());
    d->projectActions = { d->pToolButtonAddAction, d->pActionObjectsManaging };
    d->projectWidgets = { d->pMenuAdd };
}

void SSTable::createModuleWindows()
{
    d->pObjectManagerDialog = new HubObjectManagerDialog(this);
    d->pTraceDisplay = new TDDisplay;
    d->pTraceDisplay->setWindowIcon(QIcon(QStringLiteral(":/tracedisplay.svg")));
    d->pTraceDisplay->setWindowTitle(tr("Trace Display"));
    mvRegisterFamilies();
    d->pMapView = new MVView;
    d->pMapView->setWindowIcon(QIcon(QStringLiteral(":/mapview.svg")));
    d->pMapView->setWindowTitle(tr("Map View"));
    d->pSpsSpreadSheet = new SpsSSTable;
    d->pSpsSpreadSheet->setWindowIcon(QIcon(QStringLiteral(":/spsspreadsheet.svg")));
    d->pSpsSpreadSheet->setWindowTitle(tr("SPS Spreadsheet"));
}

// The attributes table under a tab bar of the two formats; each tab's data is its format type.
void SSTable::createCentralWidget()
{
    d->pCentralWidget = new QWidget(this);
    d->pTabBar = new QTabBar(d->pCentralWidget);
    d->pTabBar->setExpanding(false);
    for (AttributesNameSpace::FormatType type :
         { AttributesNameSpace::GeophysicalFormat, AttributesNameSpace::TechnicalFormat }) {
        const int tab = d->pTabBar->addTab(AttributesNameSpace::toString(type));
        d->pTabBar->setTabData(tab, int(type));
    }
    d->pTable = new SSAttributesTableWidget(d->pCentralWidget);
    auto *layout = new QVBoxLayout(d->pCentralWidget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(d->pTabBar);
    layout->addWidget(d->pTable);
    setCentralWidget(d->pCentralWidget);
    SSAttributesManager::instance(QString())->setTableWidget(d->pTable);
}

// The legend of the row colours beside the status bar's message.
void SSTable::createStatusBar()
{
    auto *legend = new QWidget(this);
    auto *layout = new QHBoxLayout(legend);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    const int h = fontMetrics().height();
    const QList<QPair<QColor, QString>> entries = {
        { QColor(Qt::gray), tr(" - defected records") },
        { QColor(252, 15, 192), tr(" - marked defected records") },
    };
    for (const auto &entry : entries) {
        auto *box = new QLabel(legend);
        box->setFrameShape(QFrame::Box);
        box->setFixedSize(h, h);
        box->setStyleSheet(QStringLiteral("QLabel {background:%1}").arg(entry.first.name()));
        auto *text = new QLabel(entry.second, legend);
        text->setMinimumWidth(20);
        layout->addWidget(box);
        layout->addWidget(text);
        layout->addItem(new QSpacerItem(30, 0, QSizePolicy::Fixed, QSizePolicy::Minimum));
    }
    d->pStatusBar = new StatusBar(this);
    d->pMonitorStage = new QLabel(this);
    d->pMonitorStage->setObjectName(QStringLiteral("MonitorStageLabel"));
    d->pMonitorMessages = new SSRealTimeMonitorMessages(this);
    d->pStatusBar->addPermanentWidget(d->pMonitorMessages, 0);
    d->pStatusBar->addPermanentWidget(d->pMonitorStage, 0);
    d->pStatusBar->addPermanentWidget(legend, 0);
    setStatusBar(d->pStatusBar);
}

void SSTable::createEditModes(SSAttributesTableWidget *table, StatusBar *statusBar)
{
    SSEditMode::registerMode(0, new SSSelectCurrentAttributesMode(table, statusBar));
    SSEditMode::registerMode(1, new SSEditUnqualifiedAttributesMode(table, statusBar));
    SSEditMode::mode(0)->activate(true);
}

void SSTable::createConnections()
{
    connect(d->pActionNew, &QAction::triggered, this, &SSTable::newTriggered);
    connect(d->pActionOpen, &QAction::triggered, this, &SSTable::openTriggered);
    connect(d->pActionProjectsManaging, &QAction::triggered, this,
            &SSTable::projectsManagingTriggered);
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
    connect(d->pActionExit, &QAction::triggered, this, &QWidget::close);
    connect(d->pActionUnqualified, &QAction::toggled, this, &SSTable::unqualifiedTriggered);
    connect(d->pActionCalculate, &QAction::triggered, this, &SSTable::calculateTriggered);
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
    connect(d->pMenuRecent, &QMenu::triggered, this, &SSTable::recentMenuTriggered);
    connect(d->pMenuToolBars, &QMenu::aboutToShow, this, &SSTable::toolBarsMenuShown);
    connect(d->pTabBar, &QTabBar::currentChanged, this, &SSTable::tabBarChanged);
    connect(d->pTable, &SSAttributesTableWidget::changeStatus, d->pStatusBar,
            &StatusBar::showFlashMessage);
    connect(d->pTraceDisplay, &TDDisplay::attributesCleared, this, &SSTable::attributesCleared);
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
    connect(attributesManager(), &SSAttributesManager::activated, traces,
            &TDTraceManager::activateSeismogram);
    connectSpsSpreadSheet();
}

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
    if (rows && receivers)
        connect(rows, &SpsSSSelectCurrentRowMode::activePatternActivated, receivers,
                &MVSpsReceiversWidgetController::activePatternActivated);
    if (rows && shots)
        connect(rows, &SpsSSSelectCurrentRowMode::activePatternActivated, shots,
                &MVSpsShotsWidgetController::activePatternActivated);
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
    if (!mapMode)
        return;
    connect(mapMode, &MVActiveTraceMode::modeActivated, d->pTraceDisplay,
            &TDDisplay::activateActiveTraceMode);
    if (chooser)
        connect(mapMode, &MVActiveTraceMode::activated, chooser,
                &TDActiveTraceWidgetController::activateTrace);
    connect(mapMode, &MVActiveTraceMode::activePatternActivated, this,
            &SSTable::activateSeismogram);
}

void SSTable::disconnectStores()
{
    disconnect(objectManager(), nullptr, this, nullptr);
    disconnect(attributesManager(), nullptr, this, nullptr);
    disconnect(MVGeometryAttributesManager::instance(), nullptr, this, nullptr);
    disconnect(TDTraceManager::instance(), nullptr, this, nullptr);
}

void SSTable::restoreWindowState()
{
    const QScopedPointer<QSettings> settings(SSStartup::spreadSheetSettings());
    restoreState(settings->value(QStringLiteral("MainWindow/State")).toByteArray(), 0);
    setGeometry(settings->value(QStringLiteral("MainWindow/Geometry"), defaultGeometry).toRect());
    if (settings->value(QStringLiteral("MainWindow/Maximized"), false).toBool())
        showMaximized();
    d->pActionStayOnTop->setChecked(
        settings->value(QStringLiteral("MainWindow/StayOnTop"), false).toBool());
}

void SSTable::saveWindowState() const
{
    const QScopedPointer<QSettings> settings(SSStartup::spreadSheetSettings());
    settings->setValue(QStringLiteral("MainWindow/State"), saveState(0));
    settings->setValue(QStringLiteral("MainWindow/Geometry"), geometry());
    settings->setValue(QStringLiteral("MainWindow/Maximized"), isMaximized());
    settings->setValue(QStringLiteral("MainWindow/StayOnTop"), d->pActionStayOnTop->isChecked());
}

void SSTable::setLanguage(int language)
{
    QAction *action = language == 1 ? d->pActionEnglish
        : language == 2             ? d->pActionRussian
                                    : nullptr;
    if (!action)
        return;
    disconnect(action, &QAction::toggled, this, &SSTable::languageTriggered);
    action->setChecked(true);
    connect(action, &QAction::toggled, this, &SSTable::languageTriggered);
}

int SSTable::language() const
{
    if (d->pActionEnglish->isChecked())
        return 1;
    return d->pActionRussian->isChecked() ? 2 : 0;
}

StatusBar *SSTable::statusBarWidget() const
{
    return d->pStatusBar;
}

SSAttributesTableWidget *SSTable::tableWidget() const
{
    return d->pTable;
}

void SSTable::setPutDownUnqualified(bool on)
{
    {
        const QSignalBlocker blocker(d->pActionPutDownUnqualified);
        d->pActionPutDownUnqualified->setChecked(on);
    }
    putDownUnqualifiedTriggered(on);
}

void SSTable::unqualifiedTriggered(bool checked)
{
    if (checked && d->pActionPutDownUnqualified->isChecked())
        setPutDownUnqualified(false);
    d->pActionSeparateFiles->setEnabled(!checked);
    d->pActionPutDownUnqualified->setEnabled(!checked);
    SSEditMode::mode(0)->activate(!checked);
    SSEditMode::mode(1)->activate(checked);
}

void SSTable::separateFilesTriggered(bool on)
{
    attributesManager()->setSeparateFiles(on);
    d->pTable->selectRow(0, true);
}

void SSTable::putDownUnqualifiedTriggered(bool on)
{
    attributesManager()->setPutDownUnqualified(on);
    d->pTable->selectRow(0, true);
}

void SSTable::tabBarChanged(int index)
{
    attributesManager()->setFormatType(
        AttributesNameSpace::FormatType(d->pTabBar->tabData(index).toInt()));
}

void SSTable::leaveMarkingMode()
{
    if (!d->pActionUnqualified->isChecked())
        return;
    {
        const QSignalBlocker blocker(d->pActionUnqualified);
        d->pActionUnqualified->setChecked(false);
    }
    unqualifiedTriggered(false);
}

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

QStringList SSTable::recentProjects() const
{
    return d->recent.entries();
}

void SSTable::openProject(int id)
{
    HubObjectManager *manager = objectManager();
    HubObject *project = manager->object(id);
    if (!project || project->typeId() != DBNameSpace::Project)
        return;
    QList<int> removals;
    if (!testFiles(id, &removals))
        return;
    manager->setCurrentProjectId(id);
    const auto *record = static_cast<const DBProject *>(project->dbObject());
    SSAttributesManager *attributes = attributesManager();
    attributes->setFileName(record->attributesFileName());
    attributes->open();
    // With the attributes database open, the records of the objects given up go with them.
    for (int removal : removals) {
        if (HubObject *object = manager->object(removal))
            removeObject(object);
    }
    MVGeometryAttributesManager *geometry = MVGeometryAttributesManager::instance();
    geometry->setFileName(record->geometryAttributesFormatFileName());
    geometry->open();

    if (!SSSegyFilesCheck(project, this).run()) {
        attributes->close(true);
        geometry->close();
        manager->setCurrentProjectId(-1);
        return;
    }
    const int others =
        DBNameSpace::Sps | DBNameSpace::Basemap | DBNameSpace::BinningGrid | DBNameSpace::Window;
    for (HubObject *object : manager->objects(others, id, DBNameSpace::AnyState))
        manager->openObject(object->objectId());
    manager->openObject(id);
    d->recent.moveToFront(recentKey(project->name()));
}

// A project without objects is not tested. A child whose files are missing may be given up
// alone; the project's own missing files leave only the whole project to remove.
bool SSTable::testFiles(int projectId, QList<int> *removals)
{
    HubObjectManager *manager = objectManager();
    const QList<HubObject *> children =
        manager->objects(DBNameSpace::AllTypes, projectId, DBNameSpace::AnyState);
    if (children.isEmpty())
        return true;
    HubObject *project = manager->object(projectId);
    const QString projectFile = project->missingFile();
    if (!projectFile.isEmpty()) {
        const QString text =
            tr("The data for the project '%1' has been corrupted: '%2' is missing. Do You want "
               "to remove the project '%1'?")
                .arg(project->name(), QDir::toNativeSeparators(projectFile));
        if (Prompter::instance()->question(this, tr("Warning"), text) == QMessageBox::Yes) {
            d->recent.remove(recentKey(project->name()));
            removeObject(project);
        }
        return false;
    }
    for (HubObject *child : children) {
        const QString missing = child->missingFile();
        if (missing.isEmpty())
            continue;
        const QString text =
            tr("The files of %1 '%2' in project '%3' are missing: '%4'. Do You want to remove %1 "
               "'%2' from the project?")
                .arg(child->typeName(RussianNameSpace::Nominative, 1), child->name(),
                     project->name(), QDir::toNativeSeparators(missing));
        if (Prompter::instance()->question(this, tr("Warning"), text) != QMessageBox::Yes)
            return false;
        removals->append(child->objectId());
    }
    return true;
}

void SSTable::closeProject(int id, bool clearTable)
{
    endMonitoring();
    HubObjectManager *manager = objectManager();
    if (manager->isOpen() && manager->object(id)) {
        manager->closeObject(id);
        const int closable = DBNameSpace::AllTypes & ~DBNameSpace::Project & ~DBNameSpace::Body;
        for (HubObject *object : manager->objects(closable, id, DBNameSpace::AnyState))
            manager->closeObject(object->objectId());
    }
    if (clearTable && attributesManager()->isOpen())
        attributesManager()->close(true);
    MVGeometryAttributesManager *geometry = MVGeometryAttributesManager::instance();
    if (geometry->isOpen())
        geometry->close();
    manager->setCurrentProjectId(-1);
}

void SSTable::switchProject(int id)
{
    if (!concludeModuleEdits())
        return;
    QApplication::setOverrideCursor(Qt::BusyCursor);
    closeProject(objectManager()->currentProjectId(), true);
    openProject(id);
    updateTitle();
    QApplication::restoreOverrideCursor();
}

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
        const QSignalBlocker blocker(d->pMapView);
        closed = d->pMapView->close();
    }
    if (!closed) {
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

void SSTable::newTriggered()
{
    StaysOnTopGuard guard(this);
    HubObject *project = createNewObject(DBNameSpace::Project, -1, this);
    if (project)
        switchProject(project->objectId());
}

void SSTable::openTriggered()
{
    StaysOnTopGuard guard(this);
    HubObjectManager *manager = objectManager();
    const int current = manager->currentProjectId();
    QStringList names;
    QList<QIcon> icons;
    for (HubObject *project : manager->objects(DBNameSpace::Project, -1, DBNameSpace::AnyState)) {
        if (project->objectId() == current)
            continue;
        names.append(project->name());
        icons.append(project->icon());
    }
    SelectItemsDialog dialog(this);
    dialog.setItems(names, icons);
    dialog.setWindowTitle(tr("Open Project"));
    dialog.resize(100, 220);
    if (dialog.exec() != QDialog::Accepted)
        return;
    QCoreApplication::processEvents();
    const QList<int> selected = dialog.selectedItems();
    if (selected.isEmpty())
        return;
    HubObject *project =
        manager->object(DBNameSpace::Project, dialog.itemText(selected.first()), -1);
    if (project && project->objectId() != manager->currentProjectId())
        switchProject(project->objectId());
}

void SSTable::projectsManagingTriggered()
{
    if (!concludeModuleEdits())
        return;
    StaysOnTopGuard guard(this);
    HubProjectManagerDialog dialog(this);
    dialog.setWindowTitle(tr("Projects Managing"));
    connect(&dialog, &HubProjectManagerDialog::openProject, this, [this](int id) {
        closeProject(objectManager()->currentProjectId(), true);
        openProject(id);
    });
    connect(&dialog, &HubProjectManagerDialog::closeProject, this, &SSTable::closeProject);
    dialog.exec();
    updateTitle();
}

void SSTable::objectsManagingTriggered()
{
    if (!concludeModuleEdits())
        return;
    StaysOnTopGuard guard(this);
    HubObjectManager *manager = objectManager();
    HubObject *project = manager->object(manager->currentProjectId());
    if (!project || project->typeId() != DBNameSpace::Project)
        return;
    d->pObjectManagerDialog->setCurrentObject(project->objectId());
    d->pObjectManagerDialog->setWindowTitle(
        tr("Objects Managing of %1 '%2'")
            .arg(project->typeName(RussianNameSpace::Genitive, 1), project->dbPath()));
    d->pObjectManagerDialog->exec();
}

void SSTable::addObjectTriggered()
{
    StaysOnTopGuard guard(this);
    auto *action = qobject_cast<QAction *>(sender());
    if (!action)
        return;
    d->pToolButtonAdd->setDefaultAction(action);
    addObjects(action->data().toInt(), objectManager()->currentProjectId(), this);
}

// The open menu shows the plain object icons; the closed menu and the tool button those with a
// plus sign.
void SSTable::addObjectMenuShown()
{
    d->pActionAddLine->setIcon(QIcon(QStringLiteral(":/objects/line.svg")));
    d->pActionAddSurvey->setIcon(QIcon(QStringLiteral(":/objects/survey.svg")));
    d->pActionAddSps->setIcon(QIcon(QStringLiteral(":/objects/sps.svg")));
}

void SSTable::addObjectMenuHidden()
{
    d->pActionAddLine->setIcon(QIcon(QStringLiteral(":/objects/lineplus.svg")));
    d->pActionAddSurvey->setIcon(QIcon(QStringLiteral(":/objects/surveyplus.svg")));
    d->pActionAddSps->setIcon(QIcon(QStringLiteral(":/objects/spsplus.svg")));
}

void SSTable::indexingKeysTriggered()
{
    StaysOnTopGuard guard(this);
    SSIndexingKeysDialog dialog(this);
    dialog.setWindowTitle(tr("Grouping Keys Editor"));
    dialog.setTemplates(-1);
    dialog.exec();
}

void SSTable::remapsTriggered()
{
    StaysOnTopGuard guard(this);
    HubRemapsDialog dialog(this);
    dialog.setWindowTitle(tr("Remaps Editor"));
    dialog.loadTemplates(-1);
    dialog.exec();
}

// Moves the program to another database folder; giving the new folder up closes the window.
void SSTable::databasePathTriggered()
{
    StaysOnTopGuard guard(this);
    HubDBPathDialog dialog(objectManager()->databasePath(), this);
    dialog.setWindowTitle(tr("Select Database Path"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    QCoreApplication::processEvents();
    if (!concludeModuleEdits())
        return;
    QApplication::setOverrideCursor(Qt::BusyCursor);
    const bool relocated = moveDatabase(dialog.path());
    QApplication::restoreOverrideCursor();
    if (!relocated)
        close();
}

// Closes the open project and moves the program to the database folder; the window then shows
// the folder it is on. False when the folder was given up.
bool SSTable::moveDatabase(const QString &path)
{
    closeProject(objectManager()->currentProjectId(), true);
    const bool moved = checkDatabasePath(path, nullptr);
    readProjectNames();
    updateTitle();
    updateOpenProjectActionState();
    return moved;
}

// Projects are not exported or imported as archives.
void SSTable::exportToArchiveTriggered() { }

void SSTable::importFromArchiveTriggered() { }

void SSTable::projectMenuShown()
{
    d->pMenuRecent->clear();
    d->pMenuRecent->setEnabled(!d->recent.isEmpty() && !isMonitoring());
    if (d->recent.isEmpty())
        return;
    HubObjectManager *manager = objectManager();
    HubObject *open = manager->isOpen() ? manager->object(manager->currentProjectId()) : nullptr;
    const QString openKey = open ? recentKey(open->name()) : QString();
    const QIcon icon = manager->icon(DBNameSpace::Project);
    for (const QString &entry : d->recent.entries().mid(0, shownRecentProjects)) {
        QAction *action = d->pMenuRecent->addAction(icon, entry);
        action->setEnabled(entry != openKey);
    }
    d->pMenuRecent->addSeparator();
    d->pMenuRecent->addAction(tr("Clear Recent Projects List"))->setData(clearRecentData);
}

void SSTable::recentMenuTriggered(QAction *action)
{
    if (action->data().toInt() == clearRecentData) {
        d->recent.clear();
        d->pMenuRecent->clear();
        return;
    }
    QCoreApplication::processEvents();
    const QString entry = action->text();
    d->recent.moveToFront(entry);
    const QStringList parts = SSRecentProjects::split(entry);
    HubObjectManager *manager = objectManager();
    if (parts.first() != manager->databasePath()) {
        if (!concludeModuleEdits())
            return;
        if (!moveDatabase(parts.first())) {
            close();
            return;
        }
    }
    HubObject *project = manager->object(DBNameSpace::Project, parts.last(), -1);
    if (project && project->objectId() != manager->currentProjectId())
        switchProject(project->objectId());
}

void SSTable::toolBarsMenuShown()
{
    d->pMenuToolBars->clear();
    d->pMenuToolBars->addActions(actions());
}

void SSTable::stayOnTopTriggered(bool on)
{
    setWindowFlags(on ? windowFlags() | Qt::WindowStaysOnTopHint
                      : windowFlags() & ~Qt::WindowStaysOnTopHint);
    show();
}

void SSTable::languageTriggered(bool checked)
{
    if (!checked)
        return;
    StaysOnTopGuard guard(this);
    Prompter::instance()->choose(this, QMessageBox::Warning, tr("Warning"),
                                 tr("Please, restart application for change to take effect"),
                                 { tr("OK") });
}

void SSTable::helpContentsTriggered()
{
    HelpProcess::instance()->showPage(QStringLiteral("index.html"));
}

void SSTable::spreadSheetHelpTriggered()
{
    HelpProcess::instance()->showPage(QStringLiteral("main_window/main_window_structure.html"));
}

void SSTable::technicalSupportTriggered()
{
    HelpProcess::instance()->showPage(QStringLiteral("tech_supp/Velmora-QC_techsupp.html"));
}

void SSTable::aboutTriggered()
{
    StaysOnTopGuard guard(this);
    AboutDialog dialog(this);
    dialog.exec();
}

void SSTable::attributesCleared()
{
    attributesManager()->setFromRowCalculation(0);
    updateResumeCalculationActionState();
}

void SSTable::objectCreated(int id)
{
    HubObject *object = objectManager()->object(id);
    if (!object || object->typeId() != DBNameSpace::Project)
        return;
    d->projectNames.insert(id, object->name());
    updateOpenProjectActionState();
}

void SSTable::aboutToRemoveObject(int id)
{
    HubObjectManager *manager = objectManager();
    HubObject *object = manager->object(id);
    SSAttributesManager *attributes = attributesManager();
    if (!object || !attributes->isOpen())
        return;
    switch (object->typeId()) {
    case DBNameSpace::Project:
        d->recent.removeProject(manager->databasePath(), object->name());
        break;
    case DBNameSpace::Line:
    case DBNameSpace::Survey:
        attributes->setFromRowCalculation(resumeRowWithout(attributes->fromRowCalculation(),
                                                           recordsBefore(id),
                                                           attributes->objectRecordCount(id)));
        break;
    case DBNameSpace::Window:
        clearWindowDependencies(id);
        break;
    default:
        break;
    }
}

// Only a project's removal changes the title or the number of projects to open. A container's
// removal reports each of its objects, and counting the projects asks the store each time.
void SSTable::objectRemoved(int id)
{
    if (!d->projectNames.remove(id))
        return;
    updateTitle();
    updateOpenProjectActionState();
}

void SSTable::objectUpdated(int id)
{
    HubObjectManager *manager = objectManager();
    HubObject *object = manager->object(id);
    if (!object)
        return;
    if (object->typeId() == DBNameSpace::Project) {
        const QString oldName = d->projectNames.value(id);
        if (oldName == object->name())
            return;
        d->projectNames.insert(id, object->name());
        d->recent.rename(manager->databasePath(), oldName, object->name());
        updateTitle();
    } else if (object->typeId() == DBNameSpace::Window && !object->isEnabled()
               && attributesManager()->isOpen()) {
        clearWindowDependencies(id);
    } else if (object->typeId() == DBNameSpace::Sps) {
        updatepSpsSpreadSheetActionState();
    }
}

void SSTable::objectOpened(int id)
{
    HubObject *object = objectManager()->object(id);
    if (!object)
        return;
    switch (object->typeId()) {
    case DBNameSpace::Project:
    case DBNameSpace::Sps:
        updatepSpsSpreadSheetActionState();
        break;
    case DBNameSpace::Line:
    case DBNameSpace::Survey:
        updateResumeCalculationActionState();
        break;
    default:
        break;
    }
}

void SSTable::objectClosed(int id)
{
    HubObject *object = objectManager()->object(id);
    if (object
        && (object->typeId() == DBNameSpace::Project || object->typeId() == DBNameSpace::Sps))
        updatepSpsSpreadSheetActionState();
}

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
        const QSignalBlocker blocker(d->pSpsSpreadSheet);
        d->pSpsSpreadSheet->close();
    }
    {
        const QSignalBlocker blocker(d->pActionSpsSpreadSheet);
        d->pActionSpsSpreadSheet->setChecked(false);
    }
    d->pActionSpsSpreadSheet->setEnabled(false);
}

// The store went away: release what holds files open without asking the store again, tell the
// user, and end the program with a failure code.
void SSTable::databaseFailed()
{
    if (d->databaseFailed)
        return;
    d->databaseFailed = true;
    stopMonitorSilently();
    attributesManager()->close(false);
    MVGeometryAttributesManager::instance()->close();
    objectManager()->closeFiles();
    StaysOnTopGuard guard(this);
    Prompter::instance()->choose(this, QMessageBox::Critical, tr("Error"),
                                 objectManager()->dbManager()->lastError(), { tr("OK") });
    QCoreApplication::exit(1);
}

void SSTable::projectOpened()
{
    applyProjectActionStates(true);
    readSettings();
}

void SSTable::projectClosed()
{
    applyProjectActionStates(false);
    writeSettings();
}

void SSTable::applyProjectActionStates(bool opened)
{
    updateOpenProjectActionState();
    for (QAction *action : qAsConst(d->projectActions))
        action->setEnabled(opened);
    for (QWidget *widget : qAsConst(d->projectWidgets))
        widget->setEnabled(opened);
    for (QAction *action :
         { d->pActionExportToTextFile, d->pActionUnqualified, d->pActionCalculate,
           d->pActionApplyProcessing, d->pActionAttributesParameters, d->pActionAddAttribute,
           d->pActionStatistics, d->pActionTableConfiguration, d->pActionRealTimeMonitoring,
           d->pActionRealTimeMonitoringParameters })
        action->setEnabled(opened);
    if (opened)
        updateResumeCalculationActionState();
    else
        d->pActionResumeCalculation->setEnabled(false);
    const bool switches = opened && !d->pActionUnqualified->isChecked();
    d->pActionSeparateFiles->setEnabled(switches);
    d->pActionPutDownUnqualified->setEnabled(switches);
}

void SSTable::updateOpenProjectActionState()
{
    HubObjectManager *manager = objectManager();
    const int projects = manager->isOpen()
        ? manager->objects(DBNameSpace::Project, -1, DBNameSpace::AnyState).size()
        : 0;
    d->pActionOpen->setEnabled(projects >= 2 || (projects == 1 && !attributesManager()->isOpen()));
}

void SSTable::updateTitle()
{
    QString title = tr("Velmora QC");
    HubObjectManager *manager = objectManager();
    if (!manager->databasePath().isEmpty())
        title = tr("Database Path '%1' - %2").arg(manager->databasePath(), title);
    // Asking a closed store would report a failure.
    HubObject *project = manager->isOpen() ? manager->object(manager->currentProjectId()) : nullptr;
    if (project)
        title = tr("Project '%1' - %2").arg(project->name(), title);
    setWindowTitle(title);
}

void SSTable::readProjectNames()
{
    d->projectNames.clear();
    HubObjectManager *manager = objectManager();
    if (!manager->isOpen())
        return;
    for (HubObject *project : manager->objects(DBNameSpace::Project, -1, DBNameSpace::AnyState))
        d->projectNames.insert(project->objectId(), project->name());
}

// Values computed with a window that is gone or switched off are blanked by the cleaning job,
// under a dialog that the user cannot dismiss. The store announces the change while it holds
// its lock, which the job needs: the job runs once the store call has returned.
void SSTable::clearWindowDependencies(int windowId)
{
    const QStringList names = SSWindowDependencies::removeWindow(
        attributesManager()->parameters(AttributesNameSpace::GeophysicalFormat), windowId);
    if (names.isEmpty())
        return;
    const int projectId = objectManager()->currentProjectId();
    QMetaObject::invokeMethod(
        this, [this, projectId, names] { cleanAttributes(projectId, names); },
        Qt::QueuedConnection);
}

void SSTable::cleanAttributes(int projectId, const QStringList &names)
{
    SSAttributesManager *attributes = attributesManager();
    if (!attributes->isOpen() || objectManager()->currentProjectId() != projectId)
        return;
    d->cleaner.setObjectId(projectId);
    d->cleaner.setAttributeNames(names);
    runJob(&d->cleaner, cleaningKind);
    attributesCleared();
    emit attributes->updateContents(true);
}

void SSTable::rebuildAttributesTable(const AttributesFormat &oldFormat)
{
    SSAttributesManager *attributes = attributesManager();
    d->rebuilder.setObjectId(objectManager()->currentProjectId());
    d->rebuilder.setFormat(oldFormat);
    d->rebuilder.setNewFormat(attributes->recordFormat());
    runJob(&d->rebuilder, rebuildingKind);
}

void SSTable::attributesParametersTriggered()
{
    using namespace AttributesNameSpace;
    if (!concludeModuleEdits())
        return;
    StaysOnTopGuard guard(this);
    SSAttributesManager *attributes = attributesManager();
    const AttributesFormat oldTable = attributes->recordFormat();
    const AttributesGeometry oldGeometry[] = { attributes->geometry(GeophysicalFormat),
                                               attributes->geometry(TechnicalFormat) };
    const AttributesParameters oldParameters[] = { attributes->parameters(GeophysicalFormat),
                                                   attributes->parameters(TechnicalFormat) };
    // The dialog owns its clones and frees them whatever the answer; the store gets clones.
    SSAttributesParametersDialog dialog(this);
    dialog.setWindowTitle(tr("Attributes Configuration"));
    dialog.setKeysFormat(attributes->keysFormat());
    for (FormatType type : formatTypes) {
        dialog.setFormat(attributes->format(type), type);
        dialog.setParameters(attributes->parameters(type).clone(), type);
    }
    if (dialog.exec() != QDialog::Accepted)
        return;
    QCoreApplication::processEvents();
    const AttributesParameters edited[] = { dialog.parameters(GeophysicalFormat),
                                            dialog.parameters(TechnicalFormat) };
    const AttributesFormat formats[] = { dialog.format(GeophysicalFormat),
                                         dialog.format(TechnicalFormat) };
    const QStringList stale = staleAttributeNames(oldParameters, edited);
    if ((!stale.isEmpty() || !attributes->format(GeophysicalFormat).compareBasis(formats[0]))
        && Prompter::instance()->question(
               this, tr("Warning"),
               tr("Attributes has been edited. Press Yes to accept the editing (this operation "
                  "may take some time). Press No to cancel."))
            != QMessageBox::Yes)
        return;
    for (int i = 0; i < 2; ++i)
        attributes->updateTableStructure(formats[i], formatTypes[i]);
    if (!oldTable.compareBasis(attributes->recordFormat()))
        rebuildAttributesTable(oldTable);
    for (int i = 0; i < 2; ++i)
        attributes->setGeometry(followingGeometry(formats[i], oldGeometry[i]), formatTypes[i]);
    const bool limitsChanged = !oldParameters[0].compareLimitParameters(edited[0])
        || !oldParameters[1].compareLimitParameters(edited[1]);
    for (int i = 0; i < 2; ++i)
        attributes->setParameters(edited[i].clone(), formatTypes[i]);
    const int projectId = objectManager()->currentProjectId();
    if (!stale.isEmpty())
        cleanAttributes(projectId, stale);
    if (limitsChanged) {
        d->inspector.setObjectId(projectId);
        d->inspector.setFormat(attributes->tableFormat(GeophysicalFormat));
        d->inspector.setParameters(attributes->parameters(GeophysicalFormat)
                                   + attributes->parameters(TechnicalFormat));
        runJob(&d->inspector, inspectionKind);
    }
    attributes->updateView(true);
}

void SSTable::addAttributeTriggered()
{
    using namespace AttributesNameSpace;
    StaysOnTopGuard guard(this);
    SSAttributesManager *attributes = attributesManager();
    const AttributesFormat oldTable = attributes->recordFormat();
    const AttributesFormat format = attributes->format(GeophysicalFormat);
    AttributeWord word;
    if (!SSAddAttributeWordDialog::askNewWord(format, &word, this))
        return;
    AttributesGeometry geometry = attributes->geometry(GeophysicalFormat);
    geometry.append(AttributeWordGeometry(word.name(), true));
    AttributesParameters parameters = attributes->parameters(GeophysicalFormat).clone();
    parameters.append(SSAttributesParametersWidget::createWordParameters(word));
    attributes->updateTableStructure(format + word, GeophysicalFormat);
    attributes->setGeometry(geometry, GeophysicalFormat);
    attributes->setParameters(parameters, GeophysicalFormat);
    rebuildAttributesTable(oldTable);
    attributes->updateView(true);
}

void SSTable::tableConfigurationTriggered()
{
    using namespace AttributesNameSpace;
    StaysOnTopGuard guard(this);
    SSAttributesManager *attributes = attributesManager();
    SSTableSettingsDialog dialog(this);
    dialog.setKeysFormat(attributes->keysFormat());
    for (FormatType type : formatTypes) {
        dialog.setRowCount(attributes->format(type).size(), type);
        dialog.setFormat(attributes->format(type), type);
        dialog.setAttributesGeometry(attributes->geometry(type), type);
    }
    dialog.setTableSettings(tableSettings());
    dialog.setWindowTitle(tr("Attributes Table Configuration"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    const AttributesFormat oldTable = attributes->recordFormat();
    d->pTable->setRowHeight(dialog.tableSettings().rowHeight());
    for (FormatType type : formatTypes) {
        attributes->updateTableStructure(dialog.format(type), type);
        attributes->setGeometry(dialog.attributesGeometry(type), type);
    }
    // The table format's order is the record layout of the attribute files: a move re-lays them.
    if (!oldTable.compareBasis(attributes->recordFormat()))
        rebuildAttributesTable(oldTable);
    emit attributes->updateContents(true);
}

void SSTable::statisticsTriggered()
{
    using namespace AttributesNameSpace;
    StaysOnTopGuard guard(this);
    SSAttributesManager *attributes = attributesManager();
    const AttributesFormat format = attributes->tableFormat(GeophysicalFormat);
    const AttributesParameters parameters =
        attributes->parameters(GeophysicalFormat) + attributes->parameters(TechnicalFormat);
    AttributesFormat words;
    for (const AttributeWordParameters *record : parameters)
        words.append(format[record->name()]);
    d->statistics.setObjectId(objectManager()->currentProjectId());
    d->statistics.setFormat(words);
    // A cancelled run still leaves the finished values of the records read.
    runJob(&d->statistics, statisticsKind);
    SSStatisticsDialog dialog(d->statistics.statistics(), format, parameters, this);
    dialog.setWindowTitle(tr("Attributes Statistics"));
    dialog.exec();
}

QProgressDialog *SSTable::createProgressDialog(int kind)
{
    if (kind < 0 || kind >= int(sizeof(progressKinds) / sizeof(progressKinds[0])))
        return nullptr;
    const ProgressKind &k = progressKinds[kind];
    const Qt::WindowFlags flags = k.restricted
        ? Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
        : Qt::WindowFlags();
    QProgressDialog *dialog =
        k.automatic ? new AutoProgressDialog(this, flags) : new ProgressDialog(this, flags);
    dialog->setWindowTitle(SSTable::tr(k.title));
    dialog->setLabelText(SSTable::tr(k.label));
    ExeExecutableThread *thread = d->jobs.thread();
    if (k.button) {
        dialog->setCancelButtonText(SSTable::tr(k.button));
        const auto stopsTheJob = [this, dialog, thread, kind](auto signal) {
            connect(dialog, signal, thread, &ExeExecutableThread::cancel);
            if (kind == calculationKind)
                connect(dialog, signal, this, &SSTable::attributesCalculationPaused);
        };
        stopsTheJob(&QProgressDialog::canceled);
        // Escape rejects the dialog without canceled(): it must stop the job all the same.
        stopsTheJob(&QDialog::rejected);
    } else {
        dialog->setCancelButton(nullptr);
    }
    if (k.automatic)
        connect(thread, &ExeExecutableThread::exited, dialog, &QWidget::hide);
    else
        connect(thread, &ExeExecutableThread::emitProgress, dialog, &QProgressDialog::setValue);
    dialog->setRange(0, 100);
    dialog->setValue(0);
    return dialog;
}

bool SSTable::runJob(ExeAbstractExecutor *job, int kind, const QString &failure)
{
    QProgressDialog *dialog = createProgressDialog(kind);
    const QString title = dialog->windowTitle();
    if (d->jobs.run(job, dialog))
        return true;
    showJobErrors(title, failure);
    return false;
}

void SSTable::showJobErrors(const QString &title, const QString &failure)
{
    QString text = d->jobs.errors().join(QLatin1Char('\n'));
    if (text.isEmpty())
        text = failure.isEmpty() ? tr("%1 failed.").arg(title) : failure;
    StaysOnTopGuard guard(this);
    Prompter::instance()->choose(this, QMessageBox::Critical, tr("Error"), text, { tr("OK") });
}

void SSTable::calculateTriggered()
{
    if (!d->pActionResumeCalculation->isEnabled()) {
        resumeCalculationTriggered(false);
        return;
    }
    QMessageBox::StandardButton answer;
    {
        StaysOnTopGuard guard(this);
        answer = Prompter::instance()->question(
            this, tr("Warning"),
            tr("Attributes calculation has been launched. Do You want to resume calculation?"),
            QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    }
    if (answer == QMessageBox::Yes || answer == QMessageBox::No)
        resumeCalculationTriggered(answer == QMessageBox::Yes);
}

void SSTable::resumeCalculationTriggered()
{
    resumeCalculationTriggered(true);
}

void SSTable::resumeCalculationTriggered(bool resume)
{
    if (!concludeModuleEdits())
        return;
    StaysOnTopGuard guard(this);
    AttributesFormat format;
    if (!chooseAttributes(&format))
        return;
    d->pActionResumeCalculation->setEnabled(false);
    SSAttributesManager *attributes = attributesManager();
    setCalculator(format, resume ? attributes->fromRowCalculation() : 0, -1);
    const bool complete = runJob(&d->calculator, calculationKind);
    // Where a pause, a failure or the end left the calculator.
    attributes->setFromRowCalculation(d->calculator.startRow());
    if (!complete)
        updateResumeCalculationActionState();
    attributes->updateView(true);
}

void SSTable::calculateForActivePatternTriggered()
{
    if (!concludeModuleEdits())
        return;
    StaysOnTopGuard guard(this);
    AttributesFormat format;
    if (!chooseAttributes(&format))
        return;
    SSAttributesManager *attributes = attributesManager();
    QApplication::setOverrideCursor(Qt::BusyCursor);
    // No record of the activated seismogram: the calculator would read a start row of -1 as
    // row 0 and compute the wrong record.
    const int row = attributes->activatedRow(format);
    bool computed = false;
    if (row >= 0) {
        setCalculator(format, row, 1);
        computed = d->jobs.run(&d->calculator);
    }
    QApplication::restoreOverrideCursor();
    if (row < 0)
        return;
    if (!computed)
        showJobErrors(SSTable::tr(progressKinds[calculationKind].title), QString());
    attributes->updateView(true);
}

bool SSTable::chooseAttributes(AttributesFormat *format)
{
    SSAttributesManager *attributes = attributesManager();
    *format = attributes->tableFormat(AttributesNameSpace::GeophysicalFormat);
    const AttributesParameters parameters =
        attributes->parameters(AttributesNameSpace::GeophysicalFormat)
        + attributes->parameters(AttributesNameSpace::TechnicalFormat);
    QStringList texts;
    QList<bool> checks;
    for (const AttributeWordParameters *p : parameters) {
        const int word = format->index(p->name());
        texts << (word >= 0 ? format->at(word).realName() : p->name());
        checks << p->isEnabled();
    }
    CheckItemsDialog list(this);
    list.setItems(texts, checks);
    list.setWindowTitle(tr("Attributes Calculation"));
    if (list.exec() != QDialog::Accepted)
        return false;
    // Item i is parameter i: two words may share a display name.
    for (int i = 0; i < list.count() && i < parameters.size(); ++i)
        parameters.at(i)->setEnabled(list.isItemChecked(i));
    const bool valid =
        std::all_of(parameters.cbegin(), parameters.cend(), [](const AttributeWordParameters *p) {
            return !p->isEnabled() || p->isValid(nullptr);
        });
    if (valid)
        return true;
    SSAttributesParametersCheckDialog check(this);
    check.setWindowTitle(tr("Warning"));
    check.setParameters(parameters, *format);
    return check.exec() == QDialog::Accepted;
}

void SSTable::setCalculator(const AttributesFormat &format, int startRow, int rowCount)
{
    SSAttributesManager *attributes = attributesManager();
    d->calculator.setObjectId(objectManager()->currentProjectId());
    d->calculator.setFormat(format);
    for (AttributesNameSpace::FormatType type :
         { AttributesNameSpace::GeophysicalFormat, AttributesNameSpace::TechnicalFormat })
        d->calculator.setParameters(attributes->parameters(type), type);
    d->calculator.setProcedures(TDTraceManager::instance()->procedures());
    // A pause left the flag raised.
    d->calculator.setCancelled(false);
    d->calculator.setStartRow(startRow);
    d->calculator.setRowCount(rowCount);
}

void SSTable::attributesCalculationPaused()
{
    // The command stores the reached row only after the dialog has gone.
    QTimer::singleShot(10, this, &SSTable::updateResumeCalculationActionState);
}

void SSTable::applyProcessingTriggered(bool checked)
{
    d->calculator.setApplyProcessing(checked);
}

bool SSTable::isApplyProcessingChecked() const
{
    return d->pActionApplyProcessing->isChecked();
}

void SSTable::seismogramActivated()
{
    // Asking for the traces would drop the list the trace display has just processed.
    const bool hasTraces = TDTraceManager::instance()->traceCount() > 0;
    d->pActionCalculateForActivePattern->setEnabled(hasTraces);
    if (hasTraces) {
        d->pActionTraceDisplay->setEnabled(true);
        return;
    }
    if (d->pTraceDisplay->isVisible())
        d->pTraceDisplay->close();
    {
        const QSignalBlocker blocker(d->pActionTraceDisplay);
        d->pActionTraceDisplay->setChecked(false);
    }
    d->pActionTraceDisplay->setEnabled(false);
}

void SSTable::updateResumeCalculationActionState()
{
    SSAttributesManager *attributes = attributesManager();
    if (!attributes->isOpen())
        return;
    const int row = attributes->fromRowCalculation();
    d->pActionResumeCalculation->setEnabled(row != 0 && row != attributes->recordCount(false));
}

namespace {

// The export is written beside its file and moved into place once complete, as the converter
// writes; a device or pipe is written in place, since the move would put a file in its stead.
std::unique_ptr<QFileDevice> exportFile(const QString &fileName)
{
    const QFileInfo target(fileName);
    if (target.exists() && !target.isFile())
        return std::make_unique<QFile>(fileName);
    return std::make_unique<QSaveFile>(fileName);
}

} // namespace

void SSTable::exportToTextFileTriggered()
{
    StaysOnTopGuard guard(this);
    const QString fileName = Prompter::instance()->saveFileName(
        this, tr("Export Attributes to Textual File"), d->recent.exportPath(),
        tr("Text files (*.txt);;All files (*)"));
    if (fileName.isEmpty())
        return;
    const QString shown = QDir::toNativeSeparators(fileName);
    const std::unique_ptr<QFileDevice> file = exportFile(fileName);
    if (!file->open(QIODevice::WriteOnly)) {
        Prompter::instance()->choose(this, QMessageBox::Critical, tr("Error"),
                                     tr("Cannot open file '%1'").arg(shown), { tr("OK") });
        return;
    }
    // The words shown on the current tab.
    SSAttributesManager *attributes = attributesManager();
    const AttributesNameSpace::FormatType type = attributes->formatType();
    d->exporter.setDevice(file.get());
    d->exporter.setObjectId(objectManager()->currentProjectId());
    d->exporter.setFormat(attributes->shownFormat(type));
    d->exporter.setParameters(attributes->parameters(type));
    const QString failure = tr("Cannot write file '%1'").arg(shown);
    // A failed export leaves the file as it was: the one beside it goes with the QSaveFile.
    if (!runJob(&d->exporter, 0, failure))
        return;
    auto *beside = qobject_cast<QSaveFile *>(file.get());
    if (!beside) {
        file->close();
    } else if (!beside->commit()) {
        Prompter::instance()->choose(this, QMessageBox::Critical, tr("Error"), failure,
                                     { tr("OK") });
        return;
    }
    d->recent.setExportPath(QFileInfo(fileName).absolutePath());
}

SSTableSettings SSTable::tableSettings() const
{
    SSTableSettings settings;
    settings.setRowHeight(d->pTable->rowHeight());
    return settings;
}

void SSTable::readSettings()
{
    QApplication::setOverrideCursor(Qt::BusyCursor);
    if (HubBody *body = settingsBody(false)) {
        QByteArray bytes = QVariant(body->data()).toByteArray();
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        SSSettingsReader reader(&buffer);
        reader.read();
        {
            const QSignalBlocker blocker(d->pActionApplyProcessing);
            d->pActionApplyProcessing->setChecked(reader.applyJob());
        }
        d->calculator.setApplyProcessing(reader.applyJob());
        d->showVerdict = reader.showMessageInTraceDisplay();
        d->monitor.setParameters(reader.realTimeMonitoringParameters());
        d->pTable->setRowHeight(reader.tableSettings().rowHeight());
    }
    QApplication::restoreOverrideCursor();
}

void SSTable::writeSettings()
{
    // After a store failure the store is gone, and a blocking write would hang the exit.
    if (d->databaseFailed)
        return;
    QApplication::setOverrideCursor(Qt::BusyCursor);
    if (HubBody *body = settingsBody(true)) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        SSSettingsWriter writer(&buffer);
        writer.setApplyJob(d->pActionApplyProcessing->isChecked());
        writer.setShowMessageInTraceDisplay(d->showVerdict);
        writer.setRealTimeMonitoringParameters(d->monitor.parameters());
        writer.setTableSettings(tableSettings());
        writer.write();
        buffer.close();
        body->setData(QString::fromUtf8(buffer.data()));
        objectManager()->updateObject(body->objectId());
    }
    QApplication::restoreOverrideCursor();
}

QString SSTable::recentKey(const QString &name) const
{
    return SSRecentProjects::key(objectManager()->databasePath(), name);
}

void SSTable::closeEvent(QCloseEvent *event)
{
    if (d->pActionResumeCalculation->isEnabled()) {
        StaysOnTopGuard guard(this);
        if (Prompter::instance()->question(
                this, tr("Warning"),
                tr("Table contains uncalculated attributes. Do You want to exit application?"))
            != QMessageBox::Yes) {
            event->ignore();
            return;
        }
    }
    if (isMonitoring()) {
        StaysOnTopGuard guard(this);
        if (Prompter::instance()->question(
                this, tr("Warning"),
                tr("Real-time monitoring is running. Do You want to exit application?"))
            != QMessageBox::Yes) {
            event->ignore();
            return;
        }
    }
    // A map view whose edits the user keeps stays open, and so does the program; so does a
    // spreadsheet whose kept edits could not be rebuilt.
    if ((d->pMapView->isVisible() && !d->pMapView->close())
        || (d->pSpsSpreadSheet->isVisible() && !d->pSpsSpreadSheet->close())) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
    stopMonitorSilently();
    if (d->pTraceDisplay->isVisible())
        d->pTraceDisplay->close();
    QApplication::setOverrideCursor(Qt::BusyCursor);
    d->pStatusBar->showFlashMessage(tr("Velmora QC is still closing. Please wait..."));
    setEnabled(false);
    QCoreApplication::processEvents();
    closeProject(objectManager()->currentProjectId(), true);
    checkDatabasePath(QString(), nullptr);
    event->accept();
    QApplication::restoreOverrideCursor();
}

void SSTable::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu menu;
    menu.addActions(actions());
    menu.exec(event->globalPos());
}

// ---- Real-time monitoring ----

namespace {

// Both folders exist and differ (as the file system resolves them), and the storage is
// writable: a monitor must never take its own copies in again.
bool monitoringPathsValid(const SSRealTimeMonitoringParameters &parameters)
{
    if (parameters.monitoringPath().isEmpty() || parameters.storagePath().isEmpty())
        return false;
    const QFileInfo watched(parameters.monitoringPath());
    const QFileInfo storage(parameters.storagePath());
    return watched.isDir() && storage.isDir() && storage.isWritable()
        && watched.canonicalFilePath() != storage.canonicalFilePath();
}

} // namespace

SSRealTimeMonitoringParameters SSTable::realTimeMonitoringParameters() const
{
    return d->monitor.parameters();
}

SSRealTimeMonitor *SSTable::realTimeMonitor() const
{
    return &d->monitor;
}

void SSTable::connectMonitor()
{
    // Listed before a box shows the text.
    for (auto signal : { &SSRealTimeMonitor::notice, &SSRealTimeMonitor::warning,
                         &SSRealTimeMonitor::error })
        connect(&d->monitor, signal, d->pMonitorMessages, &SSRealTimeMonitorMessages::addMessage);
    connect(&d->monitor, &SSRealTimeMonitor::warning, this, &SSTable::realTimeMonitorWarning);
    connect(&d->monitor, &SSRealTimeMonitor::error, this, &SSTable::realTimeMonitorError);
    connect(&d->monitor, &SSRealTimeMonitor::stageChanged, d->pMonitorStage, &QLabel::setText);
    connect(&d->monitor, &SSRealTimeMonitor::notice, d->pStatusBar, &StatusBar::showFlashMessage);
    connect(&d->monitor, &SSRealTimeMonitor::idle, this, &SSTable::realTimeMonitorIdle);
    // The monitor adds a dataset and computes its records itself: the row a calculation reached
    // moves with the records before it, or the table would look uncalculated from then on.
    connect(&d->monitor, &SSRealTimeMonitor::fileTaken, this, [this](const QString &, int id) {
        SSAttributesManager *attributes = attributesManager();
        attributes->setFromRowCalculation(resumeRowWith(attributes->fromRowCalculation(),
                                                        recordsBefore(id),
                                                        attributes->objectRecordCount(id)));
        updateResumeCalculationActionState();
    });
    connect(d->pActionRealTimeMonitoring, &QAction::toggled, this,
            &SSTable::realTimeMonitoringTriggered);
    connect(d->pActionRealTimeMonitoringParameters, &QAction::triggered, this,
            &SSTable::realTimeMonitoringParametersTriggered);
}

void SSTable::realTimeMonitoringTriggered(bool on)
{
    if (!on) {
        d->monitor.stop();
        d->pTraceDisplay->setMonitoring(false);
        if (!d->monitor.isBusy())
            lockForMonitoring(false);
        return;
    }
    StaysOnTopGuard guard(this);
    if (!monitoringPathsValid(d->monitor.parameters())) {
        Prompter::instance()->choose(this, QMessageBox::Warning, tr("Warning"),
                                     tr("Please, select valid paths for monitoring."),
                                     { tr("OK") });
        uncheckMonitoring();
        return;
    }
    const QStringList pending = d->monitor.pendingFiles();
    bool takePending = false;
    if (!pending.isEmpty()) {
        QStringList names;
        for (const QString &path : pending.mid(0, 10))
            names.append(QFileInfo(path).fileName());
        if (pending.size() > 10)
            names.append(QStringLiteral("…"));
        takePending =
            Prompter::instance()->question(
                this, tr("Warning"),
                tr("%1 file(s) in the monitoring folder were not imported: %2. Do You want to "
                   "import them now?")
                    .arg(pending.size())
                    .arg(names.join(QStringLiteral(", "))))
            == QMessageBox::Yes;
    }
    d->monitor.start(takePending);
    d->pTraceDisplay->setMonitoring(d->showVerdict);
    lockForMonitoring(true);
}

void SSTable::realTimeMonitoringParametersTriggered()
{
    StaysOnTopGuard guard(this);
    SSRealTimeMonitoringParametersDialog dialog(this);
    dialog.setWindowTitle(tr("Real-time Monitoring Parameters"));
    dialog.setParameters(d->monitor.parameters());
    dialog.setShowMessageInTraceDisplay(d->showVerdict);
    if (dialog.exec() != QDialog::Accepted)
        return;
    d->monitor.setParameters(dialog.parameters());
    d->showVerdict = dialog.showMessageInTraceDisplay();
}

void SSTable::realTimeMonitorWarning(const QString &message)
{
    reportMonitorStop(QMessageBox::Warning, tr("Warning"), message);
}

void SSTable::realTimeMonitorError(const QString &message)
{
    reportMonitorStop(QMessageBox::Critical, tr("Error"), message);
}

void SSTable::realTimeMonitorIdle()
{
    d->pMonitorStage->clear();
    if (!d->pActionRealTimeMonitoring->isChecked())
        lockForMonitoring(false);
}

void SSTable::reportMonitorStop(QMessageBox::Icon icon, const QString &title,
                                const QString &message)
{
    {
        StaysOnTopGuard guard(this);
        Prompter::instance()->choose(this, icon, title, message, { tr("OK") });
    }
    uncheckMonitoring();
    realTimeMonitoringTriggered(false);
}

void SSTable::uncheckMonitoring()
{
    const QSignalBlocker blocker(d->pActionRealTimeMonitoring);
    d->pActionRealTimeMonitoring->setChecked(false);
}

// The commands that must not run while files are taken in; on release the project rules
// decide "Open Project..." and "Resume Calculation...".
void SSTable::lockForMonitoring(bool locked)
{
    for (QAction *action :
         { d->pActionNew, d->pActionProjectsManaging, d->pActionObjectsManaging,
           d->pActionDatabasePath, d->pToolButtonAddAction, d->pActionCalculate,
           d->pActionApplyProcessing, d->pActionAttributesParameters, d->pActionAddAttribute,
           d->pActionTableConfiguration, d->pActionRealTimeMonitoringParameters })
        action->setEnabled(!locked);
    d->pMenuAdd->setEnabled(!locked);
    if (locked) {
        d->pActionOpen->setEnabled(false);
        d->pActionResumeCalculation->setEnabled(false);
    } else {
        updateOpenProjectActionState();
        updateResumeCalculationActionState();
    }
}

// Before the stores close: the file in work ends or pauses, and nothing is reported.
void SSTable::stopMonitorSilently()
{
    const QSignalBlocker blocker(&d->monitor);
    d->monitor.stopAndWait();
}

bool SSTable::isMonitoring() const
{
    return d->pActionRealTimeMonitoring->isChecked() || d->monitor.isBusy();
}

void SSTable::endMonitoring()
{
    if (!d->monitor.isRunning() && !d->monitor.isBusy())
        return;
    uncheckMonitoring();
    d->pTraceDisplay->setMonitoring(false);
    stopMonitorSilently();
    lockForMonitoring(false);
}
