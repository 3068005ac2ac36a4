// The trace display's interactive tools: the four tool actions, the region actions with their
// menu and tool button, the records the regions draw and measure with, and the tools
// parameters dialog.
#include "datasetheader.h"
#include "tddisplay.h"
#include "tddisplayprivate.h"
#include "tdeditmode.h"
#include "tdfirstbreaksobject.h"
#include "tdinteractivetoolscontroller.h"
#include "tdinteractivetoolsparameterssettingsdialog.h"
#include "tdinteractivetoolsquadrangledatafitter.h"
#include "tdinteractivetoolsquadranglelayer.h"
#include "tdinteractivetoolsquadrangleobject.h"
#include "tdinteractivetoolsregionmode.h"
#include "tdinteractivetoolsregionwidgetcontroller.h"
#include "tdinteractivetoolstracelayer.h"
#include "tdinteractivetoolstraceobject.h"
#include "tdinteractivetoolstracesegmentlayer.h"
#include "tdinteractivetoolstracesegmentobject.h"
#include "tdinteractivetoolswindowsdatafitter.h"
#include "tdnamespace.h"
#include "tdobjectmanager.h"
#include "tdtracemanager.h"
#include "tdwindowswidgetcontroller.h"

#include <createaction.h>
#include <staysontopguard.h>

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QToolButton>

namespace {

using ShowTool = void (TDInteractiveToolsController::*)(bool);

// The tools in the order of their bits 1, 2, 4 and 8.
struct ToolCommand
{
    // Pointers to members let one table serve any display and controller: the action holding the
    // state, the slot it triggers, and the controller's switch that shows the tool.
    QAction *TDDisplayPrivate::*action;
    void (TDDisplay::*slot)(bool);
    ShowTool show;
};

// A row's position is both the tool number the slots pass to switchTool and its bit in the
// attributes mask. Reordering the rows would change what the slots switch and what a mask means.
const ToolCommand toolCommands[] = {
    { &TDDisplayPrivate::pActionAmplitude, &TDDisplay::amplitudeTriggered,
      &TDInteractiveToolsController::setAmplitudeVisible },
    { &TDDisplayPrivate::pActionSpectrumAttributes, &TDDisplay::spectrumAttributesTriggered,
      &TDInteractiveToolsController::setSpectrumAttributesVisible },
    { &TDDisplayPrivate::pActionSignalNoiseAttribute, &TDDisplay::signalNoiseAttributeTriggered,
      &TDInteractiveToolsController::setSignalNoiseAttributeVisible },
    { &TDDisplayPrivate::pActionHeaderAmplitudes, &TDDisplay::headerAmplitudesTriggered,
      &TDInteractiveToolsController::setHeaderAmplitudesVisible },
};
// Must equal the number of rows above, since the mask functions index the table up to it.
const int ToolCount = 4;

// Edit mode numbers of the first and last region. The four regions must stay consecutive, trace,
// trace segment, quadrangle and windows as 2 to 5, because range tests and an array index are
// built on that.
const int TraceRegionIndex = 2;
const int WindowsRegionIndex = 5;

TDInteractiveToolsRegionWidgetController *regionController(int type)
{
    return qobject_cast<TDInteractiveToolsRegionWidgetController *>(
        TDObjectWidgetController::controller(type));
}

// Gives null when the object is missing or is not a region object.
TDInteractiveToolsRegionObject *regionObject(int type)
{
    return dynamic_cast<TDInteractiveToolsRegionObject *>(
        TDObjectManager::instance()->object(type, -1));
}

QAction *toolAction(QObject *parent, const QString &icon, const QString &text)
{
    QAction *action = createAction(parent, text, text, QKeySequence(), true);
    action->setIcon(QIcon(icon));
    return action;
}

} // namespace

void TDDisplay::createInteractiveToolsActions()
{
    d->pActionAmplitude = toolAction(this, QStringLiteral(":/amplitude.svg"), tr("Amplitude"));
    d->pActionSpectrumAttributes =
        toolAction(this, QStringLiteral(":/frequency.svg"), tr("Spectrum Attributes"));
    d->pActionSignalNoiseAttribute =
        toolAction(this, QStringLiteral(":/signalnoise.svg"), tr("Signal/Noise Attribute"));
    d->pActionHeaderAmplitudes =
        toolAction(this, QStringLiteral(":/headeramplitudes.svg"), tr("Header and Amplitudes"));
    // The slots listen to toggled, so they also run when an action is checked from code with its
    // signals on, not only on a click.
    for (const ToolCommand &command : toolCommands)
        connect(d->*command.action, &QAction::toggled, this, command.slot);

    d->pActionInteractiveToolsTrace =
        toolAction(this, QStringLiteral(":/interactivetoolstrace.svg"), tr("Trace"));
    // Checked before its signal is connected, so choosing the starting region does not enter its
    // edit mode.
    d->pActionInteractiveToolsTrace->setChecked(true);
    d->pActionInteractiveToolsTraceSegment =
        toolAction(this, QStringLiteral(":/interactivetoolstracesegment.svg"), tr("Trace Segment"));
    d->pActionInteractiveToolsQuadrangle =
        toolAction(this, QStringLiteral(":/interactivetoolsquadrangle.svg"), tr("Quadrangle"));
    d->pActionInteractiveToolsWindows =
        toolAction(this, QStringLiteral(":/interactivetoolswindows.svg"), tr("Windows"));
    const QList<QAction *> regions = { d->pActionInteractiveToolsTrace,
                                       d->pActionInteractiveToolsTraceSegment,
                                       d->pActionInteractiveToolsQuadrangle,
                                       d->pActionInteractiveToolsWindows };
    // The group is exclusive by default: choosing a region unchecks the previous one, and both
    // slots run, one with false and one with true.
    d->pGroupRegion = new QActionGroup(this);
    for (QAction *region : regions)
        d->pGroupRegion->addAction(region);
    connect(d->pActionInteractiveToolsTrace, &QAction::toggled, this,
            &TDDisplay::interactiveToolsTraceModeTriggered);
    connect(d->pActionInteractiveToolsTraceSegment, &QAction::toggled, this,
            &TDDisplay::interactiveToolsTraceSegmentModeTriggered);
    connect(d->pActionInteractiveToolsQuadrangle, &QAction::toggled, this,
            &TDDisplay::interactiveToolsQuadrangleModeTriggered);
    connect(d->pActionInteractiveToolsWindows, &QAction::toggled, this,
            &TDDisplay::interactiveToolsWindowsModeTriggered);

    d->pActionInteractiveToolsParameters =
        createAction(this, tr("Parameters and Settings..."), tr("Tools Parameters and Settings"));
    connect(d->pActionInteractiveToolsParameters, &QAction::triggered, this,
            &TDDisplay::interativeToolsParametersTriggered);

    d->pMenuRegion = new QMenu(tr("Region"), this);
    d->pMenuRegion->addActions(regions);
    d->pToolButtonRegion = new QToolButton(this);
    d->pToolButtonRegion->setObjectName(QStringLiteral("pToolButtonRegion"));
    d->pToolButtonRegion->setPopupMode(QToolButton::MenuButtonPopup);
    d->pToolButtonRegion->addActions(regions);
    d->pToolButtonRegion->setDefaultAction(d->pActionInteractiveToolsTrace);
    // Regions have no use until a tool is on; switchTool enables the menu and the button with the
    // first tool and disables them after the last.
    setRegionMenuEnabled(false);
}

// The regions measure with the window's parameters and draw with its settings records.
void TDDisplay::bindInteractiveTools()
{
    using namespace TDNameSpace;
    // The fitters get the address of the window's record. Later changes are assigned into that
    // same record without binding again, so it must stay in place for as long as they use it.
    for (int type : { InteractiveToolsTraceObject, InteractiveToolsTraceSegmentObject,
                      InteractiveToolsQuadrangleObject })
        regionObject(type)->dataFitter()->setParameters(&d->interactiveToolsAttributesParameters);
    // The windows have their own fitter, held by their controller, which may not exist.
    if (TDWindowsWidgetController *windows = TDWindowsWidgetController::current())
        windows->interactiveToolsDataFitter()->setParameters(
            &d->interactiveToolsAttributesParameters);
    TDObjectManager *objects = TDObjectManager::instance();
    static_cast<TDInteractiveToolsTraceObject *>(objects->interactiveToolsTraceObject())
        ->traceLayer()
        ->setSettings(&d->interactiveToolsTraceSettings);
    static_cast<TDInteractiveToolsTraceSegmentObject *>(
        objects->interactiveToolsTraceSegmentObject())
        ->traceSegmentLayer()
        ->setSettings(&d->interactiveToolsTraceSegmentSettings);
    static_cast<TDInteractiveToolsQuadrangleObject *>(objects->interactiveToolsQuadrangleObject())
        ->quadrangleLayer()
        ->setSettings(&d->interactiveToolsQuadrangleSettings);
    for (int id : { InteractiveToolsTraceMode, InteractiveToolsTraceSegmentMode,
                    InteractiveToolsQuadrangleMode }) {
        // The cast gives null for an absent mode or one of another class, and such a mode is
        // passed over.
        if (auto *mode = qobject_cast<TDInteractiveToolsRegionMode *>(TDEditMode::mode(id)))
            mode->setView(d->pView);
    }
}

void TDDisplay::setRegionMenuEnabled(bool enabled)
{
    d->pMenuRegion->setEnabled(enabled);
    d->pToolButtonRegion->setEnabled(enabled);
}

void TDDisplay::interactiveToolsTraceModeTriggered(bool on)
{
    switchEditMode(TraceRegionIndex, on);
}

void TDDisplay::interactiveToolsTraceSegmentModeTriggered(bool on)
{
    switchEditMode(3, on);
}

void TDDisplay::interactiveToolsQuadrangleModeTriggered(bool on)
{
    switchEditMode(4, on);
}

// The windows serve the tools in this mode, where Edit Windows edits them.
void TDDisplay::interactiveToolsWindowsModeTriggered(bool on)
{
    // The controller is told of both entering and leaving, and before the edit mode is switched,
    // so it already has the right role when the switch happens.
    if (TDWindowsWidgetController *windows = TDWindowsWidgetController::current())
        windows->setInteractiveToolsMode(on);
    switchEditMode(WindowsRegionIndex, on);
}

void TDDisplay::amplitudeTriggered(bool on)
{
    switchTool(0, on);
}

void TDDisplay::spectrumAttributesTriggered(bool on)
{
    switchTool(1, on);
}

void TDDisplay::signalNoiseAttributeTriggered(bool on)
{
    switchTool(2, on);
}

void TDDisplay::headerAmplitudesTriggered(bool on)
{
    switchTool(3, on);
}

// A tool switched on without a region enters the trace region; the last tool switched off
// leaves the region.
void TDDisplay::switchTool(int tool, bool on)
{
    // The tool numbers are rows of toolCommands. The slots for the four actions all end here, and
    // setToolsAttributesMask reaches it through them.
    TDInteractiveToolsController *tools = TDInteractiveToolsController::instance();
    // Bound first: GCC 12's bounds check of a member call through an indexed element reads a
    // garbage index in sanitizer builds.
    const ToolCommand &command = toolCommands[tool];
    (tools->*command.show)(on);
    const int index = editModeIndex();
    if (on) {
        // A region is already in use, so showing the tool was enough; its region must not be reset
        // to the trace.
        if (index >= TraceRegionIndex && index <= WindowsRegionIndex)
            return;
        // On entering the first region, tools whose actions are off are hidden explicitly. Those
        // that are checked are left alone, which matters when a mask has checked several at once.
        for (const ToolCommand &other : toolCommands) {
            if (!(d->*other.action)->isChecked())
                (tools->*other.show)(false);
        }
        setEditMode(TraceRegionIndex);
        setRegionMenuEnabled(true);
        return;
    }
    // The slot can be called directly, without the action having changed, so the action is brought
    // into line before the states are examined.
    setCheckedQuietly(d->*toolCommands[tool].action, false);
    // With Amplitude and Spectrum Attributes on, switching off the first finds the second still
    // checked and stops here; switching off the second finds none and goes on to leave the region.
    for (const ToolCommand &other : toolCommands) {
        if ((d->*other.action)->isChecked())
            return;
    }
    setEditMode(0);
    setRegionMenuEnabled(false);
}

// Hides the tools directly instead of going through switchTool. The edit mode and the region menu
// are not changed here, so they remain the caller's concern.
void TDDisplay::switchToolsOff()
{
    TDInteractiveToolsController *tools = TDInteractiveToolsController::instance();
    for (const ToolCommand &command : toolCommands) {
        setCheckedQuietly(d->*command.action, false);
        (tools->*command.show)(false);
    }
}

// Builds the mask from the checked actions: Amplitude and Signal/Noise Attribute together give 1 +
// 4 = 5, no tool gives 0.
int TDDisplay::toolsAttributesMask() const
{
    int mask = 0;
    for (int tool = 0; tool < ToolCount; ++tool) {
        if ((d->*toolCommands[tool].action)->isChecked())
            mask |= 1 << tool;
    }
    return mask;
}

void TDDisplay::setToolsAttributesMask(int mask)
{
    // All check states are set before any slot runs, because switchTool decides by looking at the
    // other actions. With mask 6, the first slot switches Amplitude off but finds Spectrum
    // Attributes checked and so does not leave the region. With a single pass it could leave the
    // region and then enter it again at the trace.
    for (int tool = 0; tool < ToolCount; ++tool)
        setCheckedQuietly(d->*toolCommands[tool].action, mask & (1 << tool));
    for (int tool = 0; tool < ToolCount; ++tool) {
        const ToolCommand &command = toolCommands[tool];
        (this->*command.slot)(mask & (1 << tool));
    }
}

void TDDisplay::setInteractiveToolsAttributesParameters(
    const TDInteractiveToolsAttributesParameters &parameters)
{
    using namespace TDNameSpace;
    // Assigned into the existing record, whose address the fitters were given, so no new binding
    // is needed.
    d->interactiveToolsAttributesParameters = parameters;
    const int types[] = { InteractiveToolsTraceObject, InteractiveToolsTraceSegmentObject,
                          InteractiveToolsQuadrangleObject };
    const int index = editModeIndex();
    // Only the region in use is recalculated. The array follows the edit mode numbers: mode 3
    // gives index 3 - 2 = 1, the trace segment. The windows are excluded because they have a
    // controller of another kind, handled below.
    if (index >= TraceRegionIndex && index < WindowsRegionIndex) {
        if (TDInteractiveToolsRegionWidgetController *region =
                regionController(types[index - TraceRegionIndex]))
            region->regionChanged();
    } else if (index == WindowsRegionIndex) {
        if (TDWindowsWidgetController *windows = TDWindowsWidgetController::current())
            windows->fillInteractiveToolsContents(false);
    }
}

void TDDisplay::applyInteractiveToolsSettings(
    const TDInteractiveToolsTraceSettings &trace,
    const TDInteractiveToolsTraceSegmentSettings &segment,
    const TDInteractiveToolsQuadrangleSettings &quadrangle)
{
    using namespace TDNameSpace;
    // The layers were given the addresses of these three records, so they are overwritten in place
    // and the layers only need a redraw.
    d->interactiveToolsTraceSettings = trace;
    d->interactiveToolsTraceSegmentSettings = segment;
    d->interactiveToolsQuadrangleSettings = quadrangle;
    // Each of the three layers is redrawn, whichever region is in use. The windows have no
    // settings record here.
    for (int type : { InteractiveToolsTraceObject, InteractiveToolsTraceSegmentObject,
                      InteractiveToolsQuadrangleObject })
        regionObject(type)->layer()->modify();
}

// The dialog is filled from the current records, and its values are taken over only on acceptance,
// so cancelling changes nothing.
void TDDisplay::interativeToolsParametersTriggered()
{
    StaysOnTopGuard guard(this);
    QStringList names;
    const DatasetHeader header = TDTraceManager::instance()->header();
    // The names of the loaded traces' header words, in header order, are offered for selection.
    for (int i = 0; i < header.count(); ++i)
        names.append(header.at(i).name());
    TDInteractiveToolsParametersSettingsDialog dialog(this);
    dialog.setAttributesParameters(d->interactiveToolsAttributesParameters);
    dialog.setTraceSettings(d->interactiveToolsTraceSettings);
    dialog.setTraceSegmentSettings(d->interactiveToolsTraceSegmentSettings);
    dialog.setQuadrangleSettings(d->interactiveToolsQuadrangleSettings);
    dialog.setActiveTraceSettings(d->activeTraceSettings);
    dialog.setFirstBreaksSettings(d->firstBreaksSettings);
    dialog.setAvailableHeaderWordNames(names);
    dialog.setWindowTitle(tr("Tools Parameters and Settings"));
    if (d->runDialog(&dialog) != QDialog::Accepted)
        return;
    // Each group goes through its own setter rather than being copied straight into the records,
    // so that whatever depends on it is brought up to date too. The groups are applied whether or
    // not they were edited.
    setInteractiveToolsAttributesParameters(dialog.attributesParameters());
    applyInteractiveToolsSettings(dialog.traceSettings(), dialog.traceSegmentSettings(),
                                  dialog.quadrangleSettings());
    setActiveTraceStatusBarSettings(dialog.activeTraceSettings());
    setFirstBreaksSettings(dialog.firstBreaksSettings());
}
