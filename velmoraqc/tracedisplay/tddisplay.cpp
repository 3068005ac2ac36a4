/*
 * Builds the trace display's main window and carries it through showing, closing and destruction.
 * The constructor runs a fixed chain of steps that fill the private record d, which the later
 * steps, the slots and the getters share. Layers and rulers hold addresses inside that record, so
 * it has to outlive the layers. Actions are the common link: menus and tool bars show the same
 * objects, and createConnections() ties them to the slots. The window layout is written on closing
 * and read back on the next show, while the image and palette paths are read at construction and
 * written at destruction.
 */
#include "tddisplay.h"
#include "tdattributeswidgetcontroller.h"
#include "tddatasetheaderwidget.h"
#include "tddisplayprivate.h"
#include "tdeditmode.h"
#include "tdlmowidgetcontroller.h"
#include "tdmarkinglinesobject.h"
#include "tdnamespace.h"
#include "tdobjectmanager.h"
#include "tdobjectwidgetcontroller.h"
#include "tdtracemanager.h"
#include "tdtraceslayer.h"
#include "tdtracesobject.h"
#include "tdviewscrollbars.h"
#include "tdwindowswidgetcontroller.h"
#include "tdzoommode.h"

#include <createaction.h>
#include <datasetnamespace.h>
#include <graphicsscene.h>
#include <graphicsview.h>
#include <gridlayer.h>
#include <guinamespace.h>
#include <helpprocess.h>
#include <ruler.h>
#include <ssattributesmanager.h>
#include <statusbar.h>

#include <QAction>
#include <QActionGroup>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSettings>
#include <QShortcut>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// These strings are the keys of values already stored on users' machines; a changed key makes the
// stored value unreachable, and the default is used again.
const QString settingsGroup = QStringLiteral("TraceDisplay");
const QString imagePathKey = QStringLiteral("ImagePath");
const QString palettePathKey = QStringLiteral("PalettePath");
const QString stateKey = QStringLiteral("MainWindowState");
const QString geometryKey = QStringLiteral("MainWindowGeometry");
const QString maximizedKey = QStringLiteral("MainWindowMaximized");
const QString stayOnTopKey = QStringLiteral("MainWindowStayOnTop");
const QString windowsParametersKey = QStringLiteral("EditWindowsVisibleParameters");
const QString lmoAdvancedKey = QStringLiteral("LMOVisibleAdvancedParameters");
// Applies only while no geometry has been stored: a 300 by 300 window at (150, 150).
const QRect defaultGeometry(150, 150, 300, 300);

// Adds an icon to what createAction() makes. In the calls below, a tip has a %1 place exactly when
// a shortcut is passed with it; keep to that when adding an action.
QAction *iconAction(QObject *parent, const QString &icon, const QString &text, const QString &tip,
                    const QKeySequence &shortcut = QKeySequence(), bool checkable = false)
{
    QAction *action = createAction(parent, text, tip, shortcut, checkable);
    action->setIcon(QIcon(icon));
    return action;
}

// The object name is what saveState() and restoreState() recognise a bar by, so it must be unique
// in the window, stay the same between runs and not be translated. The bar is not yet placed: the
// caller fills it and then calls addToolBar(), and the order of those calls gives the default
// arrangement. The bar's toggle action goes into the given menu, which must exist by then.
QToolBar *createToolBar(QMainWindow *window, const QString &title, const QString &name,
                        QMenu *toggles)
{
    auto *bar = new QToolBar(title, window);
    bar->setObjectName(name);
    bar->setIconSize(QSize(32, 32));
    toggles->addAction(bar->toggleViewAction());
    return bar;
}

// Gives null when the controller registered for this type is of another class, so callers test the
// result.
TDLmoWidgetController *lmoController()
{
    return qobject_cast<TDLmoWidgetController *>(
        TDObjectWidgetController::controller(TDNameSpace::LmoObject));
}

} // namespace

TDDisplay::TDDisplay(QWidget *parent)
    : QMainWindow(parent)
    , d(nullptr)
{
    // The record is allocated in init(), so d is null until that call.
    init();
}

TDDisplay::~TDDisplay()
{
    // Reads the paths from d and therefore has to run while the record still exists.
    writePaths();
    // The layers, the object manager and the controllers point into d: they go first.
    TDEditMode::clearMode();
    delete d->pScene;
    TDObjectManager::deleteInstance();
    // These controllers are children of the window, and the QObject destructor would otherwise
    // delete them only after d is gone.
    qDeleteAll(findChildren<TDObjectWidgetController *>(QString(), Qt::FindDirectChildrenOnly));
    delete d->pAttributesController;
    delete d;
    d = nullptr;
    TDTraceManager::deleteInstance();
}

// The order matters. Menus and tool bars need the actions, createToolBars() also needs the tool
// bar menu made in createMenus(), and createConnections() needs the view, the rulers and the edit
// modes of createCentralWidget(). The initial states come last, when the widgets and objects they
// act on are in place.
void TDDisplay::init()
{
    d = new TDDisplayPrivate;
    // Dialogs can be run through this replaceable function; the default is an ordinary modal
    // exec(), and setDialogRunner() puts another in its place.
    d->runDialog = [](QDialog *dialog) { return dialog->exec(); };
    readPaths();
    createActions();
    createMenus();
    createCentralWidget();
    createStatusBar();
    createToolBars();
    createConnections();
    setInitialStates();
}

void TDDisplay::readPaths()
{
    QSettings settings = GuiNameSpace::programSettings();
    settings.beginGroup(settingsGroup);
    // A path that was never stored starts as the user's home directory.
    d->imagePath = settings.value(imagePathKey, QDir::homePath()).toString();
    d->palettePath = settings.value(palettePathKey, QDir::homePath()).toString();
}

// Uses the same group and keys as readPaths(); the two have to be changed together.
void TDDisplay::writePaths() const
{
    QSettings settings = GuiNameSpace::programSettings();
    settings.beginGroup(settingsGroup);
    settings.setValue(imagePathKey, d->imagePath);
    settings.setValue(palettePathKey, d->palettePath);
}

void TDDisplay::createActions()
{
    d->pActionClose = createAction(this, tr("Close"), tr("Close (%1)"), QKeySequence(tr("Ctrl+X")));
    d->pActionFitToView = iconAction(this, QStringLiteral(":/fittoview.svg"), tr("Fit to View"),
                                     tr("Fit to View"), QKeySequence(), true);
    d->pActionWiggle = iconAction(this, QStringLiteral(":/wiggle.svg"), tr("Wiggle"), tr("Wiggle"),
                                  QKeySequence(), true);
    // Nothing is connected yet, so checking the action here starts no slot; setInitialStates()
    // later calls wiggleTriggered() itself.
    d->pActionWiggle->setChecked(true);
    d->pActionColor = iconAction(this, QStringLiteral(":/color.svg"), tr("Color"), tr("Color"),
                                 QKeySequence(), true);
    // An action group is exclusive by default: checking Color unchecks Wiggle. Both actions then
    // emit toggled(), so one click runs colorTriggered(true) as well as wiggleTriggered(false).
    d->pGroupMethod = new QActionGroup(this);
    d->pGroupMethod->addAction(d->pActionWiggle);
    d->pGroupMethod->addAction(d->pActionColor);
    d->pActionZoom = iconAction(this, QStringLiteral(":/zoom.svg"), tr("Zoom"), tr("Zoom (%1)"),
                                QKeySequence(tr("Ctrl+Z")), true);
    d->pActionHorizontalZoomIn =
        iconAction(this, QStringLiteral(":/horizontalzoomin.svg"), tr("Horizontal Zoom In"),
                   tr("Horizontal Zoom In (%1)"), QKeySequence(tr("Ctrl+Right")));
    d->pActionHorizontalZoomOut =
        iconAction(this, QStringLiteral(":/horizontalzoomout.svg"), tr("Horizontal Zoom Out"),
                   tr("Horizontal Zoom Out (%1)"), QKeySequence(tr("Ctrl+Left")));
    d->pActionVerticalZoomIn =
        iconAction(this, QStringLiteral(":/verticalzoomin.svg"), tr("Vertical Zoom In"),
                   tr("Vertical Zoom In (%1)"), QKeySequence(tr("Ctrl+Up")));
    d->pActionVerticalZoomOut =
        iconAction(this, QStringLiteral(":/verticalzoomout.svg"), tr("Vertical Zoom Out"),
                   tr("Vertical Zoom Out (%1)"), QKeySequence(tr("Ctrl+Down")));
    d->pActionAddGain = iconAction(this, QStringLiteral(":/plus.svg"), tr("Add Gain"),
                                   tr("Add Gain (%1)"), QKeySequence(Qt::Key_Plus));
    d->pActionReduceGain = iconAction(this, QStringLiteral(":/minus.svg"), tr("Reduce Gain"),
                                      tr("Reduce Gain (%1)"), QKeySequence(Qt::Key_Minus));
    d->pActionTrimming =
        iconAction(this, QStringLiteral(":/amplitudestrimming.svg"), tr("Amplitudes Trimming"),
                   tr("Amplitudes Trimming (%1)"), QKeySequence(tr("Ctrl+T")), true);
    d->pActionAttributes = iconAction(this, QStringLiteral(":/tracedisplay/tdattributes.svg"),
                                      tr("Attributes"), tr("Attributes"), QKeySequence(), true);
    d->pActionStayOnTop = createAction(this, tr("Always on Top"), tr("Always on Top (%1)"),
                                       QKeySequence(tr("Alt+T")), true);
    d->pActionAgc =
        iconAction(this, QStringLiteral(":/automaticgaincontrol.svg"), tr("Automatic Gain Control"),
                   tr("Automatic Gain Control"), QKeySequence(), true);
    d->pActionDan = iconAction(this, QStringLiteral(":/dynamicampitudesnormalization.svg"),
                               tr("Dynamic Ampitudes Normalization"),
                               tr("Dynamic Ampitudes Normalization"), QKeySequence(), true);
    d->pActionAan = iconAction(this, QStringLiteral(":/averageamplitudesnormalization.svg"),
                               tr("Average Amplitudes Normalization"),
                               tr("Average Amplitudes Normalization"), QKeySequence(), true);
    d->pActionProcessingParameters =
        createAction(this, tr("Parameters..."), tr("Processing Parameters"));
    d->pActionApplyJob = iconAction(this, QStringLiteral(":/applyjob.svg"), tr("Apply Job"),
                                    tr("Apply Job"), QKeySequence(), true);
    d->pActionEditJob =
        iconAction(this, QStringLiteral(":/editjob.svg"), tr("Edit Job..."), tr("Edit Job"));
    d->pActionPrevious =
        iconAction(this, QStringLiteral(":/previous.svg"), tr("Previous Seismogram"),
                   tr("Previous Seismogram (%1)"), QKeySequence(Qt::Key_Left));
    d->pActionNext = iconAction(this, QStringLiteral(":/next.svg"), tr("Next Seismogram"),
                                tr("Next Seismogram (%1)"), QKeySequence(Qt::Key_Right));
    d->pActionPrevious->setEnabled(false);
    d->pActionNext->setEnabled(false);
    // Without a help collection the help commands are left out.
    if (HelpProcess::hasCollection(1) || HelpProcess::hasCollection(2)) {
        // The action and the shortcut are made together, so createMenus() and createConnections()
        // can test the action alone to know whether both exist.
        d->pActionTraceDisplayHelp =
            createAction(this, tr("Trace Display Help..."), tr("Launch Trace Display Help"));
        d->pShortcutHelpContents = new QShortcut(QKeySequence(QKeySequence::HelpContents), this);
    }
    d->pActionAbout = createAction(this, tr("About..."), tr("About"));
    // The soft gain commands exist as shortcuts only and have no action here. Plain + and - belong
    // to the gain actions above, so the Ctrl key is what tells the two pairs apart.
    d->pShortcutAddSoftGain = new QShortcut(QKeySequence(tr("Ctrl++")), this);
    d->pShortcutReduceSoftGain = new QShortcut(QKeySequence(tr("Ctrl+-")), this);
    createToolActions();
}

// The menus take the same QAction objects that the tool bars use later, so text, enabled state and
// check mark agree in both places without further code.
void TDDisplay::createMenus()
{
    QMenu *file = menuBar()->addMenu(tr("File"));
    file->addActions({ d->pActionSave, d->pActionPrint });
    file->addSeparator();
    file->addAction(d->pActionClose);

    QMenu *visualization = menuBar()->addMenu(tr("Visualization"));
    visualization->addAction(d->pActionFitToView);
    visualization->addSeparator();
    visualization->addActions({ d->pActionWiggle, d->pActionColor });
    visualization->addSeparator();
    visualization->addAction(d->pActionZoom);
    visualization->addSeparator();
    visualization->addActions({ d->pActionHorizontalZoomIn, d->pActionHorizontalZoomOut });
    visualization->addSeparator();
    visualization->addActions({ d->pActionVerticalZoomIn, d->pActionVerticalZoomOut });
    visualization->addSeparator();
    visualization->addActions({ d->pActionAddGain, d->pActionReduceGain });
    visualization->addSeparator();
    visualization->addAction(d->pActionTrimming);
    visualization->addSeparator();
    visualization->addAction(d->pActionSettings);

    QMenu *edit = menuBar()->addMenu(tr("Edit"));
    edit->addAction(d->pActionEditWindows);
    edit->addMenu(d->pMenuAddWindow);
    edit->addSeparator();
    edit->addAction(d->pActionResetAllSettings);

    QMenu *view = menuBar()->addMenu(tr("View"));
    // The menu is still empty here; createToolBar() adds one toggle action for each bar it makes.
    // contextMenuEvent() opens the same menu.
    d->pMenuToolBars = new QMenu(tr("Tool Bars"), this);
    view->addMenu(d->pMenuToolBars);
    view->addSeparator();
    view->addAction(d->pActionStayOnTop);

    QMenu *tools = menuBar()->addMenu(tr("Tools"));
    tools->addActions({ d->pActionAmplitude, d->pActionSpectrumAttributes,
                        d->pActionSignalNoiseAttribute, d->pActionHeaderAmplitudes });
    tools->addSeparator();
    tools->addMenu(d->pMenuRegion);
    tools->addSeparator();
    tools->addAction(d->pActionActiveTrace);
    tools->addSeparator();
    tools->addActions({ d->pActionFirstBreaks, d->pActionLmo });
    tools->addSeparator();
    tools->addAction(d->pActionAttributes);
    tools->addSeparator();
    tools->addAction(d->pActionInteractiveToolsParameters);

    QMenu *processing = menuBar()->addMenu(tr("Processing"));
    processing->addActions({ d->pActionAgc, d->pActionDan, d->pActionAan });
    processing->addSeparator();
    processing->addAction(d->pActionProcessingParameters);

    QMenu *job = menuBar()->addMenu(tr("Job"));
    job->addAction(d->pActionApplyJob);
    job->addSeparator();
    job->addAction(d->pActionEditJob);

    QMenu *navigation = menuBar()->addMenu(tr("Navigation"));
    navigation->addActions({ d->pActionPrevious, d->pActionNext });

    QMenu *help = menuBar()->addMenu(tr("Help"));
    // The separator belongs to the help entry and is left out with it, so the menu does not start
    // with a line.
    if (d->pActionTraceDisplayHelp) {
        help->addAction(d->pActionTraceDisplayHelp);
        help->addSeparator();
    }
    help->addAction(d->pActionAbout);
}

// Lays out the view with its rulers, then sets up what works on the scene. The second half depends
// on the first: the object manager takes the scene and the view, bindMembers() asks that manager
// for its objects, and the edit modes are created on the finished scene.
void TDDisplay::createCentralWidget()
{
    d->pView = new GraphicsView(false, this);
    d->pView->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto *labels = new QVBoxLayout;
    labels->setSpacing(1);
    labels->setContentsMargins(0, 0, 0, 0);
    QFont bold = font();
    bold.setWeight(QFont::Bold);
    // The loop runs over the addresses of the two members, so each label is created and stored in
    // one pass with the same set-up. The event filter lets eventFilter() catch double clicks on
    // them.
    for (QLabel **label : { &d->pLabelFirstWord, &d->pLabelSecondWord }) {
        *label = new QLabel(this);
        (*label)->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
        (*label)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        (*label)->setFont(bold);
        (*label)->installEventFilter(this);
        labels->addWidget(*label);
    }

    d->pHeaderWidget = new TDDatasetHeaderWidget(this);
    d->pHeaderWidget->setView(d->pView);
    // The order of these calls fixes the ruler indexes: 0 is the offset ruler and 1 the channel
    // ruler. The index reported by a double click follows from it.
    d->pHeaderWidget->addRuler(DatasetNameSpace::toString(DatasetNameSpace::OffsetWord));
    d->pHeaderWidget->addRuler(DatasetNameSpace::toString(DatasetNameSpace::ChannelWord));

    d->timeRulerMarker.setShowDecimals(true);
    d->timeRulerMarker.setDecimals(2);
    d->pTimeRuler = new Ruler(Qt::Vertical, this);
    d->pTimeRuler->setRevertMode(true);
    // The ruler is given the address of a marker that is part of d. bindMembers() hands the same
    // marker to the grid layer, so the ruler's ticks and the grid lines are described by one
    // object.
    d->pTimeRuler->setMarker(&d->timeRulerMarker);

    d->pScene = new GraphicsScene(this);
    d->pView->setScene(d->pScene);
    // A graphics view receives its mouse events on the viewport, so the filter is installed there
    // and not on the view itself.
    d->pView->viewport()->installEventFilter(d->pScene);

    auto *grid = new QGridLayout;
    grid->setSpacing(1);
    grid->setContentsMargins(0, 0, 0, 0);
    // The header rulers share the view's column and the time ruler shares its row. This keeps
    // their lengths equal to the view's, so a tick stands beside the scene position it labels. The
    // two word labels fill the corner, and the scroll bars take the outer row and column.
    grid->addLayout(labels, 0, 0);
    grid->addWidget(d->pHeaderWidget, 0, 1);
    grid->addWidget(d->pTimeRuler, 1, 0);
    grid->addWidget(d->pView, 1, 1);
    auto *scrollBars = new TDViewScrollBars(d->pView, this);
    grid->addWidget(scrollBars->verticalBar(), 1, 2);
    grid->addWidget(scrollBars->horizontalBar(), 2, 1);

    auto *central = new QWidget(this);
    // With this policy the central widget answers a context menu event with a signal, and the
    // event does not travel on to the window. The tool bar menu of contextMenuEvent() therefore
    // does not open over the central area.
    central->setContextMenuPolicy(Qt::CustomContextMenu);
    central->setLayout(grid);
    // Reports resizes to eventFilter(), which then centers the message label again.
    central->installEventFilter(this);
    setCentralWidget(central);

    // The label is a child of the window but part of no layout: it floats over the central widget,
    // and its position has to be set by code. Mouse events pass through it to whatever lies below.
    d->pMessageLabel = new QLabel(this);
    d->pMessageLabel->setAutoFillBackground(true);
    d->pMessageLabel->setAlignment(Qt::AlignCenter);
    d->pMessageLabel->setFrameShape(QFrame::Panel);
    d->pMessageLabel->setLineWidth(2);
    d->pMessageLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    d->pMessageLabel->hide();
    // One timer, so that switching monitoring off and on again never doubles the blink.
    d->pBlinkTimer = new QTimer(this);
    d->pBlinkTimer->setInterval(1000);
    connect(d->pBlinkTimer, &QTimer::timeout, this, &TDDisplay::updateMessageLabelVisibility);

    TDObjectManager::createInstance(this, d->pScene, d->pView);
    bindMembers();
    TDObjectWidgetController::createControllers(this);
    TDEditMode::createModes(d->pScene);
    // The mode is looked up and cast with a check, so a missing zoom mode is skipped. The lookup
    // has to follow createModes().
    if (auto *zoom = qobject_cast<TDZoomMode *>(TDEditMode::mode(TDNameSpace::ZoomMode)))
        zoom->setViewportWidget(d->pView->viewport());
    bindTools();
}

// The layers read the window's records by address from now on.
void TDDisplay::bindMembers()
{
    TDObjectManager *objects = TDObjectManager::instance();
    // The grid layer gets the time ruler's own marker, not a copy.
    static_cast<GridLayer *>(objects->markingLinesObject()->layer())
        ->setVerticalMarker(&d->timeRulerMarker);
    // Once the address is set, the layer can read changes to this record without being given the
    // record again. Replace its contents, but never the record itself while the layer lives.
    objects->tracesObject()->tracesLayer()->setParameters(&d->tracesLayerParameters);
}

// Runs after createCentralWidget(), because the controllers that receive the status bar are
// created there.
void TDDisplay::createStatusBar()
{
    d->pStatusBar = new StatusBar(this);
    setStatusBar(d->pStatusBar);
    TDObjectWidgetController::setStatusBarAll(d->pStatusBar, false);
}

// Builds the default arrangement: Visualization on the left, Edit in the first top row and, after
// the break, Tools, Processing, Job and Navigation. A layout stored earlier replaces this on the
// first show, when readWindowSettings() calls restoreState().
void TDDisplay::createToolBars()
{
    d->pToolBarVisualization = createToolBar(
        this, tr("Visualization"), QStringLiteral("VisualizationToolBar"), d->pMenuToolBars);
    d->pToolBarVisualization->addAction(d->pActionFitToView);
    d->pToolBarVisualization->addSeparator();
    d->pToolBarVisualization->addActions({ d->pActionWiggle, d->pActionColor });
    d->pToolBarVisualization->addSeparator();
    d->pToolBarVisualization->addAction(d->pActionZoom);
    d->pToolBarVisualization->addSeparator();
    d->pToolBarVisualization->addActions(
        { d->pActionHorizontalZoomIn, d->pActionHorizontalZoomOut });
    d->pToolBarVisualization->addSeparator();
    d->pToolBarVisualization->addActions({ d->pActionVerticalZoomIn, d->pActionVerticalZoomOut });
    d->pToolBarVisualization->addSeparator();
    d->pToolBarVisualization->addActions({ d->pActionAddGain, d->pActionReduceGain });
    d->pToolBarVisualization->addSeparator();
    d->pToolBarVisualization->addAction(d->pActionTrimming);
    d->pToolBarVisualization->addSeparator();
    d->pToolBarVisualization->addAction(d->pActionSettings);
    addToolBar(Qt::LeftToolBarArea, d->pToolBarVisualization);

    d->pToolBarEdit =
        createToolBar(this, tr("Edit"), QStringLiteral("EditToolBar"), d->pMenuToolBars);
    d->pToolBarEdit->addAction(d->pActionEditWindows);
    // This is a finished button placed as a widget, not an action for which the bar would make its
    // own button.
    d->pToolBarEdit->addWidget(d->pToolButtonAddWindow);
    d->pToolBarEdit->addSeparator();
    d->pToolBarEdit->addAction(d->pActionResetAllSettings);
    addToolBar(Qt::TopToolBarArea, d->pToolBarEdit);

    // Runs before the break below, so a tool bar that a controller adds to the top area in this
    // call lands in the same row as Edit.
    TDObjectWidgetController::installControllers(this, false);
    addToolBarBreak(Qt::TopToolBarArea);

    d->pToolBarTools = createToolBar(this, tr("Tools"), QStringLiteral("InteractiveToolsToolBar"),
                                     d->pMenuToolBars);
    d->pToolBarTools->addActions({ d->pActionAmplitude, d->pActionSpectrumAttributes,
                                   d->pActionSignalNoiseAttribute, d->pActionHeaderAmplitudes });
    d->pToolBarTools->addSeparator();
    d->pToolBarTools->addWidget(d->pToolButtonRegion);
    d->pToolBarTools->addSeparator();
    d->pToolBarTools->addAction(d->pActionActiveTrace);
    d->pToolBarTools->addSeparator();
    d->pToolBarTools->addActions({ d->pActionFirstBreaks, d->pActionLmo });
    d->pToolBarTools->addSeparator();
    d->pToolBarTools->addAction(d->pActionAttributes);
    addToolBar(Qt::TopToolBarArea, d->pToolBarTools);

    // The dock has to be in the window before the first show, because restoreState() can only
    // place docks and bars that already exist.
    d->pAttributesController = new TDAttributesWidgetController(this);
    d->pAttributesController->addToWindow(this, false);

    d->pToolBarProcessing = createToolBar(this, tr("Processing"),
                                          QStringLiteral("ProcessingToolBar"), d->pMenuToolBars);
    d->pToolBarProcessing->addActions({ d->pActionAgc, d->pActionDan, d->pActionAan });
    addToolBar(Qt::TopToolBarArea, d->pToolBarProcessing);

    d->pToolBarJob = createToolBar(this, tr("Job"), QStringLiteral("JobToolBar"), d->pMenuToolBars);
    d->pToolBarJob->addAction(d->pActionApplyJob);
    d->pToolBarJob->addSeparator();
    d->pToolBarJob->addAction(d->pActionEditJob);
    addToolBar(Qt::TopToolBarArea, d->pToolBarJob);

    d->pToolBarNavigation = createToolBar(this, tr("Navigation"),
                                          QStringLiteral("NavigationToolBar"), d->pMenuToolBars);
    d->pToolBarNavigation->addActions({ d->pActionPrevious, d->pActionNext });
    addToolBar(Qt::TopToolBarArea, d->pToolBarNavigation);
}

// Checkable actions are connected through toggled(), so a setChecked() from code runs the slot
// just as a click does; plain commands use triggered(). Code that changes a check mark without
// wanting the slot must block the action's signals, as setInitialStates() does.
void TDDisplay::createConnections()
{
    connect(d->pActionClose, &QAction::triggered, this, &QWidget::close);
    connect(d->pActionFitToView, &QAction::toggled, this, &TDDisplay::fitToViewTriggered);
    connect(d->pActionWiggle, &QAction::toggled, this, &TDDisplay::wiggleTriggered);
    connect(d->pActionColor, &QAction::toggled, this, &TDDisplay::colorTriggered);
    connect(d->pActionZoom, &QAction::toggled, this, &TDDisplay::zoomModeTriggered);
    connect(d->pActionHorizontalZoomIn, &QAction::triggered, this,
            &TDDisplay::horizontalZoomInTriggered);
    connect(d->pActionHorizontalZoomOut, &QAction::triggered, this,
            &TDDisplay::horizontalZoomOutTriggered);
    connect(d->pActionVerticalZoomIn, &QAction::triggered, this,
            &TDDisplay::verticalZoomInTriggered);
    connect(d->pActionVerticalZoomOut, &QAction::triggered, this,
            &TDDisplay::verticalZoomOutTriggered);
    connect(d->pActionAddGain, &QAction::triggered, this, &TDDisplay::addGainTriggered);
    connect(d->pActionReduceGain, &QAction::triggered, this, &TDDisplay::reduceGainTriggered);
    connect(d->pActionTrimming, &QAction::toggled, this, &TDDisplay::trimmingTriggered);
    // The slot's name is overloaded, so the version taking the new check state has to be picked
    // explicitly.
    connect(d->pActionAttributes, &QAction::toggled, this,
            QOverload<bool>::of(&TDDisplay::attributesModeTriggered));
    connect(d->pActionStayOnTop, &QAction::toggled, this, &TDDisplay::stayOnTopTriggered);
    connect(d->pActionActiveTrace, &QAction::toggled, this, &TDDisplay::activeTraceModeTriggered);
    connect(d->pActionFirstBreaks, &QAction::toggled, this, &TDDisplay::firstBreaksModeTriggered);
    connect(d->pActionLmo, &QAction::toggled, this, &TDDisplay::lmoModeTriggered);
    connect(d->pActionResetAllSettings, &QAction::triggered, this,
            &TDDisplay::resetAllSettingsTriggered);
    connect(d->pActionSettings, &QAction::triggered, this, &TDDisplay::settingsTriggered);
    connect(d->pActionSave, &QAction::triggered, this, &TDDisplay::saveTriggered);
    connect(d->pActionPrint, &QAction::triggered, this, &TDDisplay::printTriggered);
    // The widget uses one name for the signal with an index and for a private slot without
    // arguments; the explicit type selects the signal.
    connect(d->pHeaderWidget, QOverload<int>::of(&TDDatasetHeaderWidget::rulerDoubleClicked), this,
            &TDDisplay::headerViewerRulerDoubleClicked);
    connect(d->pTimeRuler, &Ruler::doubleClicked, this, &TDDisplay::timerRulerDoubleClicked);
    connect(d->pActionAgc, &QAction::toggled, this, &TDDisplay::agcTriggered);
    connect(d->pActionDan, &QAction::toggled, this, &TDDisplay::danTriggered);
    connect(d->pActionAan, &QAction::toggled, this, &TDDisplay::aanTriggered);
    connect(d->pActionProcessingParameters, &QAction::triggered, this,
            &TDDisplay::processingParametersTriggered);
    connect(d->pActionApplyJob, &QAction::toggled, this, &TDDisplay::applyJobTriggered);
    connect(d->pActionEditJob, &QAction::triggered, this, &TDDisplay::editJobTriggered);
    connect(d->pActionPrevious, &QAction::triggered, this, &TDDisplay::activatePreviousSeismogram);
    connect(d->pActionNext, &QAction::triggered, this, &TDDisplay::activateNextSeismogram);
    // The shortcut needs no test of its own, since it is created together with the action.
    if (d->pActionTraceDisplayHelp) {
        connect(d->pActionTraceDisplayHelp, &QAction::triggered, this,
                &TDDisplay::traceDisplayHelpTriggered);
        connect(d->pShortcutHelpContents, &QShortcut::activated, this,
                &TDDisplay::helpContentsTriggered);
    }
    connect(d->pActionAbout, &QAction::triggered, this, &TDDisplay::aboutTriggered);
    connect(d->pShortcutAddSoftGain, &QShortcut::activated, this, &TDDisplay::addSoftGainTriggered);
    connect(d->pShortcutReduceSoftGain, &QShortcut::activated, this,
            &TDDisplay::reduceSoftGainTriggered);

    // The time ruler follows the view's range and cursor through the same two signals as the
    // header rulers.
    connect(d->pView, &GraphicsView::viewRectChanged, d->pTimeRuler, &Ruler::setRange);
    connect(d->pView, &GraphicsView::mouseCursorChanged, d->pTimeRuler,
            QOverload<const QPointF &>::of(&Ruler::setCursor));
    if (auto *zoom = qobject_cast<TDZoomMode *>(TDEditMode::mode(TDNameSpace::ZoomMode)))
        connect(zoom, &TDZoomMode::zoomChanged, this, &TDDisplay::zoomChanged);
    TDTraceManager *traces = TDTraceManager::instance();
    connect(traces, &TDTraceManager::changed, this, &TDDisplay::seismogramActivated);
    connect(traces, &TDTraceManager::buildIndexesStarted, this, &TDDisplay::buildIndexesStarted);
    SSAttributesManager *attributes = SSAttributesManager::instance(QString());
    // The window follows the project through the attributes manager: its start counts as the
    // project being opened, its stop as the project being closed.
    connect(attributes, &SSAttributesManager::started, this, &TDDisplay::projectOpened);
    connect(attributes, &SSAttributesManager::stopped, this, &TDDisplay::projectClosed);
}

// Brings check marks, display and modes to one known starting point. It runs after
// createConnections(), so a check mark changed here without a blocker would also start its slot.
void TDDisplay::setInitialStates()
{
    setFitToView(false);
    {
        // Blocking the signals keeps toggled() from running the slot, but it also keeps the change
        // from the exclusive group. That is why the Color action is unchecked by hand below.
        const QSignalBlocker blocker(d->pActionWiggle);
        d->pActionWiggle->setChecked(true);
    }
    {
        const QSignalBlocker blocker(d->pActionColor);
        d->pActionColor->setChecked(false);
    }
    // Called directly because the blocked setChecked() above runs no slot. It is called once, for
    // the method that is now checked.
    wiggleTriggered(true);
    applySettings(d->displaySettings);
    setProcessingKind(TDTraceManager::RawTraces);
    setToolsAttributesMask(0);
    setEditMode(0);
    setAttributesModeActivated(false);
    // Docks and tool bars move to their places at once, without the main window's animation.
    setAnimated(false);
}

// Restores what writeWindowSettings() stored. It is called from showEvent(), when the tool bars
// and docks exist, and runs again on the first show after each close, because closeEvent() hides
// bars that the stored state may list as visible.
void TDDisplay::readWindowSettings()
{
    QSettings settings = GuiNameSpace::programSettings();
    settings.beginGroup(settingsGroup);
    // On the very first show the built-in arrangement is stored, so the restoreState() below has a
    // state to read.
    if (!settings.contains(stateKey))
        settings.setValue(stateKey, saveState(0));
    // The version number 0 must match the one given to saveState(). With a different number
    // restoreState() returns false and leaves the layout as it is, so raising it in both places
    // discards old layouts.
    restoreState(settings.value(stateKey).toByteArray(), 0);
    setGeometry(settings.value(geometryKey, defaultGeometry).toRect());
    // The flag is added to the present window state, so other state flags are kept.
    if (settings.value(maximizedKey, false).toBool())
        setWindowState(windowState() | Qt::WindowMaximized);
    // If the stored value differs from the present check mark, toggled() runs
    // stayOnTopTriggered(), which is how the setting takes effect.
    d->pActionStayOnTop->setChecked(settings.value(stayOnTopKey, false).toBool());
    // There may be no current controller; the stored value is then left untouched, here and in
    // writeWindowSettings().
    if (TDWindowsWidgetController *windows = TDWindowsWidgetController::current())
        windows->setParametersVisible(settings.value(windowsParametersKey, true).toBool());
    if (TDLmoWidgetController *lmo = lmoController())
        lmo->setAdvancedParametersVisible(settings.value(lmoAdvancedKey, false).toBool());
}

// Has to run while the bars and docks are still as the user left them: saveState() records which
// of them are visible. closeEvent() therefore calls it before it starts hiding them.
void TDDisplay::writeWindowSettings()
{
    QSettings settings = GuiNameSpace::programSettings();
    settings.beginGroup(settingsGroup);
    settings.setValue(stateKey, saveState(0));
    settings.setValue(geometryKey, geometry());
    settings.setValue(maximizedKey, isMaximized());
    settings.setValue(stayOnTopKey, d->pActionStayOnTop->isChecked());
    if (TDWindowsWidgetController *windows = TDWindowsWidgetController::current())
        settings.setValue(windowsParametersKey, windows->isParametersVisible());
    if (TDLmoWidgetController *lmo = lmoController())
        settings.setValue(lmoAdvancedKey, lmo->isAdvancedParametersVisible());
}

void TDDisplay::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (d->restoreWindowOnShow) {
        // Cleared before the call, so a further show event raised while the settings are being
        // applied does not read them a second time.
        d->restoreWindowOnShow = false;
        readWindowSettings();
    }
    // Comes after the window layout has been restored. The flag is cleared afterwards, so later
    // shows skip the loading unless the flag is set again.
    if (d->loadSettingsOnShow) {
        loadSettings();
        d->loadSettingsOnShow = false;
        d->settingsLoaded = true;
    }
}

// Saves first and hides afterwards; the reverse order would store a layout without its tool bars.
// The objects are saved before the controllers are deactivated.
void TDDisplay::closeEvent(QCloseEvent *event)
{
    saveObjects();
    writeWindowSettings();
    // Makes the next showEvent() bring back the layout just stored, which undoes the hiding below.
    d->restoreWindowOnShow = true;
    QMainWindow::closeEvent(event);
    d->pToolBarVisualization->hide();
    // The controllers are addressed by object type and switched off one by one.
    for (int type :
         { TDNameSpace::WindowsObject, TDNameSpace::FirstBreaksObject, TDNameSpace::LmoObject })
        TDObjectWidgetController::activateController(type, false);
    d->pToolBarTools->hide();
    for (int type : { TDNameSpace::InteractiveToolsTraceObject,
                      TDNameSpace::InteractiveToolsTraceSegmentObject,
                      TDNameSpace::InteractiveToolsQuadrangleObject })
        TDObjectWidgetController::activateController(type, false);
    d->pAttributesController->setVisible(false);
    d->pToolBarProcessing->hide();
    d->pToolBarJob->hide();
    d->pToolBarNavigation->hide();
    // Emitted last, so a receiver finds the objects and settings already saved and the bars
    // hidden.
    emit closed();
}

// Serves the filters installed in createCentralWidget(). A resize of the central widget only moves
// the message label and then goes on to the base class. A left double click on either word label
// opens the settings dialog and is consumed, while other events on the labels pass through.
bool TDDisplay::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == centralWidget() && event->type() == QEvent::Resize)
        centerMessageLabel();
    if ((watched == d->pLabelFirstWord || watched == d->pLabelSecondWord)
        && event->type() == QEvent::MouseButtonDblClick
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        showSettingsDialog(2);
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

// The base class is not called, so the main window's own popup of docks and bars does not appear.
// The entries are toggle actions, so choosing one shows or hides its bar directly.
void TDDisplay::contextMenuEvent(QContextMenuEvent *event)
{
    d->pMenuToolBars->exec(event->globalPos());
}

GraphicsView *TDDisplay::graphicsView() const
{
    return d->pView;
}

GraphicsScene *TDDisplay::scene() const
{
    return d->pScene;
}

// This and the settings getters below return by value: changing the result does not change the
// window.
TDDisplaySettings TDDisplay::displaySettings() const
{
    return d->displaySettings;
}

TDQuadrangleWindowsSettings TDDisplay::quadrangleWindowsSettings() const
{
    return d->quadrangleWindowsSettings;
}

TDMoveoutCurveWindowsSettings TDDisplay::moveoutCurveWindowsSettings() const
{
    return d->moveoutCurveWindowsSettings;
}

TDInteractiveToolsAttributesParameters TDDisplay::interactiveToolsAttributesParameters() const
{
    return d->interactiveToolsAttributesParameters;
}

TDInteractiveToolsTraceSettings TDDisplay::interactiveToolsTraceSettings() const
{
    return d->interactiveToolsTraceSettings;
}

TDInteractiveToolsTraceSegmentSettings TDDisplay::interactiveToolsTraceSegmentSettings() const
{
    return d->interactiveToolsTraceSegmentSettings;
}

TDInteractiveToolsQuadrangleSettings TDDisplay::interactiveToolsQuadrangleSettings() const
{
    return d->interactiveToolsQuadrangleSettings;
}

TDActiveTraceStatusBarSettings TDDisplay::activeTraceStatusBarSettings() const
{
    return d->activeTraceSettings;
}

TDFirstBreaksParameters TDDisplay::firstBreaksParameters() const
{
    return d->firstBreaksParameters;
}

TDFirstBreaksSettings TDDisplay::firstBreaksSettings() const
{
    return d->firstBreaksSettings;
}

// These settings have no member of their own in d. They are copied from the record whose address
// bindMembers() gave to the traces layer, so the result matches what the layer reads.
TDLmoSettings TDDisplay::lmoSettings() const
{
    return *d->tracesLayerParameters.lmoSettings();
}

// Asks the dock's controller, which exists once createToolBars() has run.
QStringList TDDisplay::attributeNames() const
{
    return d->pAttributesController->attributeNames();
}

// Affects dialogs run from now on. Like the default set in init(), the runner gets the dialog and
// returns its result code, so a replacement can answer without opening a modal loop.
void TDDisplay::setDialogRunner(const DialogRunner &runner)
{
    d->runDialog = runner;
}
