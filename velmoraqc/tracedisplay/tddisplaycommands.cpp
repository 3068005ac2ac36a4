// The trace display's visualisation commands: fit to view, zoom steps, gain, method, settings.
#include "tdattributeswidgetcontroller.h"
#include "tddatasetheaderwidget.h"
#include "tddisplay.h"
#include "tdactivetracewidgetcontroller.h"
#include "tddisplayprivate.h"
#include "tddisplaysettingsdialog.h"
#include "tdeditmode.h"
#include "tdmarkinglinesobject.h"
#include "tdnamespace.h"
#include "tdobjectmanager.h"
#include "tdtracemanager.h"
#include "tdtraceslayer.h"
#include "tdtracesobject.h"
#include "tdwidgetsize.h"
#include "tdzoommode.h"

#include <aboutdialog.h>
#include <autoprogressdialog.h>
#include <createaction.h>
#include <datasetheader.h>
#include <dbdataset.h>
#include <fuzzycompare.h>
#include <graphicsscene.h>
#include <graphicsview.h>
#include <gridlayer.h>
#include <helpprocess.h>
#include <hubobject.h>
#include <hubobjectmanager.h>
#include <progressdialog.h>
#include <rounding.h>
#include <ruler.h>
#include <ssattributesmanager.h>
#include <staysontopguard.h>

#include <QAction>
#include <QLabel>
#include <QSignalBlocker>
#include <cmath>

namespace {

// Distances are millimetres on screen per trace and per second, as distanceViewSize uses them, so
// a larger distance is a closer zoom: the maximum stops zooming in and the minimum stops zooming
// out.
const double minimumTraceDistance = 0.1;
const double maximumTraceDistance = 100;
const double minimumTimeDistance = 10;
const double maximumTimeDistance = 500;
const double minimumGain = 1e-6;
// This is the largest power of two a double holds. One more step of 1.5 from here is still finite,
// so setGain compares ordinary numbers when it clamps.
const double maximumGain = std::ldexp(1.0, 1023);
const double exactly = 1e-20;
// Scene units: a trace takes 100, a second 1000000.
const double traceUnits = 100;
const double secondUnits = 1000000;

TDTracesLayer *tracesLayer()
{
    return TDObjectManager::instance()->tracesObject()->tracesLayer();
}

// The cast is unchecked: the marking lines object's layer has to be a GridLayer for this to hold.
GridLayer *markingLinesLayer()
{
    return static_cast<GridLayer *>(TDObjectManager::instance()->markingLinesObject()->layer());
}

// Gives null when the lookup yields null or a mode of another class.
TDZoomMode *zoomMode()
{
    return qobject_cast<TDZoomMode *>(TDEditMode::mode(TDNameSpace::ZoomMode));
}

// The dataset record of the seismogram the attributes table has activated, when it is a 2D
// line or 3D survey; its object id in *id.
DBDataset *activatedDataset(int *id)
{
    *id = SSAttributesManager::instance(QString())->activatedObjectId();
    // The id has already been written by now, so *id is set even when the function returns null.
    // Callers must go by the returned pointer.
    HubObject *object = HubObjectManager::instance(QString())->object(*id);
    DBObject *record = object ? object->dbObject() : nullptr;
    if (!record || (record->type() != DBNameSpace::Line && record->type() != DBNameSpace::Survey))
        return nullptr;
    // The static_cast relies on the type test above; a record of another type must not get this
    // far.
    return static_cast<DBDataset *>(record);
}

} // namespace

// Switches between two ways of choosing the visible rectangle. With fit on, the whole scene is
// stretched over the viewport and the distances have no influence; with fit off, the rectangle is
// rebuilt from the trace and time distances. It is also run again with an unchanged state, through
// reapplyFitToView, to bring the view up to date after the distances change.
void TDDisplay::fitToViewTriggered(bool fit)
{
    if (TDZoomMode *zoom = zoomMode())
        zoom->setEventFilterEnabled(!fit);
    TDTracesLayer *layer = tracesLayer();
    layer->setFitToView(fit);
    if (fit) {
        d->pView->setResizeFit(true);
        d->pView->setViewRect(d->pView->sceneRect(), Qt::IgnoreAspectRatio);
        d->pActionZoom->setEnabled(false);
        setZoomStepsEnabled(false);
        // Zoom stays checked although it is disabled, so only the edit mode is resumed here. The
        // check mark is what lets the branch for fit off enter zooming again.
        if (d->pActionZoom->isChecked())
            TDEditMode::resumeFromZoom();
        return;
    }
    const QRectF scene = d->pView->sceneRect();
    const QRectF current = d->pView->viewRect();
    QRectF rect(QPointF(current.left() + scene.left(), current.top() + scene.top()),
                distanceViewSize());
    // A rectangle that sticks out of the scene on either axis goes back to the scene's top left
    // corner on both. For example, in a scene from 0 to 50000, a view 10000 wide that starts at
    // 45000 would end at 55000, so it moves to 0. A view larger than the scene lands there too.
    if (!scene.contains(rect))
        rect.moveTopLeft(scene.topLeft());
    d->pView->setResizeFit(false);
    d->pView->setViewRect(rect, Qt::IgnoreAspectRatio);
    d->pActionZoom->setEnabled(true);
    // The steps are enabled one by one rather than all together, because a distance may already be
    // at its limit.
    updateZoomActions();
    // Counterpart of the resume above: Zoom was left checked while fit was on, so the current mode
    // is suspended for it again.
    if (d->pActionZoom->isChecked())
        TDEditMode::suspendForZoom();
}

// The part of the scene that fills the viewport at the current distances. A viewport 300 mm wide
// at 2 mm per trace shows 300 * 100 / 2 = 15000 units, or 150 traces; one 200 mm high at 100 mm
// per second shows 2000000 units, or 2 seconds. Both distances must be above zero. zoomChanged
// does the reverse calculation.
QSizeF TDDisplay::distanceViewSize() const
{
    const QSizeF mm = tdWidgetSizeMM(d->pView->viewport());
    return QSizeF(mm.width() * traceUnits / d->displaySettings.traceDistance(),
                  mm.height() * secondUnits / d->displaySettings.timeDistance());
}

// The handler is called outright instead of being left to the action's signal, so it runs even
// when the check state does not change. reapplyFitToView depends on that.
void TDDisplay::setFitToView(bool fit)
{
    setCheckedQuietly(d->pActionFitToView, fit);
    fitToViewTriggered(fit);
}

void TDDisplay::reapplyFitToView()
{
    setFitToView(d->pActionFitToView->isChecked());
}

void TDDisplay::setZoomStepsEnabled(bool enabled)
{
    for (QAction *action : { d->pActionHorizontalZoomIn, d->pActionHorizontalZoomOut,
                             d->pActionVerticalZoomIn, d->pActionVerticalZoomOut })
        action->setEnabled(enabled);
}

// Wiggle and colour exclude each other: switching one on unchecks the other, so a switch to off
// needs no work. The method has to be stored before repaintTraces, which reads it from the
// settings.
void TDDisplay::wiggleTriggered(bool on)
{
    if (!on)
        return;
    setCheckedQuietly(d->pActionColor, false);
    d->pActionTrimming->setEnabled(true);
    d->displaySettings.setVisualizationMethod(1);
    repaintTraces();
}

void TDDisplay::colorTriggered(bool on)
{
    if (!on)
        return;
    setCheckedQuietly(d->pActionWiggle, false);
    // Only the action is disabled. The trimming setting keeps its value and repaintTraces still
    // passes it on, so it is there when wiggle is chosen again.
    d->pActionTrimming->setEnabled(false);
    d->displaySettings.setVisualizationMethod(2);
    repaintTraces();
}

// A method other than 1 or 2 unchecks both actions and leaves the stored method and the drawn
// traces as they were.
void TDDisplay::setVisualizationMethod(int method)
{
    setCheckedQuietly(d->pActionWiggle, method == 1);
    setCheckedQuietly(d->pActionColor, method == 2);
    if (method == 1)
        wiggleTriggered(true);
    else if (method == 2)
        colorTriggered(true);
}

// Copies the drawing options from the display settings to the layer parameters and then has the
// layer redrawn. Commands therefore change the settings first and call this afterwards; a value
// written only to the parameters would be overwritten here. The palette is not copied,
// applySettings sets it itself.
void TDDisplay::repaintTraces()
{
    TDTracesLayerParameters &p = d->tracesLayerParameters;
    p.setVisualizationMethod(d->displaySettings.visualizationMethod());
    p.setGain(d->displaySettings.gain());
    p.setApplyTrimming(d->displaySettings.applyTrimming());
    p.setApplyAntialiasing(d->displaySettings.applyAntialiasing());
    tracesLayer()->modify();
}

// Zooming is laid over the current edit mode, which is suspended while Zoom is on and resumed when
// it goes off.
void TDDisplay::zoomModeTriggered(bool on)
{
    if (on)
        TDEditMode::suspendForZoom();
    else
        TDEditMode::resumeFromZoom();
}

// A factor of 2 doubles the millimetres per trace, so half as many traces fit across the viewport.
void TDDisplay::horizontalZoomInTriggered()
{
    stepDistance(true, 2);
}

void TDDisplay::horizontalZoomOutTriggered()
{
    stepDistance(true, 0.5);
}

void TDDisplay::verticalZoomInTriggered()
{
    stepDistance(false, 2);
}

void TDDisplay::verticalZoomOutTriggered()
{
    stepDistance(false, 0.5);
}

// A step toward a limit never passes it; a distance beyond the other limit (a rubber band's)
// is only scaled.
void TDDisplay::stepDistance(bool horizontal, double factor)
{
    // The rectangle must be recorded before the distance changes, since reapplyFitToView below
    // replaces it.
    zoomMode()->addZoomRect(d->pView->viewRect());
    TDDisplaySettings &settings = d->displaySettings;
    const double value =
        round((horizontal ? settings.traceDistance() : settings.timeDistance()) * factor, 1);
    // Only the limit in the direction of the step is applied. A trace distance of 60 doubled gives
    // 120 and is held at 100; a time distance of 15 halved gives 7.5 and is held at 10. A trace
    // distance of 400 left by a rubber band halves to 200, although that is still above the
    // maximum.
    const double limit = factor > 1 ? (horizontal ? maximumTraceDistance : maximumTimeDistance)
                                    : (horizontal ? minimumTraceDistance : minimumTimeDistance);
    const double stepped = factor > 1 ? std::min(value, limit) : std::max(value, limit);
    if (horizontal)
        settings.setTraceDistance(stepped);
    else
        settings.setTimeDistance(stepped);
    // Turns the new distance into a view rectangle and, with fit off, also refreshes which steps
    // are enabled.
    reapplyFitToView();
}

// A step is disabled only when its distance equals the limit. So strict a comparison works because
// stepDistance clamps to these same constants. A distance that a rubber band has put past a limit
// equals neither, so both steps of that axis stay enabled.
void TDDisplay::updateZoomActions()
{
    const double trace = d->displaySettings.traceDistance();
    const double time = d->displaySettings.timeDistance();
    d->pActionHorizontalZoomIn->setEnabled(!fuzzyCompare(trace, maximumTraceDistance, exactly));
    d->pActionHorizontalZoomOut->setEnabled(!fuzzyCompare(trace, minimumTraceDistance, exactly));
    d->pActionVerticalZoomIn->setEnabled(!fuzzyCompare(time, maximumTimeDistance, exactly));
    d->pActionVerticalZoomOut->setEnabled(!fuzzyCompare(time, minimumTimeDistance, exactly));
}

// One rubber band per use of "Zoom": the distances follow the new view.
void TDDisplay::zoomChanged()
{
    // The reverse of distanceViewSize: 300 mm across 15000 units gives 300 * 100 / 15000 = 2 mm
    // per trace. The results are neither rounded nor clamped, so they can lie outside the limits
    // used for steps.
    const QSizeF mm = tdWidgetSizeMM(d->pView->viewport());
    const QRectF rect = d->pView->viewRect();
    d->displaySettings.setTraceDistance(mm.width() * traceUnits / rect.width());
    d->displaySettings.setTimeDistance(mm.height() * secondUnits / rect.height());
    updateZoomActions();
    setCheckedQuietly(d->pActionZoom, false);
    TDEditMode::resumeFromZoom();
}

void TDDisplay::addGainTriggered()
{
    setGain(d->displaySettings.gain() * 1.5);
}

void TDDisplay::reduceGainTriggered()
{
    setGain(d->displaySettings.gain() / 1.5);
}

// The soft commands change the gain by a tenth where the plain ones change it by half; adding and
// then reducing with the same pair returns to the starting gain, apart from rounding.
void TDDisplay::addSoftGainTriggered()
{
    setGain(d->displaySettings.gain() * 1.1);
}

void TDDisplay::reduceSoftGainTriggered()
{
    setGain(d->displaySettings.gain() / 1.1);
}

// Both actions are enabled first, so leaving a limit makes the blocked one available again. An
// action is disabled only when the request goes past its limit: 1.2e-6 / 1.5 = 8e-7 becomes 1e-6
// and disables Reduce Gain, and the next increase to 1.5e-6 enables it again.
void TDDisplay::setGain(double gain)
{
    d->pActionReduceGain->setEnabled(true);
    d->pActionAddGain->setEnabled(true);
    if (fuzzyLess(gain, minimumGain, exactly)) {
        gain = minimumGain;
        d->pActionReduceGain->setEnabled(false);
    } else if (gain > maximumGain) {
        gain = maximumGain;
        d->pActionAddGain->setEnabled(false);
    }
    d->displaySettings.setGain(gain);
    repaintTraces();
}

void TDDisplay::trimmingTriggered(bool on)
{
    d->displaySettings.setApplyTrimming(on);
    repaintTraces();
}

void TDDisplay::setApplyTrimming(bool apply)
{
    setCheckedQuietly(d->pActionTrimming, apply);
    trimmingTriggered(apply);
}

// The settings come by value, so the setters below can change the stored copy while the remaining
// values are still read from the argument. They must be stored first, because setGain,
// repaintTraces and reapplyFitToView read the stored copy.
void TDDisplay::applySettings(TDDisplaySettings settings)
{
    d->displaySettings = settings;
    d->tracesLayerParameters.setPalette(settings.palette());
    GridLayer *lines = markingLinesLayer();
    lines->setPen(QPen(settings.markingLinesColor()));
    lines->setVisible(settings.showMarkingLines());
    TDObjectManager::instance()->markingLinesObject()->setVisible(settings.showMarkingLines());
    // The step is given in seconds and the marker works in scene units, so 0.5 becomes 500000.
    d->timeRulerMarker.setStep(settings.timeRulerStep() * secondUnits);
    d->pLabelFirstWord->setText(settings.firstHeaderWordName());
    d->pHeaderWidget->setHeaderWordName(0, settings.firstHeaderWordName());
    d->pHeaderWidget->setStep(0, settings.firstHeaderWordStep());
    // With the second word hidden, its label text, name and step keep their earlier values.
    const bool second = settings.showSecondHeaderWord();
    if (second) {
        d->pLabelSecondWord->setText(settings.secondHeaderWordName());
        d->pHeaderWidget->setHeaderWordName(1, settings.secondHeaderWordName());
        d->pHeaderWidget->setStep(1, settings.secondHeaderWordStep());
    }
    d->pLabelSecondWord->setVisible(second);
    d->pHeaderWidget->setRulerVisible(1, second);
    d->pTimeRuler->modify();
    TDTraceManager *traces = TDTraceManager::instance();
    traces->setFirstSortHeaderWordName(settings.firstSortHeaderWordName());
    traces->setSecondSortHeaderWordName(settings.secondSortHeaderWordName());
    traces->setApplySort(settings.applySort());
    // Going through setGain rather than copying the value clamps it and updates the gain actions
    // as well.
    setGain(settings.gain());
    setApplyTrimming(settings.applyTrimming());
    repaintTraces();
    setVisualizationMethod(settings.visualizationMethod());
    // The new distances reach the view only here; with fit on, the whole scene is simply shown
    // again.
    reapplyFitToView();
}

// Stores the range in the activated line or survey and shows it on the traces. Without such a
// dataset nothing changes, not even the layer.
void TDDisplay::applyAmplitudeRange(float minimum, float maximum)
{
    int id = -1;
    DBDataset *dataset = activatedDataset(&id);
    if (!dataset)
        return;
    dataset->setAmplitudeRange(minimum, maximum);
    HubObjectManager *manager = HubObjectManager::instance(QString());
    {
        // Keeps the manager from emitting signals while it updates the object; the layer is told
        // directly below. The inner block ends the blocking before the layer is touched.
        const QSignalBlocker blocker(manager);
        manager->updateObject(id);
    }
    tracesLayer()->setAmplitudeRange(minimum, maximum);
    tracesLayer()->modify();
}

// Fetches the traces for the current processing kind and brings the layer, the active trace panel
// and the edit modes into line with them. The kind must be in the layer parameters before the
// call.
void TDDisplay::refreshTraces()
{
    TDTraceManager *traces = TDTraceManager::instance();
    TDTracesLayer *layer = tracesLayer();
    layer->setTraces(traces->traces(d->tracesLayerParameters.amplitudesControlType()));
    layer->setAmplitude(traces->amplitude());
    layer->setAmplitudeRange(traces->minimumAmplitude(), traces->maximumAmplitude());
    layer->setSampleRate(traces->sampleRate());
    layer->setSampleCount(traces->sampleCount());
    // One redraw after all the values are set, so the layer is not asked to draw new traces with
    // the old range or sample count.
    layer->modify();
    if (TDActiveTraceWidgetController *activeTrace = TDActiveTraceWidgetController::instance())
        activeTrace->tracesReplaced();
    TDEditMode *current = TDEditMode::currentMode();
    // Windows are updated whether or not their mode is current. The comparison below keeps that
    // mode from being updated twice when it is.
    TDEditMode *windows = TDEditMode::mode(TDNameSpace::EditWindowsMode);
    if (current && current != windows)
        current->update();
    if (windows)
        windows->update();
}

// Checks at most one of the four actions and then runs its handler. Raw traces have no action of
// their own, so that case is handled here. An unknown kind unchecks all four and loads nothing.
void TDDisplay::setProcessingKind(int kind)
{
    setCheckedQuietly(d->pActionAgc, kind == TDTraceManager::Agc);
    setCheckedQuietly(d->pActionDan, kind == TDTraceManager::Dan);
    setCheckedQuietly(d->pActionAan, kind == TDTraceManager::Aan);
    setCheckedQuietly(d->pActionApplyJob, kind == TDTraceManager::UserJob);
    if (kind == TDTraceManager::RawTraces) {
        d->tracesLayerParameters.setAmplitudesControlType(kind);
        refreshTraces();
    } else if (kind == TDTraceManager::Agc) {
        agcTriggered(true);
    } else if (kind == TDTraceManager::Dan) {
        danTriggered(true);
    } else if (kind == TDTraceManager::Aan) {
        aanTriggered(true);
    } else if (kind == TDTraceManager::UserJob) {
        applyJobTriggered(true);
    }
}

// The checked actions are the only record consulted; none checked means raw traces.
int TDDisplay::processingKind() const
{
    if (d->pActionAgc->isChecked())
        return TDTraceManager::Agc;
    if (d->pActionDan->isChecked())
        return TDTraceManager::Dan;
    if (d->pActionAan->isChecked())
        return TDTraceManager::Aan;
    if (d->pActionApplyJob->isChecked())
        return TDTraceManager::UserJob;
    return TDTraceManager::RawTraces;
}

void TDDisplay::attributesModeTriggered(bool on)
{
    setCheckedQuietly(d->pActionAttributes, on);
    d->pAttributesController->setVisible(on);
}

void TDDisplay::attributesModeTriggered()
{
    attributesModeTriggered(false);
}

void TDDisplay::setAttributesModeActivated(bool on)
{
    attributesModeTriggered(on);
}

void TDDisplay::stayOnTopTriggered(bool on)
{
    setWindowFlag(Qt::WindowStaysOnTopHint, on);
    // Qt hides a window when its flags change, so it has to be shown again.
    show();
}

void TDDisplay::traceDisplayHelpTriggered()
{
    HelpProcess::instance()->showPage(QStringLiteral("seismogram_window/seismogram_window.html"));
}

void TDDisplay::helpContentsTriggered()
{
    HelpProcess::instance()->showPage(QStringLiteral("index.html"));
}

void TDDisplay::aboutTriggered()
{
    // Declared before the dialog, the guard is destroyed after it and so covers the dialog's whole
    // life.
    StaysOnTopGuard guard(this);
    AboutDialog dialog(this);
    d->runDialog(&dialog);
}

// Returns null for a kind other than 0 and 1, so callers must check. The dialog is a child of this
// window, which deletes it at the latest with itself.
QProgressDialog *TDDisplay::createProgressDialog(int kind)
{
    // CustomizeWindowHint drops the default title bar buttons; no close hint is listed, and the
    // cancel button is removed below, so the dialog offers no button to stop the work.
    const Qt::WindowFlags flags =
        Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::CustomizeWindowHint;
    QProgressDialog *dialog = nullptr;
    if (kind == 0) {
        dialog = new AutoProgressDialog(this, flags);
        dialog->setWindowTitle(tr("Attributes Cleaning"));
        dialog->setLabelText(tr("Attributes cleaning is in progress..."));
    } else if (kind == 1) {
        dialog = new ProgressDialog(this, flags);
        dialog->setWindowTitle(tr("Indexes Building"));
        dialog->setLabelText(tr("Indexes building is in progress..."));
    } else {
        return nullptr;
    }
    dialog->setRange(0, 100);
    dialog->setValue(0);
    dialog->setCancelButton(nullptr);
    return dialog;
}

namespace {
const int RulersPage = 2; // of the visualisation settings dialog
} // namespace

void TDDisplay::settingsTriggered()
{
    showSettingsDialog(0);
}

void TDDisplay::headerViewerRulerDoubleClicked(int)
{
    showSettingsDialog(RulersPage);
}

void TDDisplay::timerRulerDoubleClicked()
{
    showSettingsDialog(RulersPage);
}

// Only a line or a survey has the amplitude histogram and range the dialog edits.
void TDDisplay::showSettingsDialog(int page)
{
    int id = -1;
    DBDataset *dataset = activatedDataset(&id);
    if (!dataset)
        return;
    StaysOnTopGuard guard(this);
    QStringList names;
    const DatasetHeader header = TDTraceManager::instance()->header();
    for (int i = 0; i < header.count(); ++i)
        names << header.at(i).name();
    TDDisplaySettingsDialog dialog(this);
    dialog.setCurrentTabIndex(page);
    dialog.setHeaderWordNames(names);
    dialog.setSettings(d->displaySettings);
    dialog.setPalettePath(d->palettePath);
    dialog.setSymmetricAmplitudes(d->symmetricAmplitudes);
    dialog.setAmplitudeRange(dataset->minimumAmplitude(), dataset->maximumAmplitude());
    dialog.setHistogram(dataset->histogram());
    dialog.setWindowTitle(tr("Visualization Settings"));
    // These connections let the dialog apply its values while it is still open; accepting it
    // applies them once more below.
    connect(&dialog, &TDDisplaySettingsDialog::applySettings, this, &TDDisplay::applySettings);
    connect(&dialog, &TDDisplaySettingsDialog::applyAmplitudeRange, this,
            &TDDisplay::applyAmplitudeRange);
    if (d->runDialog(&dialog) == QDialog::Accepted) {
        d->symmetricAmplitudes = dialog.symmetricAmplitudes();
        applySettings(dialog.settings());
        // Looks up the activated dataset again instead of using the pointer taken before the
        // dialog ran.
        applyAmplitudeRange(dialog.minimumAmplitude(), dialog.maximumAmplitude());
    }
    // The palette path is kept even when the dialog is cancelled, unlike the symmetric amplitudes
    // choice above.
    d->palettePath = dialog.palettePath();
}
