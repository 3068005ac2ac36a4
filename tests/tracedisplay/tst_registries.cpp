/*
 * Checks the two static registries of a display: widget controllers looked up by object type and
 * edit modes looked up by id. The fixture's SetUp fills both and its TearDown empties them. The
 * tests pin contents and order, follow the hints that controllers and modes write to one shared
 * status bar, and rebuild the display to see that nothing is left over from the first round.
 */
#include "tdfixture.h"

#include "tdactivetracemode.h"
#include "tdactivetracewidgetcontroller.h"
#include "tdeditmode.h"
#include "tdeditwindowsmode.h"
#include "tdfirstbreaksmode.h"
#include "tdfirstbreakswidgetcontroller.h"
#include "tdinteractivetoolsquadranglemode.h"
#include "tdinteractivetoolsquadranglewidgetcontroller.h"
#include "tdinteractivetoolstracemode.h"
#include "tdinteractivetoolstracesegmentmode.h"
#include "tdinteractivetoolstracesegmentwidgetcontroller.h"
#include "tdinteractivetoolstracewidgetcontroller.h"
#include "tdlmomode.h"
#include "tdlmowidgetcontroller.h"
#include "tdnamespace.h"
#include "tdobjectwidgetcontroller.h"
#include "tdwindowswidgetcontroller.h"
#include "tdzoommode.h"
#include "tdzoomwidgetcontroller.h"

using namespace TDNameSpace;

using Registries = DisplayTest;

TEST_F(Registries, ControllersAndModesOfThisDisplay)
{
    EXPECT_EQ(TDObjectWidgetController::controllerTypes(),
              QList<int>({ ZoomObject, WindowsObject, FirstBreaksObject, LmoObject,
                           InteractiveToolsTraceObject, InteractiveToolsTraceSegmentObject,
                           InteractiveToolsQuadrangleObject, ActiveTraceObject }));
    // The literal numbers pin the values behind the constants: a renumbered type would still pass
    // the list above but fail here. qobject_cast gives null for a controller of another class.
    EXPECT_TRUE(qobject_cast<TDZoomWidgetController *>(TDObjectWidgetController::controller(1)));
    EXPECT_TRUE(qobject_cast<TDFirstBreaksWidgetController *>(
        TDObjectWidgetController::controller(16)));
    EXPECT_TRUE(qobject_cast<TDLmoWidgetController *>(TDObjectWidgetController::controller(32)));
    EXPECT_TRUE(qobject_cast<TDActiveTraceWidgetController *>(
        TDObjectWidgetController::controller(512)));
    EXPECT_TRUE(qobject_cast<TDWindowsWidgetController *>(TDObjectWidgetController::controller(8)));
    EXPECT_TRUE(qobject_cast<TDInteractiveToolsTraceWidgetController *>(
        TDObjectWidgetController::controller(64)));
    EXPECT_TRUE(qobject_cast<TDInteractiveToolsTraceSegmentWidgetController *>(
        TDObjectWidgetController::controller(128)));
    EXPECT_TRUE(qobject_cast<TDInteractiveToolsQuadrangleWidgetController *>(
        TDObjectWidgetController::controller(256)));
    // These two are the gaps in the powers of two from 1 to 512: objects of such types have no
    // widget controller.
    for (int type : { 2, 4 })
        EXPECT_EQ(TDObjectWidgetController::controller(type), nullptr) << type;

    EXPECT_EQ(TDEditMode::modeIds(),
              QList<int>({ ZoomMode, EditWindowsMode, InteractiveToolsTraceMode,
                           InteractiveToolsTraceSegmentMode, InteractiveToolsQuadrangleMode,
                           ActiveTraceMode, FirstBreaksMode, LmoMode }));
    EXPECT_TRUE(qobject_cast<TDInteractiveToolsTraceMode *>(TDEditMode::mode(3)));
    EXPECT_TRUE(qobject_cast<TDInteractiveToolsTraceSegmentMode *>(TDEditMode::mode(4)));
    EXPECT_TRUE(qobject_cast<TDInteractiveToolsQuadrangleMode *>(TDEditMode::mode(5)));
    EXPECT_TRUE(qobject_cast<TDZoomMode *>(TDEditMode::mode(1)));
    EXPECT_TRUE(qobject_cast<TDActiveTraceMode *>(TDEditMode::mode(6)));
    EXPECT_TRUE(qobject_cast<TDFirstBreaksMode *>(TDEditMode::mode(7)));
    EXPECT_TRUE(qobject_cast<TDLmoMode *>(TDEditMode::mode(8)));
    EXPECT_TRUE(qobject_cast<TDEditWindowsMode *>(TDEditMode::mode(2)));
    // Filling the registry does not switch a mode on; that takes a call of setMode().
    EXPECT_EQ(TDEditMode::currentMode(), nullptr);
    // A QObject deletes its children, so the modes do not outlive the scene.
    for (int id : TDEditMode::modeIds())
        EXPECT_EQ(TDEditMode::mode(id)->parent(), scene);

    // Types without a controller are ignored.
    TDObjectWidgetController::activateController(2, true);
    // No expectation follows, as returning normally is the whole check.
    TDObjectWidgetController::showControllerHint(2, true);
}

TEST_F(Registries, StatusBarWithoutHintsLeavesAnEmptyMessage)
{
    // Without a message already there, the empty one expected below would prove nothing.
    statusBar->showMessage(QStringLiteral("earlier"));
    TDObjectWidgetController::setStatusBarAll(statusBar, false);
    EXPECT_TRUE(statusBar->message().isEmpty());
    // Turning the hints off does not keep the controllers from receiving the bar.
    for (int type : TDObjectWidgetController::controllerTypes())
        EXPECT_EQ(TDObjectWidgetController::controller(type)->statusBar(), statusBar);
}

TEST_F(Registries, HidingAHintClearsAnotherModesHint)
{
    TDObjectWidgetController::showControllerHint(ZoomObject, true);
    EXPECT_FALSE(statusBar->message().isEmpty());
    // The bar holds a single message with no record of who wrote it, so hiding the LMO hint also
    // wipes the zoom hint.
    TDObjectWidgetController::showControllerHint(LmoObject, false);
    EXPECT_TRUE(statusBar->message().isEmpty());
}

TEST_F(Registries, ARebuiltWindowGetsWorkingRegistries)
{
    TDEditMode::setMode(LmoMode);
    // Called by hand in mid-test, and GoogleTest will call it once more at the end. SetUp must
    // therefore run again in between, which is why the checks here are EXPECT and not ASSERT,
    // which would return early.
    TearDown();
    EXPECT_TRUE(TDObjectWidgetController::controllerTypes().isEmpty());
    EXPECT_TRUE(TDEditMode::modeIds().isEmpty());
    EXPECT_EQ(TDEditMode::currentMode(), nullptr);

    SetUp();
    // The same list as on the first build: entries kept from before would show up as duplicates.
    EXPECT_EQ(TDObjectWidgetController::controllerTypes(),
              QList<int>({ ZoomObject, WindowsObject, FirstBreaksObject, LmoObject,
                           InteractiveToolsTraceObject, InteractiveToolsTraceSegmentObject,
                           InteractiveToolsQuadrangleObject, ActiveTraceObject }));
    EXPECT_NE(TDObjectWidgetController::controller(ZoomObject), nullptr);
    // The same mode as before the teardown, so a stale current mode could not pass for the new
    // one: the pointer must match the new registry, and the hint must reach the new status bar.
    TDEditMode::setMode(LmoMode);
    EXPECT_EQ(TDEditMode::currentMode(), TDEditMode::mode(LmoMode));
    EXPECT_EQ(statusBar->message(), QStringLiteral("Press and drag slider to change velocity"));
}
