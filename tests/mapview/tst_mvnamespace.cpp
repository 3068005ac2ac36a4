/*
 * Checks the free functions of MVNameSpace: the properties of each object kind, the point symbols
 * drawn into pixmaps and icons, and the corners of the star polygon. The expected kind properties
 * sit in one constant table that a single test walks. The symbol tests render to an image and
 * judge it by its pixels, through small predicates that count or compare colours. Nothing but the
 * constant table is shared, so the tests do not depend on their order.
 */
#include <mvnamespace.h>

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using namespace MVNameSpace;

namespace {

// The type is a plain int, so a row can also hold a value that is no single kind, such as 0, 3 or
// 65536.
struct KindCase
{
    int type;
    const char *name;
    bool icon;
    bool common;
    bool topmost;
};

// The sixteen single bits from 1 to 32768 come first, then three values that must be refused
// everywhere: no bit, two bits at once (3 = 1 + 2) and the first bit past the range. The four
// topmost kinds have neither name nor icon.
const KindCase kindCases[] = {
    { 1, "Grid", true, false, false },
    { 2, "Receivers", true, true, false },
    { 4, "Shots", true, true, false },
    { 8, "CDPs", true, true, false },
    { 16, "Active Pattern", true, false, false },
    { 32, "Attributes", true, true, false },
    { 64, "Basemaps", true, true, false },
    { 128, "SPS Receivers", true, true, false },
    { 256, "SPS Shots", true, true, false },
    { 512, "SPS Active Pattern", true, false, false },
    { 1024, "", false, false, true },
    { 2048, "", false, false, true },
    { 4096, "Active Pattern Attributes", true, false, false },
    { 8192, "Geometry Attributes", true, true, false },
    { 16384, "", false, false, true },
    { 32768, "", false, false, true },
    { 0, "", false, false, false },
    { 3, "", false, false, false },
    { 65536, "", false, false, false },
};

// QImage equality also depends on the pixel format, so both sides of a comparison are brought to
// the same one here.
QImage imageOf(const QPixmap &pixmap)
{
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
}

QImage iconImage(const QIcon &icon)
{
    return imageOf(icon.pixmap(64, 64));
}

// Demands full alpha, so a half-covered edge pixel is neither red nor transparent to these tests.
bool isRed(QRgb pixel)
{
    return qAlpha(pixel) == 255 && qRed(pixel) > 200 && qGreen(pixel) < 60 && qBlue(pixel) < 60;
}

bool isTransparent(QRgb pixel)
{
    return qAlpha(pixel) == 0;
}

// The test is a plain function pointer, so a lambda passed here must capture nothing.
int countPixels(const QImage &image, bool (*test)(QRgb))
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += test(image.pixel(x, y)) ? 1 : 0;
    }
    return count;
}

// Every pixel drawn is of the colour; faint antialiased edges carry too little alpha to keep
// their hue exactly, so they are left out.
bool onlyColour(const QImage &image, const QColor &color)
{
    // A blank image passes, since it has no pixel to reject. Callers therefore also check that
    // something was drawn.
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = QColor::fromRgba(image.pixel(x, y));
            // For Qt::red this accepts red from 215 to 255, and green and blue up to 40.
            if (pixel.alpha() >= 128
                && (qAbs(pixel.red() - color.red()) > 40 || qAbs(pixel.green() - color.green()) > 40
                    || qAbs(pixel.blue() - color.blue()) > 40))
                return false;
        }
    }
    return true;
}

} // namespace

TEST(MVNameSpaceTest, KindsTable)
{
    for (const KindCase &c : kindCases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(objectTypeName(c.type), QString::fromLatin1(c.name));
        EXPECT_EQ(!objectTypeIcon(c.type).pixmap(16, 16).isNull(), c.icon);
        EXPECT_EQ(hasCommonSettings(c.type), c.common);
        EXPECT_EQ(isTopmostObjectType(c.type), c.topmost);
        // 3 is the one value in the table that lies inside the range without being a single bit,
        // so it is excluded by hand.
        EXPECT_EQ(isObjectType(c.type), c.type > 0 && c.type < 65536 && c.type != 3);
    }
    EXPECT_EQ(imageOf(objectTypeIcon(8).pixmap(16, 16)), imageOf(objectTypeIcon(4).pixmap(16, 16)));
    // Keeps the check above from passing merely because all icons look alike.
    EXPECT_NE(imageOf(objectTypeIcon(2).pixmap(16, 16)), imageOf(objectTypeIcon(4).pixmap(16, 16)));
}

TEST(MVNameSpaceTest, SymbolSizesAndEmptySymbols)
{
    // The pixmap is the symbol size plus a margin on both sides: 10 + 2 * 6 = 22 for type 11, and
    // 10 + 2 * 3 = 16 for type 1.
    EXPECT_EQ(drawPoint(11, 10, Qt::red).size(), QSize(22, 22));
    EXPECT_EQ(drawPoint(1, 10, Qt::red).size(), QSize(16, 16));
    const QImage empty = imageOf(drawPoint(3, 0, Qt::red));
    EXPECT_EQ(empty.size(), QSize(6, 6));
    EXPECT_EQ(countPixels(empty, isTransparent), 36);
    // The neighbours of the valid range 1 to 14 still give a pixmap of the full size, 20 + 2 * 3 =
    // 26, with nothing drawn in it.
    for (int type : { 0, 15 }) {
        const QImage image = imageOf(drawPoint(type, 20, Qt::red));
        EXPECT_EQ(image.size(), QSize(26, 26));
        EXPECT_EQ(countPixels(image, isTransparent), 26 * 26) << type;
    }
}

TEST(MVNameSpaceTest, SymbolsAtSize20)
{
    enum Shape { Filled, Outlined, SkewCross, UprightCross };
    const struct
    {
        int type;
        Shape shape;
    } cases[] = { { 1, Filled },        { 2, Filled },       { 3, Filled },     { 4, Filled },
                  { 5, Filled },        { 6, Outlined },     { 7, Outlined },   { 8, Outlined },
                  { 9, Outlined },      { 10, Outlined },    { 11, SkewCross }, { 12, SkewCross },
                  { 13, UprightCross }, { 14, UprightCross } };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.type);
        // Types 11 and 13 carry the wider margin, so their images are 32 pixels wide and the
        // others 26.
        const int margin = c.type == 11 || c.type == 13 ? 6 : 3;
        const QImage image = imageOf(drawPoint(c.type, 20, Qt::red));
        ASSERT_EQ(image.size(), QSize(20 + 2 * margin, 20 + 2 * margin));
        const QRgb centre = image.pixel(margin + 10, margin + 10);
        EXPECT_TRUE(onlyColour(image, Qt::red));
        switch (c.shape) {
        case Filled:
            EXPECT_TRUE(isRed(centre));
            break;
        case Outlined:
            EXPECT_TRUE(isTransparent(centre));
            // A transparent centre alone would also hold for an empty image.
            EXPECT_GT(countPixels(image, isRed), 20);
            break;
        case SkewCross:
            EXPECT_TRUE(isRed(centre));
            // The arms run along the diagonals, so the middles of the top and left sides stay
            // clear; an upright cross would colour them.
            EXPECT_TRUE(isRed(image.pixel(margin + 3, margin + 3)));
            EXPECT_TRUE(isTransparent(image.pixel(margin + 10, margin + 1)));
            EXPECT_TRUE(isTransparent(image.pixel(margin + 1, margin + 10)));
            break;
        case UprightCross:
            EXPECT_TRUE(isRed(centre));
            EXPECT_TRUE(isRed(image.pixel(margin + 1, margin + 10)));
            // The reverse of the skew cross: here the corners must be clear.
            EXPECT_TRUE(isTransparent(image.pixel(margin + 2, margin + 2)));
            EXPECT_TRUE(isTransparent(image.pixel(margin + 18, margin + 18)));
            break;
        }
    }
}

TEST(MVNameSpaceTest, UprightCrossOfOddSizeSitsOnTheIntegerHalf)
{
    // 15 / 2 is 7 in integers, so the arms lie along row and column 7 of the symbol, which is 10
    // in the image.
    const QImage image = imageOf(drawPoint(14, 15, Qt::red));
    const int margin = 3;
    EXPECT_TRUE(isRed(image.pixel(margin + 1, margin + 7)));
    EXPECT_TRUE(isRed(image.pixel(margin + 7, margin + 1)));
    // Width 3 round line 7: rows and columns 6 to 8.
    EXPECT_TRUE(isTransparent(image.pixel(margin + 1, margin + 9)));
    EXPECT_TRUE(isTransparent(image.pixel(margin + 9, margin + 1)));
}

TEST(MVNameSpaceTest, PointIconsTakeTheColour)
{
    // Unlike drawPoint, an unknown type gives a null icon here, not a transparent one.
    EXPECT_TRUE(pointImageIcon(15, Qt::red).isNull());
    EXPECT_TRUE(pointImageIcon(0, Qt::red).isNull());
    for (int type = 1; type <= 14; ++type) {
        SCOPED_TRACE(type);
        // The second colour shows that the icon follows the argument and is not simply red.
        for (const QColor &color : { QColor(255, 0, 0), QColor(0, 128, 255) }) {
            const QImage image = iconImage(pointImageIcon(type, color));
            ASSERT_EQ(image.size(), QSize(64, 64));
            EXPECT_GT(countPixels(image, [](QRgb p) { return qAlpha(p) == 255; }), 100);
            EXPECT_TRUE(onlyColour(image, color));
        }
    }
}

TEST(MVNameSpaceTest, StarPolygon)
{
    const QPolygonF star = starPolygon(10, QPointF(0, 0));
    ASSERT_EQ(star.size(), 10);
    int tops = 0;
    for (const QPointF &corner : star) {
        // The y axis points down, so the top corner of a star of radius 10 is at (0, -10).
        if (qAbs(corner.x()) < 1e-9 && qAbs(corner.y() + 10) < 1e-9)
            ++tops;
        EXPECT_GE(corner.y(), -10 - 1e-9);
    }
    EXPECT_EQ(tops, 1);
    // Outer and inner corners alternate.
    EXPECT_NEAR(QLineF(QPointF(), star[0]).length(), 10, 1e-9);
    // The inner corners lie at 0.4 of the outer radius.
    EXPECT_NEAR(QLineF(QPointF(), star[1]).length(), 4, 1e-9);
}
