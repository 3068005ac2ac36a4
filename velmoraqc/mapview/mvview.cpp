/*
 * Builds the map window and keeps its rulers and grid in step. The constructor works in a fixed
 * order: central widget, object manager, actions and bars, edit modes on the scene, then the layer
 * items, and at the end it hides the commands that have nothing to work on. The parts are shared
 * through the private struct d, which the accessors read. Tick settings travel from the grid
 * object through applyGridSettings() to the markers in d, which the rulers and the grid layer
 * receive by address.
 */
#include "mvview.h"

#include "mvabstractgeometryattributescalculator.h"
#include "mvabstractgeometryattributescleaner.h"
#include "mvabstractgeometryattributesrebuilder.h"
#include "mvbasemapbindingcontroller.h"
#include "mveditmode.h"
#include "mvgeometryattributestools.h"
#include "mvgridsettings.h"
#include "mvobject.h"
#include "mvobjectmanager.h"
#include "mvobjectview.h"
#include "mvobjectwidgetcontroller.h"
#include "mvview_p.h"

#include <dockwidget.h>
#include <graphicsscene.h>
#include <graphicsview.h>
#include <gridlayer.h>
#include <ruler.h>
#include <statusbar.h>
#include <tdattributeswidgetcontroller.h>
#include <velmoraresources.h>

#include <QAction>
#include <QGridLayout>
#include <QStackedWidget>
#include <QToolButton>

namespace {

// The scene spans a square of 2e9 round the origin, more than any survey's coordinates.
const QRectF sceneRectangle(-1e9, -1e9, 2e9, 2e9);

// Null while there is no object manager or grid object, or when the grid's layer is of another
// class, so callers test the result.
GridLayer *gridLayer()
{
    MVObjectManager *manager = MVObjectManager::instance();
    MVObject *grid = manager ? manager->gridObject() : nullptr;
    return grid ? dynamic_cast<GridLayer *>(grid->layer()) : nullptr;
}

void repaintGrid()
{
    if (GridLayer *grid = gridLayer())
        grid->update();
}

} // namespace

// Both fixed steps are one map unit until setOXAxisStep() and setOYAxisStep() bring others.
MVViewPrivate::MVViewPrivate()
{
    verticalFixedMarker.setStep(1.0);
    horizontalFixedMarker.setStep(1.0);
}

MVView::MVView(QWidget *parent)
    : QMainWindow(parent)
    , d(new MVViewPrivate)
{
    initVelmoraResources();
    // Without registered tools the three job pointers stay null, and hideCommandsWithoutFamilies()
    // then hides the commands that need them.
    if (MVGeometryAttributesTools *tools = MVGeometryAttributesTools::instance()) {
        d->calculator.reset(tools->createCalculator());
        d->rebuilder.reset(tools->createRebuilder());
        d->cleaner.reset(tools->createCleaner());
    }
    readPaths();
    createCentralWidget();
    // Has to exist before the layers tree, which createDocks() builds on the manager, and before
    // createLayerItems().
    MVObjectManager::create(this);
    createActions();
    createMenus();
    createToolBars();
    d->statusBar = new StatusBar(this);
    setStatusBar(d->statusBar);
    // The tool bars make the buttons of these actions, so this has to follow createToolBars(). A
    // button held down then pans again every 150 ms, between six and seven times a second.
    for (QAction *action : { d->pActionUp, d->pActionDown, d->pActionLeft, d->pActionRight }) {
        for (QWidget *widget : action->associatedWidgets()) {
            if (auto *button = qobject_cast<QToolButton *>(widget)) {
                button->setAutoRepeat(true);
                button->setAutoRepeatInterval(150);
            }
        }
    }
    MVObjectWidgetController::createControllers(this);
    MVObjectWidgetController::installControllers(this, false);
    MVObjectWidgetController::setStatusBarOfControllers(d->statusBar, false);
    // The modes work on the scene, so createCentralWidget() must have run.
    MVEditMode::createModes(d->scene);
    MVEditMode::appendOverlayMode(2, false);
    MVEditMode::appendOverlayMode(4, false);
    createConnections();
    createLayerItems();
    d->view->setViewRect(QRectF(0, 0, 500, 500), Qt::KeepAspectRatio, true);
    // Starts the zoom history afresh from the initial square.
    if (MVEditMode *zoom = MVEditMode::mode(MVEditMode::ZoomMode))
        zoom->reset();
    // Automatic ticks hold until the grid's settings are applied. The call follows
    // createLayerItems(), which makes the grid object; any earlier, only the rulers would get the
    // marker.
    updateRulerMarkers(1);
    setAnimated(false);
    // Comes last because it asks which modes, objects and jobs the steps above have produced.
    hideCommandsWithoutFamilies();
}

// Defined here because the scoped pointer needs the complete MVViewPrivate to delete it. The
// struct is still alive in this body but goes before the base class deletes the child widgets, so
// their destructors must not reach for d.
MVView::~MVView()
{
    writePaths();
}

void MVView::createCentralWidget()
{
    d->view = new GraphicsView(true, this);
    // A resize shows the same area of the map again, so the first show shows the initial square.
    d->view->setResizeFit(true);
    d->view->viewport()->installEventFilter(this);
    d->view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    d->view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    d->scene = new GraphicsScene(this);
    d->view->setScene(d->scene);
    // Qt calls the filter installed last first, so the scene sees the viewport's events before the
    // window does.
    d->view->viewport()->installEventFilter(d->scene);
    // A set rectangle stays as it is, where Qt would otherwise grow the scene's rectangle with its
    // items.
    d->scene->setSceneRect(sceneRectangle);
    d->horizontalRuler = new Ruler(Qt::Horizontal, this);
    d->horizontalRuler->setTickFormat(Ruler::MajorAndMinorTicks);
    d->verticalRuler = new Ruler(Qt::Vertical, this);
    // Only names the partner; updateRulerMarkers() turns the synchronizing on for automatic ticks
    // and off for fixed ones.
    d->verticalRuler->setRulerToSynchronize(d->horizontalRuler);
    // Fixed ticks get the scene's top and left edges, both -1e9, as their origins, so these do not
    // depend on the area shown.
    d->verticalFixedMarker.setOrigin(sceneRectangle.top());
    d->horizontalFixedMarker.setOrigin(sceneRectangle.left());
    auto *layout = new QGridLayout;
    layout->setSpacing(1);
    layout->setContentsMargins(0, 0, 0, 0);
    // The map takes the upper right cell, with the vertical ruler to its left and the horizontal
    // one below; the lower left corner stays empty.
    layout->addWidget(d->view, 0, 1);
    layout->addWidget(d->horizontalRuler, 1, 1);
    layout->addWidget(d->verticalRuler, 0, 0);
    auto *central = new QWidget(this);
    central->setLayout(layout);
    // No context menu over the map.
    central->setContextMenuPolicy(Qt::CustomContextMenu);
    setCentralWidget(central);
}

void MVView::createAttributesDock()
{
    d->attributes = new TDAttributesWidgetController(this);
    d->attributes->addToWindow(this, false);
}

void MVView::createDocks()
{
    d->objectView = new MVObjectView(MVObjectManager::instance(), this, this);
    // The tree's events pass through the same eventFilter() as the map's, so that method has to
    // tell the two viewports apart by the watched object.
    d->objectView->treeViewport()->installEventFilter(this);
    // The window's own "Basemap..." and "Binning Grid..." keys reach the tree inside it too;
    // the tree's copies of them would make the keys ambiguous there.
    for (QAction *action : { d->objectView->addBasemapAction(),
                             d->objectView->addBinningGridAction() })
        action->setShortcut(QKeySequence());
    d->layersDock = new DockWidget(this);
    // QMainWindow saves and restores its docks by object name, so a changed name loses the place
    // kept in a state already saved. The names in the table below fall under the same rule.
    d->layersDock->setObjectName(QStringLiteral("LayersToolBar"));
    d->layersDock->setWindowTitle(tr("Layers"));
    d->layersDock->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    d->layersDock->setWidget(d->objectView);
    addDockWidget(Qt::LeftDockWidgetArea, d->layersDock);

    // One row per floating dock. The double pointers are the addresses of members of d, which the
    // loop fills in.
    struct StackDock
    {
        DockWidget **dock;
        QStackedWidget **stack;
        // QT_TR_NOOP only marks the literal for translation; the lookup is the tr() call in the
        // loop.
        const char *title;
        const char *name;
        QSize size;
    };
    const StackDock docks[] = {
        { &d->settingsDock, &d->settingsStack, QT_TR_NOOP("Settings"), "SettingsToolBar",
          QSize(200, 250) },
        { &d->attributesHistogramDock, &d->attributesHistogramStack,
          QT_TR_NOOP("Attributes Histogram"), "AttributesHistogramToolBar", QSize(400, 250) },
        { &d->geometryAttributesHistogramDock, &d->geometryAttributesHistogramStack,
          QT_TR_NOOP("Geometry Attributes Histogram"), "GeometryAttributesHistogramToolBar",
          QSize(400, 250) },
        { &d->offsetRosesRoundHistogramDock, &d->offsetRosesRoundHistogramStack,
          QT_TR_NOOP("Offset Roses Round Histogram"), "OffsetRosesRoundHistogramToolBar",
          QSize(400, 250) },
    };
    for (const StackDock &entry : docks) {
        auto *dock = new DockWidget(this);
        dock->setObjectName(QLatin1String(entry.name));
        dock->setWindowTitle(tr(entry.title));
        *entry.stack = new QStackedWidget(dock);
        dock->setWidget(*entry.stack);
        // No area is allowed, so the user cannot dock it; addDockWidget() still makes it one of
        // the window's docks.
        dock->setAllowedAreas(Qt::NoDockWidgetArea);
        dock->resize(entry.size);
        addDockWidget(Qt::LeftDockWidgetArea, dock);
        // Hidden before it is made floating, so that no empty window appears while the map view is
        // being built.
        dock->hide();
        dock->setFloating(true);
        *entry.dock = dock;
    }
}

// Needs the layers tree and the object manager. Kinds that come in groups get a group item in the
// tree, the single ones their object at once.
void MVView::createLayerItems()
{
    MVObjectManager *manager = MVObjectManager::instance();
    manager->createObject(MVNameSpace::GridObject, -1);
    d->objectView->appendGroupItems(MVNameSpace::BasemapObject);
    d->objectView->appendGroupItems(MVNameSpace::GeometryAttributesObject);
    for (MVNameSpace::ObjectType type :
         { MVNameSpace::ActivePatternObject, MVNameSpace::ActivePatternAttributesObject,
           MVNameSpace::SpsActivePatternObject, MVNameSpace::SpsCurrentReceiverPointObject,
           MVNameSpace::SpsCurrentShotPointObject })
        manager->createObject(type, -1);
    d->objectView->appendGroupItems(MVNameSpace::PointGroupsMask);
    manager->createObject(MVNameSpace::ActiveTraceObject, -1);
    manager->createObject(MVNameSpace::BinAttributesObject, -1);

    const auto hideGroup = [this](MVNameSpace::ObjectType type) {
        d->objectView->setGroupItemVisible(type, false);
    };
    // An object that was not created is null and is passed over.
    const auto hideObject = [this](MVObject *object) {
        if (object)
            d->objectView->setObjectItemVisible(object->id(), false);
    };
    // Groups and objects named from here on start hidden. Of the single objects, the grid, the two
    // SPS current points, the active trace and the bin attributes are left as they were created.
    hideGroup(MVNameSpace::DatasetReceiversObject);
    hideGroup(MVNameSpace::DatasetShotsObject);
    hideGroup(MVNameSpace::DatasetCdpsObject);
    hideObject(manager->activePatternObject());
    hideGroup(MVNameSpace::AttributesObject);
    hideGroup(MVNameSpace::BasemapObject);
    hideGroup(MVNameSpace::SpsReceiversObject);
    hideGroup(MVNameSpace::SpsShotsObject);
    hideObject(manager->spsActivePatternObject());
    hideObject(manager->activePatternAttributesObject());
    hideGroup(MVNameSpace::GeometryAttributesObject);
}

void MVView::hideCommandsWithoutFamilies()
{
    MVObjectManager *manager = MVObjectManager::instance();
    const bool basemaps = MVObjectManager::hasObjectType(MVNameSpace::BasemapObject);
    const bool grids = MVObjectManager::hasObjectType(MVNameSpace::GeometryAttributesObject);
    d->pActionAddBasemap->setVisible(basemaps);
    d->pActionAddBinningGrid->setVisible(grids);
    // The add button stays as long as one of its two kinds is there.
    d->toolButtonAddPlace->setVisible(basemaps || grids);
    // The pointer itself serves as the flag: a null mode, or below a null object, hides its
    // command.
    d->pActionBasemapMode->setVisible(MVEditMode::mode(3));
    d->pActionGeometryAttributesMode->setVisible(MVEditMode::mode(7));
    d->pActionActiveTraceMode->setVisible(MVEditMode::mode(8));
    d->pActionBinAttributesMode->setVisible(MVEditMode::mode(9));
    d->pActionActivePatternAttributesMode->setVisible(manager->activePatternAttributesObject());
    // Shown only when all four objects exist; one missing object hides the command.
    d->pActionSecondarySettings->setVisible(
        manager->activeTraceObject() && manager->binAttributesObject()
        && manager->spsCurrentReceiverPointObject() && manager->spsCurrentShotPointObject());
    // Registered tools may still have returned null for one of the jobs, and a single null hides
    // all three commands.
    const bool tools = MVGeometryAttributesTools::instance() && d->calculator && d->rebuilder
        && d->cleaner;
    for (QAction *action :
         { d->pActionCalculate, d->pActionParameters, d->pActionAddGeometryAttribute })
        action->setVisible(tools);
}

GraphicsScene *MVView::scene() const
{
    return d->scene;
}

GraphicsView *MVView::graphicsView() const
{
    return d->view;
}

QRectF MVView::viewRect() const
{
    return d->view->viewRect();
}

void MVView::setViewRect(const QRectF &rect)
{
    d->view->setViewRect(rect, Qt::KeepAspectRatio, true);
    // Without a zoom mode there is no history to forget.
    if (MVEditMode *zoom = MVEditMode::mode(MVEditMode::ZoomMode))
        zoom->reset();
}

QStackedWidget *MVView::settingsStack() const
{
    return d->settingsStack;
}

QStackedWidget *MVView::attributesHistogramStack() const
{
    return d->attributesHistogramStack;
}

QStackedWidget *MVView::geometryAttributesHistogramStack() const
{
    return d->geometryAttributesHistogramStack;
}

QStackedWidget *MVView::offsetRosesRoundHistogramStack() const
{
    return d->offsetRosesRoundHistogramStack;
}

DockWidget *MVView::geometryAttributesHistogramDock() const
{
    return d->geometryAttributesHistogramDock;
}

DockWidget *MVView::offsetRosesRoundHistogramDock() const
{
    return d->offsetRosesRoundHistogramDock;
}

MVObjectView *MVView::objectView() const
{
    return d->objectView;
}

QString MVView::basemapPath() const
{
    return d->basemapPath;
}

void MVView::setBasemapPath(const QString &path)
{
    d->basemapPath = path;
}

QString MVView::imagePath() const
{
    return d->imagePath;
}

void MVView::setImagePath(const QString &path)
{
    d->imagePath = path;
}

QStringList MVView::attributeNames() const
{
    return d->attributes->attributeNames();
}

void MVView::setAttributeNames(const QStringList &names)
{
    d->attributes->setAttributeNames(names);
}

void MVView::setAttributesDockVisible(bool visible)
{
    d->attributes->setVisible(visible);
}

// The action's check mark is the state itself, as in the two methods below, so no separate flag
// has to be kept in step with it.
bool MVView::isActivePatternAttributesModeActivated() const
{
    return d->pActionActivePatternAttributesMode->isChecked();
}

bool MVView::isBasemapModeActivated() const
{
    return d->pActionBasemapMode->isChecked();
}

bool MVView::isGeometryAttributesModeActivated() const
{
    return d->pActionGeometryAttributesMode->isChecked();
}

int MVView::basemapBindingMode() const
{
    // The leading :: picks the free function; without it the method would call itself without end.
    // The setter below needs it for the same reason, and neither keeps a copy of the mode in d.
    return ::basemapBindingMode();
}

void MVView::setBasemapBindingMode(int mode)
{
    ::setBasemapBindingMode(mode);
}

// With 1 both rulers and the grid share the automatic marker and the vertical ruler follows the
// horizontal one. With 2 each axis gets its own fixed marker and the rulers part. A 0 or 3 returns
// before anything is touched.
void MVView::updateRulerMarkers(int stepMode)
{
    const bool automatic = stepMode == 1;
    if (!automatic && stepMode != 2)
        return;
    d->horizontalRuler->setMarker(automatic ? &d->automaticMarker : &d->horizontalFixedMarker);
    d->horizontalRuler->modify();
    d->verticalRuler->setSynchronizeWithRuler(automatic);
    d->verticalRuler->setMarker(automatic ? &d->automaticMarker : &d->verticalFixedMarker);
    d->verticalRuler->modify();
    GridLayer *grid = gridLayer();
    // The rulers are already up to date here, so a missing grid costs only its own lines.
    if (!grid)
        return;
    grid->setVerticalMarker(automatic ? &d->automaticMarker : &d->verticalFixedMarker);
    grid->setHorizontalMarker(automatic ? &d->automaticMarker : &d->horizontalFixedMarker);
    grid->setDeviceMode(automatic);
    grid->update();
}

// The marker keeps the step in either mode. Under automatic ticks it is not the marker in use, so
// the new step shows only after updateRulerMarkers(2).
void MVView::setOXAxisStep(double step)
{
    d->horizontalFixedMarker.setStep(step);
    d->horizontalRuler->modify();
    repaintGrid();
}

void MVView::setOYAxisStep(double step)
{
    d->verticalFixedMarker.setStep(step);
    d->verticalRuler->modify();
    repaintGrid();
}

// Changes nothing without a grid object that has grid settings. With step mode 2 and steps of 100
// and 200, the horizontal ruler gets its fixed marker at 100 and the vertical one at 200. With
// mode 1 the two steps are stored all the same, ready for a later change to fixed ticks.
void MVView::applyGridSettings()
{
    MVObjectManager *manager = MVObjectManager::instance();
    MVObject *grid = manager ? manager->gridObject() : nullptr;
    auto *settings = grid ? dynamic_cast<MVGridSettings *>(grid->settings()) : nullptr;
    if (!settings)
        return;
    updateRulerMarkers(settings->stepMode());
    setOXAxisStep(settings->oxAxisStep());
    setOYAxisStep(settings->oyAxisStep());
}
