// The map window's modes, zoom and pan, cross-window activation, the question about edited
// basemaps and binning grids, and the reset of all settings.

#include "mvview.h"

#include "mvbasemapbindingcontroller.h"
#include "mvbinchoice.h"
#include "mveditedobjectscontroller.h"
#include "mveditmode.h"
#include "mvhistogrampagecontroller.h"
#include "mvobjectsettings.h"
#include "mvobjectview.h"
#include "mvroles.h"
#include "mvshownlayer.h"
#include "mvtraceinfocontroller.h"
#include "mvview_p.h"
#include "mvzoommode.h"

#include <busycursor.h>
#include <dbmanager.h>
#include <fuzzycompare.h>
#include <graphicsscene.h>
#include <graphicsview.h>
#include <hubobjectmanager.h>
#include <prompter.h>
#include <ssattributesmanager.h>
#include <staysontopguard.h>
#include <tdactivetracelayer.h>
#include <tdactivetraceobject.h>
#include <zoomeventhandler.h>

#include <QAction>
#include <QSignalBlocker>

namespace {

const double sceneSide = 2e9;
// Fitting a rectangle to the viewport's aspect rounds its sides by a few units in the last
// place, so a view of the whole scene is recognised within a millionth of a unit.
const double tolerance = 1e-6;
// Plain zoom halves or doubles the sides, soft zoom (Ctrl) changes them by a quarter.
const double plainZoom = 2.0;
// Zooming in divides by the same factor that zooming out multiplies by, so the steps cancel: a
// side of 1000 goes to 800 with a soft zoom in and back to 1000 with a soft zoom out.
const double softZoom = 1.25;
// A pan moves a tenth of the visible side.
const double panStep = 0.1;
// The pan commands are enabled while the view keeps this far inside the scene.
const double panLimit = 9.9e8;

// The view already spans the whole scene in one direction and more in the other.
bool spansScene(const QRectF &r)
{
    // With a viewport twice as wide as high, the whole scene shows as about 4e9 by 2e9: the width
    // is more than the scene's side and the height equals it, so the test holds.
    return (fuzzyMore(r.width(), sceneSide, tolerance)
            && fuzzyCompare(r.height(), sceneSide, tolerance))
        || (fuzzyMore(r.height(), sceneSide, tolerance)
            && fuzzyCompare(r.width(), sceneSide, tolerance));
}

// The resized rectangle starts at the origin and is then moved, so the middle of the map stays
// where it was. A factor below one shrinks the view.
QRectF scaledAboutCentre(const QRectF &r, double factor)
{
    QRectF n(QPointF(), r.size() * factor);
    n.moveCenter(r.center());
    return n;
}

// Null when the zoom mode is not there or is of another class, so callers must test the result.
ZoomEventHandler *zoomHandler()
{
    auto *zoom = qobject_cast<MVZoomMode *>(MVEditMode::mode(MVEditMode::ZoomMode));
    return zoom ? zoom->zoomHandler() : nullptr;
}

// Takes a copy of the stack, adds the rectangle and hands the whole stack back. The zoom commands
// call it with the rectangle they are about to leave, so that the history can lead back to it.
void pushZoomHistory(const QRectF &r)
{
    if (ZoomEventHandler *handler = zoomHandler()) {
        QStack<QRectF> rects = handler->zoomRects();
        rects.push(r);
        handler->setZoomRects(rects);
    }
}

// Whether the trace display marks an active trace now.
bool traceDisplayMarksTrace()
{
    const TDActiveTraceLayer *layer = TDActiveTraceObject::currentLayer();
    return layer && layer->isVisible() && layer->trace();
}

} // namespace

// Blocking the signals keeps a change of the check mark made by code from starting the slots tied
// to the action. The set...Checked methods call the matching slot themselves, and a slot that
// refuses a switch can put the mark back without calling itself again.
void MVView::setModeAction(QAction *action, bool on)
{
    const QSignalBlocker blocker(action);
    action->setChecked(on);
}

void MVView::setZoomModeChecked(bool on)
{
    setModeAction(d->pActionZoomMode, on);
    zoomModeTriggered(on);
}

// The mark is set first and the slot runs second, because the slot may reverse the mark: on Cancel
// in the question about edits the action ends up checked again. Callers that need the outcome read
// the action afterwards.
void MVView::setBasemapModeChecked(bool on)
{
    setModeAction(d->pActionBasemapMode, on);
    basemapModeTriggered(on);
}

void MVView::setGeometryAttributesModeChecked(bool on)
{
    setModeAction(d->pActionGeometryAttributesMode, on);
    geometryAttributesModeTriggered(on);
}

void MVView::setActiveTraceModeChecked(bool on)
{
    setModeAction(d->pActionActiveTraceMode, on);
    activeTraceModeTriggered(on);
}

void MVView::setBinAttributesModeChecked(bool on)
{
    setModeAction(d->pActionBinAttributesMode, on);
    binAttributesModeTriggered(on);
}

void MVView::setActivePatternAttributesModeChecked(bool on)
{
    setModeAction(d->pActionActivePatternAttributesMode, on);
    activePatternAttributesModeTriggered(on);
}

// This mode has no edit mode behind it; its state is the check mark and the visibility of the
// dock.
void MVView::setAttributesModeChecked(bool on)
{
    setModeAction(d->pActionAttributesMode, on);
    setAttributesDockVisible(on);
}

void MVView::endDragMode()
{
    setModeAction(d->pActionDragMode, false);
    MVEditMode::endTemporaryDragMode();
}

void MVView::zoomModeTriggered(bool on)
{
    if (!on) {
        MVEditMode::endTemporaryZoomMode();
        return;
    }
    // Zoom and drag exclude each other, so a running drag is ended before the zoom begins.
    // dragModeTriggered does the same the other way round.
    if (d->pActionDragMode->isChecked())
        endDragMode();
    MVEditMode::beginTemporaryZoomMode();
}

// A finished zoom ends the temporary mode, so one press of the button serves one zoom.
void MVView::zoomChanged()
{
    setModeAction(d->pActionZoomMode, false);
    MVEditMode::endTemporaryZoomMode();
}

void MVView::dragModeTriggered(bool on)
{
    if (!on) {
        MVEditMode::endTemporaryDragMode();
        return;
    }
    if (d->pActionZoomMode->isChecked())
        setZoomModeChecked(false);
    MVEditMode::beginTemporaryDragMode();
}

// Walks through the four modes that exclude each other and switches off every checked one except
// the kept action. Returns false at the first that stays checked; modes later in the table are
// then left untouched.
bool MVView::switchOffOtherExclusiveModes(QAction *kept)
{
    const struct
    {
        QAction *action;
        void (MVView::*setChecked)(bool);
    } modes[] = {
        { d->pActionActiveTraceMode, &MVView::setActiveTraceModeChecked },
        { d->pActionBinAttributesMode, &MVView::setBinAttributesModeChecked },
        { d->pActionBasemapMode, &MVView::setBasemapModeChecked },
        { d->pActionGeometryAttributesMode, &MVView::setGeometryAttributesModeChecked },
    };
    for (const auto &mode : modes) {
        if (mode.action == kept || !mode.action->isChecked())
            continue;
        (this->*mode.setChecked)(false);
        // The user chose to go on editing in that mode.
        if (mode.action->isChecked())
            return false;
    }
    return true;
}

void MVView::switchOffTemporaryModes()
{
    if (d->pActionZoomMode->isChecked())
        setZoomModeChecked(false);
    if (d->pActionDragMode->isChecked())
        endDragMode();
}

// Switches an exclusive mode on; false (and the action unchecked) when another mode could not
// be left.
bool MVView::enterExclusiveMode(QAction *action, int modeId)
{
    // When another mode refuses to end, the check mark of the requested action is taken back and
    // the current edit mode stays as it was.
    if (!switchOffOtherExclusiveModes(action)) {
        setModeAction(action, false);
        return false;
    }
    // Temporary zoom and drag are ended before the new mode is set, so that neither remains on top
    // of it.
    switchOffTemporaryModes();
    MVEditMode::setCurrentMode(modeId);
    return true;
}

// Returns false just when the edits were not settled, by Cancel or by a failed write; the mode
// then stays current. True also covers the case where another mode is current and nothing has to
// be released.
bool MVView::leaveExclusiveMode(int modeId, bool saveEdits)
{
    MVEditMode *mode = MVEditMode::mode(modeId);
    if (!mode || MVEditMode::currentMode() != mode)
        return true;
    // The question covers basemaps and binning grids together, so leaving either editing mode
    // settles the edits of both.
    if (saveEdits && !saveObjects())
        return false;
    // The argument is true when neither zoom nor drag is checked, so the release can tell whether
    // a temporary mode is still in use.
    MVEditMode::releaseCurrentMode(!d->pActionZoomMode->isChecked()
                                   && !d->pActionDragMode->isChecked());
    return true;
}

void MVView::basemapModeTriggered(bool on)
{
    if (on) {
        // Entering applies the binding mode already chosen once more, now that the edit mode is
        // current. After a refused entry it is left alone.
        if (enterExclusiveMode(d->pActionBasemapMode, 3))
            setBasemapBindingMode(basemapBindingMode());
        return;
    }
    if (!leaveExclusiveMode(3, true)) {
        setModeAction(d->pActionBasemapMode, true);
        return;
    }
    // On leaving, the binding mode goes back to 0 unless a basemap is the current object in the
    // object view.
    MVObject *current = MVObjectManager::instance()->object(d->objectView->currentObjectId());
    if (!current || current->type() != MVNameSpace::BasemapObject)
        setBasemapBindingMode(0);
}

void MVView::geometryAttributesModeTriggered(bool on)
{
    if (on)
        enterExclusiveMode(d->pActionGeometryAttributesMode, 7);
    else if (!leaveExclusiveMode(7, true))
        setModeAction(d->pActionGeometryAttributesMode, true);
}

void MVView::activeTraceModeTriggered(bool on)
{
    // The outcome of the entry replaces the request, so a refused entry hides the layer just as
    // switching off does. Leaving asks nothing, because this mode is left without settling edits.
    if (on)
        on = enterExclusiveMode(d->pActionActiveTraceMode, 8);
    else
        leaveExclusiveMode(8, false);
    setLayerShown(MVNameSpace::ActiveTraceObject, on && traceDisplayMarksTrace());
}

void MVView::binAttributesModeTriggered(bool on)
{
    // The mark is set here as well as in setBinAttributesModeChecked, so that it is right for
    // either caller. It has to come before the entry, which may clear it again.
    setModeAction(d->pActionBinAttributesMode, on);
    if (on)
        on = enterExclusiveMode(d->pActionBinAttributesMode, 9);
    else
        leaveExclusiveMode(9, false);
    auto *bin = MVRoles::object<MVBinChoice>(MVObjectManager::instance()->binAttributesObject());
    // A negative bin index means that no bin is chosen, and the layer then stays hidden even while
    // the mode is on.
    setLayerShown(MVNameSpace::BinAttributesObject, on && bin && bin->binIndex() >= 0);
}

// Does nothing when the first object of the type has no layer that can be shown or hidden. The
// modify call follows the change so that the layer takes it up.
void MVView::setLayerShown(MVNameSpace::ObjectType type, bool shown)
{
    MVObject *object = MVObjectManager::instance()->firstObject(type);
    if (auto *layer = MVRoles::layer<MVShownLayer>(object)) {
        layer->setShown(shown);
        object->layer()->modify();
    }
}

// Swaps two views of the attributes: switching on shows the item of the active pattern's
// attributes and hides the pattern and the general attributes group, and switching off does the
// reverse.
void MVView::activePatternAttributesModeTriggered(bool on)
{
    auto *page = on ? MVRoles::controller<MVHistogramPageController>(
                          MVNameSpace::ActivePatternAttributesObject)
                    : MVRoles::commonController<MVHistogramPageController>(
                          MVNameSpace::AttributesObject);
    if (page)
        page->showCommonSettings();
    MVObjectManager *manager = MVObjectManager::instance();
    // Without shot datasets the items in the object view are left alone; the settings page above
    // has been switched by then.
    if (manager->objects(MVNameSpace::DatasetShotsObject).isEmpty())
        return;
    if (MVObject *pattern = manager->activePatternObject())
        d->objectView->setObjectItemVisible(pattern->id(), !on);
    d->objectView->setGroupItemVisible(MVNameSpace::AttributesObject, !on);
    if (MVObject *attributes = manager->activePatternAttributesObject())
        d->objectView->setObjectItemVisible(attributes->id(), on);
}

void MVView::attributesModeTriggered(bool on)
{
    setAttributesModeChecked(on);
}

void MVView::activateActiveTraceMode(bool on)
{
    // The map's own mode would report the switch back to the trace display.
    const QSignalBlocker blocker(MVEditMode::mode(8));
    setActiveTraceModeChecked(on);
}

// Makes one overlay mode take the place of the other two. For RFile, modes 4 and 6 are removed and
// 5 is added, the layers of the active pattern and the current shot point are hidden, and that of
// the current receiver point is shown.
void MVView::activateSpsActivationMode(SpsSSNameSpace::FileType type, QStringList words,
                                       QVector<QVariant> values)
{
    Q_UNUSED(values);
    using MVNameSpace::ObjectType;
    const struct
    {
        int removed[2];
        int added;
        ObjectType cleared[2];
        ObjectType shown;
    } rows[] = {
        { { 4, 6 }, 5, { MVNameSpace::SpsActivePatternObject, MVNameSpace::SpsCurrentShotPointObject },
          MVNameSpace::SpsCurrentReceiverPointObject },
        { { 4, 5 }, 6,
          { MVNameSpace::SpsActivePatternObject, MVNameSpace::SpsCurrentReceiverPointObject },
          MVNameSpace::SpsCurrentShotPointObject },
        { { 5, 6 }, 4,
          { MVNameSpace::SpsCurrentReceiverPointObject, MVNameSpace::SpsCurrentShotPointObject },
          MVNameSpace::SpsActivePatternObject },
    };
    // The file type is used directly as an index into the table, so the rows must keep the order
    // of the enumeration from RFile to XFile, and a type outside that range has to be turned away
    // here.
    if (type < SpsSSNameSpace::RFile || type > SpsSSNameSpace::XFile)
        return;
    const auto &row = rows[type];
    // True when at least one exclusive or temporary mode is checked; the overlay mode is told so
    // when it is appended.
    bool busy = false;
    for (QAction *action : { d->pActionActiveTraceMode, d->pActionBinAttributesMode,
                             d->pActionBasemapMode, d->pActionGeometryAttributesMode,
                             d->pActionZoomMode, d->pActionDragMode })
        busy = busy || action->isChecked();
    for (int id : row.removed)
        MVEditMode::removeOverlayMode(id);
    MVEditMode::appendOverlayMode(row.added, busy);
    for (ObjectType cleared : row.cleared)
        setLayerShown(cleared, false);
    // An empty list of words means that there is no point or pattern to mark, so the layer is
    // hidden although the overlay mode has been added.
    setLayerShown(row.shown, !words.isEmpty());
}

// Removes whichever of the three activation modes is present. A call with false restores nothing;
// the next activateSpsActivationMode adds a mode again.
void MVView::disableSpsActivation(bool on)
{
    if (!on)
        return;
    for (int id : { 4, 5, 6 })
        MVEditMode::removeOverlayMode(id);
}

void MVView::zoomIn(double factor)
{
    const QRectF r = viewRect();
    const QRectF n = scaledAboutCentre(r, 1.0 / factor);
    // Both sides must stay above 10 units. A view of 25 by 15 refuses the plain zoom, which would
    // give 12.5 by 7.5, but takes the soft one to 20 by 12. Written as a negated test, it also
    // turns away sides that are not numbers.
    if (!(n.width() > 10 && n.height() > 10))
        return;
    pushZoomHistory(r);
    d->view->setViewRect(n, Qt::KeepAspectRatio, false);
}

void MVView::zoomOut(double factor)
{
    const QRectF r = viewRect();
    // Returning here keeps repeated zooming out at the full view from filling the history with
    // equal rectangles.
    if (spansScene(r))
        return;
    QRectF n = scaledAboutCentre(r, factor);
    // Beyond the scene there is nothing to see: the last step shows the whole scene.
    if (n.width() > sceneSide || n.height() > sceneSide)
        n = d->scene->sceneRect();
    pushZoomHistory(r);
    d->view->setViewRect(n, Qt::KeepAspectRatio, false);
}

void MVView::zoomInTriggered()
{
    zoomIn(plainZoom);
}

void MVView::zoomOutTriggered()
{
    zoomOut(plainZoom);
}

void MVView::softZoomInTriggered()
{
    zoomIn(softZoom);
}

void MVView::softZoomOutTriggered()
{
    zoomOut(softZoom);
}

// The shifts are fractions of the visible sides, so a step looks the same at every zoom: with 400
// units visible, a step of 0.1 moves the view by 40. Pans add nothing to the zoom history.
void MVView::panBy(double dx, double dy)
{
    const QRectF r = viewRect();
    d->view->setViewRect(r.translated(dx * r.width(), dy * r.height()), Qt::KeepAspectRatio,
                         true);
}

void MVView::upTriggered()
{
    // Up adds to y, so the map's y axis grows upwards here, and viewRectChanged tests the upper
    // edge as y plus height.
    panBy(0, panStep);
}

void MVView::downTriggered()
{
    panBy(0, -panStep);
}

void MVView::leftTriggered()
{
    panBy(-panStep, 0);
}

void MVView::rightTriggered()
{
    panBy(panStep, 0);
}

void MVView::viewRectChanged()
{
    const QRectF r = viewRect();
    // The limit follows the plain zoom, which halves the sides: 20 units give exactly 10 and
    // disable the action, 21 give 10.5 and leave it enabled. It must agree with the check in
    // zoomIn.
    d->pActionZoomIn->setEnabled(r.width() * 0.5 > 10 && r.height() * 0.5 > 10);
    d->pActionZoomOut->setEnabled(!spansScene(r));
    // Each direction looks at its own edge, so a view at one border can still be moved back from
    // it.
    d->pActionUp->setEnabled(r.y() + r.height() < panLimit);
    d->pActionDown->setEnabled(r.y() > -panLimit);
    d->pActionLeft->setEnabled(r.x() > -panLimit);
    d->pActionRight->setEnabled(r.x() + r.width() < panLimit);
}

void MVView::seismogramActivated()
{
    SSAttributesManager *attributes = SSAttributesManager::instance(QString());
    // Both actions are off while the attributes are not open, and the neighbours are asked for
    // only when they are.
    const bool open = attributes->isOpen();
    d->pActionPreviousSeismogram->setEnabled(open && attributes->canActivatePrevious());
    d->pActionNextSeismogram->setEnabled(open && attributes->canActivateNext());
}

// The two kinds are settled in turn. If the basemaps are cancelled or cannot be stored, the
// binning grids are not asked about; if the grids are cancelled, the basemaps have already been
// settled and stay so.
bool MVView::saveObjects()
{
    return concludeEdits(MVNameSpace::BasemapObject,
                         tr("Basemaps has been edited. Press Save to save basemaps, Discard to "
                            "drop the edits or Cancel to go on editing."),
                         tr("Basemaps could not be saved: %1"))
        && concludeEdits(MVNameSpace::GeometryAttributesObject,
                         tr("Binning grids has been edited. Press Save to save binning grids, "
                            "Discard to drop the edits or Cancel to go on editing."),
                         tr("Binning grids could not be saved: %1"));
}

// True means that the caller may go on. Save writes the edits, Discard reverts them, and both
// Cancel and a failed write return false, which keeps the mode or the window open.
bool MVView::concludeEdits(MVNameSpace::ObjectType type, const QString &question,
                           const QString &refusal)
{
    auto *edited = MVRoles::controller<MVEditedObjectsController>(type);
    const bool modified = edited && edited->isModified();
    QMessageBox::StandardButton answer = QMessageBox::NoButton;
    if (modified) {
        {
            // The guard's scope ends with the answer, before the edits are written or reverted.
            StaysOnTopGuard guard(this);
            answer = Prompter::instance()->question(
                this, tr("Warning"), question,
                QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
        }
        // Any other answer counts as Cancel, including a message box that was closed without a
        // choice.
        if (answer != QMessageBox::Save && answer != QMessageBox::Discard)
            return false;
    }
    bool stored = true;
    {
        // The block ends the busy cursor before a failure is reported below. Unedited basemaps
        // still have their states stored here, whereas unedited binning grids need nothing.
        const BusyCursor busy;
        if (answer == QMessageBox::Discard)
            edited->revertAll();
        else if (modified)
            stored = edited->saveAll();
        else if (type == MVNameSpace::BasemapObject)
            stored = MVObjectManager::instance()->storeBasemapStates();
    }
    // A refused write keeps the edits, the mode and whatever was about to close.
    if (!stored)
        showError(refusal.arg(HubObjectManager::instance()->dbManager()->lastError()));
    return stored;
}

void MVView::resetAllSettingsTriggered()
{
    StaysOnTopGuard guard(this);
    if (Prompter::instance()->question(this, tr("Warning"),
                                       tr("Do You want to reset all settings?"))
        != QMessageBox::Yes)
        return;
    MVObjectManager *manager = MVObjectManager::instance();
    // The common settings of each type are reset before those of the single objects, and a layer
    // is updated once its own object has been reset.
    for (MVNameSpace::ObjectType type : MVNameSpace::objectTypes()) {
        if (MVObjectSettings *common = manager->commonSettings(type))
            common->reset();
    }
    for (MVObject *object : manager->objects(MVNameSpace::StoredObjectsMask)) {
        if (object->settings())
            object->settings()->reset();
        manager->updateLayer(object->id(), MVNameSpace::Modify);
    }
    // The current item is selected once more after the reset. A negative id means that no object
    // is current; then the current group is taken, if there is one.
    if (d->objectView->currentObjectId() >= 0)
        d->objectView->setCurrentObject(d->objectView->currentObjectId());
    else if (MVNameSpace::ObjectType group = d->objectView->currentGroupType())
        d->objectView->setCurrentGroupItem(group);
    applyGridSettings();
    rebuildTraceInfo();
}

void MVView::rebuildTraceInfo()
{
    if (auto *info = MVRoles::controller<MVTraceInfoController>(MVNameSpace::ActiveTraceObject))
        info->rebuildTraceInfoWidgets();
}
