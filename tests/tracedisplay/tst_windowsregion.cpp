// The windows region of the interactive tools: which windows a refresh recomputes after a burst
// of changes, and the tools shown only while the windows serve them.
#include "tdwindowsfixture.h"

#include "tdinteractivetoolsattributesparameters.h"
#include "tdinteractivetoolscontroller.h"
#include "tdinteractivetoolswindowsdatafitter.h"
#include "tdinteractivetoolswindowswidgetcontentscontroller.h"
#include "tdnamespace.h"
#include "tdobjectmanager.h"
#include "tdwindowsobject.h"
#include "tdwindowswidgetcontroller.h"

#include <QToolBar>

namespace {

// Corners are written as offset;time and parted by bars. Both boxes span the offsets 150 to 250
// but lie at separate times, 4000 to 12000 and 20000 to 30000, so they never overlap.
const QString lowBox = QStringLiteral("150;4000|250;4000|250;12000|150;12000");
const QString highBox = QStringLiteral("150;20000|250;20000|250;30000|150;30000");

// Two stored quadrangles with their scene windows, the tools mode on and no change pending: every
// test starts from there.
class WindowsRegion : public WindowsDisplayTest
{
protected:
    void SetUp() override
    {
        WindowsDisplayTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it has to be asked
        // for here before the controller is used.
        ASSERT_FALSE(HasFatalFailure());
        // The parameters are a member of the fixture, so the address handed over stays valid for
        // the whole test body.
        fitter()->setParameters(&toolParameters);
        a = scene(storeWindow(QStringLiteral("A"), WindowNameSpace::Quadrangle, lowBox));
        b = scene(storeWindow(QStringLiteral("B"), WindowNameSpace::Quadrangle, highBox));
        ASSERT_TRUE(a && b);
        controller()->setInteractiveToolsMode(true);
        controller()->onTimer(); // whatever storing the windows counted
    }

    static TDInteractiveToolsWindowsDataFitter *fitter()
    {
        return controller()->interactiveToolsDataFitter();
    }
    // The window the last refresh recomputed alone, -1 for all.
    static int refreshed() { return fitter()->changedWindowId(); }

    TDInteractiveToolsAttributesParameters toolParameters;
    TDWindowsObject *a = nullptr;
    TDWindowsObject *b = nullptr;
};

} // namespace

TEST_F(WindowsRegion, ARefreshRecomputesOneWindowOnlyWhenOnlyItChanged)
{
    const struct
    {
        const char *name;
        QVector<int> changes; // 0 a, 1 b, -1 all
        bool one;
    } rows[] = {
        { "one window dragged", { 0, 0, 0 }, true },
        { "window A then window B", { 0, 1 }, false },
        { "traces then a drag", { -1, 0 }, false },
        { "a drag then traces", { 0, -1, 0 }, false },
    };
    // Each row ends with a timer refresh, which leaves nothing pending for the next. No row has
    // more than three changes, since the fifth would refresh without the timer.
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        for (int change : row.changes)
            controller()->objectChanged(change < 0 ? nullptr : change == 0 ? a : b);
        controller()->onTimer();
        EXPECT_EQ(refreshed(), row.one ? a->id() : -1);
        // Both windows are listed whether one or all are recomputed: the changed id narrows the
        // work, not the list.
        EXPECT_EQ(fitter()->windowIds(), QList<int>({ a->id(), b->id() }));
    }
    // A refresh from the display clears what was pending.
    controller()->objectChanged(b);
    controller()->fillInteractiveToolsContents(false);
    EXPECT_EQ(refreshed(), -1);
    // Were b still pending, this change would make two changed windows and the refresh would
    // report -1 instead of a's id.
    controller()->objectChanged(a);
    controller()->onTimer();
    EXPECT_EQ(refreshed(), a->id());
}

TEST_F(WindowsRegion, EveryFifthChangeRefreshesAtOnce)
{
    // The emptied list shows whether a refresh ran, because a refresh fills it with both windows
    // again.
    fitter()->setWindowIds({});
    for (int i = 0; i < 4; ++i)
        controller()->objectChanged(a);
    EXPECT_TRUE(fitter()->windowIds().isEmpty());
    // No timer call follows: the refresh happens within this fifth change.
    controller()->objectChanged(a);
    EXPECT_EQ(fitter()->windowIds().size(), 2);
    EXPECT_EQ(refreshed(), a->id());
}

TEST_F(WindowsRegion, OutsideTheToolsNothingCounts)
{
    controller()->setInteractiveToolsMode(false);
    fitter()->setWindowIds({});
    // Ten changes are twice the number that refreshes at once inside the tools mode.
    for (int i = 0; i < 10; ++i)
        controller()->objectChanged(a);
    EXPECT_TRUE(fitter()->windowIds().isEmpty());
}

// A window removed between its change and the refresh is simply not measured.
TEST_F(WindowsRegion, AWindowRemovedBeforeTheRefreshIsLeftOut)
{
    controller()->objectChanged(a);
    // The id is read before the removal, and a is not touched after it.
    const int removed = a->id();
    TDObjectManager::instance()->removeObject(removed);
    controller()->onTimer();
    EXPECT_EQ(refreshed(), -1);
    EXPECT_FALSE(fitter()->windowIds().contains(removed));
}

TEST_F(WindowsRegion, ToolsShowOnlyWhileTheWindowsServeThem)
{
    // Qt reports a widget as visible only when its ancestors are shown too, so the display window
    // comes first.
    display->window->show();
    TDInteractiveToolsController *tools = TDInteractiveToolsController::instance();
    tools->setAmplitudeVisible(true);
    controller()->setVisible(true);
    EXPECT_TRUE(tools->amplitudeToolBar()->isVisible());
    TDInteractiveToolsWidgetContentsController *contents = controller()->interactiveToolsContents();
    EXPECT_EQ(tools->contents(), contents);
    controller()->setVisible(false);
    EXPECT_FALSE(tools->amplitudeToolBar()->isVisible());
    // With the mode off, showing the windows again does not bring the tool bar back, yet the
    // amplitude tool still counts as switched on: isToolVisible tells the choice, not what is on
    // screen.
    controller()->setInteractiveToolsMode(false);
    controller()->setVisible(true);
    EXPECT_FALSE(tools->amplitudeToolBar()->isVisible());
    EXPECT_TRUE(tools->isToolVisible(TDInteractiveToolsController::AmplitudeTool));
}
