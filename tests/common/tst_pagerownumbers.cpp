#include "pagerownumbers.h"
#include "paintcounter.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QLocale>
#include <QTableWidget>
#include <QtTest/QTest>

#include <gtest/gtest.h>

namespace {

QStringList rowTexts(const QTableWidget &table)
{
    QStringList texts;
    for (int r = 0; r < table.rowCount(); ++r)
        texts << table.verticalHeaderItem(r)->text();
    return texts;
}

} // namespace

// Pages that keep, gain and lose a digit, in a locale that groups them: each row reads its
// number as the locale writes it, and the header is as wide as its numbers need.
TEST(PageRowNumbers, NumbersInTheLocaleAndAHeaderAsWideAsThey)
{
    const QLocale startLocale;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QTableWidget table(4, 2);
    table.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&table));
    PageRowNumbers numbers(&table);
    QHeaderView *header = table.verticalHeader();
    const struct
    {
        int first;
        QStringList texts;
    } cases[] = {
        { 1, { "1", "2", "3", "4" } },
        { 5, { "5", "6", "7", "8" } },
        { 997, { "997", "998", "999", "1,000" } },
        { 9997, { "9,997", "9,998", "9,999", "10,000" } },
        { 96, { "96", "97", "98", "99" } },
        { 7, { "7", "8", "9", "10" } },
    };
    int widest = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.first);
        numbers.set(c.first, 4);
        EXPECT_EQ(rowTexts(table), c.texts);
        EXPECT_EQ(header->width(), header->sizeHint().width());
        widest = qMax(widest, header->width());
    }
    EXPECT_LT(header->width(), widest);
    QLocale::setDefault(startLocale);
}

// A page whose numbers are as long as the last page's, set while the table holds its repaints as
// a paged table does: the cells paint once. A header data change would lay the view out at its
// next paint, and that layout marks every cell for a second paint.
TEST(PageRowNumbers, NumbersOfTheSameLengthRepaintTheCellsOnce)
{
    // As a paged table: in a window, its own frame showing beside the scroll bar.
    QWidget window;
    window.resize(300, 200);
    QTableWidget table(4, 2, &window);
    table.resize(300, 200);
    table.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    table.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    PageRowNumbers numbers(&table);
    numbers.set(11, 4);
    QCoreApplication::processEvents();
    TestSupport::PaintCounter cells, header;
    table.viewport()->installEventFilter(&cells);
    table.verticalHeader()->viewport()->installEventFilter(&header);
    table.setUpdatesEnabled(false);
    numbers.set(21, 4);
    table.setUpdatesEnabled(true);
    // Posted events only: the paint comes before any timer, as it may in a busy program.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::sendPostedEvents();
    EXPECT_EQ(cells.paints, 1);
    EXPECT_EQ(header.paints, 1);
    EXPECT_EQ(table.verticalHeaderItem(3)->text(), QStringLiteral("24"));
}
