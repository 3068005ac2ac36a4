// The map window's state in the settings file and the open project's map settings in the
// project store, with the show, close and event-filter behaviour that drives them.

#include "mvview.h"

#include "mveditmode.h"
#include "mvhistogrampagecontroller.h"
#include "mvobjectview.h"
#include "mvroles.h"
#include "mvsettingsreader.h"
#include "mvsettingswriter.h"
#include "mvtraceinfocontroller.h"
#include "mvview_p.h"

#include <attributesnamespace.h>
#include <busycursor.h>
#include <dbmanager.h>
#include <dockwidget.h>
#include <graphicsview.h>
#include <guinamespace.h>
#include <hubbody.h>
#include <hubobjectmanager.h>

#include <QAction>
#include <QBuffer>
#include <QCloseEvent>
#include <QDir>
#include <QDockWidget>
#include <QMenu>
#include <QSettings>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>

namespace {

const char settingsGroup[] = "MapView";

QString settingsBodyName()
{
    return QStringLiteral("MapViewSettings");
}

// Looks the record up by name within the current project. With create false, a missing record
// gives null, which loadSettings takes as the sign to apply the defaults.
HubBody *settingsBody(bool create)
{
    HubObjectManager *hub = HubObjectManager::instance();
    const int project = hub->currentProjectId();
    HubObject *body = hub->object(DBNameSpace::Body, settingsBodyName(), project);
    if (!body && create) {
        body = hub->createObject(DBNameSpace::Body, settingsBodyName(), project);
        // A fresh record gets its data type here, once; one that was found keeps the type it has.
        if (auto *created = dynamic_cast<HubBody *>(body))
            created->setDataType(DBNameSpace::SettingsBody);
    }
    // The cast also turns an object of another class into null, so callers have to test for that
    // even when they asked for creation.
    return dynamic_cast<HubBody *>(body);
}

void raiseFloatingDocks(QMainWindow *window)
{
    for (QDockWidget *dock : window->findChildren<QDockWidget *>()) {
        // Docked panels belong to the window's own layout and hidden ones must not be touched, so
        // both are passed over.
        if (dock->isFloating() && dock->isVisible())
            dock->raise();
    }
}

} // namespace

void MVView::readPaths()
{
    QSettings settings = GuiNameSpace::programSettings();
    settings.beginGroup(QLatin1String(settingsGroup));
    // The home folder stands in until a path has been stored.
    d->basemapPath = settings.value(QStringLiteral("BasemapPath"), QDir::homePath()).toString();
    d->imagePath = settings.value(QStringLiteral("ImagePath"), QDir::homePath()).toString();
}

void MVView::writePaths()
{
    QSettings settings = GuiNameSpace::programSettings();
    settings.beginGroup(QLatin1String(settingsGroup));
    settings.setValue(QStringLiteral("BasemapPath"), d->basemapPath);
    settings.setValue(QStringLiteral("ImagePath"), d->imagePath);
}

void MVView::readWindowState()
{
    // "Always on Top" below may show the window again and so come back through showEvent.
    d->firstShow = false;
    QSettings settings = GuiNameSpace::programSettings();
    settings.beginGroup(QLatin1String(settingsGroup));
    // The version 0 has to match the one given to saveState in writeWindowState, otherwise Qt
    // refuses the state. With nothing stored the byte array is empty and the layout stays as it
    // is.
    restoreState(settings.value(QStringLiteral("MainWindowState")).toByteArray(), 0);
    setGeometry(settings.value(QStringLiteral("MainWindowGeometry"), QRect(150, 150, 300, 300))
                    .toRect());
    // Maximizing comes after the geometry, so the stored rectangle is in place before the window
    // is enlarged.
    if (settings.value(QStringLiteral("MainWindowMaximized"), false).toBool())
        setWindowState(Qt::WindowMaximized);
    d->pActionStayOnTop->setChecked(
        settings.value(QStringLiteral("MainWindowStayOnTop"), false).toBool());
}

// Writes the same keys that readWindowState reads, so a key or a type has to be changed in both.
void MVView::writeWindowState()
{
    QSettings settings = GuiNameSpace::programSettings();
    settings.beginGroup(QLatin1String(settingsGroup));
    settings.setValue(QStringLiteral("MainWindowState"), saveState(0));
    settings.setValue(QStringLiteral("MainWindowGeometry"), geometry());
    settings.setValue(QStringLiteral("MainWindowMaximized"), isMaximized());
    settings.setValue(QStringLiteral("MainWindowStayOnTop"), d->pActionStayOnTop->isChecked());
}

void MVView::saveSettings()
{
    const BusyCursor busy;
    // The record is created on the first save of a project, and if that fails nothing is written.
    HubBody *body = settingsBody(true);
    if (!body)
        return;
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    MVSettingsWriter writer(&buffer);
    writer.setObjectView(d->objectView);
    writer.setActivatedActivePatternAttributesMode(
        d->pActionActivePatternAttributesMode->isChecked());
    writer.setActivatedAttributesMode(d->pActionAttributesMode->isChecked());
    writer.setActivatedBinAttributesMode(d->pActionBinAttributesMode->isChecked());
    writer.setActivatedBasemapMode(d->pActionBasemapMode->isChecked());
    writer.setActivatedGeometryAttributesMode(d->pActionGeometryAttributesMode->isChecked());
    writer.setViewRect(viewRect());
    if (auto *info = MVRoles::controller<MVTraceInfoController>(MVNameSpace::ActiveTraceObject))
        writer.setStatusBarState(info->saveInfoBarState());
    writer.setAttributeNames(attributeNames());
    writer.write();
    buffer.close();
    // QBuffer keeps its bytes after close, so they can still be taken here. The text goes into the
    // record first, and the update that follows sends the record to the store.
    body->setData(QString::fromUtf8(buffer.data()));
    HubObjectManager::instance()->dbManager()->updateObject(body->objectId());
}

// Reads the document, refreshes the layers, then restores the modes, the view, the attribute names
// and the info bar. A project without a settings record takes the defaults instead.
void MVView::loadSettings()
{
    const BusyCursor busy;
    HubBody *body = settingsBody(false);
    if (!body) {
        applyDefaultSettings();
        return;
    }
    // QBuffer works on this array without copying it, so the array must live as long as the reader
    // uses the buffer.
    QByteArray text = body->data().toUtf8();
    QBuffer buffer(&text);
    buffer.open(QIODevice::ReadOnly);
    MVSettingsReader reader(&buffer);
    reader.setObjectView(d->objectView);
    // The object view has to be set before this call. The layers are updated just after it, so
    // that they draw with the settings that were read.
    reader.read();
    MVObjectManager *manager = MVObjectManager::instance();
    for (MVObject *object : manager->objects(MVNameSpace::StoredObjectsMask))
        manager->updateLayer(object->id(), MVNameSpace::Modify);
    setActivePatternAttributesModeChecked(reader.isActivatedActivePatternAttributesMode());
    setAttributesModeChecked(reader.isActivatedAttributesMode());
    // These three modes exclude each other and are applied in turn, so if a document had two of
    // them on, the later one would switch the earlier one off.
    setBinAttributesModeChecked(reader.isActivatedBinAttributesMode());
    setBasemapModeChecked(reader.isActivatedBasemapMode());
    setGeometryAttributesModeChecked(reader.isActivatedGeometryAttributesMode());
    // A document without a view rectangle (or one that could not be read) leaves the view.
    if (!reader.viewRect().isEmpty())
        setViewRect(reader.viewRect());
    setAttributeNames(reader.attributeNames());
    applyGridSettings();
    if (auto *info = MVRoles::controller<MVTraceInfoController>(MVNameSpace::ActiveTraceObject)) {
        // The info widgets are built before the saved state of the bar is restored, since the
        // state needs widgets to apply to.
        info->rebuildTraceInfoWidgets();
        info->restoreInfoBarState(reader.statusBarState());
    }
}

void MVView::applyDefaultSettings()
{
    QStringList names;
    for (AttributesNameSpace::AttributeType type :
         { AttributesNameSpace::SpectrumWidthAttribute,
           AttributesNameSpace::DominantFrequencyAttribute,
           AttributesNameSpace::LowCutFrequencyAttribute,
           AttributesNameSpace::HighCutFrequencyAttribute,
           AttributesNameSpace::SignalNoiseAttribute })
        names.append(AttributesNameSpace::toString(type));
    setAttributeNames(names);
    // Passes the action's present state back in, which changes no mark but runs the mode's slot,
    // so that the settings page and the items in the object view agree with it.
    setActivePatternAttributesModeChecked(d->pActionActivePatternAttributesMode->isChecked());
    rebuildTraceInfo();
}

bool MVView::isProjectEvent(int id) const
{
    // The object must still be known to the hub when the event arrives; an unknown id counts as no
    // project.
    HubObject *object = HubObjectManager::instance()->object(id);
    return object && object->typeId() == DBNameSpace::Project;
}

void MVView::setProjectControlsEnabled(bool enabled)
{
    d->pToolButtonAdd->setEnabled(enabled);
    d->pMenuAdd->setEnabled(enabled);
    for (QAction *action :
         { d->pActionCalculate, d->pActionParameters, d->pActionAddGeometryAttribute })
        action->setEnabled(enabled);
}

void MVView::hubObjectOpened(int id)
{
    if (!isProjectEvent(id))
        return;
    setProjectControlsEnabled(true);
    // A hidden window puts the loading off: the pending flag makes the next showEvent do it. Of
    // the two flags, pending means still to be read and loaded means to be written back at
    // closing.
    if (!isVisible()) {
        d->settingsPending = true;
        return;
    }
    loadSettings();
    d->settingsLoaded = true;
    emit dbSettingsLoaded();
}

void MVView::hubObjectClosed(int id)
{
    if (!isProjectEvent(id))
        return;
    setProjectControlsEnabled(false);
    // Settings that were never read stay as they are in the store.
    d->settingsPending = false;
    if (!d->settingsLoaded)
        return;
    // The record is found through the hub's current project, so this has to run while the project
    // being closed is still the current one.
    saveSettings();
    d->settingsLoaded = false;
    emit dbSettingsSaved();
}

void MVView::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // True before the first show and again after each close, so the stored window state is read
    // once for each opening and not at every return from hiding.
    if (d->firstShow) {
        readWindowState();
        // The floating docks it restores, and those the settings below show, appear before this
        // window does, which then covers them.
        QTimer::singleShot(0, this, [this] { raiseFloatingDocks(this); });
    }
    if (auto *page = MVRoles::commonController<MVHistogramPageController>(
            MVNameSpace::GeometryAttributesObject))
        page->showCommonSettings();
    if (!d->settingsPending)
        return;
    // Settings of a project opened while the window was hidden are read now, after the window
    // state, and from here on hubObjectClosed will save them.
    loadSettings();
    d->settingsPending = false;
    d->settingsLoaded = true;
    emit dbSettingsLoaded();
}

void MVView::closeEvent(QCloseEvent *event)
{
    // Pending edits are settled before anything is hidden or written, so a Cancel or a failed
    // write leaves the window just as it was.
    if (!saveObjects()) {
        event->ignore();
        return;
    }
    // Hidden before the state is written, so this dock is not recorded as visible. The docks
    // further down are hidden after the writing, because the state must record them as the user
    // left them.
    d->offsetRosesRoundHistogramDock->hide();
    writeWindowState();
    d->firstShow = true;
    QMainWindow::closeEvent(event);
    for (DockWidget *dock : { d->layersDock, d->settingsDock, d->attributesHistogramDock,
                              d->geometryAttributesHistogramDock })
        dock->hide();
    MVObjectWidgetController::setControllersVisible(false);
    setAttributesDockVisible(false);
    emit closed();
}

// A double click on the map or the object tree opens the settings dock and is then passed on, so
// its usual effect stays. Wheel events on the map are consumed, which keeps the view from
// scrolling as well.
bool MVView::eventFilter(QObject *watched, QEvent *event)
{
    const bool map = watched == d->view->viewport();
    if (event->type() == QEvent::MouseButtonDblClick
        && (map || watched == d->objectView->treeViewport()))
        d->settingsDock->show();
    if (map && event->type() == QEvent::Wheel) {
        auto *wheel = static_cast<QWheelEvent *>(event);
        const bool out = wheel->angleDelta().y() < 1;
        // The comparison is exact: Ctrl alone gives the soft zoom, while Ctrl together with Shift
        // gives the plain one. A usual wheel step of 120 zooms in and one of -120 zooms out.
        if (wheel->modifiers() == Qt::ControlModifier)
            out ? softZoomOutTriggered() : softZoomInTriggered();
        else
            out ? zoomOutTriggered() : zoomInTriggered();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}
