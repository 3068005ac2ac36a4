/*
 * Checks the conversion of points, sizes, rectangles and polygons to text and back. Numbers are
 * joined by semicolons and polygon points by a vertical bar, in a form independent of the default
 * locale. The unpack functions report success through an optional flag and return a default-built
 * value on malformed text. Round trips run over extreme doubles, while fixed strings pin the exact
 * text.
 */
#include "packnamespace.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <limits>

using namespace PackNameSpace;

namespace {

// Spans signed zeros, fractions without an exact binary form, the smallest denormal and the
// largest finite double, to catch a writer with too few digits or a reader that loses range.
const qreal extremes[] = { 0.0,
                           -0.0,
                           0.1,
                           -1.5,
                           1e-300,
                           1e300,
                           -1e300,
                           123456789.123456789,
                           std::numeric_limits<qreal>::denorm_min(),
                           std::numeric_limits<qreal>::max() };

} // namespace

TEST(PackNameSpace, PointAndSizeRoundTripExactly)
{
    for (qreal a : extremes) {
        for (qreal b : extremes) {
            bool ok = false;
            EXPECT_EQ(unpackPointF(packPointF(QPointF(a, b)), &ok), QPointF(a, b));
            EXPECT_TRUE(ok);
            const QPointF p = unpackPointF(packPointF(QPointF(a, b)));
            // The point comparison above is fuzzy in Qt, so the coordinates are also compared one
            // by one, which is exact.
            EXPECT_EQ(p.x(), a);
            EXPECT_EQ(p.y(), b);
            const QSizeF s = unpackSizeF(packSizeF(QSizeF(a, b)), &ok);
            EXPECT_TRUE(ok);
            EXPECT_EQ(s.width(), a);
            EXPECT_EQ(s.height(), b);
        }
    }
}

TEST(PackNameSpace, TextForms)
{
    EXPECT_EQ(packPointF(QPointF(0, 0)), "0;0");
    EXPECT_EQ(packSizeF(QSizeF(0, 0)), "0;0");
    EXPECT_EQ(packPointF(QPointF(-1.5, 0.1)), "-1.5;0.1");
    // A default QSizeF is -1 by -1, so an unset size has a text of its own, distinct from that of
    // a zero size.
    EXPECT_EQ(packSizeF(QSizeF()), "-1;-1");
    EXPECT_EQ(packRectF(QRectF(1, 2, 3, 4.25)), "1;2;3;4.25");
    EXPECT_EQ(packPolygonF(QPolygonF(QVector<QPointF> { QPointF(1, 2), QPointF(-3, 1e300) })),
              "1;2|-3;1e+300");
    EXPECT_EQ(packPolygonF(QPolygonF()), "");
}

TEST(PackNameSpace, TextDoesNotDependOnDefaultLocale)
{
    // Holds the default locale in force before the switch. Russian uses a decimal comma, so a
    // locale-aware conversion would give other text. Both conversions run before the default is
    // put back, since it is shared by the whole process.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    const QString text = packPointF(QPointF(12345.5, -0.25));
    const QPointF back = unpackPointF("12345.5;-0.25");
    QLocale::setDefault(saved);
    EXPECT_EQ(text, "12345.5;-0.25");
    EXPECT_EQ(back, QPointF(12345.5, -0.25));
}

TEST(PackNameSpace, RectAndPolygonRoundTrip)
{
    for (qreal a : extremes) {
        const QRectF rect(a, -a, 0.1, a);
        bool ok = false;
        const QRectF r = unpackRectF(packRectF(rect), &ok);
        EXPECT_TRUE(ok);
        EXPECT_EQ(r.x(), rect.x());
        EXPECT_EQ(r.y(), rect.y());
        EXPECT_EQ(r.width(), rect.width());
        EXPECT_EQ(r.height(), rect.height());
    }
    QPolygonF polygon;
    for (qreal a : extremes)
        polygon << QPointF(a, -a);
    bool ok = false;
    EXPECT_EQ(unpackPolygonF(packPolygonF(polygon), &ok), polygon);
    EXPECT_TRUE(ok);
    // An empty polygon packs to an empty string, so empty text is a success here, whereas for
    // points, sizes and rectangles it is an error.
    EXPECT_EQ(unpackPolygonF(packPolygonF(QPolygonF()), &ok), QPolygonF());
    EXPECT_TRUE(ok);
}

TEST(PackNameSpace, MalformedTextGivesDefaultAndNotOk)
{
    const char *twoNumberCases[] = { "",    "1",     "1;",      ";1",     "1;2;3",
                                     "a;b", "1,5;2", "1 000;2", "1;2|3;4" };
    for (const char *text : twoNumberCases) {
        SCOPED_TRACE(text);
        // Starts as true, so a false afterwards proves that the call wrote the flag.
        bool ok = true;
        EXPECT_EQ(unpackPointF(text, &ok), QPointF());
        EXPECT_FALSE(ok);
        ok = true;
        const QSizeF size = unpackSizeF(text, &ok);
        EXPECT_FALSE(ok);
        EXPECT_FALSE(size.isValid());
        EXPECT_EQ(size, QSizeF(-1, -1));
    }
    const char *rectCases[] = { "", "1;2;3", "1;2;3;4;5", "1;2;x;4" };
    for (const char *text : rectCases) {
        SCOPED_TRACE(text);
        bool ok = true;
        EXPECT_EQ(unpackRectF(text, &ok), QRectF());
        EXPECT_FALSE(ok);
    }
    // An empty piece beside a bar is an error, not a point to skip, and one bad point discards the
    // whole polygon: "1;2|3" returns nothing, not the first point.
    const char *polygonCases[] = { "1;2|", "|1;2", "1;2||3;4", "1;2|3", "x" };
    for (const char *text : polygonCases) {
        SCOPED_TRACE(text);
        bool ok = true;
        EXPECT_TRUE(unpackPolygonF(text, &ok).isEmpty());
        EXPECT_FALSE(ok);
    }
}

TEST(PackNameSpace, NullOkPointerIsAllowed)
{
    EXPECT_EQ(unpackPointF("bad"), QPointF());
    EXPECT_EQ(unpackPolygonF("1;2"), QPolygonF(QVector<QPointF> { QPointF(1, 2) }));
}
