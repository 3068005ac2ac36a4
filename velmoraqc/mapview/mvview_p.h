/*
 * Holds the state that the map view's methods share: its widgets, actions, ruler markers, paths
 * and geometry-attribute jobs. The constructor of MVView and its create methods fill the pointers
 * step by step, so a method may use one only after the step that sets it. Objects held by plain
 * pointer are not deleted here, while the jobs and markers live and die with the struct.
 */
#ifndef MVVIEW_P_H
#define MVVIEW_P_H

#include "mvabstractgeometryattributescalculator.h"
#include "mvabstractgeometryattributescleaner.h"
#include "mvabstractgeometryattributesrebuilder.h"

#include <fixedrulermarker.h>
#include <rulermarker.h>
#include <ssjobrunner.h>

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

// A forward declaration is enough for a class held by plain pointer. The markers and the job
// runner are held by value, and the unique_ptr members delete their objects, so those classes need
// the headers above.
class DockWidget;
class GraphicsScene;
class GraphicsView;
class MVObjectView;
class QAction;
class QMenu;
class QShortcut;
class QStackedWidget;
class QToolBar;
class QToolButton;
class Ruler;
class StatusBar;
class TDAttributesWidgetController;

struct MVViewPrivate
{
    MVViewPrivate();

    GraphicsScene *scene = nullptr;
    GraphicsView *view = nullptr;
    Ruler *horizontalRuler = nullptr;
    Ruler *verticalRuler = nullptr;
    // The rulers and the grid layer are given the addresses of these three markers, so a step is
    // changed in place and followed by a redraw, and a marker must not be replaced while it is in
    // use.
    RulerMarker automaticMarker;
    FixedRulerMarker verticalFixedMarker;
    FixedRulerMarker horizontalFixedMarker;
    QString basemapPath;

    QAction *pActionAddBasemap = nullptr;
    QAction *pActionAddBinningGrid = nullptr;
    QAction *pActionSave = nullptr;
    QAction *pActionPrint = nullptr;
    QAction *pActionClose = nullptr;
    QAction *pActionBasemapMode = nullptr;
    QAction *pActionGeometryAttributesMode = nullptr;
    QAction *pActionResetAllSettings = nullptr;
    QAction *pActionZoomMode = nullptr;
    QAction *pActionZoomIn = nullptr;
    QAction *pActionZoomOut = nullptr;
    QAction *pActionDragMode = nullptr;
    QAction *pActionUp = nullptr;
    QAction *pActionDown = nullptr;
    QAction *pActionLeft = nullptr;
    QAction *pActionRight = nullptr;
    QAction *pActionInitialSize = nullptr;
    QAction *pActionCalculate = nullptr;
    QAction *pActionParameters = nullptr;
    QAction *pActionAddGeometryAttribute = nullptr;
    QAction *pActionViewTemplates = nullptr;
    QAction *pActionStayOnTop = nullptr;
    QAction *pActionActivePatternAttributesMode = nullptr;
    QAction *pActionActiveTraceMode = nullptr;
    QAction *pActionAttributesMode = nullptr;
    QAction *pActionBinAttributesMode = nullptr;
    QAction *pActionSecondarySettings = nullptr;
    QAction *pActionPreviousSeismogram = nullptr;
    QAction *pActionNextSeismogram = nullptr;
    QAction *pActionMapViewHelp = nullptr;
    QAction *pActionAbout = nullptr;
    QMenu *pMenuAdd = nullptr;
    QMenu *pMenuToolBars = nullptr;
    QToolButton *pToolButtonAdd = nullptr;
    // The tool bar's place of the add button, which shows and hides it.
    QAction *toolButtonAddPlace = nullptr;
    QShortcut *upShortcut = nullptr;
    QShortcut *downShortcut = nullptr;
    QShortcut *leftShortcut = nullptr;
    QShortcut *rightShortcut = nullptr;
    QShortcut *softZoomInShortcut = nullptr;
    QShortcut *softZoomOutShortcut = nullptr;
    QShortcut *helpShortcut = nullptr;
    QToolBar *toolsToolBar = nullptr;

    // Null until createAttributesDock() has run; the attribute name accessors use it untested.
    TDAttributesWidgetController *attributes = nullptr;
    // Set by createDocks() together with the docks and stacks below. createLayerItems() uses it
    // untested, so the docks have to come first.
    MVObjectView *objectView = nullptr;
    DockWidget *layersDock = nullptr;
    DockWidget *settingsDock = nullptr;
    DockWidget *attributesHistogramDock = nullptr;
    DockWidget *geometryAttributesHistogramDock = nullptr;
    DockWidget *offsetRosesRoundHistogramDock = nullptr;
    // The four stacks start without pages. createDocks() puts each into its floating dock, and the
    // accessors of MVView hand them out.
    QStackedWidget *settingsStack = nullptr;
    QStackedWidget *attributesHistogramStack = nullptr;
    QStackedWidget *geometryAttributesHistogramStack = nullptr;
    QStackedWidget *offsetRosesRoundHistogramStack = nullptr;
    StatusBar *statusBar = nullptr;
    QString imagePath;

    bool firstShow = true;
    bool settingsPending = false;
    bool settingsLoaded = false;
    int printScaleType = 0;
    double printScale = 100.0;

    // Made by the registered geometry-attribute tools; null without them.
    std::unique_ptr<MVAbstractGeometryAttributesCalculator> calculator;
    // Any of the three may be null by itself, so each has to be tested before use.
    std::unique_ptr<MVAbstractGeometryAttributesRebuilder> rebuilder;
    std::unique_ptr<MVAbstractGeometryAttributesCleaner> cleaner;
    // After the jobs, so that it goes first: a job still running is stopped before it goes.
    SSJobRunner jobs;
};

#endif // MVVIEW_P_H
