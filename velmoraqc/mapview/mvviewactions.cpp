// The map window's actions, menus, tool bars and connections, and the slots that serve only the
// user interface.

#include "mvview.h"

#include "mvdialogrunner.h"
#include "mveditmode.h"
#include "mvobjectmanager.h"
#include "mvobjectview.h"
#include "mvview_p.h"
#include "mvzoommode.h"

#include <aboutdialog.h>
#include <dockwidget.h>
#include <graphicsview.h>
#include <helpprocess.h>
#include <hubobjectmanager.h>
#include <ruler.h>
#include <staysontopguard.h>
#include <tdtracemanager.h>

#include <QContextMenuEvent>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QToolBar>
#include <QToolButton>

namespace {

// An action of the window; a tip with "%1" gets the shortcut in portable text.
QAction *newAction(QObject *window, const QString &text, const QString &iconName,
                   const QKeySequence &shortcut, const QString &tip, bool checkable = false)
{
    // The window becomes the parent and deletes the action with itself. Being a child does not put
    // the action into the window's actions() list, so the menus built from that list do not show
    // it.
    auto *action = new QAction(text, window);
    // An empty icon name, as Save and Print pass, leaves the action without an icon instead of
    // giving it one made from an empty path.
    if (!iconName.isEmpty())
        action->setIcon(QIcon(iconName));
    action->setShortcut(shortcut);
    // The marker is tested first because QString::arg() prints a warning when there is nothing to
    // replace. With Ctrl+B, "Add Basemap (%1)" becomes "Add Basemap (Ctrl+B)", while "Print"
    // passes through unchanged. Portable text gives the same wording on every platform.
    const QString shownTip =
        tip.contains(QLatin1String("%1")) ? tip.arg(shortcut.toString(QKeySequence::PortableText))
                                          : tip;
    action->setStatusTip(shownTip);
    action->setToolTip(shownTip);
    // A checkable action keeps an on/off state and emits toggled(bool) when it changes;
    // createConnections() relies on that for the mode actions.
    action->setCheckable(checkable);
    return action;
}

// The parent both owns the shortcut and decides where the key works: with Qt::WidgetShortcut the
// parent itself must have the focus, with Qt::WindowShortcut its window must be the active one.
QShortcut *newShortcut(const QKeySequence &key, QWidget *parent, Qt::ShortcutContext context)
{
    auto *shortcut = new QShortcut(key, parent);
    shortcut->setContext(context);
    return shortcut;
}

// Puts separators between the groups, not around them, so three groups get two separators. The
// container must be a QMenu or a QToolBar, since whatever is not a menu is cast to a tool bar
// without a check.
void addGroups(QWidget *container, const QList<QList<QAction *>> &groups)
{
    for (int i = 0; i < groups.size(); ++i) {
        // The test looks at the index and not at whether the previous group held anything. An
        // empty first group therefore yields a leading separator, which createMenus() uses to set
        // off a submenu it has added beforehand.
        if (i > 0) {
            if (auto *menu = qobject_cast<QMenu *>(container))
                menu->addSeparator();
            else
                static_cast<QToolBar *>(container)->addSeparator();
        }
        // The container shows the actions without owning them, which lets one action sit in a menu
        // and a tool bar at once with a shared checked and enabled state.
        container->addActions(groups.at(i));
    }
}

} // namespace

// Fills the action and shortcut pointers that createMenus(), createToolBars() and
// createConnections() read, so it has to run before them. The map view must exist by then, because
// the arrow shortcuts are created as its children.
void MVView::createActions()
{
    // An empty key sequence gives an action no shortcut; tips that go with it carry no "%1", which
    // would otherwise turn into empty brackets.
    const QKeySequence none;
    // The icon with the plus is the resting one. addMenuShown() and addMenuHidden() repeat the
    // resource paths of this action and the next, so a renamed icon has to be changed there too.
    d->pActionAddBasemap =
        newAction(this, tr("Basemap..."), QStringLiteral(":/objects/basemapplus.svg"),
                  QKeySequence(tr("Ctrl+B")), tr("Add Basemap (%1)"));
    d->pActionAddBinningGrid =
        newAction(this, tr("Binning Grid..."), QStringLiteral(":/objects/binninggridplus.svg"),
                  QKeySequence(tr("Ctrl+G")), tr("Add Binning Grid (%1)"));
    d->pActionSave = newAction(this, tr("Save..."), QString(), none,
                               tr("Save Contents to Image File"));
    d->pActionPrint = newAction(this, tr("Print..."), QString(), none, tr("Print"));
    d->pActionClose =
        newAction(this, tr("Close"), QString(), QKeySequence(tr("Ctrl+X")), tr("Close (%1)"));
    d->pActionBasemapMode = newAction(this, tr("Edit Basemaps"), QStringLiteral(":/basemap.svg"),
                                      none, tr("Edit Basemaps"), true);
    d->pActionBasemapMode->setChecked(false);
    d->pActionGeometryAttributesMode =
        newAction(this, tr("Edit Binning Grids"), QStringLiteral(":/objects/binninggrid.svg"),
                  none, tr("Edit Binning Grids"), true);
    d->pActionGeometryAttributesMode->setChecked(false);
    d->pActionResetAllSettings =
        newAction(this, tr("Reset All Settings"), QStringLiteral(":/reset.svg"),
                  QKeySequence(tr("Ctrl+R")), tr("Reset All Settings (%1)"));
    // The last argument makes this a mode that stays on until it is switched off, unlike Zoom In
    // and Zoom Out, which act once per trigger.
    d->pActionZoomMode = newAction(this, tr("Zoom"), QStringLiteral(":/zoom.svg"),
                                   QKeySequence(tr("Ctrl+Z")), tr("Zoom (%1)"), true);
    // The bare plus key is a different sequence from the Ctrl++ of the soft zoom shortcut below,
    // so the two do not compete for one key press.
    d->pActionZoomIn = newAction(this, tr("Zoom In"), QStringLiteral(":/zoomin.svg"),
                                 QKeySequence(Qt::Key_Plus), tr("Zoom In (%1)"));
    d->pActionZoomOut = newAction(this, tr("Zoom Out"), QStringLiteral(":/zoomout.svg"),
                                  QKeySequence(Qt::Key_Minus), tr("Zoom Out (%1)"));
    d->pActionDragMode = newAction(this, tr("Drag"), QStringLiteral(":/dragmapview.svg"),
                                   QKeySequence(tr("Ctrl+D")), tr("Drag (%1)"), true);

    // Each arrow's shortcut on the map comes just before its action; both reach the same slot,
    // the shortcut also while the action is disabled at the scene's edge.
    struct Arrow
    {
        // The address of a pointer member of d, not its value: the loop below creates the object
        // and stores it through this address.
        QShortcut **shortcut;
        QAction **action;
        // Serves both the shortcut on the map and the action, so the key printed in the tip
        // matches the one that works on the map.
        Qt::Key key;
        // Kept untranslated. QT_TR_NOOP marks the literal for the translation tools, and tr() in
        // the loop looks it up at run time; the same holds for the tip.
        const char *text;
        const char *icon;
        const char *tip;
    };
    const Arrow arrows[] = {
        { &d->upShortcut, &d->pActionUp, Qt::Key_Up, QT_TR_NOOP("Up"), ":/up.svg",
          QT_TR_NOOP("Move Up (%1)") },
        { &d->downShortcut, &d->pActionDown, Qt::Key_Down, QT_TR_NOOP("Down"), ":/down.svg",
          QT_TR_NOOP("Move Down (%1)") },
        { &d->leftShortcut, &d->pActionLeft, Qt::Key_Left, QT_TR_NOOP("Left"), ":/left.svg",
          QT_TR_NOOP("Move Left (%1)") },
        { &d->rightShortcut, &d->pActionRight, Qt::Key_Right, QT_TR_NOOP("Right"), ":/right.svg",
          QT_TR_NOOP("Move Right (%1)") },
    };
    // The first row, for example, stores a shortcut for the Up key in d->upShortcut and an action
    // with the tip "Move Up (Up)" in d->pActionUp. The widget context set on the action limits its
    // own key to moments when a widget holding the action has the focus. With the default window
    // context the key would be ambiguous on the map, and Qt would then not emit the shortcut's
    // activated signal.
    for (const Arrow &arrow : arrows) {
        *arrow.shortcut = newShortcut(QKeySequence(arrow.key), d->view, Qt::WidgetShortcut);
        *arrow.action = newAction(this, tr(arrow.text), QLatin1String(arrow.icon),
                                  QKeySequence(arrow.key), tr(arrow.tip));
        (*arrow.action)->setShortcutContext(Qt::WidgetShortcut);
    }
    d->pActionInitialSize = newAction(this, tr("Initial Size"), QStringLiteral(":/fittoview.svg"),
                                      none, tr("Initial Size"));
    // The soft zoom steps exist just as shortcuts, without an action, so no menu or tool bar shows
    // them. They belong to the window and work wherever the focus is inside it.
    d->softZoomInShortcut = newShortcut(QKeySequence(tr("Ctrl++")), this, Qt::WindowShortcut);
    d->softZoomOutShortcut = newShortcut(QKeySequence(tr("Ctrl+-")), this, Qt::WindowShortcut);

    d->pActionCalculate = newAction(this, tr("Calculate..."), QString(), none,
                                    tr("Launch Geometry Attributes Calculation"));
    d->pActionParameters = newAction(this, tr("Parameters..."), QString(), none,
                                     tr("Launch Geometry Attributes Configuration"));
    d->pActionAddGeometryAttribute =
        newAction(this, tr("Add Geometry Attribute..."), QStringLiteral(":/addobject.svg"), none,
                  tr("Add Geometry Attribute"));
    // A disabled action ignores both clicks and its menu entry, so none of the three commands can
    // be started until it has been enabled.
    for (QAction *action :
         { d->pActionCalculate, d->pActionParameters, d->pActionAddGeometryAttribute })
        action->setEnabled(false);
    d->pActionViewTemplates = newAction(this, tr("View Templates..."), QString(), none,
                                        tr("Launch View Templates Editor"));
    // The tip has no "%1", so Alt+T shows up beside the menu entry but not in the tip.
    d->pActionStayOnTop = newAction(this, tr("Always on Top"), QString(),
                                    QKeySequence(tr("Alt+T")), tr("Always on Top"), true);
    d->pActionActivePatternAttributesMode =
        newAction(this, tr("Active Pattern Attributes"),
                  QStringLiteral(":/activepatternattributes.svg"), none,
                  tr("Active Pattern Attributes"), true);
    d->pActionActiveTraceMode = newAction(this, tr("Active Trace"),
                                          QStringLiteral(":/activetrace.svg"), none,
                                          tr("Active Trace"), true);
    d->pActionAttributesMode = newAction(this, tr("Attributes"),
                                         QStringLiteral(":/linearmoveout.svg"), none,
                                         tr("Attributes"), true);
    d->pActionBinAttributesMode = newAction(this, tr("Bin Attributes"),
                                            QStringLiteral(":/linearmoveout.svg"), none,
                                            tr("Bin Attributes"), true);
    d->pActionSecondarySettings = newAction(this, tr("Settings..."),
                                            QStringLiteral(":/settings.svg"), none,
                                            tr("Settings"));
    d->pActionPreviousSeismogram = newAction(this, tr("Previous Seismogram"),
                                             QStringLiteral(":/previous.svg"), none,
                                             tr("Previous Seismogram"));
    d->pActionNextSeismogram = newAction(this, tr("Next Seismogram"),
                                         QStringLiteral(":/next.svg"), none,
                                         tr("Next Seismogram"));
    // Both steps start disabled, and with them their entries in the Navigation menu and tool bar,
    // which share these two actions.
    d->pActionPreviousSeismogram->setEnabled(false);
    d->pActionNextSeismogram->setEnabled(false);
    d->pActionMapViewHelp = newAction(this, tr("Map View Help..."), QString(), none,
                                      tr("Launch Map View Help"));
    d->pActionAbout = newAction(this, tr("About..."), QString(), none, tr("About"));
    // The platform's standard key for help, F1 on Windows. It opens the start page of the help,
    // whereas the Map View Help action opens the page on this window.
    d->helpShortcut =
        newShortcut(QKeySequence(QKeySequence::HelpContents), this, Qt::WindowShortcut);
    // Without a help collection the help commands are left out, as in the main window.
    const bool help = HelpProcess::hasCollection(1) || HelpProcess::hasCollection(2);
    // The shortcut is an object of its own and not the action's key, so hiding the action would
    // leave it working; it has to be switched off separately.
    d->pActionMapViewHelp->setVisible(help);
    d->helpShortcut->setEnabled(help);
}

// Needs the actions from createActions(). Menus that are touched again later are kept in d; the
// others are reached just through the menu bar.
void MVView::createMenus()
{
    // This menu is kept because its aboutToShow and aboutToHide signals swap the icons of its two
    // actions.
    d->pMenuAdd = new QMenu(tr("Add"), this);
    d->pMenuAdd->setIcon(QIcon(QStringLiteral(":/addobject.svg")));
    d->pMenuAdd->addAction(d->pActionAddBasemap);
    d->pMenuAdd->addAction(d->pActionAddBinningGrid);
    // Disabling a QMenu greys out its entry in the File menu. The Add tool button starts disabled
    // as well, so both ways to add an object are closed at first.
    d->pMenuAdd->setEnabled(false);
    // Stays empty here; toolBarsMenuShown() fills it when it is about to open, when the tool bars
    // and docks already exist.
    d->pMenuToolBars = new QMenu(tr("Tool Bars"), this);

    QMenu *file = menuBar()->addMenu(tr("File"));
    file->addMenu(d->pMenuAdd);
    // The first group is empty on purpose. It adds nothing at index 0, and index 1 then puts a
    // separator between the Add submenu and Save.
    addGroups(file, { {}, { d->pActionSave }, { d->pActionPrint }, { d->pActionClose } });
    // The Edit tool bar receives the same action objects in the same groups, so checking a mode in
    // one place shows in the other.
    addGroups(menuBar()->addMenu(tr("Edit")),
              { { d->pActionBasemapMode, d->pActionGeometryAttributesMode },
                { d->pActionResetAllSettings } });
    addGroups(menuBar()->addMenu(tr("Scaling")),
              { { d->pActionZoomMode, d->pActionZoomIn, d->pActionZoomOut },
                { d->pActionDragMode },
                { d->pActionUp, d->pActionDown, d->pActionLeft, d->pActionRight },
                { d->pActionInitialSize } });
    addGroups(menuBar()->addMenu(tr("Geometry Attributes")),
              { { d->pActionCalculate },
                { d->pActionParameters, d->pActionAddGeometryAttribute } });
    // Built by hand because addGroups() takes actions alone and could not place the Tool Bars
    // submenu between two separators.
    QMenu *view = menuBar()->addMenu(tr("View"));
    view->addAction(d->pActionViewTemplates);
    view->addSeparator();
    view->addMenu(d->pMenuToolBars);
    view->addSeparator();
    view->addAction(d->pActionStayOnTop);
    // Holds the Settings command in addition to the four modes; the Tools tool bar shows the modes
    // without it.
    addGroups(menuBar()->addMenu(tr("Tools")),
              { { d->pActionActivePatternAttributesMode }, { d->pActionActiveTraceMode },
                { d->pActionAttributesMode }, { d->pActionBinAttributesMode },
                { d->pActionSecondarySettings } });
    menuBar()->addMenu(tr("Navigation"))
        ->addActions({ d->pActionPreviousSeismogram, d->pActionNextSeismogram });
    addGroups(menuBar()->addMenu(tr("Help")), { { d->pActionMapViewHelp }, { d->pActionAbout } });
}

// Creates the docks along with the tool bars, because the toggles of both are gathered at the end.
// It needs the actions, and the order of the calls is the order in which the bars are laid out.
void MVView::createToolBars()
{
    // Remembers the bars in the order of creation, which becomes their order in the Tool Bars menu
    // and the context menu.
    QList<QToolBar *> bars;
    const auto newToolBar = [this, &bars](const QString &title, const char *name) {
        QToolBar *bar = addToolBar(title);
        bars.append(bar);
        // QMainWindow::saveState() and restoreState() identify a tool bar by its object name, so a
        // name has to be unique and should not change between versions; unlike the title it is not
        // translated.
        bar->setObjectName(QLatin1String(name));
        bar->setIconSize(QSize(32, 32));
        return bar;
    };
    QToolBar *objects = newToolBar(tr("Objects"), "ObjectsToolBar");
    d->pToolButtonAdd = new QToolButton(this);
    // The button has two parts: a click on its face triggers the default action, a click on the
    // arrow opens the menu with both choices.
    d->pToolButtonAdd->setPopupMode(QToolButton::MenuButtonPopup);
    // A menu separate from d->pMenuAdd, although it holds the same two actions. The icon swap is
    // connected to the other one, so opening this menu leaves the icons with the plus in place.
    // The button owns it.
    auto *addMenu = new QMenu(d->pToolButtonAdd);
    addMenu->addActions({ d->pActionAddBasemap, d->pActionAddBinningGrid });
    d->pToolButtonAdd->setMenu(addMenu);
    d->pToolButtonAdd->setDefaultAction(d->pActionAddBasemap);
    // Has to come after setDefaultAction(), which copies the action's enabled state to the button
    // and would switch it on again.
    d->pToolButtonAdd->setEnabled(false);
    // A tool bar wraps a foreign widget in an action of its own. Showing or hiding the button
    // inside the bar goes through this action, not through the button, so it is kept.
    d->toolButtonAddPlace = objects->addWidget(d->pToolButtonAdd);
    addGroups(newToolBar(tr("Edit"), "EditToolBar"),
              { { d->pActionBasemapMode, d->pActionGeometryAttributesMode },
                { d->pActionResetAllSettings } });
    addGroups(newToolBar(tr("Scaling"), "ScalingToolBar"),
              { { d->pActionZoomMode, d->pActionZoomIn, d->pActionZoomOut },
                { d->pActionDragMode },
                { d->pActionUp, d->pActionDown, d->pActionLeft, d->pActionRight },
                { d->pActionInitialSize } });
    d->toolsToolBar = newToolBar(tr("Tools"), "ToolsToolBar");
    addGroups(d->toolsToolBar,
              { { d->pActionActivePatternAttributesMode }, { d->pActionActiveTraceMode },
                { d->pActionAttributesMode }, { d->pActionBinAttributesMode } });
    createAttributesDock();
    newToolBar(tr("Navigation"), "NavigationToolBar")
        ->addActions({ d->pActionPreviousSeismogram, d->pActionNextSeismogram });
    // Must precede the loops below, which dereference the dock pointers to reach their toggles.
    createDocks();

    // The window's own actions feed the "Tool Bars" menu and the context menu; the offset
    // roses dock opens only with its binning grid.
    for (QToolBar *bar : bars)
        addAction(bar->toggleViewAction());
    // Docks follow the bars in the list. A toggle action belongs to its dock or bar and keeps its
    // check mark in step with the visibility, so the menus need no code for that.
    for (DockWidget *dock : { d->layersDock, d->settingsDock, d->attributesHistogramDock,
                              d->geometryAttributesHistogramDock })
        addAction(dock->toggleViewAction());
}

// Comes last, since it dereferences the actions, menus, shortcuts, view and rulers. Modes are
// connected through toggled, which also fires when code changes the check mark with signals
// unblocked; commands use triggered, which setChecked() does not emit. It must run once, as a
// second call would double the slot calls.
void MVView::createConnections()
{
    connect(d->pActionAddBasemap, &QAction::triggered, this, &MVView::addBasemapTriggered);
    connect(d->pActionAddBinningGrid, &QAction::triggered, this,
            &MVView::addGeometryAttributesTriggered);
    connect(d->pActionSave, &QAction::triggered, this, &MVView::saveTriggered);
    connect(d->pActionPrint, &QAction::triggered, this, &MVView::printTriggered);
    connect(d->pActionClose, &QAction::triggered, this, &MVView::close);
    // The pair must stay together: without the second connection the icons would keep the look
    // they get while the menu is open.
    connect(d->pMenuAdd, &QMenu::aboutToShow, this, &MVView::addMenuShown);
    connect(d->pMenuAdd, &QMenu::aboutToHide, this, &MVView::addMenuHidden);
    connect(d->pActionBasemapMode, &QAction::toggled, this, &MVView::basemapModeTriggered);
    connect(d->pActionGeometryAttributesMode, &QAction::toggled, this,
            &MVView::geometryAttributesModeTriggered);
    connect(d->pActionResetAllSettings, &QAction::triggered, this,
            &MVView::resetAllSettingsTriggered);
    connect(d->pActionZoomMode, &QAction::toggled, this, &MVView::zoomModeTriggered);
    connect(d->pActionZoomIn, &QAction::triggered, this, &MVView::zoomInTriggered);
    connect(d->pActionZoomOut, &QAction::triggered, this, &MVView::zoomOutTriggered);
    connect(d->pActionDragMode, &QAction::toggled, this, &MVView::dragModeTriggered);
    // One slot serves the key on the map and the menu or tool bar entry, so a change to the
    // movement applies to both.
    connect(d->upShortcut, &QShortcut::activated, this, &MVView::upTriggered);
    connect(d->pActionUp, &QAction::triggered, this, &MVView::upTriggered);
    connect(d->downShortcut, &QShortcut::activated, this, &MVView::downTriggered);
    connect(d->pActionDown, &QAction::triggered, this, &MVView::downTriggered);
    connect(d->leftShortcut, &QShortcut::activated, this, &MVView::leftTriggered);
    connect(d->pActionLeft, &QAction::triggered, this, &MVView::leftTriggered);
    connect(d->rightShortcut, &QShortcut::activated, this, &MVView::rightTriggered);
    connect(d->pActionRight, &QAction::triggered, this, &MVView::rightTriggered);
    // Goes straight to the object manager; no slot of the window is involved in restoring the
    // initial view.
    connect(d->pActionInitialSize, &QAction::triggered, MVObjectManager::instance(),
            &MVObjectManager::initViewRect);
    connect(d->softZoomInShortcut, &QShortcut::activated, this, &MVView::softZoomInTriggered);
    connect(d->softZoomOutShortcut, &QShortcut::activated, this, &MVView::softZoomOutTriggered);
    connect(d->pActionCalculate, &QAction::triggered, this,
            &MVView::calculateGeometryAttributesTriggered);
    connect(d->pActionParameters, &QAction::triggered, this,
            &MVView::geometryAttributesParametersTriggered);
    connect(d->pActionAddGeometryAttribute, &QAction::triggered, this,
            &MVView::addGeometryAttributeWordTriggered);
    connect(d->pActionViewTemplates, &QAction::triggered, this, &MVView::viewTemplatesTriggered);
    // The menu's content is made at this signal, so without the connection it would stay empty.
    connect(d->pMenuToolBars, &QMenu::aboutToShow, this, &MVView::toolBarsMenuShown);
    connect(d->pActionStayOnTop, &QAction::toggled, this, &MVView::stayOnTopTriggered);
    connect(d->pActionActivePatternAttributesMode, &QAction::toggled, this,
            &MVView::activePatternAttributesModeTriggered);
    connect(d->pActionActiveTraceMode, &QAction::toggled, this,
            &MVView::activeTraceModeTriggered);
    connect(d->pActionAttributesMode, &QAction::toggled, this, &MVView::attributesModeTriggered);
    connect(d->pActionBinAttributesMode, &QAction::toggled, this,
            &MVView::binAttributesModeTriggered);
    connect(d->pActionSecondarySettings, &QAction::triggered, this,
            &MVView::secondarySettingsTriggered);
    connect(d->pActionPreviousSeismogram, &QAction::triggered, this,
            &MVView::activatePreviousSeismogram);
    connect(d->pActionNextSeismogram, &QAction::triggered, this,
            &MVView::activateNextSeismogram);
    connect(d->pActionMapViewHelp, &QAction::triggered, this, &MVView::mapViewHelpTriggered);
    connect(d->pActionAbout, &QAction::triggered, this, &MVView::aboutTriggered);
    connect(d->helpShortcut, &QShortcut::activated, this, &MVView::helpContentsTriggered);
    // Both rulers receive the full view rectangle and the full mouse position from the same
    // signals; neither is told here which axis it shows.
    for (Ruler *ruler : { d->horizontalRuler, d->verticalRuler }) {
        connect(d->view, &GraphicsView::viewRectChanged, ruler, &Ruler::setRange);
        connect(d->view, &GraphicsView::mouseCursorChanged, ruler,
                qOverload<const QPointF &>(&Ruler::setCursor));
    }
    // Connected after the rulers. Direct connections run in the order they were made, so the
    // rulers have their new range before the window reacts.
    connect(d->view, &GraphicsView::viewRectChanged, this, &MVView::viewRectChanged);
    // The cast gives null when the registered mode is missing or of another class; the window then
    // works without zoom notifications.
    if (auto *zoom = qobject_cast<MVZoomMode *>(MVEditMode::mode(MVEditMode::ZoomMode)))
        connect(zoom, &MVZoomMode::zoomChanged, this, &MVView::zoomChanged);
    HubObjectManager *hub = HubObjectManager::instance();
    connect(hub, &HubObjectManager::objectOpened, this, &MVView::hubObjectOpened);
    connect(hub, &HubObjectManager::objectClosed, this, &MVView::hubObjectClosed);
    connect(TDTraceManager::instance(), &TDTraceManager::changed, this,
            &MVView::seismogramActivated);
}

// Makes the kind of object added last the default of the tool button, so the next click on its
// face repeats it without opening the menu.
void MVView::addBasemapTriggered()
{
    d->pToolButtonAdd->setDefaultAction(d->pActionAddBasemap);
    d->objectView->addBasemap();
}

// The counterpart for binning grids: after it runs, the tool button's face shows and triggers this
// action.
void MVView::addGeometryAttributesTriggered()
{
    d->pToolButtonAdd->setDefaultAction(d->pActionAddBinningGrid);
    d->objectView->addBinningGrid();
}

// While the File menu's Add submenu is open, its entries show the plain object icons. The actions
// are shared, so a tool button whose default is one of them changes its icon for that time too.
void MVView::addMenuShown()
{
    d->pActionAddBasemap->setIcon(QIcon(QStringLiteral(":/objects/basemap.svg")));
    d->pActionAddBinningGrid->setIcon(QIcon(QStringLiteral(":/objects/binninggrid.svg")));
}

void MVView::addMenuHidden()
{
    // Restores the icons that createActions() set, whether an entry was chosen or the menu was
    // just dismissed.
    d->pActionAddBasemap->setIcon(QIcon(QStringLiteral(":/objects/basemapplus.svg")));
    d->pActionAddBinningGrid->setIcon(QIcon(QStringLiteral(":/objects/binninggridplus.svg")));
}

void MVView::toolBarsMenuShown()
{
    // Clearing removes the toggles without deleting them, since they belong to their bars and
    // docks. Without it the list would keep entries for actions the window no longer has.
    d->pMenuToolBars->clear();
    // Uses the same actions() list as the context menu, so an action added to the window appears
    // in both.
    d->pMenuToolBars->addActions(actions());
}

void MVView::stayOnTopTriggered(bool on)
{
    // Connected to toggled, so the flag follows the check mark whether the user or the code
    // changed it.
    setWindowFlag(Qt::WindowStaysOnTopHint, on);
    // Changing the flags hides the window.
    show();
}

void MVView::mapViewHelpTriggered()
{
    // Opens the page on this window. The action leading here is hidden when neither help
    // collection is present.
    HelpProcess::instance()->showPage(QStringLiteral("map_window/map_window.html"));
}

void MVView::helpContentsTriggered()
{
    HelpProcess::instance()->showPage(QStringLiteral("index.html"));
}

void MVView::aboutTriggered()
{
    // Declared before the dialog and therefore destroyed after it, so the guard covers the
    // dialog's whole life.
    StaysOnTopGuard guard(this);
    AboutDialog dialog(this);
    mvRunDialog(&dialog);
}

void MVView::contextMenuEvent(QContextMenuEvent *event)
{
    // Takes the place of the popup QMainWindow would build from its docks and tool bars; this one
    // offers just what was added to the window's actions(). The menu lives on the stack because
    // exec() returns after it has closed, and the listed actions outlive it.
    QMenu menu(this);
    menu.addActions(actions());
    menu.exec(event->globalPos());
}
