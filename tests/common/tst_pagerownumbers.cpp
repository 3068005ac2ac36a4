#include "pagerownumbers.h"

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
