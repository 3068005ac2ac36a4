/*
 * Exercises a splitter that shows a run of neighbouring panes and hides the rest. Tests set the
 * number of shown panes, call the button slots directly, and compare the hidden states as a string
 * such as "-oo--" along with the enabled buttons. The saved state is text of the form
 * count;first;widths, and both good and malformed texts are restored. The fixture supplies five
 * panes in an exposed window, because widths have meaning only after a layout; the tests without
 * it never show their splitter.
 */
#include "scrollsplitter.h"

#include <QSplitter>
#include <QToolButton>
#include <QtTest/QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

struct Buttons
{
    bool scrollLeft, add, remove, scrollRight;
};

class ScrollSplitterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        splitter = std::make_unique<ScrollSplitter>();
        for (int i = 0; i < 5; ++i)
            splitter->addWidget(new QWidget);
        splitter->resize(800, 60);
        splitter->show();
        // A fatal failure in SetUp keeps the test body from running, so no test measures widths
        // that were never laid out.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(splitter.get()));
    }

    // One character per pane, 'o' for shown and '-' for hidden. isHidden() reports the pane's own
    // state, whatever its parents are doing.
    QString window() const
    {
        QString shown;
        for (int i = 0; i < splitter->count(); ++i)
            shown += splitter->widget(i)->isHidden() ? QLatin1Char('-') : QLatin1Char('o');
        return shown;
    }

    void expectButtons(const Buttons &b) const
    {
        EXPECT_EQ(splitter->scrollLeftButton()->isEnabled(), b.scrollLeft);
        EXPECT_EQ(splitter->addButton()->isEnabled(), b.add);
        EXPECT_EQ(splitter->removeButton()->isEnabled(), b.remove);
        EXPECT_EQ(splitter->scrollRightButton()->isEnabled(), b.scrollRight);
    }

    std::unique_ptr<ScrollSplitter> splitter;
};

} // namespace

TEST_F(ScrollSplitterTest, VisibleCountSetsTheWindowAndButtons)
{
    // Add is off once all five panes show, and remove is off at one pane or fewer. A count of -3
    // is raised to 0, where scrolling right stays enabled.
    const struct
    {
        int n;
        QString window;
        Buttons buttons;
        int count;
    } cases[] = {
        { 2, "oo---", { false, true, true, true }, 2 },
        { 1, "o----", { false, true, false, true }, 1 },
        { 5, "ooooo", { false, false, true, false }, 5 },
        { 9, "ooooo", { false, false, true, false }, 5 }, // clamped
        { -3, "-----", { false, true, false, true }, 0 },
    };
    for (const auto &c : cases) {
        splitter->setVisibleCount(c.n);
        EXPECT_EQ(window(), c.window) << c.n;
        expectButtons(c.buttons);
        EXPECT_EQ(splitter->visibleCount(), c.count);
    }
}

TEST_F(ScrollSplitterTest, ScrollingMovesTheWindowAndHandsOverTheWidth)
{
    splitter->setVisibleCount(2);
    splitter->splitter()->setSizes({ 300, 200, 0, 0, 0 });
    QCoreApplication::processEvents();
    // Read back after the layout, because the splitter fits the requested 300 and 200 to its real
    // width. The pane that scrolls in must take over this value from the one that leaves.
    const int width0 = splitter->widget(0)->width();

    splitter->toolButtonScrollRightClicked();
    QCoreApplication::processEvents();
    EXPECT_EQ(window(), QStringLiteral("-oo--"));
    EXPECT_EQ(splitter->widget(2)->width(), width0);
    EXPECT_TRUE(splitter->scrollLeftButton()->isEnabled());

    splitter->toolButtonScrollRightClicked();
    splitter->toolButtonScrollRightClicked();
    EXPECT_EQ(window(), QStringLiteral("---oo"));
    EXPECT_FALSE(splitter->scrollRightButton()->isEnabled());
    splitter->toolButtonScrollRightClicked(); // nothing further on the right
    EXPECT_EQ(window(), QStringLiteral("---oo"));

    splitter->toolButtonScrollLeftClicked();
    EXPECT_EQ(window(), QStringLiteral("--oo-"));
    EXPECT_TRUE(splitter->scrollRightButton()->isEnabled());
}

TEST_F(ScrollSplitterTest, AddAndRemoveWorkOnTheSideWithHiddenPanes)
{
    splitter->setVisibleCount(2);
    for (int i = 0; i < 3; ++i)
        splitter->toolButtonScrollRightClicked();
    splitter->toolButtonAddClicked(); // window 3-4: nothing hidden on the right
    EXPECT_EQ(window(), QStringLiteral("--ooo"));
    EXPECT_EQ(splitter->visibleCount(), 3);
    expectButtons({ true, true, true, false });

    // Setting the count also moves the window back to pane 0, even when the count is already 3, so
    // one scroll gives panes 1-3. With panes hidden on both sides, remove then drops the left one,
    // pane 1.
    splitter->setVisibleCount(3);
    splitter->toolButtonScrollRightClicked(); // window 1-3
    splitter->toolButtonRemoveClicked();
    EXPECT_EQ(window(), QStringLiteral("--oo-"));
    EXPECT_EQ(splitter->visibleCount(), 2);

    splitter->setVisibleCount(3); // window 0-2
    // Nothing is hidden on the left here, so remove drops the right end instead: 0-2 becomes 0-1,
    // then 0.
    splitter->toolButtonRemoveClicked();
    EXPECT_EQ(window(), QStringLiteral("oo---"));
    splitter->toolButtonRemoveClicked();
    EXPECT_EQ(window(), QStringLiteral("o----"));
    expectButtons({ false, true, false, true });
}

TEST_F(ScrollSplitterTest, StateRoundTrip)
{
    splitter->setVisibleCount(2);
    splitter->toolButtonScrollRightClicked();
    splitter->splitter()->setSizes({ 0, 150, 250, 0, 0 });
    QCoreApplication::processEvents();
    const QList<int> sizes = splitter->splitter()->sizes();
    const QString state = splitter->saveState();
    // Two panes from index 1; pane 0 is hidden and is stored with width 0.
    EXPECT_TRUE(state.startsWith(QStringLiteral("2;1;0,"))) << state.toStdString();

    // Moves away from the saved window first, so that count, position and widths all have to come
    // from the text.
    splitter->setVisibleCount(4);
    EXPECT_TRUE(splitter->restoreState(state));
    EXPECT_EQ(window(), QStringLiteral("-oo--"));
    EXPECT_EQ(splitter->splitter()->sizes(), sizes);
    expectButtons({ true, true, true, true });
}

// A window whose status bar was never shown (its panes rebuilt after a reopen, say) stored
// "2;0;0,0", which restored panes without widths.
TEST(ScrollSplitter, PanesNeverLaidOutAreSavedWithoutWidths)
{
    ScrollSplitter splitter;
    for (int i = 0; i < 3; ++i)
        splitter.addWidget(new QWidget);
    splitter.setVisibleCount(2);
    EXPECT_EQ(splitter.saveState(), QStringLiteral("2;0;"));
}

TEST_F(ScrollSplitterTest, StatesWithoutWidthsKeepTheSplitterWidths)
{
    for (const char *state : { "2;1;", "2;1;0,0,0,0,0" }) {
        SCOPED_TRACE(state);
        // Showing four panes and sharing the width gives panes 1 and 2 a size before the restore,
        // which a text without usable widths must not take away.
        splitter->setVisibleCount(4);
        splitter->toolButtonResetClicked();
        QCoreApplication::processEvents();
        EXPECT_TRUE(splitter->restoreState(QLatin1String(state)));
        QCoreApplication::processEvents();
        EXPECT_EQ(window(), QStringLiteral("-oo--"));
        const QList<int> sizes = splitter->splitter()->sizes();
        EXPECT_GT(sizes.at(1), 0);
        EXPECT_GT(sizes.at(2), 0);
        EXPECT_FALSE(splitter->saveState().endsWith(QLatin1Char(';')));
    }
}

TEST_F(ScrollSplitterTest, StatesThatDoNotFitChangeNothing)
{
    splitter->setVisibleCount(2);
    splitter->toolButtonScrollRightClicked();
    const QString before = splitter->saveState();
    // With five panes, "2;4;1,2" would need panes 4 and 5 and is refused. Negative numbers, a
    // non-number and a missing third field are refused too.
    const QString bad[] = { "2;1", "x;1;0", "9;7;1,2", "2;4;1,2", "-1;0;0", "2;-1;0", "" };
    for (const QString &state : bad) {
        EXPECT_FALSE(splitter->restoreState(state)) << state.toStdString();
        EXPECT_EQ(splitter->saveState(), before) << state.toStdString();
        EXPECT_EQ(window(), QStringLiteral("-oo--"));
    }
}

TEST(ScrollSplitter, StateOfThreePanesRefusesWindowsPastTheEnd)
{
    ScrollSplitter splitter;
    for (int i = 0; i < 3; ++i)
        splitter.addWidget(new QWidget);
    splitter.setVisibleCount(1);
    for (const char *state : { "9;7;1,2", "2;2;1,2" }) {
        EXPECT_FALSE(splitter.restoreState(QLatin1String(state)));
        EXPECT_EQ(splitter.visibleCount(), 1);
        EXPECT_FALSE(splitter.widget(0)->isHidden());
        EXPECT_TRUE(splitter.widget(2)->isHidden());
    }
}

// Count and position are applied even though the widths cannot be read, so a false result here
// comes with a changed window, unlike the states refused above.
TEST_F(ScrollSplitterTest, BadSizeTextLeavesTheWindowSet)
{
    splitter->setVisibleCount(4);
    EXPECT_FALSE(splitter->restoreState(QStringLiteral("2;1;a,b")));
    EXPECT_EQ(window(), QStringLiteral("-oo--"));
}

TEST_F(ScrollSplitterTest, ResetSharesTheWidth)
{
    const struct
    {
        // Rounded to the nearest whole pixel with halves going up: 601 / 2 = 300.5 gives 301, 100
        // / 3 gives 33. A count of 0 gives 0 instead of a division by zero.
        int width, count, share;
    } shares[] = { { 601, 2, 301 }, { 600, 2, 300 }, { 100, 3, 33 }, { 101, 2, 51 }, { 5, 0, 0 } };
    for (const auto &c : shares)
        EXPECT_EQ(ScrollSplitter::equalShare(c.width, c.count), c.share)
            << c.width << "/" << c.count;

    splitter->setVisibleCount(2);
    splitter->splitter()->setSizes({ 100, 501, 0, 0, 0 });
    QCoreApplication::processEvents();
    splitter->toolButtonResetClicked();
    const QList<int> sizes = splitter->splitter()->sizes();
    EXPECT_LE(qAbs(sizes.at(0) - sizes.at(1)), 1);
    EXPECT_EQ(sizes.mid(2), QList<int>({ 0, 0, 0 }));

    splitter->setVisibleCount(0);
    splitter->toolButtonResetClicked(); // nothing shown: nothing to share
    splitter->toolButtonRemoveClicked();
    EXPECT_EQ(splitter->visibleCount(), 0);
}

TEST_F(ScrollSplitterTest, ClearHandsThePanesBack)
{
    // Collected beforehand, as the splitter no longer knows them after clear(). They come back
    // without a parent, so the caller has to delete them.
    QList<QWidget *> panes;
    for (int i = 0; i < splitter->count(); ++i)
        panes.append(splitter->widget(i));
    splitter->clear();
    EXPECT_EQ(splitter->count(), 0);
    EXPECT_EQ(splitter->visibleCount(), 0);
    for (QWidget *pane : panes) {
        EXPECT_EQ(pane->parent(), nullptr);
        delete pane;
    }
}

TEST(ScrollSplitter, ButtonsCarryTheirTips)
{
    ScrollSplitter splitter;
    EXPECT_EQ(splitter.scrollLeftButton()->toolTip(), QStringLiteral("Scroll Left"));
    EXPECT_EQ(splitter.resetButton()->toolTip(), QStringLiteral("Reset Sizes"));
    EXPECT_EQ(splitter.scrollRightButton()->arrowType(), Qt::RightArrow);
    EXPECT_TRUE(splitter.scrollRightButton()->autoRepeat());
    EXPECT_FALSE(splitter.addButton()->icon().isNull());
}
