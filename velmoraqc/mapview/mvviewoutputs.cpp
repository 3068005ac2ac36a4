// The map window's outputs and dialogs: image export, printing, view templates and the
// secondary settings.

#include "mvview.h"

#include "mvactivetracesettings.h"
#include "mvbinattributessettings.h"
#include "mvdialogrunner.h"
#include "mvmaprenderer.h"
#include "mvobjectmanager.h"
#include "mvroles.h"
#include "mvsavecontenteswizard.h"
#include "mvsecondarysettingsdialog.h"
#include "mvselectprintscaletypedialog.h"
#include "mvspscurrentpointsettings.h"
#include "mvview_p.h"
#include "mvviewtemplatesdialog.h"

#include <datasetheader.h>
#include <ruler.h>
#include <staysontopguard.h>
#include <tdtracemanager.h>

#include <QPrintPreviewDialog>
#include <QPrinter>

namespace {

// The record of the window's first object of the kind, when it has one of that class.
template<typename Settings> Settings *settingsOf(MVNameSpace::ObjectType type)
{
    // Either a missing object or settings of another class gives null, so a caller has one test
    // for both cases.
    MVObject *object = MVObjectManager::instance()->firstObject(type);
    return object ? dynamic_cast<Settings *>(object->settings()) : nullptr;
}

} // namespace

// Built afresh for every output, so the renderer gets the objects' rectangle, the font and the
// marker in use as they are at that moment. The markers are passed by address and stay owned by
// the window.
MVMapRenderer MVView::mapRenderer() const
{
    MVStripMarkers markers;
    markers.automatic = &d->automaticMarker;
    markers.automaticInUse = d->horizontalRuler->marker() == &d->automaticMarker;
    markers.horizontalFixed = &d->horizontalFixedMarker;
    markers.verticalFixed = &d->verticalFixedMarker;
    return MVMapRenderer(d->view, MVObjectManager::instance()->objectsRect(), font(), markers);
}

void MVView::saveTriggered()
{
    StaysOnTopGuard guard(this);
    MVSaveContentesWizard wizard(this);
    wizard.setPath(d->imagePath);
    wizard.setWindowTitle(tr("Save Contents to Image File"));
    // Saved when the wizard finishes, so that it stays open after a failure for another scale.
    wizard.setSaver([this, &wizard] {
        // The saver refers to the wizard on this stack frame, which is sound because the wizard
        // outlives its own modal run. It reads name, scale type and scale at the time of the call,
        // so a second try after a failure uses the changed values.
        return mapRenderer().saveImage(wizard.fileName(), wizard.scaleType(), wizard.scale(),
                                       &wizard);
    });
    if (mvRunDialog(&wizard) != QDialog::Accepted)
        return;
    // The folder is remembered after acceptance, so a cancelled wizard leaves the former one for
    // the next export.
    d->imagePath = wizard.path();
    wizard.save();
}

void MVView::printTriggered()
{
    StaysOnTopGuard guard(this);
    MVSelectPrintScaleTypeDialog scales(this);
    scales.setWindowTitle(tr("Select Scale Type"));
    if (mvRunDialog(&scales) != QDialog::Accepted)
        return;
    // The scale is kept in the window because paintRequested hands printPaintRequested nothing but
    // the printer. It must be set before the preview runs.
    d->printScaleType = scales.scaleType();
    d->printScale = scales.scale();
    // A print too large for the preview is refused before it starts: the preview's printer
    // begins with the default page layout.
    const QPrinter defaults;
    if (!mapRenderer().canPrint(&defaults, d->printScaleType, d->printScale, this))
        return;
    QPrintPreviewDialog preview(this, Qt::CustomizeWindowHint | Qt::WindowTitleHint
                                          | Qt::WindowMaximizeButtonHint
                                          | Qt::WindowCloseButtonHint);
    preview.setWindowTitle(tr("Print Preview"));
    preview.resize(700, 900);
    connect(&preview, &QPrintPreviewDialog::paintRequested, this, &MVView::printPaintRequested);
    mvRunDialog(&preview);
}

// The preview emits its request whenever it needs the pages again, for example after a change of
// paper, and also for the real print. The slot can therefore run several times for one dialog and
// works from the stored scale each time.
void MVView::printPaintRequested(QPrinter *printer)
{
    mapRenderer().print(printer, d->printScaleType, d->printScale, this);
}

void MVView::viewTemplatesTriggered()
{
    StaysOnTopGuard guard(this);
    MVViewTemplatesDialog dialog(this);
    dialog.setView(this);
    dialog.setWindowTitle(tr("View Templates Editor"));
    dialog.fillList(-1);
    mvRunDialog(&dialog);
}

void MVView::secondarySettingsTriggered()
{
    auto *activeTrace = settingsOf<MVActiveTraceSettings>(MVNameSpace::ActiveTraceObject);
    auto *bin = settingsOf<MVBinAttributesSettings>(MVNameSpace::BinAttributesObject);
    auto *receiver =
        settingsOf<MVSpsCurrentPointSettings>(MVNameSpace::SpsCurrentReceiverPointObject);
    auto *shot = settingsOf<MVSpsCurrentPointSettings>(MVNameSpace::SpsCurrentShotPointObject);
    // All four records are needed, since the dialog is filled from each of them and written back
    // to each; if one is missing, no dialog opens.
    if (!activeTrace || !bin || !receiver || !shot)
        return;
    StaysOnTopGuard guard(this);
    QStringList words;
    const DatasetHeader header = TDTraceManager::instance()->header();
    for (int i = 0; i < header.count(); ++i)
        words.append(header.at(i).name());
    MVSecondarySettingsDialog dialog(this);
    dialog.setActiveTraceSettings(*activeTrace);
    dialog.setAvailableHeaderWordNames(words);
    dialog.setBinAttributesSettings(*bin);
    dialog.setSpsCurrentReceiverPointSettings(*receiver);
    dialog.setSpsCurrentShotPointSettings(*shot);
    dialog.setWindowTitle(tr("Settings"));
    if (mvRunDialog(&dialog) != QDialog::Accepted)
        return;
    // The accepted values go back into the objects' own records first. The trace info and the four
    // layers are refreshed afterwards because they have to see the new values.
    dialog.activeTraceSettings(activeTrace);
    dialog.binAttributesSettings(bin);
    dialog.spsCurrentReceiverPointSettings(receiver);
    dialog.spsCurrentShotPointSettings(shot);
    rebuildTraceInfo();
    MVObjectManager *manager = MVObjectManager::instance();
    for (MVNameSpace::ObjectType type :
         { MVNameSpace::ActiveTraceObject, MVNameSpace::BinAttributesObject,
           MVNameSpace::SpsCurrentReceiverPointObject, MVNameSpace::SpsCurrentShotPointObject })
        manager->updateLayers(type, MVNameSpace::Modify);
}
