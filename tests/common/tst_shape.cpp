/*
 * Renders small square shapes and inspects single pixels. Tests pick a side length and a kind
 * number, which selects the drawing on top of the fill, and compare pixels with the fill and line
 * colours. Kinds 1 to 4 draw a cross, an outline, a circle and a rounded square with a plus; the
 * other kinds tried give the bare fill.
 */
#include "shape.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

// Yellow has no blue and the line colour is pure blue, so a pixel's blue channel tells how much of
// the line covers it.
const QColor Fill(Qt::yellow);
const QColor Line(Qt::blue);

QImage render(int side, int kind)
{
    Shape shape(side, kind, Fill, QPen(Line, 1));
    return shape.pixmap().toImage();
}

} // namespace

TEST(Shape, SideZeroGivesANullPixmap)
{
    Shape shape(0, 2, Fill, QPen(Line));
    EXPECT_TRUE(shape.pixmap().isNull());
    EXPECT_TRUE(shape.createPixmap().isNull());
}

TEST(Shape, PlainKindsFillTheWholeSquare)
{
    for (int kind : { 0, 5, -1 }) {
        const QImage image = render(8, kind);
        ASSERT_EQ(image.size(), QSize(8, 8));
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                ASSERT_EQ(image.pixelColor(x, y), Fill) << kind << " " << x << "," << y;
    }
}

TEST(Shape, OutlineLeavesTheLastColumnAndRowFilled)
{
    const QImage image = render(10, 2);
    // With side 10 the frame runs from 0 to 8, which leaves index 9 to the fill.
    for (int i = 0; i <= 8; ++i) {
        EXPECT_EQ(image.pixelColor(i, 0), Line) << i;
        EXPECT_EQ(image.pixelColor(0, i), Line) << i;
        EXPECT_EQ(image.pixelColor(i, 8), Line) << i;
        EXPECT_EQ(image.pixelColor(8, i), Line) << i;
    }
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(image.pixelColor(9, i), Fill) << i;
        EXPECT_EQ(image.pixelColor(i, 9), Fill) << i;
    }
    EXPECT_EQ(image.pixelColor(4, 4), Fill);
}

TEST(Shape, CrossRunsAlongBothDiagonals)
{
    const QImage image = render(9, 1);
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(image.pixelColor(i, i), Line) << i;
        EXPECT_EQ(image.pixelColor(i, 8 - i), Line) << i;
    }
    // In row 1 the diagonals pass x = 1 and x = 7, so x = 4 lies between them.
    EXPECT_EQ(image.pixelColor(4, 1), Fill);
}

TEST(Shape, RoundedSquareCarriesAPlus)
{
    // Antialiased: the one-pixel lines on x = 10 and y = 10 cover half of the pixel rows and
    // columns 9 and 10 each.
    const QImage image = render(20, 4);
    // Half coverage gives a blue of about 127, so the limit of 100 accepts both pixels of a
    // blended line and rejects the bare fill at 0.
    auto inked = [&image](int x, int y) { return image.pixelColor(x, y).blue() > 100; };
    for (int i = 6; i <= 14; ++i) {
        EXPECT_TRUE(inked(10, i) && inked(9, i)) << i;
        EXPECT_TRUE(inked(i, 10) && inked(i, 9)) << i;
    }
    EXPECT_FALSE(inked(10, 16)); // the plus ends at 15
    EXPECT_FALSE(inked(16, 10));
    EXPECT_FALSE(inked(7, 7));
    EXPECT_EQ(image.pixelColor(6, 6), Fill);
    EXPECT_EQ(image.pixelColor(0, 0), Fill); // outside the rounded corner
}

TEST(Shape, CircleStaysInsideItsSquare)
{
    const QImage image = render(12, 3);
    EXPECT_EQ(image.pixelColor(0, 0), Fill);
    EXPECT_EQ(image.pixelColor(11, 11), Fill);
    EXPECT_NE(image.pixelColor(1, 6), Fill); // left end of the circle
    EXPECT_EQ(image.pixelColor(6, 6), Fill); // centre, not filled by the pen
}

TEST(Shape, TransparentFillWithPlainKindIsInvisible)
{
    Shape shape(6, 0, Qt::transparent, QPen(Line));
    const QImage image = shape.pixmap().toImage();
    // An opaque pixmap would read 255 here, so the pixmap has to keep an alpha channel.
    EXPECT_EQ(image.pixelColor(3, 3).alpha(), 0);
}

TEST(Shape, CopiesKeepTheirPixmap)
{
    Shape a(6, 1, Fill, QPen(Line));
    Shape b = a;
    EXPECT_EQ(b.pixmap().toImage(), a.pixmap().toImage());
    EXPECT_EQ(b.color(), Fill);
    EXPECT_EQ(b.pen().color(), Line);
}
