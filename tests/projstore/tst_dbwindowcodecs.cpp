/*
 * Checks the text forms in which DBWindow keeps control points and moveout curve parameters in its
 * data. Writing always uses a decimal point and six decimals, whatever the locale, while reading
 * also accepts numbers in the style of the locale in force. Each test works on a Bare<DBWindow>
 * and compares the stored text or the values read back.
 */
#include "bare.h"
#include "storefixture.h"

#include <dbwindow.h>
#include <testsupport.h>

using TestSupport::LocaleScope;

class DBWindowCodecsTest : public StoreFixture
{
};

TEST_F(DBWindowCodecsTest, ControlPointsRoundTripInTheCLocale)
{
    // The Russian locale writes a decimal comma and the US one groups thousands with commas, so
    // 1000 and 1.5 would expose any locale-dependent writing.
    for (const QLocale &locale : { QLocale(QLocale::English, QLocale::UnitedStates),
                                   QLocale(QLocale::Russian, QLocale::Russia), QLocale::c() }) {
        LocaleScope scope(locale);
        Bare<DBWindow> window(manager, 1);
        const QVector<QPointF> points = { QPointF(1.5, -2), QPointF(1000, 3) };
        DBWindow::setControlPoints(&window, points);
        EXPECT_EQ(window.data(), "1.500000;-2.000000|1000.000000;3.000000");
        EXPECT_EQ(DBWindow::controlPoints(&window), points);
    }
}

TEST_F(DBWindowCodecsTest, LegacyTextsInTheSystemLocale)
{
    const struct
    {
        QLocale locale;
        const char *text;
        QVector<QPointF> expected;
    } cases[] = {
        { QLocale(QLocale::English, QLocale::UnitedStates),
          "1.500000;-2.000000|1,000.000000;3.000000",
          { QPointF(1.5, -2), QPointF(1000, 3) } },
        { QLocale(QLocale::Russian, QLocale::Russia), "1,500000;-2,000000", { QPointF(1.5, -2) } },
        { QLocale(QLocale::Russian, QLocale::Russia), "1000.5;x", { QPointF(1000.5, 0) } },
        { QLocale::c(), "", {} },
        { QLocale::c(), "1;2||3;4", { QPointF(1, 2), QPointF(3, 4) } },
        { QLocale::c(), "7|1;2;9", { QPointF(1, 2) } },
    };
    // Unreadable numbers become 0, so "1000.5;x" gives (1000.5, 0). Groups without a second number
    // are dropped and a third is ignored, so "7|1;2;9" gives just (1, 2).
    for (const auto &c : cases) {
        LocaleScope scope(c.locale);
        Bare<DBWindow> window(manager, 1);
        window.setData(c.text);
        EXPECT_EQ(DBWindow::controlPoints(&window), c.expected) << c.text;
    }
}

TEST_F(DBWindowCodecsTest, MoveoutParameters)
{
    Bare<DBWindow> window(manager, 1);
    DBWindow::setMoveoutCurveParameters(&window, 1.25, -2, 1e6, 0, 0.000001);
    EXPECT_EQ(window.data(), "1.250000|-2.000000|1000000.000000|0.000000|0.000001");
    double p[5] = { 9, 9, 9, 9, 9 };
    DBWindow::moveoutCurveParameters(&window, p[0], p[1], p[2], p[3], p[4]);
    EXPECT_EQ(QVector<double>(p, p + 5), (QVector<double> { 1.25, -2, 1e6, 0, 0.000001 }));

    // Anything but exactly five fields leaves all outputs untouched, so callers keep the defaults
    // they passed in; the five different start values would also show a swap.
    for (const char *text : { "1|2|3|4", "1|2|3|4|5|6", "" }) {
        window.setData(text);
        double q[5] = { 9, 8, 7, 6, 5 };
        DBWindow::moveoutCurveParameters(&window, q[0], q[1], q[2], q[3], q[4]);
        EXPECT_EQ(QVector<double>(q, q + 5), (QVector<double> { 9, 8, 7, 6, 5 })) << text;
    }

    LocaleScope scope(QLocale(QLocale::Russian, QLocale::Russia));
    window.setData("1,5|2|3|4|-0,25");
    DBWindow::moveoutCurveParameters(&window, p[0], p[1], p[2], p[3], p[4]);
    EXPECT_EQ(p[0], 1.5);
    EXPECT_EQ(p[4], -0.25);
}
