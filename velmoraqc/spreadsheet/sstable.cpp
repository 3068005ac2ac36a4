/*
 * Builds the program's single main window and passes the user's commands on to the attributes
 * manager, the table and the edit modes. init() creates the parts in order of need: actions first,
 * then the menus and tool bars that hold them, the table, the status bar and the module windows.
 * Widgets, actions and flags are shared through d. Window layout is kept in the program settings,
 * while row height, the processing switch and the monitoring parameters are kept in a body of the
 * open project. closeEvent() asks its questions before it closes the project, and the destructor
 * takes the parts down in a fixed order.
 */
#include "sstable.h"
#include "sstable_p.h"

#include "ssattributesmanager.h"
#include "ssattributestablewidget.h"
#include "sseditmode.h"
#include "ssrealtimemonitormessages.h"
#include "ssrecentprojects.h"
#include "sssettingsreader.h"
#include "sssettingswriter.h"
#include "ssstartup.h"

#include <aboutdialog.h>
#include <createaction.h>
#include <helpprocess.h>
#include <hubbody.h>
#include <mvgeometryattributesmanager.h>
#include <mvview.h>
#include <prompter.h>
#include <spsstable.h>
#include <statusbar.h>
#include <staysontopguard.h>
#include <tddisplay.h>

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QBuffer>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScopedPointer>
#include <QSettings>
#include <QSignalBlocker>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

// Owned by instance() and deleteInstance(); null whenever there is no window.
SSTable *SSTable::s_instance = nullptr;

namespace {

// Used until a geometry has been saved: 300 by 300 at (150, 150).
const QRect defaultGeometry(150, 150, 300, 300);

// Reading and writing find the same body by this name, so a changed name would leave settings
// already stored in a project unread.
const QString settingsBodyName = QStringLiteral("SpreadSheetSettings");

// The open project's spreadsheet settings body; created (with its data type) when asked and
// missing. Null without a project or when it cannot be created.
HubBody *settingsBody(bool create)
{
    return HubBody::projectBody(settingsBodyName, DBNameSpace::SettingsBody, create);
}

} // namespace

SSTable *SSTable::instance()
{
    // The pointer is set only after the constructor returns. Code that runs from init() must
    // therefore not call instance(), which would still find null and start a second window.
    if (!s_instance)
        s_instance = new SSTable;
    return s_instance;
}

void SSTable::deleteInstance()
{
    // The pointer stays set while the destructor runs, so exists() is still true during the
    // teardown. It becomes null afterwards, and the next instance() builds a new window.
    delete s_instance;
    s_instance = nullptr;
}

bool SSTable::exists()
{
    // Only tests the pointer, so unlike instance() it can be asked without creating the window.
    return s_instance;
}

SSTable::SSTable(QWidget *parent)
    : QMainWindow(parent)
    , d(nullptr)
{
    // d is null until init() allocates it, and every other method relies on it.
    init();
}

SSTable::~SSTable()
{
    // Comes first, while d, the table and the status bar are all still there.
    stopMonitorSilently();
    // Nothing may reach this window's slots while it comes apart.
    disconnectStores();
    d->recent.write();
    // Reads the stay-on-top action through d, so it has to run before d is deleted.
    saveWindowState();
    // mode(0) may be null, so the mode is switched off only when there is one.
    if (SSEditMode *choice = SSEditMode::mode(0))
        choice->activate(false);
    // The trace display takes the trace manager with it.
    delete d->pTraceDisplay;
    // The module windows are reached through d, so they are deleted before it.
    delete d->pMapView;
    delete d->pSpsSpreadSheet;
    delete d;
    d = nullptr;
    // The table given to this manager is a child of the window and still exists here, because Qt
    // deletes the children only after this destructor body has ended.
    SSAttributesManager::deleteInstance();
    MVGeometryAttributesManager::destroy();
    // The language source set in init() captures this window, so it has to be cleared before the
    // window is gone.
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
    // language() looks at the two language actions, so the source may be asked only once
    // createActions() has made them. The lambda holds a bare pointer to the window, which the
    // destructor takes back.
    HelpProcess::setLanguageSource([this] { return language(); });
    setWindowIcon(QIcon(QStringLiteral(":/velmoraqc.ico")));
    updateTitle();
    // Menus and tool bars insert the action pointers as they find them, so the actions must be
    // complete before either is built.
    createActions();
    createMenus();
    createToolBars();
    createCentralWidget();
    createStatusBar();
    createModuleWindows();
    // Needs the table and the status bar made by the steps before it.
    createEditModes(d->pTable, d->pStatusBar);
    readProjectNames();
    createConnections();
    // restoreState() can place only tool bars that exist already, so this stays after
    // createToolBars().
    restoreWindowState();
    setAnimated(false);
}

// Commands that depend on a project or on table data start disabled here and have to be enabled
// elsewhere. The help actions are the only ones that may not be created at all.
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
    // Each of the three Add actions carries its object type as data, so the type can be read from
    // the action itself instead of from its text, which is translated.
    d->pActionAddLine->setData(DBNameSpace::Line);
    d->pActionAddSurvey = createAction(this, tr("3D Survey..."), tr("Add 3D Survey"));
    d->pActionAddSurvey->setData(DBNameSpace::Survey);
    d->pActionAddSps = createAction(this, tr("SPS..."), tr("Add SPS"));
    d->pActionAddSps->setData(DBNameSpace::Sps);
    addObjectMenuHidden();
    d->pActionObjectsManaging =
        createAction(this, tr("Objects Managing..."), tr("Launch Objects Managing"));
    d->pActionObjectsManaging->setIcon(QIcon(QStringLiteral(":/objectsmanaging.svg")));
    // createToolBars() also puts this action in d->projectActions, the list of actions tied to an
    // open project.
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
    // These commands work on a loaded table, and there is none yet. A new command of that sort
    // belongs in this list, or it can be triggered before any project is open.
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
    // An action group is exclusive by default: checking one language unchecks the other, so
    // language() never finds both checked.
    d->pLanguageGroup = new QActionGroup(this);
    d->pLanguageGroup->addAction(d->pActionEnglish);
    d->pLanguageGroup->addAction(d->pActionRussian);
    // Without a help collection the help commands are left out.
    if (HelpProcess::hasCollection(1) || HelpProcess::hasCollection(2)) {
        // The three help actions are created together, so createMenus() needs to test only the
        // first of them.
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
    // Disabled until a project can receive objects; the menu is listed in d->projectWidgets for
    // that purpose.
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
    // Starts disabled because it has no entries yet.
    d->pMenuRecent->setEnabled(false);
    project->addMenu(d->pMenuRecent);
    project->addSeparator();
    project->addAction(d->pActionExit);
    // aboutToShow() fires just before each opening, so the slot can bring the menu up to date in
    // time.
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
    // Left empty here; toolBarsMenuShown() fills it from the window's actions.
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
    // A null pointer here means no help collection was found, and then About is the menu's only
    // entry, without separators.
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
    // saveState() and restoreState() recognise a tool bar by its object name. Renaming it loses
    // the position saved for it, and unlike the title the name is not translated.
    d->pToolBarProject->setObjectName(QStringLiteral("ProjectToolBar"));
    d->pToolBarProject->setIconSize(QSize(32, 32));
    d->pToolBarProject->addAction(d->pActionNew);
    d->pToolBarProject->addAction(d->pActionOpen);
    d->pToolBarProject->addSeparator();
    // The button repeats the kind of object added last.
    d->pToolButtonAdd = new QToolButton(this);
    d->pToolButtonAdd->setObjectName(QStringLiteral("AddObjectToolButton"));
    // A click on the button triggers its default action, while the arrow beside it opens the list
    // of all three.
    d->pToolButtonAdd->setPopupMode(QToolButton::MenuButtonPopup);
    d->pToolButtonAdd->addActions({ d->pActionAddLine, d->pActionAddSurvey, d->pActionAddSps });
    // Until something has been added the button offers a 2D line.
    d->pToolButtonAdd->setDefaultAction(d->pActionAddLine);
    // A widget in a tool bar is governed by the action that addWidget() returns, so that action is
    // stored and it is the one to enable or disable.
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
    // Two lists are needed because QAction and QMenu have no common base class with setEnabled().
    // The tool button is in the first list through its action.
    d->projectActions = { d->pToolButtonAddAction, d->pActionObjectsManaging };
    d->projectWidgets = { d->pMenuAdd };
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
        // tabBarChanged() reads the format from this data and not from the tab's index, so the
        // tabs can be reordered without touching the slot.
        d->pTabBar->setTabData(tab, int(type));
    }
    d->pTable = new SSAttributesTableWidget(d->pCentralWidget);
    auto *layout = new QVBoxLayout(d->pCentralWidget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(d->pTabBar);
    layout->addWidget(d->pTable);
    // The window takes ownership of the central widget and with it of the tab bar and the table.
    setCentralWidget(d->pCentralWidget);
    // The manager was first asked for in createActions(), before there was a table, so it receives
    // the table here.
    SSAttributesManager::instance(QString())->setTableWidget(d->pTable);
}

// The legend of the row colours beside the status bar's message.
void SSTable::createStatusBar()
{
    auto *legend = new QWidget(this);
    auto *layout = new QHBoxLayout(legend);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The colour boxes are squares as high as a line of text, so they follow the font size.
    const int h = fontMetrics().height();
    const QList<QPair<QColor, QString>> entries = {
        { QColor(Qt::gray), tr(" - defected records") },
        { QColor(252, 15, 192), tr(" - marked defected records") },
    };
    for (const auto &entry : entries) {
        auto *box = new QLabel(legend);
        box->setFrameShape(QFrame::Box);
        box->setFixedSize(h, h);
        // name() gives the colour in the form a style sheet accepts: (252, 15, 192) becomes
        // #fc0fc0.
        box->setStyleSheet(QStringLiteral("QLabel {background:%1}").arg(entry.first.name()));
        auto *text = new QLabel(entry.second, legend);
        text->setMinimumWidth(20);
        layout->addWidget(box);
        layout->addWidget(text);
        // The layout owns this spacer. It puts 30 pixels after each text, the last one included,
        // so that one entry's text is not read with the next entry's box.
        layout->addItem(new QSpacerItem(30, 0, QSizePolicy::Fixed, QSizePolicy::Minimum));
    }
    d->pStatusBar = new StatusBar(this);
    d->pMonitorStage = new QLabel(this);
    d->pMonitorStage->setObjectName(QStringLiteral("MonitorStageLabel"));
    d->pMonitorMessages = new SSRealTimeMonitorMessages(this);
    // Permanent widgets are not covered by temporary messages. They stand in the order added:
    // monitor messages, monitor stage, legend.
    d->pStatusBar->addPermanentWidget(d->pMonitorMessages, 0);
    d->pStatusBar->addPermanentWidget(d->pMonitorStage, 0);
    d->pStatusBar->addPermanentWidget(legend, 0);
    setStatusBar(d->pStatusBar);
}

void SSTable::restoreWindowState()
{
    const QScopedPointer<QSettings> settings(SSStartup::spreadSheetSettings());
    // The version 0 must match the one in saveWindowState(), or the state is refused. On a first
    // run the value is empty, and the tool bars keep the places createToolBars() gave them.
    restoreState(settings->value(QStringLiteral("MainWindow/State")).toByteArray(), 0);
    setGeometry(settings->value(QStringLiteral("MainWindow/Geometry"), defaultGeometry).toRect());
    // showMaximized() also makes the window visible, so a window saved as maximized appears while
    // it is still being constructed.
    if (settings->value(QStringLiteral("MainWindow/Maximized"), false).toBool())
        showMaximized();
    d->pActionStayOnTop->setChecked(
        settings->value(QStringLiteral("MainWindow/StayOnTop"), false).toBool());
}

void SSTable::saveWindowState() const
{
    const QScopedPointer<QSettings> settings(SSStartup::spreadSheetSettings());
    // The keys and the state version must stay the same as in restoreWindowState(), which supplies
    // the defaults for absent ones.
    settings->setValue(QStringLiteral("MainWindow/State"), saveState(0));
    settings->setValue(QStringLiteral("MainWindow/Geometry"), geometry());
    settings->setValue(QStringLiteral("MainWindow/Maximized"), isMaximized());
    settings->setValue(QStringLiteral("MainWindow/StayOnTop"), d->pActionStayOnTop->isChecked());
}

void SSTable::setLanguage(int language)
{
    // 1 is English and 2 is Russian; for another number both actions stay as they are.
    QAction *action = language == 1 ? d->pActionEnglish
        : language == 2             ? d->pActionRussian
                                    : nullptr;
    if (!action)
        return;
    // The slot is taken off while the action is checked, since otherwise setting the stored
    // language at start-up would bring up the restart message meant for a user's choice.
    disconnect(action, &QAction::toggled, this, &SSTable::languageTriggered);
    // The group unchecks the other action, whose slot is still connected; languageTriggered()
    // ignores that call because checked is false.
    action->setChecked(true);
    connect(action, &QAction::toggled, this, &SSTable::languageTriggered);
}

int SSTable::language() const
{
    // The result is 0 while neither action is checked, as before the first setLanguage() call.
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
        // The action's signal is blocked and the slot is called directly below. The sorting is
        // thus applied once for each call, even when the action already had the wanted state.
        const QSignalBlocker blocker(d->pActionPutDownUnqualified);
        d->pActionPutDownUnqualified->setChecked(on);
    }
    putDownUnqualifiedTriggered(on);
}

void SSTable::unqualifiedTriggered(bool checked)
{
    // Marking does not go together with moving the defected records down, so that sorting is
    // switched off before the marking mode starts.
    if (checked && d->pActionPutDownUnqualified->isChecked())
        setPutDownUnqualified(false);
    // Both sorting commands stay unavailable while records are being marked.
    d->pActionSeparateFiles->setEnabled(!checked);
    d->pActionPutDownUnqualified->setEnabled(!checked);
    // Exactly one of the two modes is left active: checked gives mode 0 off and mode 1 on,
    // unchecked the reverse.
    SSEditMode::mode(0)->activate(!checked);
    SSEditMode::mode(1)->activate(checked);
}

void SSTable::separateFilesTriggered(bool on)
{
    attributesManager()->setSeparateFiles(on);
    // A new sorting can put another record under the same row number, so the selection returns to
    // the first row.
    d->pTable->selectRow(0, true);
}

void SSTable::putDownUnqualifiedTriggered(bool on)
{
    attributesManager()->setPutDownUnqualified(on);
    // As with separate files, the rows may have moved, so the first one is selected.
    d->pTable->selectRow(0, true);
}

void SSTable::tabBarChanged(int index)
{
    attributesManager()->setFormatType(
        AttributesNameSpace::FormatType(d->pTabBar->tabData(index).toInt()));
}

void SSTable::toolBarsMenuShown()
{
    // clear() deletes only actions that belong to the menu. The toggles belong to their tool bars,
    // so they survive and can be added again, together with those that have joined since.
    d->pMenuToolBars->clear();
    d->pMenuToolBars->addActions(actions());
}

void SSTable::stayOnTopTriggered(bool on)
{
    // Only the one hint is set or removed; the other window flags are kept.
    setWindowFlags(on ? windowFlags() | Qt::WindowStaysOnTopHint
                      : windowFlags() & ~Qt::WindowStaysOnTopHint);
    // Qt hides a window when its flags change, so without this call it would vanish from the
    // screen.
    show();
}

void SSTable::languageTriggered(bool checked)
{
    // A switch of language toggles both actions. Only the newly checked one goes on, so the user
    // gets one message and not two.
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
    // The guard lives until the function returns, so it spans the whole time the modal dialog is
    // open.
    StaysOnTopGuard guard(this);
    AboutDialog dialog(this);
    dialog.exec();
}

SSTableSettings SSTable::tableSettings() const
{
    // Row height is all that is collected here. A further table setting also has to be applied in
    // readSettings(), or it would be written and then ignored.
    SSTableSettings settings;
    settings.setRowHeight(d->pTable->rowHeight());
    return settings;
}

void SSTable::readSettings()
{
    QApplication::setOverrideCursor(Qt::BusyCursor);
    // Asks without creating: a project with no stored settings leaves the current values
    // untouched.
    if (HubBody *body = settingsBody(false)) {
        QByteArray bytes = QVariant(body->data()).toByteArray();
        // The buffer works on bytes directly and does not copy it, so bytes has to be declared
        // first and outlive it.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        SSSettingsReader reader(&buffer);
        reader.read();
        {
            // Restoring the stored state is not a user's command, so the action stays silent here
            // and the calculator is told directly below.
            const QSignalBlocker blocker(d->pActionApplyProcessing);
            d->pActionApplyProcessing->setChecked(reader.applyJob());
        }
        d->calculator.setApplyProcessing(reader.applyJob());
        d->showVerdict = reader.showMessageInTraceDisplay();
        // From here the monitor holds the parameters itself, and writeSettings() takes them back
        // from it.
        d->monitor.setParameters(reader.realTimeMonitoringParameters());
        d->pTable->setRowHeight(reader.tableSettings().rowHeight());
    }
    // Override cursors form a stack, so this call must match the one at the top whether or not a
    // body was found.
    QApplication::restoreOverrideCursor();
}

void SSTable::writeSettings()
{
    // After a store failure the store is gone, and a blocking write would hang the exit.
    if (d->databaseFailed)
        return;
    QApplication::setOverrideCursor(Qt::BusyCursor);
    // Asks for the body to be created when it is missing; it can still be null, and then nothing
    // is written.
    if (HubBody *body = settingsBody(true)) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        SSSettingsWriter writer(&buffer);
        // The writer only gets its values from these setters, so all of them come before write().
        writer.setApplyJob(d->pActionApplyProcessing->isChecked());
        writer.setShowMessageInTraceDisplay(d->showVerdict);
        writer.setRealTimeMonitoringParameters(d->monitor.parameters());
        writer.setTableSettings(tableSettings());
        writer.write();
        buffer.close();
        // The bytes are stored as text and read as UTF-8, so characters outside ASCII keep their
        // form.
        body->setData(QString::fromUtf8(buffer.data()));
        // The new data is set first, since the update names the object only by its id.
        objectManager()->updateObject(body->objectId());
    }
    QApplication::restoreOverrideCursor();
}

QString SSTable::recentKey(const QString &name) const
{
    // The key depends on the database path at the time of the call, so the same name can give
    // another key after the path has changed.
    return SSRecentProjects::key(objectManager()->databasePath(), name);
}

void SSTable::closeEvent(QCloseEvent *event)
{
    // The state of the Resume Calculation action serves as the sign that values are still
    // uncalculated, so it must be kept up to date even when nobody looks at the menu.
    if (d->pActionResumeCalculation->isEnabled()) {
        StaysOnTopGuard guard(this);
        if (Prompter::instance()->question(
                this, tr("Warning"),
                tr("Table contains uncalculated attributes. Do You want to exit application?"))
            != QMessageBox::Yes) {
            // An ignored event keeps the window open. All refusals come before the first step that
            // cannot be undone, so the program goes on as it was.
            event->ignore();
            return;
        }
    }
    // Asked separately from the question above, so a user with both conditions has to agree twice.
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
        // Hidden windows are not asked to close. When the map view refuses, the SPS editor is not
        // asked either and stays open too.
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
    // From here on the exit is certain. Monitoring stops before the project it belongs to is
    // closed.
    stopMonitorSilently();
    if (d->pTraceDisplay->isVisible())
        d->pTraceDisplay->close();
    QApplication::setOverrideCursor(Qt::BusyCursor);
    d->pStatusBar->showFlashMessage(tr("Velmora QC is still closing. Please wait..."));
    // The window is disabled before events are processed, so the message can be painted while the
    // user can no longer start a command in it.
    setEnabled(false);
    QCoreApplication::processEvents();
    // Closing works on the id of the project that is current now, so it comes before the database
    // path is touched.
    closeProject(objectManager()->currentProjectId(), true);
    checkDatabasePath(QString(), nullptr);
    // Accepts the event explicitly as the final answer, whatever was processed in between.
    event->accept();
    QApplication::restoreOverrideCursor();
}

void SSTable::contextMenuEvent(QContextMenuEvent *event)
{
    // The menu lists the window's own actions, which include the tool bar toggles. It does not own
    // them, so they remain when this local menu is destroyed after exec() returns.
    QMenu menu;
    menu.addActions(actions());
    menu.exec(event->globalPos());
}
