/*
 * Tests the settings widget in which the user picks header words for the status bar and gives each
 * a colour. Words move between a list of available names and a table of chosen ones, and the tests
 * drive this through the real buttons, found by object name. After each step they compare the
 * words, the colours and the enabled state of the buttons. A chosen word must be missing from the
 * list, and words and colours must stay paired row by row.
 */
#include <tdactivetracestatusbarsettings.h>
#include <tdactivetracestatusbarsettingswidget.h>

#include <QListWidget>
#include <QTableWidget>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

class StatusBarWidgetTest : public ::testing::Test
{
protected:
    // findChild returns null for an unknown name, so these strings must match the object names set
    // in the widget.
    QToolButton *button(const char *name) const { return widget.findChild<QToolButton *>(name); }
    QStringList available() const
    {
        QStringList words;
        for (int i = 0; i < list()->count(); ++i)
            words << list()->item(i)->text();
        return words;
    }
    QListWidget *list() const
    {
        return widget.findChild<QListWidget *>("pListWidgetAvailableHeaderWordNames");
    }
    QTableWidget *table() const
    {
        return widget.findChild<QTableWidget *>("pTableWidgetHeaderWordNames");
    }
    // Apply, Remove, Clear, Up, Down.
    QList<bool> states() const
    {
        QList<bool> enabled;
        for (const char *name : { "pToolButtonApplyToAll", "pToolButtonRemove", "pToolButtonClear",
                                  "pToolButtonUp", "pToolButtonDown" })
            enabled << button(name)->isEnabled();
        return enabled;
    }

    // Holds R_LINE in two letter cases to show that leaving out a chosen word compares exactly.
    const QStringList dataset { "FFID", "R_LINE", "R_LOC", "r_line", "OFFSET" };
    TDActiveTraceStatusBarSettingsWidget widget;
};

} // namespace

TEST_F(StatusBarWidgetTest, FilledFromTheRecordLeavesTheChosenWordsOut)
{
    TDActiveTraceStatusBarSettings record;
    record.setHeaderWordNames({ "R_LINE", "R_LOC" });
    record.setTextColorNames({ "#FF0000", "#FF0000" });
    widget.setHeaderWords(record.headerWordNames(), record.textColorNames());
    // Given after the chosen words, which are then left out of the list.
    widget.setAvailableHeaderWordNames(dataset);
    EXPECT_EQ(widget.headerWordNames(), QStringList({ "R_LINE", "R_LOC" }));
    EXPECT_EQ(table()->currentRow(), 0);
    // Letter case counts.
    EXPECT_EQ(available(), QStringList({ "FFID", "r_line", "OFFSET" }));
    // The first of two rows is current, so only Up is off.
    EXPECT_EQ(states(), QList<bool>({ true, true, true, false, true }));

    widget.setHeaderWords({}, {});
    EXPECT_EQ(table()->rowCount(), 0);
    EXPECT_EQ(states(), QList<bool>({ false, false, false, false, false }));
    // A word without a colour gets the default one.
    widget.setHeaderWords({ "A", "B" }, { "#00FF00" });
    // The second word has no matching colour in the shorter list and gets #FF0000.
    EXPECT_EQ(widget.textColorNames(), QStringList({ "#00FF00", "#FF0000" }));
}

TEST_F(StatusBarWidgetTest, AddRemoveClearAndMoves)
{
    widget.setHeaderWords({ "R_LINE" }, { "#0000FF" });
    widget.setAvailableHeaderWordNames(dataset);
    // R_LINE is already chosen, so the list reads FFID, R_LOC, r_line, OFFSET and row 1 is R_LOC.
    list()->setCurrentRow(1); // R_LOC
    button("pToolButtonAdd")->click();
    EXPECT_EQ(widget.headerWordNames(), QStringList({ "R_LINE", "R_LOC" }));
    EXPECT_EQ(widget.textColorNames(), QStringList({ "#0000FF", "#FF0000" }));
    EXPECT_FALSE(available().contains("R_LOC"));

    // Up on the last row keeps the moved word current; Up is off on the first row.
    table()->setCurrentCell(1, 0);
    button("pToolButtonUp")->click();
    EXPECT_EQ(widget.headerWordNames(), QStringList({ "R_LOC", "R_LINE" }));
    // The colours move with their words; otherwise R_LOC would take over the blue of R_LINE.
    EXPECT_EQ(widget.textColorNames(), QStringList({ "#FF0000", "#0000FF" }));
    EXPECT_EQ(table()->currentRow(), 0);
    EXPECT_FALSE(button("pToolButtonUp")->isEnabled());
    EXPECT_TRUE(button("pToolButtonDown")->isEnabled());

    // Removing puts the word at the end of the list; Clear puts all back in table order.
    button("pToolButtonRemove")->click();
    // R_LOC is still the current row after the move up, so it is the one removed.
    EXPECT_EQ(available().last(), QStringLiteral("R_LOC"));
    // X and Y were never in the list, so finding them at its end shows that Clear itself put them
    // there.
    widget.setHeaderWords({ "X", "Y" }, { "#000000", "#000000" });
    button("pToolButtonClear")->click();
    EXPECT_EQ(available().mid(available().size() - 2), QStringList({ "X", "Y" }));
    EXPECT_TRUE(widget.headerWordNames().isEmpty());

    // The list emptied: no more adding.
    widget.setAvailableHeaderWordNames({ "ONLY" });
    // Adding needs a current entry, and this list has just one, so a single click uses it up.
    list()->setCurrentRow(0);
    EXPECT_TRUE(button("pToolButtonAdd")->isEnabled());
    button("pToolButtonAdd")->click();
    EXPECT_FALSE(button("pToolButtonAdd")->isEnabled());
    EXPECT_EQ(widget.headerWordNames().size(), widget.textColorNames().size());
}

TEST_F(StatusBarWidgetTest, ApplyColourToAllTakesTheCurrentRowsColour)
{
    widget.setHeaderWords({ "A", "B", "C" }, { "#FF0000", "#00FF00", "#0000FF" });
    table()->setCurrentCell(1, 0);
    button("pToolButtonApplyToAll")->click();
    // The result is in lower case, as QColor::name() writes it, although the row was given
    // #00FF00.
    EXPECT_EQ(widget.textColorNames(), QStringList({ "#00ff00", "#00ff00", "#00ff00" }));
    // Column 1 shows the colour as the item's decoration, which has to change along with the
    // stored name.
    EXPECT_EQ(table()->item(2, 1)->data(Qt::DecorationRole).value<QColor>(), QColor(Qt::green));
}
