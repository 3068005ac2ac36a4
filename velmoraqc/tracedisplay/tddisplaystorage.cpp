// The trace display's settings kept per project: gathered into the settings document at project
// close and applied again when the project opens (or at the window's next showing).
#include "tddisplay.h"
#include "tdactivetracewidgetcontroller.h"
#include "tdattributeswidgetcontroller.h"
#include "tddisplayprivate.h"
#include "tdnamespace.h"
#include "tdobjectwidgetcontroller.h"
#include "tdsettingsreader.h"
#include "tdsettingswriter.h"
#include "tdtracemanager.h"

#include <attributesnamespace.h>
#include <busycursor.h>
#include <dbnamespace.h>
#include <hubbody.h>
#include <hubobjectmanager.h>

#include <QAction>
#include <QBuffer>

namespace {
// saveSettings and loadSettings both find the project's settings document by this name, so
// changing it leaves the settings of existing projects unread.
const QString settingsBodyName = QStringLiteral("TraceDisplaySettings");

// The attributes the dock lists in a project that has stored none.
QStringList defaultAttributeNames()
{
    using namespace AttributesNameSpace;
    // toString gives the names in the same form attributeNames() supplies for saving, so defaults
    // and stored lists go through the same setAttributeNames call.
    QStringList names;
    for (AttributeType type : { SpectrumWidthAttribute, DominantFrequencyAttribute,
                                LowCutFrequencyAttribute, HighCutFrequencyAttribute,
                                SignalNoiseAttribute })
        names << toString(type);
    return names;
}
} // namespace

// Gathers the values from where each one lives: checked actions, the records in d, the trace
// manager and the tool controllers. A new setting needs a line here, one in applyStoredSettings
// and one in applyDefaultSettings; otherwise it is lost or carried over from the project opened
// before.
void TDDisplay::saveSettings()
{
    BusyCursor busy;
    HubBody *body = HubBody::projectBody(settingsBodyName, DBNameSpace::SettingsBody, true);
    // Without a settings body the method ends here and nothing is gathered or written.
    if (!body)
        return;
    TDSettingsWriter writer;
    // The stored number is the index from the mode command table, 0 for no mode, and not the
    // TDNameSpace mode id. Renumbering the table would make stored projects open in another mode.
    writer.setEditMode(editModeIndex());
    writer.setActivatedAttributesMode(d->pActionAttributes->isChecked());
    writer.setFitToView(d->pActionFitToView->isChecked());
    writer.setSymmetricAmplitudes(d->symmetricAmplitudes);
    writer.setDisplaySettings(d->displaySettings);
    writer.setAmplitudesControlType(processingKind());
    TDTraceManager *traces = TDTraceManager::instance();
    writer.setDanParameters(traces->danParameters());
    writer.setAgcParameters(traces->agcParameters());
    writer.setQuadrangleWindowsSettings(d->quadrangleWindowsSettings);
    writer.setMoveoutCurveWindowsSettings(d->moveoutCurveWindowsSettings);
    writer.setInteractiveToolsAttributesTypes(toolsAttributesMask());
    writer.setInteractiveToolsAttributesParameters(d->interactiveToolsAttributesParameters);
    writer.setInteractiveToolsTraceSettings(d->interactiveToolsTraceSettings);
    writer.setInteractiveToolsTraceSegmentSettings(d->interactiveToolsTraceSegmentSettings);
    writer.setInteractiveToolsQuadrangleSettings(d->interactiveToolsQuadrangleSettings);
    writer.setActiveTraceSettings(d->activeTraceSettings);
    writer.setSplitterState(activeTraceSplitterState());
    writer.setFirstBreaksParameters(d->firstBreaksParameters);
    writer.setFirstBreaksSettings(d->firstBreaksSettings);
    writer.setLmoSettings(d->lmoSettings);
    writer.setAttributeNames(attributeNames());
    // The writer needs a device while the body holds a string, so the document is built in memory
    // and decoded as UTF-8. loadSettings encodes it the same way before reading.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    writer.setDevice(&buffer);
    writer.write();
    buffer.close();
    body->setData(QString::fromUtf8(buffer.data()));
    // The manager is called only after the body has its new data, since it gets nothing but the
    // object id.
    HubObjectManager::instance(QString())->updateObject(body->objectId());
}

void TDDisplay::loadSettings()
{
    BusyCursor busy;
    using namespace TDNameSpace;
    // These controllers are switched off before any record changes. The edit mode applied near the
    // end of either branch then decides what is switched on again.
    for (int type : { WindowsObject, FirstBreaksObject, LmoObject, InteractiveToolsTraceObject,
                      InteractiveToolsTraceSegmentObject, InteractiveToolsQuadrangleObject })
        TDObjectWidgetController::activateController(type, false);
    HubBody *body = HubBody::projectBody(settingsBodyName, DBNameSpace::SettingsBody, false);
    if (body) {
        // QBuffer works on this array through its address, so the array is declared first and
        // outlives the buffer.
        QByteArray bytes = body->data().toUtf8();
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        TDSettingsReader reader;
        reader.setDevice(&buffer);
        reader.read();
        buffer.close();
        applyStoredSettings(reader);
    } else {
        applyDefaultSettings();
    }
    // Refreshing once here, after either branch, lets the traces be redrawn with the complete set
    // of settings instead of after each of them.
    refreshTraces();
}

// The reader is passed in as its TDIOSettings part. Records come first and the edit mode after
// them, so the slots run by setEditMode already work with the values of this project.
void TDDisplay::applyStoredSettings(const TDIOSettings &stored)
{
    setFitToView(stored.fitToView());
    d->symmetricAmplitudes = stored.symmetricAmplitudes();
    applySettings(stored.displaySettings());
    setProcessingKind(stored.amplitudesControlType());
    TDTraceManager *traces = TDTraceManager::instance();
    traces->setDanParameters(stored.danParameters());
    traces->setAgcParameters(stored.agcParameters());
    // The window keeps the records of windows and tools until their owners take them.
    d->quadrangleWindowsSettings = stored.quadrangleWindowsSettings();
    // The quadrangle record was assigned directly, so the controller has to be given it here. The
    // moveout setter on the next line both stores its record and passes it on.
    bindWindowsSettings();
    setMoveoutCurveWindowsSettings(stored.moveoutCurveWindowsSettings());
    setToolsAttributesMask(stored.interactiveToolsAttributesTypes());
    setInteractiveToolsAttributesParameters(stored.interactiveToolsAttributesParameters());
    applyInteractiveToolsSettings(stored.interactiveToolsTraceSettings(),
                                  stored.interactiveToolsTraceSegmentSettings(),
                                  stored.interactiveToolsQuadrangleSettings());
    setActiveTraceStatusBarSettings(stored.activeTraceSettings());
    TDActiveTraceWidgetController::instance()->restoreSplitterState(stored.splitterState());
    // The first-break layer and controller hold the address of this record since bindTools, so
    // assigning in place is enough. It precedes setFirstBreaksSettings because that call ends with
    // modify() on the layer.
    d->firstBreaksParameters = stored.firstBreaksParameters();
    setFirstBreaksSettings(stored.firstBreaksSettings());
    d->lmoSettings = stored.lmoSettings();
    d->pAttributesController->setAttributeNames(stored.attributeNames());
    // setEditMode runs the mode slots itself, so a stored index of 7 both checks the first-breaks
    // action and makes its mode current.
    setEditMode(stored.editMode());
    setAttributesModeActivated(stored.activatedAttributesMode());
}

// The display settings are applied again as they are, not reset.
void TDDisplay::applyDefaultSettings()
{
    // Follows applyStoredSettings setting by setting, because the window may still hold the values
    // of the project opened before.
    setFitToView(false);
    d->symmetricAmplitudes = false;
    applySettings(d->displaySettings);
    setProcessingKind(TDTraceManager::RawTraces);
    TDTraceManager *traces = TDTraceManager::instance();
    traces->setDanParameters(JDanProcedureParameters());
    traces->setAgcParameters(JAgcProcedureParameters());
    d->quadrangleWindowsSettings = TDQuadrangleWindowsSettings();
    bindWindowsSettings();
    setMoveoutCurveWindowsSettings(TDMoveoutCurveWindowsSettings());
    setToolsAttributesMask(0);
    setInteractiveToolsAttributesParameters(TDInteractiveToolsAttributesParameters());
    applyInteractiveToolsSettings(TDInteractiveToolsTraceSettings(),
                                  TDInteractiveToolsTraceSegmentSettings(),
                                  TDInteractiveToolsQuadrangleSettings());
    setActiveTraceStatusBarSettings(TDActiveTraceStatusBarSettings());
    TDActiveTraceWidgetController::instance()->restoreSplitterState(QString());
    d->firstBreaksParameters = TDFirstBreaksParameters();
    setFirstBreaksSettings(TDFirstBreaksSettings());
    d->lmoSettings = TDLmoSettings();
    d->pAttributesController->setAttributeNames(defaultAttributeNames());
    // No row of the mode table has index 0, so every mode action is unchecked and the slots are
    // called with false.
    setEditMode(0);
    setAttributesModeActivated(false);
}
