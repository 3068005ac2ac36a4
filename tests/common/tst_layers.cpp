/*
 * Checks the size and painting of two graphics items that keep their pixel size at any zoom: a
 * text label joined to its anchor by a leader, and a node drawn from a pixmap. Items are painted
 * straight into an image, or through a view when the zoom matters, and inkBox() then measures what
 * was drawn. All the expected positions are relative to the item's origin, which the painter's
 * translation places in the image.
 */
#include "controlnodelayer.h"
#include "labellayer.h"
#include "shape.h"

#include <QFontMetrics>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// Unites the one-pixel squares of all pixels that differ from the background; with none, the
// rectangle stays null. The colour is compared with its alpha, so pass an opaque one, such as
// qRgb() gives.
QRect inkBox(const QImage &image, QRgb background)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != background)
                box |= QRect(x, y, 1, 1);
    return box;
}

// Renders the scene through a view at the given zoom.
QImage renderAtZoom(QGraphicsScene &scene, double zoom)
{
    QGraphicsView view(&scene);
    // The view is as large as the image, and without frame and scroll bars its viewport is too.
    // render() then copies pixel for pixel; otherwise it would scale the picture and the measured
    // sizes with it.
    view.setFixedSize(200, 200);
    view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.setFrameShape(QFrame::NoFrame);
    view.setSceneRect(-50, -50, 100, 100);
    view.scale(zoom, zoom);
    view.centerOn(0, 0);
    QImage image(200, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    view.render(&painter);
    return image;
}

} // namespace

TEST(LabelLayer, BoxGeometry)
{
    const struct
    {
        QString text;
        int offset, margin;
    } cases[] = { { "Pattern 1", 10, 2 }, { "", 10, 2 }, { "W", 4, 6 } };
    for (const auto &c : cases) {
        LabelLayer label;
        label.setText(c.text);
        label.setOffset(c.offset);
        label.setMargin(c.margin);
        QFont font;
        font.setStyleStrategy(QFont::PreferAntialias);
        // Text size depends on the installed font, so the expected box is measured here with the
        // same style strategy, not written as numbers.
        const QFontMetrics metrics(font);
        const int w = metrics.horizontalAdvance(c.text);
        const int h = metrics.boundingRect(c.text).height();
        const int e = c.offset + c.margin;
        // The anchor is the lower left corner, and the label extends up and to the right. For
        // offset 10 and margin 2, e is 12: an empty text gives the rectangle (0, -12, 12, 12).
        EXPECT_EQ(label.boundingRect(), QRectF(0, -(e + h), e + w, e + h)) << c.text.toStdString();
        EXPECT_TRUE(label.flags() & QGraphicsItem::ItemIgnoresTransformations);
        EXPECT_TRUE(label.flags() & QGraphicsItem::ItemNegativeZStacksBehindParent);
    }
}

TEST(LabelLayer, EmptyTextDrawsLeaderAndAMarginBox)
{
    LabelLayer label;
    label.setPen(QPen(Qt::red));
    label.setBackground(Qt::green);
    QImage image(60, 60, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.translate(10, 50); // the anchor
    // The style option is null here, so paint() has to manage without it.
    label.paint(&painter, nullptr);
    painter.end();

    // Anchor at (10, 50): the leader runs to (20, 40), the box from x 20 over margin pixels.
    const QRectF r = label.boundingRect();
    // The rectangle's top is -12, which puts the top at row 38; the box then spans rows 38 to 40.
    const int top = 50 + int(r.top());
    EXPECT_EQ(image.pixelColor(20, top), QColor(Qt::red)); // box corner
    EXPECT_EQ(image.pixelColor(21, top + 1), QColor(Qt::green)); // inside: margin by margin
    EXPECT_EQ(image.pixelColor(22, top + 2), QColor(Qt::red)); // opposite corner
    const QRect ink = inkBox(image, qRgb(255, 255, 255));
    EXPECT_GE(ink.left(), 9); // the antialiased leader starts at the anchor
    EXPECT_LE(ink.left(), 10);
    EXPECT_EQ(ink.top(), top);
    EXPECT_EQ(ink.right(), 22); // margin wide plus the outline pixel
    EXPECT_GE(ink.bottom(), 49);
}

TEST(LabelLayer, TextSitsMarginInsideTheBox)
{
    LabelLayer label;
    label.setText(QStringLiteral("MMMM"));
    // With no pen and a background as white as the image, neither leader nor box leaves a trace,
    // so inkBox() finds the glyphs alone.
    label.setPen(QPen(Qt::NoPen));
    label.setBackground(Qt::white);
    label.setTextPen(QPen(Qt::black));
    QImage image(200, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.translate(0, 90);
    label.paint(&painter, nullptr);
    painter.end();
    const QRect ink = inkBox(image, qRgb(255, 255, 255));
    const QRectF r = label.boundingRect();
    EXPECT_GE(ink.left(), 12); // offset + margin
    EXPECT_GE(ink.top(), 90 + int(r.top()) + 2);
    EXPECT_LE(ink.right(), int(r.right()));
}

TEST(ControlNodeLayer, SamePixelSizeAtTwoZooms)
{
    QGraphicsScene scene;
    auto *node = new ControlNodeLayer;
    node->setPixmap(Shape(9, 0, Qt::red, QPen(Qt::red)).pixmap());
    scene.addItem(node);
    EXPECT_EQ(node->boundingRect(), QRectF(-4.5, -4.5, 9, 9));

    const QRect near = inkBox(renderAtZoom(scene, 1.0), qRgb(255, 255, 255));
    const QRect far = inkBox(renderAtZoom(scene, 4.0), qRgb(255, 255, 255));
    EXPECT_EQ(near.size(), QSize(9, 9));
    // If the node followed the zoom of 4, it would be 36 pixels wide.
    EXPECT_EQ(far.size(), QSize(9, 9));
}

TEST(ControlNodeLayer, SelectedWithoutItsPixmapDrawsNothing)
{
    ControlNodeLayer node;
    node.setPixmap(Shape(6, 0, Qt::blue, QPen(Qt::blue)).pixmap());
    // Qt ignores setSelected() on an item that is not selectable, so the flag comes first.
    node.setFlag(QGraphicsItem::ItemIsSelectable, true);
    node.setSelected(true);
    EXPECT_TRUE(node.boundingRect().isEmpty());
    QImage image(20, 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.translate(10, 10);
    node.paint(&painter, nullptr);
    painter.end();
    EXPECT_TRUE(inkBox(image, qRgb(255, 255, 255)).isNull());
}
