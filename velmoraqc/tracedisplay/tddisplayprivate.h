/*
 * Holds the mutable state of the trace display window in one record: the settings by value, and
 * raw pointers to the actions, menus, tool bars, view, scene and labels. The constructor hands the
 * address of lmoSettings to the traces layer parameters, which ties those two members together.
 * Because addresses of members are given out, the record must stay where it was built and must not
 * be replaced by a copy. The pointers start null and the record has no destructor, so deleting it
 * frees none of the objects they point to.
 */
#ifndef TDDISPLAYPRIVATE_H
#define TDDISPLAYPRIVATE_H

#include "tdactivetracestatusbarsettings.h"
#include "tddisplay.h"
#include "tddisplaysettings.h"
#include "tdfirstbreaksparameters.h"
#include "tdfirstbreakssettings.h"
#include "tdinteractivetoolsattributesparameters.h"
#include "tdinteractivetoolsquadranglesettings.h"
#include "tdinteractivetoolstracesegmentsettings.h"
#include "tdinteractivetoolstracesettings.h"
#include "tdlmosettings.h"
#include "tdmoveoutcurvewindowssettings.h"
#include "tdquadranglewindowssettings.h"
#include "tdtraceslayerparameters.h"
#include "timerulermarker.h"

#include <QString>

// Members that are only pointers need no more than these declarations; the settings records, the
// marker and the parameters are held by value, so their full headers are included above.
class QTimer;

class QToolButton;
class GraphicsScene;
class GraphicsView;
class QAction;
class QActionGroup;
class QLabel;
class QMenu;
class QShortcut;
class QToolBar;
class Ruler;
class StatusBar;
class TDAttributesWidgetController;
class TDDatasetHeaderWidget;

// The window's state. The settings records, the time marker and the traces layer parameters
// are bound to the scene layers by address, so the record outlives the scene (the destructor
// deletes the scene first).
struct TDDisplayPrivate
{
    // Both members are fully built before this body runs, although tracesLayerParameters is
    // declared far below lmoSettings.
    TDDisplayPrivate() { tracesLayerParameters.setLmoSettings(&lmoSettings); }

    // Kept beside displaySettings because TDDisplaySettings has no such field; the settings dialog
    // likewise passes it through its own pair of accessors, as it does the palette path.
    bool symmetricAmplitudes = false;
    // Starts at the TDDisplaySettings defaults. At 100 mm per second a 4 s record takes 400 mm,
    // and the ruler step of 0.1 s puts a tick every 10 mm.
    TDDisplaySettings displaySettings;
    TDQuadrangleWindowsSettings quadrangleWindowsSettings;
    TDMoveoutCurveWindowsSettings moveoutCurveWindowsSettings;
    TDInteractiveToolsAttributesParameters interactiveToolsAttributesParameters;
    TDInteractiveToolsTraceSettings interactiveToolsTraceSettings;
    TDInteractiveToolsTraceSegmentSettings interactiveToolsTraceSegmentSettings;
    TDInteractiveToolsQuadrangleSettings interactiveToolsQuadrangleSettings;
    TDActiveTraceStatusBarSettings activeTraceSettings;
    TDFirstBreaksParameters firstBreaksParameters;
    TDFirstBreaksSettings firstBreaksSettings;
    TDLmoSettings lmoSettings;
    // Kept for the tools that show them.
    bool monitoring = false;

    QAction *pActionClose = nullptr;
    QAction *pActionFitToView = nullptr;
    QAction *pActionWiggle = nullptr;
    QAction *pActionColor = nullptr;
    QAction *pActionZoom = nullptr;
    QAction *pActionHorizontalZoomIn = nullptr;
    QAction *pActionHorizontalZoomOut = nullptr;
    QAction *pActionVerticalZoomIn = nullptr;
    QAction *pActionVerticalZoomOut = nullptr;
    QAction *pActionAddGain = nullptr;
    QAction *pActionReduceGain = nullptr;
    QAction *pActionTrimming = nullptr;
    QAction *pActionAttributes = nullptr;
    QAction *pActionStayOnTop = nullptr;
    QAction *pActionAgc = nullptr;
    QAction *pActionDan = nullptr;
    QAction *pActionAan = nullptr;
    QAction *pActionProcessingParameters = nullptr;
    QAction *pActionApplyJob = nullptr;
    QAction *pActionEditJob = nullptr;
    QAction *pActionPrevious = nullptr;
    QAction *pActionNext = nullptr;
    QAction *pActionTraceDisplayHelp = nullptr;
    QAction *pActionAbout = nullptr;
    QAction *pActionActiveTrace = nullptr;
    QAction *pActionFirstBreaks = nullptr;
    QAction *pActionLmo = nullptr;
    QAction *pActionResetAllSettings = nullptr;
    QAction *pActionSettings = nullptr;
    QAction *pActionSave = nullptr;
    QAction *pActionPrint = nullptr;
    // Window editing.
    QAction *pActionEditWindows = nullptr;
    QAction *pActionAddQuadrangleWindow = nullptr;
    QAction *pActionAddMoveoutCurveWindow = nullptr;
    QMenu *pMenuAddWindow = nullptr;
    QToolButton *pToolButtonAddWindow = nullptr;
    QActionGroup *pGroupMethod = nullptr;
    // Interactive tools: the four tools, the four regions (exclusive) and the parameters.
    QAction *pActionAmplitude = nullptr;
    QAction *pActionSpectrumAttributes = nullptr;
    QAction *pActionSignalNoiseAttribute = nullptr;
    QAction *pActionHeaderAmplitudes = nullptr;
    QAction *pActionInteractiveToolsTrace = nullptr;
    QAction *pActionInteractiveToolsTraceSegment = nullptr;
    QAction *pActionInteractiveToolsQuadrangle = nullptr;
    QAction *pActionInteractiveToolsWindows = nullptr;
    QAction *pActionInteractiveToolsParameters = nullptr;
    QActionGroup *pGroupRegion = nullptr;
    QMenu *pMenuRegion = nullptr;
    QToolButton *pToolButtonRegion = nullptr;
    QShortcut *pShortcutAddSoftGain = nullptr;
    QShortcut *pShortcutReduceSoftGain = nullptr;
    QShortcut *pShortcutHelpContents = nullptr;

    QMenu *pMenuToolBars = nullptr;
    QToolBar *pToolBarVisualization = nullptr;
    QToolBar *pToolBarTools = nullptr;
    QToolBar *pToolBarProcessing = nullptr;
    QToolBar *pToolBarJob = nullptr;
    QToolBar *pToolBarNavigation = nullptr;
    QToolBar *pToolBarEdit = nullptr;

    TDAttributesWidgetController *pAttributesController = nullptr;
    GraphicsView *pView = nullptr;
    GraphicsScene *pScene = nullptr;
    QLabel *pLabelFirstWord = nullptr;
    QLabel *pLabelSecondWord = nullptr;
    TDDatasetHeaderWidget *pHeaderWidget = nullptr;
    TimeRulerMarker timeRulerMarker;
    Ruler *pTimeRuler = nullptr;
    QLabel *pMessageLabel = nullptr;
    QTimer *pBlinkTimer = nullptr;
    StatusBar *pStatusBar = nullptr;
    // Must stay below lmoSettings: members are destroyed in reverse order, so this one goes first
    // and its link never outlasts the target.
    TDTracesLayerParameters tracesLayerParameters;

    QString imagePath;
    QString palettePath;
    bool restoreWindowOnShow = true;
    bool loadSettingsOnShow = false;
    bool settingsLoaded = false;

    // A type nested in TDDisplay cannot be forward declared, which is why tddisplay.h is included.
    // No runner is set here, whereas TDDisplaySettingsDialog sets its own to exec() in its
    // constructor.
    TDDisplay::DialogRunner runDialog;
};

#endif // TDDISPLAYPRIVATE_H
