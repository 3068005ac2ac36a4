/*
 * Keeps scene windows in step with the traces, the display settings and the selection. Geometry
 * lives in each window's layer: fitWindow() gives the window's fitter the traces and limitation
 * type, then refitGeometry() sends the layer's geometry through the fitter and puts the resulting
 * outlines back for drawing. New traces run this for every window and pass the same traces to the
 * interactive tools' fitter. Selecting a window updates table row, layer and parameter pane
 * together, and removal starts from the stored window. Project notices arrive through the hub
 * connections made in the constructor.
 */
#include "tdwindowswidgetcontroller.h"

#include "hubobjectmanager.h"
#include "hubobjectoperations.h"
#include "staysontopguard.h"
#include "statusbar.h"
#include "tdinteractivetoolscontroller.h"
#include "tdinteractivetoolswindowsdatafitter.h"
#include "tdinteractivetoolswindowswidgetcontentscontroller.h"
#include "tdmoveoutcurvewindowsfitter.h"
#include "tdmoveoutcurvewindowslayer.h"
#include "tdmoveoutcurvewindowssettings.h"
#include "tdnamespace.h"
#include "tdobjectmanager.h"
#include "tdquadranglewindowsfitter.h"
#include "tdquadranglewindowslayer.h"
#include "tdquadranglewindowssettings.h"
#include "tdtracemanager.h"
#include "tdwindowsobject.h"
#include "tdwindowswidgetcontroller_p.h"

#include <QKeySequence>

namespace {

// The selected window is raised to 20.5 and drops back to 20.0 when another takes its place, so
// selectLayer() has to undo the first when it does the second.
constexpr qreal WindowsZValue = 20.0;
// The selected window is drawn above the others.
constexpr qreal SelectedWindowZValue = 20.5;

QVector<TDWindowsObject *> windows()
{
    QVector<TDWindowsObject *> list;
    if (TDObjectManager *manager = TDObjectManager::instance())
        for (TDObject *object : manager->objects(TDNameSpace::WindowsObject))
            list.append(static_cast<TDWindowsObject *>(object));
    return list;
}

// Native text shows the keys as the platform writes them; on macOS, Qt::CTRL appears as the
// Command key.
QString keyText(const QKeySequence &keys)
{
    return keys.toString(QKeySequence::NativeText);
}

} // namespace


TDWindowsWidgetController::TDWindowsWidgetController(QObject *parent)
    : TDObjectWidgetController(parent)
    , d(new Private)
{
    HubObjectManager *objects = HubObjectManager::instance();
    connect(objects, &HubObjectManager::objectOpened, this,
            &TDWindowsWidgetController::hubObjectOpened);
    connect(objects, &HubObjectManager::objectUpdated, this,
            &TDWindowsWidgetController::hubObjectUpdated);
    connect(objects, &HubObjectManager::objectClosed, this,
            &TDWindowsWidgetController::hubObjectClosed);
    d->dataFitter.reset(new TDInteractiveToolsWindowsDataFitter);
    // The contents are a child of the parent, not of this controller, and only borrow the fitter,
    // which is held in d. The destructor therefore has to take the fitter back from them.
    d->windowsContents = new TDInteractiveToolsWindowsWidgetContentsController(parent);
    d->windowsContents->setDataFitter(d->dataFitter.get());
    TDInteractiveToolsController::instance(parent);
    createDock();
}

// The contents may outlive the controller (both are children of the display): they must not
// read the fitter that goes with it.
TDWindowsWidgetController::~TDWindowsWidgetController()
{
    // This body runs before d is destroyed, so the fitter still exists while the contents let go
    // of it.
    TDInteractiveToolsController::deleteInstance();
    if (d->windowsContents)
        d->windowsContents->setDataFitter(nullptr);
}

TDWindowsWidgetController *TDWindowsWidgetController::current()
{
    return qobject_cast<TDWindowsWidgetController *>(
            TDObjectWidgetController::controller(TDNameSpace::WindowsObject));
}

void TDWindowsWidgetController::showHint(bool show)
{
    TDObjectWidgetController::showHint(show);
    // The base class handles both showing and hiding; the text below is written only for showing,
    // and only where there is a status bar.
    if (!show || !statusBar())
        return;
    const QString hint =
            tr("Edit quadrangle windows: press and drag MB1 to move/resize window") + QLatin1Char('\n')
            + tr("Edit moveout curve windows: press and drag MB1 to change wave "
                 "velocity/limitations, press and drag Shift+MB1 to change time zero, press "
                 "%1/%2 to change time window size")
                      .arg(keyText(QKeySequence(Qt::CTRL | Qt::Key_Q)),
                           keyText(QKeySequence(Qt::CTRL | Qt::Key_A)))
            + QLatin1Char('\n')
            + tr("Press %1/%2 to select current window, press %3 to remove window")
                      .arg(keyText(QKeySequence(Qt::Key_Down)), keyText(QKeySequence(Qt::Key_Up)),
                           keyText(QKeySequence(Qt::Key_Delete)));
    statusBar()->showMessage(hint);
}

// The casts are unchecked, so the kind must match the real type of the record. The pointer is kept
// for windows fitted later, and the record has to live as long as it is set here.
void TDWindowsWidgetController::setWindowsSettings(TDWindowsSettings *settings, int kind)
{
    if (kind == WindowNameSpace::Quadrangle)
        d->quadrangleWindowsSettings = static_cast<TDQuadrangleWindowsSettings *>(settings);
    else if (kind == WindowNameSpace::MoveoutCurve)
        d->moveoutCurveWindowsSettings = static_cast<TDMoveoutCurveWindowsSettings *>(settings);
    else
        return;
    applyWindowsSettings(settings, kind);
}

TDQuadrangleWindowsSettings *TDWindowsWidgetController::quadrangleWindowsSettings() const
{
    return d->quadrangleWindowsSettings;
}

TDMoveoutCurveWindowsSettings *TDWindowsWidgetController::moveoutCurveWindowsSettings() const
{
    return d->moveoutCurveWindowsSettings;
}

void TDWindowsWidgetController::applyWindowsSettings(TDWindowsSettings *settings, int kind)
{
    for (TDWindowsObject *window : windows()) {
        if (window->kind() != kind)
            continue;
        auto *layer = static_cast<TDWindowsLayer *>(window->layer());
        layer->setWindowsSettings(settings);
        layer->modify();
    }
}

// The flag is kept as well as passed on, because hubObjectOpened() reads it for windows that
// appear later. Windows without a layer are skipped.
void TDWindowsWidgetController::setEditing(bool on)
{
    d->editing = on;
    for (TDWindowsObject *window : windows())
        if (auto *layer = static_cast<TDWindowsLayer *>(window->layer()))
            layer->setEditing(on);
}

bool TDWindowsWidgetController::isEditing() const
{
    return d->editing;
}

// The full fit, needed when a window is new or the traces changed. It prepares the fitter and the
// layer's settings, on which later refitGeometry() calls for single parameter changes rely.
void TDWindowsWidgetController::fitWindow(TDWindowsObject *window)
{
    TDWindowsFitter *fitter = window ? window->fitter() : nullptr;
    if (!fitter)
        return;
    fitter->setLimitationType(window->limitationType());
    TDTraceManager *traces = TDTraceManager::instance();
    // Without a trace manager the fitter gets an empty trace set, which replaces whatever traces
    // it held before.
    fitter->setTraces(traces ? traces->traces(traces->processingKind()) : TDTraceSet());
    auto *layer = static_cast<TDWindowsLayer *>(window->layer());
    if (window->kind() == WindowNameSpace::Quadrangle)
        layer->setWindowsSettings(d->quadrangleWindowsSettings);
    else
        layer->setWindowsSettings(d->moveoutCurveWindowsSettings);
    refitGeometry(window);
}

// The layer is the source of the geometry and the fitter only computes from it, so a caller
// changes the layer first and then calls this. A null window or one without a fitter is ignored.
void TDWindowsWidgetController::refitGeometry(TDWindowsObject *window)
{
    TDWindowsFitter *fitter = window ? window->fitter() : nullptr;
    if (!fitter)
        return;
    if (window->kind() == WindowNameSpace::Quadrangle) {
        auto *layer = static_cast<TDQuadrangleWindowsLayer *>(window->layer());
        auto *quadrangle = static_cast<TDQuadrangleWindowsFitter *>(fitter);
        // The vertices go in before the markers are read back, so that the markers belong to the
        // present shape.
        quadrangle->setVertices(layer->vertices());
        layer->setVertexMarkers(quadrangle->vertexMarkers());
    } else {
        auto *layer = static_cast<TDMoveoutCurveWindowsLayer *>(window->layer());
        auto *moveout = static_cast<TDMoveoutCurveWindowsFitter *>(fitter);
        // All five values are handed over before curves() is asked for; a value set later would be
        // missing from the drawn curve.
        moveout->setWaveVelocity(layer->waveVelocity());
        moveout->setTimeZero(layer->timeZero());
        moveout->setTimeWindowSize(layer->timeWindowSize());
        moveout->setLimitations(layer->minimumLimitation(), layer->maximumLimitation());
        layer->setCurves(moveout->curves());
    }
    auto *layer = static_cast<TDWindowsLayer *>(window->layer());
    // Polygons and label points come through the common fitter interface for both kinds, and
    // modify() follows once the layer has everything.
    layer->setPolygons(fitter->polygons());
    layer->setLabelPoints(fitter->labelPoints());
    layer->setName(window->name());
    layer->modify();
}

void TDWindowsWidgetController::setInteractiveToolsMode(bool on)
{
    d->interactiveToolsMode = on;
}

bool TDWindowsWidgetController::interactiveToolsMode() const
{
    return d->interactiveToolsMode;
}

void TDWindowsWidgetController::tracesChanged()
{
    // Every window gets the full fit, since each fitter still holds the former traces.
    for (TDWindowsObject *window : windows())
        fitWindow(window);
    setTimeRanges();
    TDObjectManager *manager = TDObjectManager::instance();
    showParameters(manager ? manager->selectedWindowsObject() : nullptr);
    TDTraceManager *traces = TDTraceManager::instance();
    d->dataFitter->setTraces(traces->traces(traces->processingKind()));
    d->dataFitter->setSampleRate(traces->sampleRate());
    d->dataFitter->setSampleCount(traces->sampleCount());
    // Null marks all windows as changed: with other traces, no result of a single window can be
    // reused. Outside the tools mode this does nothing.
    objectChanged(nullptr);
    showLimitationNotice();
}

void TDWindowsWidgetController::showLimitationNotice()
{
    StatusBar *bar = statusBar();
    TDTraceManager *traces = TDTraceManager::instance();
    if (!bar || !traces)
        return;
    // The shown traces carry the raw headers; asking for the raw list would drop them.
    const QString notice =
        limitationNotice(traces->traces(traces->processingKind()).list(), windows());
    // True only while the bar still displays the last notice. If another message has replaced it,
    // that message is not overwritten when the notice ends.
    const bool shown = !d->limitationNotice.isEmpty() && bar->message() == d->limitationNotice;
    if (!notice.isEmpty()) {
        // The earlier message is saved only when no notice is on display. With "Ready" in the bar,
        // notice A saves "Ready"; B replacing A saves nothing, so when B ends the bar returns to
        // "Ready" and not to A.
        if (!shown)
            d->messageBeforeNotice = bar->message();
        bar->showMessage(notice);
    } else if (shown) {
        bar->showMessage(d->messageBeforeNotice);
    }
    // Stored last, because the test above needs the previous notice; an empty one means there is
    // nothing to take back.
    d->limitationNotice = notice;
}

// Null goes through all three steps; in selectLayer() it only deselects the previous window.
void TDWindowsWidgetController::selectObject(TDWindowsObject *window)
{
    selectRow(window);
    selectLayer(window);
    showParameters(window);
}

void TDWindowsWidgetController::selectLayer(TDWindowsObject *window)
{
    TDObjectManager *manager = TDObjectManager::instance();
    // The former selection is read before the new layer is marked as selected, while the manager
    // can still tell which window it was.
    TDWindowsObject *previous = manager ? manager->selectedWindowsObject() : nullptr;
    if (previous && previous != window) {
        // A quadrangle also gives up its current vertex, -1 meaning none, so no vertex stays
        // current in a window that is no longer selected.
        if (previous->kind() == WindowNameSpace::Quadrangle)
            static_cast<TDQuadrangleWindowsLayer *>(previous->layer())->setCurrentVertex(-1);
        auto *layer = static_cast<TDWindowsLayer *>(previous->layer());
        layer->setZValue(WindowsZValue);
        layer->setSelected(false);
        layer->modify();
    }
    if (window && window->layer()) {
        window->layer()->setSelected(true);
        window->layer()->setZValue(SelectedWindowZValue);
        window->layer()->update();
    }
}

// The stored window goes too, after the usual question: a scene window removed alone would come
// back at the next opening while the attribute parameters naming it silently lost it.
void TDWindowsWidgetController::removeObject(TDWindowsObject *window)
{
    TDObjectManager *manager = TDObjectManager::instance();
    if (!window || !manager)
        return;
    // The id is copied beforehand because the closing notice can remove the scene window during
    // the call below; after that, the window pointer must not be used.
    const int sceneId = window->id();
    QWidget *owner = manager->graphicsView() ? manager->graphicsView()->window() : nullptr;
    bool removed = false;
    {
        // The guard lasts for the question only and ends with this block, before the scene window
        // is removed. If the user declines, the scene window stays.
        StaysOnTopGuard guard(owner);
        removed = removeObjectAsk(window->parentId(), owner);
    }
    // The closing notice of the stored window may already have removed the scene window.
    if (removed)
        manager->removeObject(sceneId);
}
