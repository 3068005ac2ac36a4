// The map window's construction: actions, menus, tool bars, docks, the commands hidden without
// their families, zoom and pan, the wheel and the arrow keys.

#include "mvviewfixture.h"

#include <graphicsview.h>
#include <fixedrulermarker.h>
#include <helpprocess.h>
#include <mveditmode.h>
#include <mvobjectview.h>
#include <mvzoommode.h>
#include <ruler.h>
#include <zoomeventhandler.h>

#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QStackedWidget>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QWheelEvent>

namespace {

// These texts are lookup keys as well as expectations: visibleActions() finds each action by its
// text and expectedVisible() starts from the same list. A command renamed in the window has to be
// renamed here too. The order carries no meaning, because both sides are compared as sets.
const QStringList allActions = {
    "Basemap...", "Binning Grid...", "Save...", "Print...", "Close", "Edit Basemaps",
    "Edit Binning Grids", "Reset All Settings", "Zoom", "Zoom In", "Zoom Out", "Drag", "Up",
    "Down", "Left", "Right", "Initial Size", "Calculate...", "Parameters...",
    "Add Geometry Attribute...", "View Templates...", "Always on Top",
    "Active Pattern Attributes", "Active Trace", "Attributes", "Bin Attributes", "Settings...",
    "Previous Seismogram", "Next Seismogram", "Map View Help...", "About..."
};

// Separators are left out so that the expected lists need only name commands. A test that cares
// about a separator has to look at its index in the unfiltered list.
QStringList texts(const QList<QAction *> &actions)
{
    QStringList list;
    for (QAction *action : actions) {
        if (!action->isSeparator())
            list.append(action->text());
    }
    return list;
}

// Notes the order in which the watched windows were shown and raised.
class StackingLog : public QObject
{
public:
    // One log can watch several windows, and their events then share one sequence, which is what
    // makes positions comparable across windows. Returning false lets each event go on to its
    // window, so watching changes nothing.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // QWidget::raise() sends ZOrderChange to the widget itself, so raising a dock leaves an
        // entry even when it was already visible.
        if (event->type() == QEvent::Show || event->type() == QEvent::ZOrderChange)
            entries.append({ watched, event->type() });
        return false;
    }
    // The last position of that event of that window; -1 without one.
    int last(QObject *watched, QEvent::Type type) const
    {
        // Searching from the back finds the latest entry. The -1 for a missing event is below
        // every position, so a "not before" check fails without a separate test for absence.
        for (int i = entries.size() - 1; i >= 0; --i) {
            if (entries.at(i).first == watched && entries.at(i).second == type)
                return i;
        }
        return -1;
    }
    // Entries are only appended. The size at some moment can therefore serve as a mark: whatever
    // has an index at or above it happened later.
    QList<QPair<QObject *, QEvent::Type>> entries;
};

// The zoom history hangs on the shared zoom mode of MVEditMode and not on the window, so it is
// reached without one.
ZoomEventHandler *zoomHistory()
{
    return qobject_cast<MVZoomMode *>(MVEditMode::mode(MVEditMode::ZoomMode))->zoomHandler();
}

} // namespace

// Adds the comparison of shown and expected command sets, and a way to find the split add button,
// to the common window fixture.
class MVViewLayoutTest : public MVViewTest
{
protected:
    QSet<QString> visibleActions()
    {
        // QAction::isVisible() reports the action's own flag, not whether a button or menu item is
        // on screen at the moment.
        QSet<QString> visible;
        for (const QString &text : allActions) {
            if (action(text)->isVisible())
                visible.insert(text);
        }
        return visible;
    }

    // Starts from the full list and takes out the texts in hidden, so an empty argument stands for
    // every command.
    QSet<QString> expectedVisible(const QStringList &hidden)
    {
        QSet<QString> expected;
        // The help command depends on the help collections present where the tests run. Either of
        // the two is enough for it to be expected; with neither, its text is left out whatever the
        // caller passes.
        const bool help = HelpProcess::hasCollection(1) || HelpProcess::hasCollection(2);
        for (const QString &text : allActions) {
            if (!hidden.contains(text) && (help || text != QLatin1String("Map View Help...")))
                expected.insert(text);
        }
        return expected;
    }

    // The add button of the "Objects" tool bar.
    QToolButton *addButton()
    {
        // The button is recognised by its split form, with a menu arrow beside the default action.
        // The first such button wins, so another one in the window could be returned in its place.
        for (QToolButton *button : window()->findChildren<QToolButton *>()) {
            if (button->popupMode() == QToolButton::MenuButtonPopup)
                return button;
        }
        return nullptr;
    }
};

// The program's own families register every kind, mode and job the commands need: the active
// pattern attributes, the active trace, the basemaps, the binning grids with their jobs and edit
// mode 7, and the chosen bin with mode 9.
TEST_F(MVViewLayoutTest, TheProgramsFamiliesShowEveryCommand)
{
    window()->show();
    // Wide enough for every tool bar's buttons.
    window()->resize(1600, 600);
    EXPECT_EQ(visibleActions(), expectedVisible({}));
    // Basemaps and binning grids are there to add.
    EXPECT_TRUE(addButton()->isVisibleTo(window()));
    // A tool bar hides buttons that do not fit into it, so this check needs the wide window set
    // above. The action being visible does not yet mean that its button is.
    EXPECT_TRUE(window()->findChild<QToolBar *>("EditToolBar")
                    ->widgetForAction(action("Edit Binning Grids"))
                    ->isVisibleTo(window()));
}

TEST_F(MVViewLayoutTest, WithFamiliesAndToolsEveryCommandIsThere)
{
    // The fake families and tools are in place before this test first asks for the window, so the
    // window finds them from the start.
    MVFakes::RoleFamilies families;
    MVFakes::FakeTools tools;
    window()->show();
    EXPECT_EQ(visibleActions(), expectedVisible({}));
    EXPECT_TRUE(addButton()->isVisible());
    // Before a project opens only the grid's item is in the layers tree.
    QTreeWidget *tree = window()->objectView()->findChild<QTreeWidget *>();
    ASSERT_TRUE(tree);
    QStringList shown;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        if (!tree->topLevelItem(i)->isHidden())
            shown.append(tree->topLevelItem(i)->text(0));
    }
    EXPECT_EQ(shown.size(), 1);
    // The tree holds all twelve items from the beginning and hides those that do not apply yet.
    // Here that means eleven hidden and one shown.
    EXPECT_EQ(tree->topLevelItemCount(), 12);
    // Ctrl+B belongs to the window alone; the tree's own shortcut acts only inside the tree.
    EXPECT_EQ(action("Basemap...")->shortcut(), QKeySequence("Ctrl+B"));
}

TEST_F(MVViewLayoutTest, MenusToolBarsAndDocksAreLaidOutAsTheUserKnowsThem)
{
    QStringList menus;
    for (QAction *menu : window()->menuBar()->actions())
        menus.append(menu->text());
    EXPECT_EQ(menus, QStringList({ "File", "Edit", "Scaling", "Geometry Attributes", "View",
                                   "Tools", "Navigation", "Help" }));
    // Index 2 is "Scaling" by the order compared just above; moving a menu means changing this
    // index as well.
    const QMenu *scaling = window()->menuBar()->actions().at(2)->menu();
    EXPECT_EQ(texts(scaling->actions()),
              QStringList({ "Zoom", "Zoom In", "Zoom Out", "Drag", "Up", "Down", "Left", "Right",
                            "Initial Size" }));
    // texts() drops separators, so the one between the zoom and the pan commands needs its own
    // check. Zoom, Zoom In and Zoom Out take the indexes 0 to 2, which puts it at 3.
    EXPECT_EQ(scaling->actions().at(3)->isSeparator(), true);

    QStringList bars;
    // findChildren() searches all levels and follows the order of the children. The list below
    // therefore fixes the order in which the tool bars are created, and a tool bar nested in a
    // dock would show up in it too.
    for (QToolBar *bar : window()->findChildren<QToolBar *>()) {
        bars.append(bar->objectName());
        EXPECT_EQ(bar->iconSize(), QSize(32, 32));
    }
    EXPECT_EQ(bars, QStringList({ "ObjectsToolBar", "EditToolBar", "ScalingToolBar",
                                  "ToolsToolBar", "NavigationToolBar" }));

    // The floating flag is used for two expectations: a dock that starts floating also starts
    // hidden, while the docked one is not hidden.
    const struct
    {
        const char *name;
        const char *title;
        bool floating;
    } docks[] = {
        { "LayersToolBar", "Layers", false },
        { "SettingsToolBar", "Settings", true },
        { "AttributesHistogramToolBar", "Attributes Histogram", true },
        { "GeometryAttributesHistogramToolBar", "Geometry Attributes Histogram", true },
        { "OffsetRosesRoundHistogramToolBar", "Offset Roses Round Histogram", true },
    };
    for (const auto &expected : docks) {
        QDockWidget *found = dock(expected.name);
        ASSERT_TRUE(found) << expected.name;
        EXPECT_EQ(found->windowTitle(), expected.title);
        EXPECT_EQ(found->isFloating(), expected.floating) << expected.name;
        // This test never shows the window, so isVisible() would be false even for the docked
        // "Layers". isHidden() tells the docks apart without showing anything.
        EXPECT_EQ(found->isHidden(), expected.floating) << expected.name;
    }

    // The "Tool Bars" menu and the context menu offer the window's own actions: five tool bars
    // and four docks, never the offset roses dock.
    const QStringList own = { "Objects", "Edit", "Scaling", "Tools", "Navigation", "Layers",
                              "Settings", "Attributes Histogram",
                              "Geometry Attributes Histogram" };
    EXPECT_EQ(texts(window()->actions()), own);
    // This is only a starting value. The loop replaces it with the menu of the right title,
    // wherever in the window that menu is nested.
    QMenu *toolBars = window()->findChild<QMenu *>(QString(), Qt::FindDirectChildrenOnly);
    for (QMenu *menu : window()->findChildren<QMenu *>()) {
        if (menu->title() == QLatin1String("Tool Bars"))
            toolBars = menu;
    }
    // Emitting the signal by hand runs the window's preparation of the menu without opening a
    // popup, which would wait for the user.
    emit toolBars->aboutToShow();
    EXPECT_EQ(texts(toolBars->actions()), own);
}

// After a restart the floating windows come back in front of the map window, which is shown after
// them, and the settings dock shows the page of the first layer instead of nothing.
TEST_F(MVViewLayoutTest, FloatingWindowsComeBackInFrontWithASettingsPage)
{
    const QStringList floating = { "SettingsToolBar", "AttributesHistogramToolBar" };
    const int project = openProject();
    window()->show();
    // Only these two docks are opened, so they are the ones that have to return. They are shown
    // after the window and are still open when it closes.
    for (const QString &name : floating)
        dock(name)->show();
    window()->close();
    dropWindow();
    closeProject(project);

    // The program again: its map window, then the project, then the window shown.
    StackingLog log;
    // The first window() call after dropWindow() builds a new window. The filters go in before the
    // project is opened, so nothing that opening it shows or raises is missed.
    window()->installEventFilter(&log);
    for (const QString &name : floating)
        dock(name)->installEventFilter(&log);
    manager->setCurrentProjectId(project);
    manager->openObject(project);
    window()->show();
    // The docks are shown while the window is, before it is up itself.
    const int shown = log.entries.size();
    ASSERT_GE(log.last(window(), QEvent::Show), 0);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window()));
    // Lets work run that was queued for after the window is up, before the positions are read.
    QApplication::processEvents();
    for (const QString &name : floating) {
        SCOPED_TRACE(qPrintable(name));
        ASSERT_TRUE(dock(name)->isVisible());
        EXPECT_TRUE(dock(name)->isFloating());
        EXPECT_GE(log.last(dock(name), QEvent::ZOrderChange), shown);
    }
    const auto *pages = qobject_cast<QStackedWidget *>(dock("SettingsToolBar")->widget());
    ASSERT_TRUE(pages && pages->currentWidget());
    // Placeholder pages have object names beginning with "mvEmpty", so any other name means that a
    // real settings page is shown.
    EXPECT_FALSE(pages->currentWidget()->objectName().startsWith("mvEmpty"))
        << qPrintable(pages->currentWidget()->objectName());
    EXPECT_EQ(window()->findChild<QTreeWidget *>()->currentItem()->text(0), QStringLiteral("Grid"));
}

TEST_F(MVViewLayoutTest, AddCommandsWaitForAProjectAndRememberTheLastChoice)
{
    MVFakes::RoleFamilies families;
    window()->show();
    QToolButton *button = addButton();
    ASSERT_TRUE(button);
    EXPECT_TRUE(button->isVisibleTo(window()));
    // The button is already visible here: visibility depends on the families, while enabling
    // depends on an open project.
    EXPECT_FALSE(button->isEnabled());
    const int project = openProject();
    EXPECT_TRUE(button->isEnabled());
    EXPECT_EQ(button->defaultAction(), action("Basemap..."));
    // With the dialog rejected nothing is added, yet the default action changes below. The button
    // follows the command last triggered, not the object last created.
    answerDialogs(QDialog::Rejected);
    action("Binning Grid...")->trigger();
    EXPECT_EQ(button->defaultAction(), action("Binning Grid..."));
    closeProject(project);
    EXPECT_FALSE(button->isEnabled());
}

TEST_F(MVViewLayoutTest, TheFirstViewShowsTheSquareAtTheOrigin)
{
    window()->show();
    QApplication::processEvents();
    const QRectF shown = window()->viewRect();
    // The expected square is shrunk by 0.01 on each side, to 0.01 through 499.99, so that rounding
    // in the view's transformation cannot fail the check.
    EXPECT_TRUE(shown.contains(QRectF(0, 0, 500, 500).adjusted(0.01, 0.01, -0.01, -0.01)));
    // The view fits the square into the window's shape: one side is exactly 500 and the other may
    // be longer. In a window wider than high it is the height that is 500.
    EXPECT_TRUE(qFuzzyCompare(shown.width(), 500.0) || qFuzzyCompare(shown.height(), 500.0));
    // Setting up the first view must not count as a zoom, or there would be a step back to a view
    // the user never saw.
    EXPECT_TRUE(zoomHistory()->zoomRects().isEmpty());
}

TEST_F(MVViewLayoutTest, ZoomAndPanCommandsChangeTheViewAndKeepTheHistory)
{
    window()->show();
    window()->setViewRect(QRectF(0, 0, 1000, 1000));
    // The rectangle is read back because the view adapts it to the window's shape. Comparing with
    // the requested 1000 by 1000 would fail for the longer side.
    const QRectF start = window()->viewRect();

    action("Zoom In")->trigger();
    EXPECT_NEAR(window()->viewRect().width(), start.width() / 2, 1e-6);
    EXPECT_EQ(window()->viewRect().center(), start.center());
    ASSERT_EQ(zoomHistory()->zoomRects().size(), 1);
    // The history stores the view as it was before the step, so its top is the view to return to.
    EXPECT_EQ(zoomHistory()->zoomRects().top(), start);
    action("Zoom Out")->trigger();
    EXPECT_NEAR(window()->viewRect().width(), start.width(), 1e-6);
    // Zooming out is a step of its own and pushes another entry instead of taking the last one
    // back.
    EXPECT_EQ(zoomHistory()->zoomRects().size(), 2);
    // Only the window's own setViewRect forgets the history.
    window()->setViewRect(start);
    EXPECT_TRUE(zoomHistory()->zoomRects().isEmpty());

    const QRectF r = window()->viewRect();
    action("Up")->trigger();
    // The map's y axis points upwards, so "Up" increases y. Each pan moves by a tenth of the
    // visible size: a view 1000 high starting at 0 would then start at 100.
    EXPECT_NEAR(window()->viewRect().y(), r.y() + r.height() / 10, 1e-6);
    action("Left")->trigger();
    EXPECT_NEAR(window()->viewRect().x(), r.x() - r.width() / 10, 1e-6);
    // The history was emptied just before, so this shows that panning adds nothing to it.
    EXPECT_TRUE(zoomHistory()->zoomRects().isEmpty());
}

TEST_F(MVViewLayoutTest, ZoomInStopsAtTenUnits)
{
    window()->show();
    window()->setViewRect(QRectF(0, 0, 30, 30));
    const QRectF small = window()->viewRect();
    // The shorter side has to exceed 20 for the first zoom to be allowed. A side of 30 becomes 15,
    // and a second step would make it 7.5.
    ASSERT_GT(std::min(small.width(), small.height()), 20.0);
    action("Zoom In")->trigger();
    const QRectF smaller = window()->viewRect();
    EXPECT_LT(smaller.width(), small.width());
    // Half of it would be 10 units or less: the command is disabled and does nothing.
    EXPECT_FALSE(action("Zoom In")->isEnabled());
    // Calling the slot by name goes past the disabled action, so this tests the slot's own limit.
    QMetaObject::invokeMethod(window(), "zoomInTriggered");
    EXPECT_EQ(window()->viewRect(), smaller);
}

TEST_F(MVViewLayoutTest, NavigationEnablingFollowsTheSceneEdges)
{
    window()->show();
    // The limits lie at 9.9e8 on every side. The second case has its top at 9.8e8 + 2e7 = 1e9, so
    // "Up" is off; the third starts at -9.95e8 on both axes, so "Down" and "Left" are off; the
    // fourth ends at 1e9 on the right.
    const struct
    {
        QRectF rect;
        bool up, down, left, right;
    } cases[] = {
        { QRectF(0, 0, 1000, 1000), true, true, true, true },
        { QRectF(-1e3, 9.8e8, 2e7, 2e7), false, true, true, true },
        { QRectF(-9.95e8, -9.95e8, 1e6, 1e6), true, false, false, true },
        { QRectF(9.8e8, 0, 2e7, 2e7), true, true, true, false },
    };
    for (const auto &c : cases) {
        window()->setViewRect(c.rect);
        const QRectF r = window()->viewRect();
        SCOPED_TRACE(QString("%1 %2 %3 %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height())
                         .toStdString());
        // Each case is checked twice. The formula uses the rectangle the view really took, and the
        // fixed flags below make sure that this rectangle still reaches the edges the case is
        // about.
        EXPECT_EQ(action("Up")->isEnabled(), r.y() + r.height() < 9.9e8);
        EXPECT_EQ(action("Down")->isEnabled(), r.y() > -9.9e8);
        EXPECT_EQ(action("Left")->isEnabled(), r.x() > -9.9e8);
        EXPECT_EQ(action("Right")->isEnabled(), r.x() + r.width() < 9.9e8);
        EXPECT_EQ(action("Up")->isEnabled(), c.up);
        EXPECT_EQ(action("Down")->isEnabled(), c.down);
        EXPECT_EQ(action("Left")->isEnabled(), c.left);
        EXPECT_EQ(action("Right")->isEnabled(), c.right);
    }
}

TEST_F(MVViewLayoutTest, ZoomOutEndsWhenTheWholeSceneIsShown)
{
    window()->show();
    window()->setViewRect(QRectF(-5e8, -5e8, 1e9, 1e9));
    // Each step doubles the view, so 1e9 reaches the full 2e9 in one. The limit of five keeps the
    // test from looping forever if the command never became disabled.
    for (int i = 0; i < 5 && action("Zoom Out")->isEnabled(); ++i)
        action("Zoom Out")->trigger();
    const QRectF r = window()->viewRect();
    EXPECT_FALSE(action("Zoom Out")->isEnabled());
    EXPECT_DOUBLE_EQ(std::min(r.width(), r.height()), 2e9);
    // A refused zoom must leave the history alone too, or stepping back would seem to do nothing.
    const int history = zoomHistory()->zoomRects().size();
    QMetaObject::invokeMethod(window(), "zoomOutTriggered");
    EXPECT_EQ(window()->viewRect(), r);
    EXPECT_EQ(zoomHistory()->zoomRects().size(), history);
}

TEST_F(MVViewLayoutTest, TheWheelZoomsAndNeverScrolls)
{
    window()->show();
    QWidget *viewport = window()->graphicsView()->viewport();
    // The factor is the new width divided by the old one, so 0.5 zooms in. With Ctrl the steps are
    // finer and undo each other: 0.8 * 1.25 = 1. Adding Shift brings back the coarse step, and a
    // delta of zero takes the zoom-out branch.
    const struct
    {
        Qt::KeyboardModifiers modifiers;
        int delta;
        double factor;
    } cases[] = {
        { Qt::NoModifier, 120, 0.5 },
        { Qt::NoModifier, -120, 2.0 },
        { Qt::ControlModifier, 120, 0.8 },
        { Qt::ControlModifier, -120, 1.25 },
        { Qt::ControlModifier | Qt::ShiftModifier, 120, 0.5 },
        { Qt::NoModifier, 0, 2.0 },
    };
    for (const auto &c : cases) {
        // Every case starts from the same view, so the factors do not pile up.
        window()->setViewRect(QRectF(0, 0, 1000, 1000));
        const QRectF before = window()->viewRect();
        // The pointer is in the middle of the viewport, where zooming keeps the centre in place. A
        // wheel event that also scrolled would shift it.
        const QPointF at(viewport->width() / 2.0, viewport->height() / 2.0);
        QWheelEvent wheel(at, viewport->mapToGlobal(at.toPoint()), QPoint(), QPoint(0, c.delta),
                          Qt::NoButton, c.modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &wheel);
        EXPECT_NEAR(window()->viewRect().width(), before.width() * c.factor, 1e-6)
            << int(c.modifiers) << " " << c.delta;
        EXPECT_EQ(window()->viewRect().center(), before.center());
    }
}

TEST_F(MVViewLayoutTest, ArrowKeysPanTheMapAlsoWhileTheCommandsAreDisabled)
{
    window()->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window()));
    window()->graphicsView()->setFocus();
    // The top edge lies at 1e9, beyond the limit for "Up", which gives the disabled command this
    // test needs.
    window()->setViewRect(QRectF(-1e3, 9.8e8, 2e7, 2e7));
    ASSERT_FALSE(action("Up")->isEnabled());
    const QRectF before = window()->viewRect();
    QTest::keyClick(window()->graphicsView(), Qt::Key_Up);
    // The step is at least 2e6, a tenth of the height, so a tolerance of 1 only absorbs rounding
    // at coordinates near 1e9.
    EXPECT_NEAR(window()->viewRect().y(), before.y() + before.height() / 10, 1);
    QTest::keyClick(window()->graphicsView(), Qt::Key_Right);
    EXPECT_NEAR(window()->viewRect().x(), before.x() + before.width() / 10, 1);
}

TEST_F(MVViewLayoutTest, AlwaysOnTopShowsTheWindowAgain)
{
    window()->show();
    // Qt hides a window when its flags are changed, so the window has to be shown again after each
    // switch. That is why visibility is checked both ways.
    action("Always on Top")->setChecked(true);
    EXPECT_TRUE(window()->isVisible());
    EXPECT_TRUE(window()->windowFlags() & Qt::WindowStaysOnTopHint);
    action("Always on Top")->setChecked(false);
    EXPECT_TRUE(window()->isVisible());
    EXPECT_FALSE(window()->windowFlags() & Qt::WindowStaysOnTopHint);
}

TEST_F(MVViewLayoutTest, CtrlBAddsOnceWhereverTheFocusIs)
{
    MVFakes::RoleFamilies families;
    window()->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window()));
    openProject();
    int runs = 0;
    // Rejecting the dialog adds nothing, so the second round starts from the same state. The count
    // tells a single run from a doubled one, and from none, which is what Qt gives for an
    // ambiguous shortcut.
    answerDialogs(QDialog::Rejected, [&runs](QDialog *) { ++runs; });
    QTreeWidget *tree = window()->objectView()->findChild<QTreeWidget *>();
    for (QWidget *focus : { static_cast<QWidget *>(window()->graphicsView()),
                            static_cast<QWidget *>(tree) }) {
        runs = 0;
        focus->setFocus();
        QTest::keyClick(focus, Qt::Key_B, Qt::ControlModifier);
        EXPECT_EQ(runs, 1) << qPrintable(focus->metaObject()->className());
    }
}

TEST_F(MVViewLayoutTest, FixedGridStepsFreeTheVerticalRuler)
{
    QList<Ruler *> rulers = window()->findChildren<Ruler *>();
    ASSERT_EQ(rulers.size(), 2);
    // The order of the two rulers is not relied on; the orientation decides.
    Ruler *vertical = rulers.at(0)->orientation() == Qt::Vertical ? rulers.at(0) : rulers.at(1);
    EXPECT_TRUE(vertical->isSynchronizeWithRuler());
    // The order of the steps matters, since mode 0 keeps what the mode before it set: it stays
    // free after 2 and synchronized after 1. Modes 2 and 3 free the vertical ruler and mode 1 ties
    // it again.
    const struct
    {
        int stepMode;
        bool synchronized;
    } steps[] = { { 2, false }, { 0, false }, { 3, false }, { 1, true }, { 0, true } };
    for (const auto &step : steps) {
        window()->updateRulerMarkers(step.stepMode);
        EXPECT_EQ(vertical->isSynchronizeWithRuler(), step.synchronized) << step.stepMode;
    }
    // The loop ends synchronized, so fixed steps are chosen again first. The cast below relies on
    // the vertical ruler having a fixed marker in this mode.
    window()->updateRulerMarkers(2);
    window()->setOYAxisStep(250);
    EXPECT_EQ(static_cast<const FixedRulerMarker *>(vertical->marker())->step(), 250);
}
