/*
 * Exercises the view's mapping between scene and viewport, its painting on and off screen, the
 * device caches of its layers, and its answers to resizing and the mouse. A test builds a fixture
 * holding a scene and a view, sets the scene rectangle to show, then reads back the transform,
 * grabbed pixels or recorded signals. The cache tests first let a layer paint in red, change its
 * colour and call modify(), since only that call makes a cached picture stale. The last tests
 * cover who owns a layer and the defaults of a plain one.
 */
#include "graphicstestutil.h"

#include <QSignalSpy>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace GraphicsTest;

namespace {

struct ViewCase
{
    const char *name;
    QRectF rect;
};

// The viewport is 5 to 2. The two squares do not have that shape, so keeping the aspect ratio must
// show more than was asked for; the survey rectangles do, as 500 / 100 and 200 / 40 both give 5 px
// per unit. Coordinates near 7e6 show up a loss of precision that small ones would hide.
const ViewCase viewCases[] = {
    { "small", QRectF(0, 0, 500, 500) },
    { "map scene", QRectF(-1e9, -1e9, 2e9, 2e9) },
    { "survey, 5 px per unit", QRectF(5e5, 7e6, 100, 40) },
    { "survey, 50 px per unit", QRectF(5e5, 7e6, 10, 4) },
};

// Scene length of one pixel along each axis.
QSizeF pixelSize(const GraphicsView &view)
{
    const QRectF r = view.viewRect();
    return QSizeF(r.width() / view.viewport()->width(), r.height() / view.viewport()->height());
}

} // namespace

TEST(GraphicsView, ViewRectTable)
{
    for (bool yUp : { true, false }) {
        for (Qt::AspectRatioMode mode : { Qt::KeepAspectRatio, Qt::IgnoreAspectRatio }) {
            for (const ViewCase &c : viewCases) {
                SCOPED_TRACE(::testing::Message()
                             << c.name << " yUp " << yUp << " mode " << int(mode));
                ViewFixture f(yUp, QSize(500, 200));
                f.show();
                f.view.setViewRect(c.rect, mode, false);
                const QRectF shown = f.view.viewRect();
                const QSizeF px = pixelSize(f.view);
                // Without the aspect ratio each edge must match to within a pixel. With it the
                // view may show more than the rectangle but must contain it, and its pixels must
                // be square.
                if (mode == Qt::IgnoreAspectRatio) {
                    EXPECT_NEAR(shown.left(), c.rect.left(), px.width());
                    EXPECT_NEAR(shown.right(), c.rect.right(), px.width());
                    EXPECT_NEAR(shown.top(), c.rect.top(), px.height());
                    EXPECT_NEAR(shown.bottom(), c.rect.bottom(), px.height());
                } else {
                    EXPECT_LE(shown.left(), c.rect.left() + px.width());
                    EXPECT_GE(shown.right(), c.rect.right() - px.width());
                    EXPECT_LE(shown.top(), c.rect.top() + px.height());
                    EXPECT_GE(shown.bottom(), c.rect.bottom() - px.height());
                    EXPECT_NEAR(px.width(), px.height(), 1e-9 * px.width());
                }
                // The visible corners land on the viewport's corners.
                const QTransform t = f.view.transform();
                // QRectF calls the smaller y top, whichever way the scene points. With y up the
                // larger y, bottom(), is therefore the one at the upper edge of the viewport.
                const QPointF a = t.map(QPointF(shown.left(), yUp ? shown.bottom() : shown.top()));
                const QPointF b = t.map(QPointF(shown.right(), yUp ? shown.top() : shown.bottom()));
                EXPECT_NEAR(a.x(), 0, 1);
                EXPECT_NEAR(a.y(), 0, 1);
                EXPECT_NEAR(b.x(), 500, 1);
                EXPECT_NEAR(b.y(), 200, 1);
                // Mapping back from the viewport, exact and through the base (pixel precise).
                const QPointF centre = f.view.mapToSceneF(QPointF(250, 100));
                EXPECT_NEAR(centre.x(), shown.center().x(), px.width());
                EXPECT_NEAR(centre.y(), shown.center().y(), px.height());
                const QPointF base = f.view.mapToScene(QPoint(250, 100));
                EXPECT_NEAR(base.x(), shown.center().x(), px.width());
                EXPECT_NEAR(base.y(), shown.center().y(), px.height());
                EXPECT_EQ(f.view.mapFromScene(shown.center()), QPoint(250, 100));
                // Here high has the larger scene y. Viewport y grows downwards, so it comes out
                // smaller than low exactly when the scene's y points up.
                const QPointF high = t.map(QPointF(shown.center().x(), shown.bottom()));
                const QPointF low = t.map(QPointF(shown.center().x(), shown.top()));
                EXPECT_EQ(high.y() < low.y(), yUp);
            }
        }
    }
}

TEST(GraphicsView, LayerLandsOnItsPixels)
{
    struct PixelCase
    {
        QRectF view;
        QRectF layer;
    };
    // 50 px per unit in both cases; the layer covers x 100..250 px, 2..3 units from the top
    // (yUp) or 1..2 from the top (y down).
    const PixelCase cases[] = {
        { QRectF(0, 0, 10, 4), QRectF(2, 1, 3, 1) },
        { QRectF(5e5, 7e6, 10, 4), QRectF(5e5 + 2, 7e6 + 1, 3, 1) },
    };
    for (bool yUp : { true, false }) {
        for (const PixelCase &c : cases) {
            SCOPED_TRACE(::testing::Message() << "yUp " << yUp << " x " << c.view.x());
            ViewFixture f(yUp, QSize(500, 200));
            f.scene.addLayer(new FillLayer(c.layer, Qt::red));
            f.show();
            f.view.setViewRect(c.view, Qt::IgnoreAspectRatio, true);
            const QImage image = f.grab();
            // The layer covers y 1 to 2 of a view 4 units high. With y up its upper edge is y = 2,
            // at (4 - 2) * 50 = 100 px; with y down it is y = 1, at 50 px.
            const int top = yUp ? 100 : 50;
            auto red = [&](int x, int y) { return image.pixel(x, y) == qRgb(255, 0, 0); };
            // The probes stay one or two pixels inside the edges and two outside them, so rounding
            // at an edge cannot decide the result.
            EXPECT_TRUE(red(101, top + 1));
            EXPECT_TRUE(red(248, top + 48));
            EXPECT_FALSE(red(98, top + 25));
            EXPECT_FALSE(red(252, top + 25));
            EXPECT_FALSE(red(175, top - 2));
            EXPECT_FALSE(red(175, top + 52));
        }
    }
}

TEST(GraphicsView, RenderSceneEqualsView)
{
    for (bool yUp : { true, false }) {
        ViewFixture f(yUp, QSize(300, 200));
        f.scene.addLayer(new FillLayer(QRectF(10, 10, 40, 20), Qt::blue));
        f.scene.addLayer(new FillLayer(QRectF(60, 50, 20, 30), Qt::green));
        f.show();
        f.view.setViewRect(QRectF(0, 0, 150, 100), Qt::IgnoreAspectRatio);
        QImage rendered(300, 200, QImage::Format_RGB32);
        rendered.fill(Qt::white);
        QPainter painter(&rendered);
        // The target has the viewport's size and the source is what the view shows, so both
        // pictures are at 2 px per unit and can be compared pixel by pixel.
        f.view.renderScene(&painter, QRectF(0, 0, 300, 200), f.view.viewRect());
        painter.end();
        EXPECT_EQ(rendered, f.grab()) << "yUp " << yUp;
    }
}

// Off screen nothing bounds a layer's device cache to what is shown: a survey line tens of
// kilometres long at 1 px/m got a cache pixmap as long, and a whole survey one of gigabytes.
TEST(GraphicsView, RenderSceneBoundsTheCachesOfDeviceCachedLayers)
{
    const QRectF shown(30000, 30000, 200, 100);
    const struct
    {
        const char *name;
        QRectF layer;
        QPoint inside;
    } cases[] = {
        { "line 30 km long at 1 px/m", QRectF(15000, 29800, 30000, 500), QPoint(100, 50) },
        { "layer inside the picture", QRectF(30050, 30020, 50, 40), QPoint(75, 50) },
        { "layer as wide as the picture", QRectF(30000, 30040, 200, 20), QPoint(100, 50) },
    };
    for (bool yUp : { true, false }) {
        for (const auto &c : cases) {
            SCOPED_TRACE(::testing::Message() << c.name << " yUp " << yUp);
            ViewFixture f(yUp, QSize(200, 100));
            FillLayer *layer = f.showCachedLayer(c.layer, shown);
            // Forgets the sizes recorded while the layer was on screen, so that only the painting
            // by renderScene() counts.
            layer->largestDevice = QSize();
            QImage rendered(200, 100, QImage::Format_RGB32);
            rendered.fill(Qt::white);
            QPainter painter(&rendered);
            f.view.renderScene(&painter, QRectF(rendered.rect()), shown);
            painter.end();
            // The cache may exceed the 200 by 100 picture by a fifth each way. At 1 px per unit
            // the first layer cached whole would be 30000 px wide.
            EXPECT_LE(layer->largestDevice.width(), 240);
            EXPECT_LE(layer->largestDevice.height(), 120);
            // The probe lies in the layer for both directions of y. The second layer, for
            // instance, covers rows 40 to 80 with y up and rows 20 to 60 with y down, and row 50
            // is in both.
            EXPECT_EQ(rendered.pixel(c.inside), qRgb(255, 0, 0));
            EXPECT_EQ(rendered, f.grab());
            // Whatever renderScene() does to bound the cache, the layer must have its own cache
            // mode again afterwards.
            EXPECT_EQ(layer->cacheMode(), QGraphicsItem::DeviceCoordinateCache);
        }
    }
}

TEST(GraphicsView, ModifyRepaintsCachedLayerOnce)
{
    ViewFixture f(true, QSize(200, 200));
    FillLayer *layer = f.showCachedLayer(QRectF(0, 0, 100, 100), QRectF(0, 0, 100, 100));
    EXPECT_EQ(f.grab().pixel(100, 100), qRgb(255, 0, 0));
    // Lets repaints still pending from the set-up finish, so that they are not counted below.
    QApplication::processEvents();

    // The device cache keeps the old picture until modify().
    layer->setColor(Qt::blue);
    layer->paints = 0;
    // Repainting the viewport alone must be served from the cache: the pixel stays red and the
    // layer's paint function is not called.
    f.view.viewport()->update();
    QApplication::processEvents();
    EXPECT_EQ(f.grab().pixel(100, 100), qRgb(255, 0, 0));
    EXPECT_EQ(layer->paints, 0);

    // Ten calls before the event loop runs must merge into a single paint.
    for (int i = 0; i < 10; ++i)
        layer->modify();
    // The second pass delivers what the first one may have queued, so a late extra paint would be
    // counted too.
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(layer->paints, 1);
    EXPECT_EQ(f.grab().pixel(100, 100), qRgb(0, 0, 255));
}

// A layer larger than the view keeps in its device cache only the part in view. When the same
// paint that follows modify() also moves or grows that part, Qt repaints only the strip newly in
// view and keeps the old picture elsewhere: a band of the trace display whose moveout had changed
// stayed blank on most traces after the window grew.
TEST(GraphicsView, ModifyRepaintsAllOfACachedLayerMovedOrGrownInTheSamePaint)
{
    // Each new rectangle overlaps the first one, x 100 to 300 and y 100 to 200, in part. Panned
    // down, for example, 30 units are new and 70 were in view before; those 70 are where the old
    // picture could survive.
    const struct
    {
        const char *name;
        QRectF shown; // after the modify
        QSize port;
    } cases[] = {
        { "panned down", QRectF(100, 130, 200, 100), QSize(200, 100) },
        { "panned right", QRectF(140, 100, 200, 100), QSize(200, 100) },
        { "panned both ways", QRectF(60, 70, 200, 100), QSize(200, 100) },
        { "view grown", QRectF(100, 100, 200, 140), QSize(200, 140) },
    };
    for (bool yUp : { true, false }) {
        for (const auto &c : cases) {
            SCOPED_TRACE(::testing::Message() << c.name << " yUp " << yUp);
            ViewFixture f(yUp, QSize(200, 100));
            // Ten views wide and high at 1 px per unit.
            FillLayer *layer =
                f.showCachedLayer(QRectF(-1000, -1000, 2000, 2000), QRectF(100, 100, 200, 100));
            // Proves that the cache holds the red picture before the change; otherwise a blue
            // result would say nothing about stale content.
            ASSERT_EQ(f.grab().pixel(100, 50), qRgb(255, 0, 0));

            layer->setColor(Qt::blue);
            // No events are processed between here and the end of the view's change, so the
            // modification and the move or growth reach the same paint.
            layer->modify();
            // The size is set before the rectangle, because a resize changes the rectangle shown.
            f.view.resize(c.port);
            f.view.setViewRect(c.shown, Qt::IgnoreAspectRatio);
            QApplication::processEvents();
            const QImage image = f.grab();
            ASSERT_EQ(image.size(), c.port);
            // Stale content would fill only part of the view, so every pixel is checked rather
            // than a sample.
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x)
                    ASSERT_EQ(image.pixel(x, y), qRgb(0, 0, 255)) << x << ", " << y;
            }
        }
    }
}

// A layer no larger than the view is cached whole, and modify() repaints it whole into the same
// pixmap: a new one each time met memory fresh from the system. One larger than the view, now or
// at a paint since, gets a new pixmap. Either way the view shows the new picture however the
// layer or the view changed in the same paint, before the modify or after it.
TEST(GraphicsView, ModifyKeepsTheDeviceCacheOfALayerCachedWhole)
{
    const QRectF inView(150, 120, 100, 50);
    const QRectF large(-1000, -1000, 2000, 2000);
    const QRectF shownFirst(100, 100, 200, 100);
    // The pixmap must be kept only where the layer fits in the view both before and after. In the
    // shrunk view the layer of 100 by 50 units exceeds the 60 by 30 shown. In the last row the
    // layer fits at the end, but its 300 by 150 units did not fit in the first view of 200 by 100.
    const struct
    {
        const char *name;
        QRectF painted; // the layer before the modify
        QRectF modified; // and after it
        QRectF shown; // the view after the modify
        QSize port;
        bool keeps; // the layer's pixmap; otherwise not looked at
    } cases[] = {
        { "modified alone", inView, inView, shownFirst, QSize(200, 100), true },
        { "panned", inView, inView, QRectF(70, 90, 200, 100), QSize(200, 100), true },
        { "view grown", inView, inView, QRectF(100, 100, 300, 150), QSize(300, 150), true },
        { "view shrunk within the layer", inView, inView, QRectF(150, 120, 60, 30), QSize(60, 30),
          false },
        { "layer grown beyond the view", inView, large, shownFirst, QSize(200, 100), false },
        { "layer shrunk into the view", large, inView, shownFirst, QSize(200, 100), false },
        { "view grown around a layer larger before", QRectF(100, 100, 300, 150),
          QRectF(100, 100, 300, 150), QRectF(50, 75, 400, 200), QSize(400, 200), false },
    };
    // Both orders are run, because the cache must come out right whether modify() sees the old
    // view or the new one.
    for (bool viewFirst : { false, true }) {
        for (const auto &c : cases) {
            SCOPED_TRACE(::testing::Message() << c.name << (viewFirst ? ", view first" : ""));
            ViewFixture f(true, QSize(200, 100));
            FillLayer *layer = f.showCachedLayer(c.painted, shownFirst);
            f.grab();
            const qint64 pixmap = layer->lastPixmap;
            // Zero would mean that no pixmap was noted, and the comparison below would be empty.
            ASSERT_NE(pixmap, 0);

            const auto changeView = [&] {
                f.view.resize(c.port);
                f.view.setViewRect(c.shown, Qt::IgnoreAspectRatio);
            };
            if (viewFirst)
                changeView();
            layer->setColor(Qt::blue);
            layer->setRect(c.modified);
            layer->modify();
            if (!viewFirst)
                changeView();
            QApplication::processEvents();
            const QImage image = f.grab();
            ASSERT_EQ(image.size(), c.port);
            if (c.keeps)
                EXPECT_EQ(layer->lastPixmap, pixmap);
            // The layer's place in the viewport after the change, in pixels. For the first row it
            // spans columns 50 to 150 and rows 30 to 80.
            const QRect device = f.view.mapFromScene(c.modified).boundingRect();
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    const QPoint at(x, y);
                    // A margin of one pixel on either side of the edge is left unchecked, as
                    // rounding may colour it either way. Inside it the new colour must show, and
                    // outside it the white background, which also catches remains of a larger old
                    // layer.
                    if (device.adjusted(1, 1, -1, -1).contains(at))
                        ASSERT_EQ(image.pixel(at), qRgb(0, 0, 255)) << x << ", " << y;
                    else if (!device.adjusted(-1, -1, 1, 1).contains(at))
                        ASSERT_EQ(image.pixel(at), qRgb(255, 255, 255)) << x << ", " << y;
                }
            }
        }
    }
}

// An image or a print of the scene paints the layers off the screen, through a device cache of
// its own; after a modify() a second image of the same size shows the new picture, as does a
// second view of the scene.
TEST(GraphicsView, ModifyRepaintsAlsoTheCachesOffTheViewAndOfOtherViews)
{
    for (bool secondView : { false, true }) {
        SCOPED_TRACE(secondView ? "second view" : "off screen");
        ViewFixture f(true, QSize(200, 100));
        FillLayer *layer = f.showCachedLayer(QRectF(150, 120, 100, 50), QRectF(100, 100, 200, 100));
        GraphicsView other(true);
        other.setScene(&f.scene);
        other.resize(200, 100);
        // Paints the same scene rectangle by the route under test: through the second view, or by
        // QGraphicsScene::render() into an image, where the null target rectangle stands for the
        // whole image.
        const auto picture = [&] {
            if (secondView) {
                other.setViewRect(QRectF(100, 100, 200, 100), Qt::IgnoreAspectRatio);
                return other.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
            }
            QImage image(200, 100, QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            f.scene.render(&painter, QRectF(), QRectF(100, 100, 200, 100),
                           Qt::IgnoreAspectRatio);
            return image;
        };
        if (secondView)
            other.show();
        // This first picture fills the other cache with red. Without it there would be nothing
        // stale for the last check to find. Pixel (100, 50) is in the layer whether or not y is
        // flipped, as the layer covers rows 30 to 80 or 20 to 70.
        ASSERT_EQ(picture().pixel(100, 50), qRgb(255, 0, 0));

        layer->setColor(Qt::blue);
        layer->modify();
        QApplication::processEvents();
        // The first view is brought up to date before the second picture is taken, so its repaint
        // must not use up the modification for the other caches.
        ASSERT_EQ(f.grab().pixel(100, 50), qRgb(0, 0, 255));
        EXPECT_EQ(picture().pixel(100, 50), qRgb(0, 0, 255));
    }
}

TEST(GraphicsView, ViewRectChangedOncePerChange)
{
    ViewFixture f(true);
    f.show();
    QSignalSpy spy(&f.view, &GraphicsView::viewRectChanged);
    f.view.setViewRect(QRectF(0, 0, 400, 300), Qt::IgnoreAspectRatio);
    EXPECT_EQ(spy.count(), 1);
    // Neither call changes anything. The second rectangle has a negative height and normalises to
    // (0, 0, 400, 300), the one already shown.
    f.view.setViewRect(QRectF(0, 0, 400, 300), Qt::IgnoreAspectRatio);
    f.view.setViewRect(QRectF(0, 300, 400, -300), Qt::KeepAspectRatio);
    EXPECT_EQ(spy.count(), 1);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // A null rectangle, one without width or height and one with a NaN or infinite value are all
    // ignored: no signal is sent and the view keeps its last good rectangle.
    for (const QRectF &bad : { QRectF(), QRectF(5, 5, 0, 10), QRectF(5, 5, 10, 0),
                               QRectF(nan, 0, 10, 10), QRectF(0, 0, inf, 10) }) {
        f.view.setViewRect(bad, Qt::KeepAspectRatio);
        f.view.setViewRect(bad, Qt::IgnoreAspectRatio);
    }
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(f.view.viewRect(), QRectF(0, 0, 400, 300));
    f.view.setViewRect(QRectF(10, 0, 400, 300), Qt::IgnoreAspectRatio);
    ASSERT_EQ(spy.count(), 2);
    // The signal carries the new rectangle as its argument.
    EXPECT_EQ(spy.last().at(0).toRectF(), QRectF(10, 0, 400, 300));
}

TEST(GraphicsView, RectSetBeforeShowAppearsAfterShow)
{
    ViewFixture f(true, QSize(200, 100));
    f.scene.addLayer(new FillLayer(QRectF(0, 0, 10, 10), Qt::red));
    // The spy is in place before the rectangle is set, so the single signal expected covers both
    // the call and the showing of the window.
    QSignalSpy spy(&f.view, &GraphicsView::viewRectChanged);
    f.view.setViewRect(QRectF(0, 0, 20, 10), Qt::IgnoreAspectRatio);
    f.show();
    EXPECT_EQ(spy.count(), 1);
    EXPECT_EQ(f.view.viewRect(), QRectF(0, 0, 20, 10));
    const QImage image = f.grab();
    // 200 px for 20 units is 10 px per unit, so the layer fills the left 100 columns over the full
    // height and the rest stays white.
    EXPECT_EQ(image.pixel(50, 50), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(150, 50), qRgb(255, 255, 255));
}

TEST(GraphicsView, ResizeKeepsScaleAndCorner)
{
    ViewFixture f(false, QSize(200, 100));
    // The alignment picks the corner that stays put when the view is resized.
    f.view.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    f.show();
    f.view.setViewRect(QRectF(100, 1000, 200, 100), Qt::IgnoreAspectRatio);
    f.view.resize(400, 300);
    QApplication::processEvents();
    // The scale stays at 1 px per unit, so 200 more pixels each way show 200 more units to the
    // right and downwards.
    EXPECT_EQ(f.view.viewRect(), QRectF(100, 1000, 400, 300));

    // With resize fit the rectangle is kept and the scale gives way: 100 px for 50 units makes 2
    // px per unit.
    f.view.setResizeFit(true);
    f.view.setViewRect(QRectF(0, 0, 50, 50), Qt::IgnoreAspectRatio);
    f.view.resize(100, 100);
    QApplication::processEvents();
    EXPECT_EQ(f.view.viewRect(), QRectF(0, 0, 50, 50));
    EXPECT_DOUBLE_EQ(f.view.transform().m11(), 2.0);
}

TEST(GraphicsView, ResizeKeepsCentreByDefault)
{
    ViewFixture f(true, QSize(200, 100));
    f.show();
    f.view.setViewRect(QRectF(0, 0, 200, 100), Qt::IgnoreAspectRatio);
    f.view.resize(400, 100);
    QApplication::processEvents();
    // The 200 extra pixels show 200 extra units, shared equally between the left and the right.
    EXPECT_EQ(f.view.viewRect(), QRectF(-100, 0, 400, 100));
}

TEST(GraphicsView, HandDragMovesByMouseDeltaPastSceneRect)
{
    for (bool yUp : { true, false }) {
        ViewFixture f(yUp, QSize(200, 100));
        // The scene rectangle is exactly what the view shows, which leaves a plain QGraphicsView
        // no room to scroll. The drag must work all the same, and must not get its room by
        // enlarging this rectangle.
        f.view.setSceneRect(QRectF(0, 0, 100, 50));
        f.show();
        f.view.setViewRect(QRectF(0, 0, 100, 50), Qt::IgnoreAspectRatio); // 2 px per unit
        f.view.setDragMode(QGraphicsView::ScrollHandDrag);
        QSignalSpy spy(&f.view, &GraphicsView::viewRectChanged);
        QWidget *port = f.view.viewport();
        sendMouse(port, QEvent::MouseButtonPress, QPoint(100, 50), Qt::LeftButton, Qt::LeftButton);
        sendMouse(port, QEvent::MouseMove, QPoint(140, 70), Qt::NoButton, Qt::LeftButton);
        sendMouse(port, QEvent::MouseMove, QPoint(300, 90), Qt::NoButton, Qt::LeftButton);
        sendMouse(port, QEvent::MouseButtonRelease, QPoint(300, 90), Qt::LeftButton, Qt::NoButton);
        // One signal for each of the two moves; the press and the release add none.
        EXPECT_EQ(spy.count(), 2);
        // 200 px right and 40 px down: the content follows the mouse.
        const QRectF r = f.view.viewRect();
        // 200 px at 2 px per unit are 100 units to the left. The 40 px downwards are 20 units,
        // which raise y when it points up and lower it when it points down.
        EXPECT_DOUBLE_EQ(r.left(), -100);
        EXPECT_DOUBLE_EQ(r.top(), yUp ? 20 : -20);
        EXPECT_EQ(f.view.sceneRect(), QRectF(0, 0, 100, 50));
    }
}

TEST(GraphicsView, MouseCursorReportsScenePosition)
{
    ViewFixture f(true, QSize(200, 100));
    f.show();
    f.view.setViewRect(QRectF(0, 0, 100, 50), Qt::IgnoreAspectRatio);
    QSignalSpy spy(&f.view, &GraphicsView::mouseCursorChanged);
    // Moved without a button, since the position is also reported while hovering. At 2 px per unit
    // x is 20 / 2 = 10, and y counts down from the upper edge: 50 - 10 / 2 = 45.
    sendMouse(f.view.viewport(), QEvent::MouseMove, QPoint(20, 10), Qt::NoButton, Qt::NoButton);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toPointF(), QPointF(10, 45));
}

TEST(GraphicsScene, LayersOwnedInAddOrder)
{
    auto *scene = new GraphicsScene;
    auto *a = new FillLayer(QRectF(0, 0, 1, 1), Qt::red);
    auto *b = new FillLayer(QRectF(0, 0, 1, 1), Qt::red);
    scene->addLayer(a);
    scene->addLayer(b);
    // Adding a layer again neither lists it twice nor moves it to the end.
    scene->addLayer(a);
    EXPECT_EQ(scene->layers(), (QList<GraphicsLayer *> { a, b }));
    // Removal hands the layer back to the caller, so the test has to delete it itself.
    scene->removeLayer(a);
    EXPECT_EQ(scene->layers(), QList<GraphicsLayer *> { b });
    EXPECT_EQ(a->scene(), nullptr);
    delete b; // a layer deleted by its owner leaves the list
    EXPECT_TRUE(scene->layers().isEmpty());
    scene->addLayer(new FillLayer(QRectF(0, 0, 1, 1), Qt::red));
    // Takes the layer still in the scene with it; the removed one is untouched and is deleted
    // next.
    delete scene;
    delete a;
}

TEST(GraphicsLayer, TypeAndNoMouse)
{
    GraphicsLayer plain;
    EXPECT_EQ(plain.type(), int(QGraphicsItem::UserType));
    // Declared after its parent, so it is destroyed first and leaves it. In the other order the
    // parent's destructor would delete a child that lives on the stack.
    GraphicsLayer label(&plain, QGraphicsItem::UserType + 7);
    EXPECT_EQ(label.type(), QGraphicsItem::UserType + 7);
    EXPECT_EQ(label.parentItem(), &plain);
    EXPECT_EQ(plain.acceptedMouseButtons(), Qt::NoButton);
}
