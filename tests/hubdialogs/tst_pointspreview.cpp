/*
 * Drives a points preview pane on two small point files and checks its layers, shortcuts, fitted
 * extent, zooming, panning, wheel and drawn marks. The fixture's open() writes the files, builds
 * the pane in a shown host widget at a known viewport size and then calls refill(), so each test
 * starts from a fitted view. A test then sets the visible rectangle, calls a slot or sends an
 * event, and compares the new visible rectangle and the length of the zoom history. That history
 * lasts as long as the preview, so loops over one preview reset it or rely on it staying empty.
 */
#include "hubpointslayer.h"
#include "hubpointspreview.h"
#include "pointfixtures.h"

#include <graphicsscene.h>
#include <graphicsview.h>
#include <gridlayer.h>
#include <rectfunctions.h>
#include <zoomeventhandler.h>
#include <zoomlayer.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QShortcut>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

namespace {

// The tolerance grows with the larger side of b, the expected rectangle, and never falls below
// 1e-6: for a 10000-wide b it is 0.01.
bool near(const QRectF &a, const QRectF &b)
{
    const double eps = 1e-6 * qMax(1.0, qMax(b.width(), b.height()));
    return qAbs(a.x() - b.x()) < eps && qAbs(a.y() - b.y()) < eps
        && qAbs(a.width() - b.width()) < eps && qAbs(a.height() - b.height()) < eps;
}

std::string text(const QRectF &r)
{
    return QStringLiteral("(%1, %2, %3 x %4)")
        .arg(r.x())
        .arg(r.y())
        .arg(r.width())
        .arg(r.height())
        .toStdString();
}

class PointsPreviewTest : public ::testing::Test
{
protected:
    // The view has its final viewport size and the host is on screen before refill() fits the
    // view. ASSERT_TRUE compiles only in a function returning void, so the results are handed over
    // through the members.
    void open(HubPointsPreview::Kind kind, const QList<QPointF> &first,
              const QList<QPointF> &second, QSize viewport = QSize(300, 300))
    {
        // The old preview goes before the files it shows.
        preview.reset();
        // A new number per call keeps the files of two openings in one test apart: first1.ptd,
        // then first2.ptd.
        ++opened;
        firstFile = pointFile(dir.filePath(QStringLiteral("first%1.ptd").arg(opened)), first);
        secondFile = pointFile(dir.filePath(QStringLiteral("second%1.ptd").arg(opened)), second);
        preview = std::make_unique<HubPointsPreview>(kind, &host);
        // A frame would take its pixels off the viewport inside the fixed view size, and would
        // shift viewport coordinates against those of the grabbed image.
        view()->setFrameShape(QFrame::NoFrame);
        host.resize(800, 600);
        preview->page()->resize(800, 600);
        resizeViewport(viewport);
        host.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
        preview->refill(firstFile.get(), secondFile.get());
    }

    void resizeViewport(const QSize &size)
    {
        view()->setFixedSize(size);
        QApplication::processEvents();
    }

    GraphicsView *view() const { return preview->view(); }
    int history() const { return preview->zoomHandler()->zoomRects().size(); }

    // sendEvent() delivers before it returns, so the result can be read at once. The event points
    // at the viewport's centre, where a zoom about the pointer and one about the centre agree.
    void wheel(int delta)
    {
        const QPointF at(view()->viewport()->rect().center());
        QWheelEvent event(at, view()->viewport()->mapToGlobal(at.toPoint()), QPoint(),
                          QPoint(0, delta), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view()->viewport(), &event);
    }

    // Members are destroyed from last to first: the preview goes before its files and before host,
    // its parent, which would otherwise delete it a second time. The directory goes last.
    QTemporaryDir dir;
    int opened = 0;
    QWidget host;
    std::unique_ptr<GeoPointFile> firstFile;
    std::unique_ptr<GeoPointFile> secondFile;
    std::unique_ptr<HubPointsPreview> preview;
};

// The third point is the midpoint of the other two, so the bounds are 0..5000 by 0..3000. The
// receivers span 1000..4000 by 500..2500.
const QList<QPointF> sources = { QPointF(0, 0), QPointF(5000, 3000), QPointF(2500, 1500) };
const QList<QPointF> receivers = { QPointF(1000, 500), QPointF(4000, 2500) };

} // namespace

TEST_F(PointsPreviewTest, PageHoldsTheLayersShortcutsAndRulersInOrder)
{
    open(HubPointsPreview::DatasetPreview, sources, receivers);
    const QList<GraphicsLayer *> layers = view()->scene()->layers();
    ASSERT_EQ(layers.size(), 4);
    EXPECT_NE(dynamic_cast<ZoomLayer *>(layers.at(0)), nullptr);
    EXPECT_EQ(layers.at(1), preview->gridLayer());
    EXPECT_EQ(layers.at(2), preview->firstLayer());
    EXPECT_EQ(layers.at(3), preview->secondLayer());

    const QList<QShortcut *> shortcuts = view()->findChildren<QShortcut *>();
    QList<int> keys;
    for (QShortcut *s : shortcuts) {
        // The number holds modifier bits as well, so equality with a bare key also shows that no
        // modifier is needed.
        keys << s->key()[0];
        EXPECT_EQ(s->context(), Qt::WidgetShortcut);
    }
    EXPECT_EQ(keys,
              QList<int>({ Qt::Key_Plus, Qt::Key_Minus, Qt::Key_Up, Qt::Key_Down, Qt::Key_Left,
                           Qt::Key_Right }));
}

TEST_F(PointsPreviewTest, RefillFitsTheViewToTheExtent)
{
    // The points' bounds, grown by 1000 on each side, go into upRect(): 0..5000 by 0..3000 becomes
    // -1000..6000 by -1000..4000, a 7000 x 5000 rectangle. A null rectangle grown the same way is
    // 2000 x 2000.
    const QRectF sourcesRect = upRect(QRectF(-1000, -1000, 7000, 5000), 1.2, 1.2, 100, 100);
    const QRectF receiversRect = upRect(QRectF(0, -500, 5000, 4000), 1.2, 1.2, 100, 100);
    const QRectF emptyRect = upRect(QRectF(-1000, -1000, 2000, 2000), 1.2, 1.2, 100, 100);
    const struct
    {
        HubPointsPreview::Kind kind;
        QList<QPointF> first;
        QList<QPointF> second;
        QRectF extent;
    } cases[] = {
        { HubPointsPreview::DatasetPreview, sources, receivers, sourcesRect | receiversRect },
        // Empty dataset files still count, each as its grown null rectangle.
        { HubPointsPreview::DatasetPreview, {}, {}, emptyRect },
        { HubPointsPreview::SpsPreview, receivers, sources, sourcesRect | receiversRect },
        // An empty SPS file is left out.
        { HubPointsPreview::SpsPreview, {}, sources, sourcesRect },
        { HubPointsPreview::SpsPreview, receivers, {}, receiversRect },
        { HubPointsPreview::SpsPreview, {}, {}, QRectF(0, 0, 0, 0) },
    };
    for (const auto &c : cases) {
        open(c.kind, c.first, c.second);
        const QRectF expected = quadrate(c.extent);
        EXPECT_EQ(preview->gridLayer()->boundingRect(), expected) << text(c.extent);
        // An extent without size gives the view nothing to fit, so the checks end at the grid.
        if (expected.isNull())
            continue;
        EXPECT_EQ(view()->sceneRect(), expected);
        EXPECT_TRUE(near(view()->viewRect(), expected)) << text(view()->viewRect());
        EXPECT_EQ(history(), 0);
    }
}

TEST_F(PointsPreviewTest, ZoomInHalvesTheViewAboutItsCentre)
{
    // Each viewport has the aspect ratio of its visible rectangle, 5:3 or 1:1, so the view can
    // show it exactly. 100 x 60 halves to 50 x 30 starting at (25, 15). A side of 20 is refused
    // while 20.0001 is accepted, which places the limit at a result just above 10.
    const struct
    {
        QSize viewport;
        QRectF visible;
        QRectF expected; // null: refused
    } cases[] = {
        { QSize(500, 300), QRectF(0, 0, 100, 60), QRectF(25, 15, 50, 30) },
        { QSize(300, 300), QRectF(0, 0, 20, 20), QRectF() },
        { QSize(300, 300), QRectF(0, 0, 20.0001, 20.0001),
          QRectF(5.000025, 5.000025, 10.00005, 10.00005) },
    };
    open(HubPointsPreview::DatasetPreview, sources, receivers);
    for (const auto &c : cases) {
        resizeViewport(c.viewport);
        view()->setViewRect(c.visible);
        ASSERT_TRUE(near(view()->viewRect(), c.visible)) << text(view()->viewRect());
        // Cleared after the view is set up, so that the history counts the zoom alone.
        preview->zoomHandler()->reset();
        preview->zoomInTriggered();
        if (c.expected.isNull()) {
            EXPECT_TRUE(near(view()->viewRect(), c.visible));
            EXPECT_EQ(history(), 0);
        } else {
            EXPECT_TRUE(near(view()->viewRect(), c.expected)) << text(view()->viewRect());
            ASSERT_EQ(history(), 1);
            EXPECT_TRUE(near(preview->zoomHandler()->zoomRects().top(), c.visible));
        }
    }
}

TEST_F(PointsPreviewTest, ZoomOutStopsAtTheWholeSceneAndKeepsTheCentre)
{
    open(HubPointsPreview::DatasetPreview, sources, receivers);
    const QRectF scene = view()->sceneRect();
    // After the fit the whole scene is visible, so this call neither changes the view nor adds a
    // step.
    preview->zoomOutTriggered();
    EXPECT_TRUE(near(view()->viewRect(), scene));
    EXPECT_EQ(history(), 0);

    // A view near the scene's corner: doubled it would pass the scene, so it is cut back to the
    // scene's size about the view's own centre.
    const QRectF visible(scene.x(), scene.y(), scene.width() * 0.75, scene.height() * 0.75);
    view()->setViewRect(visible);
    preview->zoomOutTriggered();
    // The view's centre lies 0.375 of the scene's width from its edge, so the expected rectangle
    // starts 0.125 of that width outside the scene: keeping the centre wins over staying inside.
    QRectF expected(QPointF(), scene.size());
    expected.moveCenter(visible.center());
    EXPECT_TRUE(near(view()->viewRect(), expected)) << text(view()->viewRect());
    EXPECT_EQ(history(), 1);

    const QRectF small(scene.center(), QSizeF(100, 100));
    view()->setViewRect(small);
    preview->zoomOutTriggered();
    EXPECT_TRUE(near(view()->viewRect(), QRectF(small.x() - 50, small.y() - 50, 200, 200)));
    EXPECT_EQ(history(), 2);
}

TEST_F(PointsPreviewTest, PansByATenthWithoutHistory)
{
    // Shifts are in scene units, a tenth of the 100-unit side. Up adds to y, so y grows upwards in
    // the scene.
    const struct
    {
        void (HubPointsPreview::*slot)();
        QPointF shift;
    } cases[] = { { &HubPointsPreview::upTriggered, QPointF(0, 10) },
                  { &HubPointsPreview::downTriggered, QPointF(0, -10) },
                  { &HubPointsPreview::leftTriggered, QPointF(-10, 0) },
                  { &HubPointsPreview::rightTriggered, QPointF(10, 0) } };
    open(HubPointsPreview::DatasetPreview, sources, receivers);
    for (const auto &c : cases) {
        // Set anew for each direction so that the shifts do not add up. The history is not reset,
        // so a count of 0 also covers the directions before.
        const QRectF visible(1000, 1000, 100, 100);
        view()->setViewRect(visible);
        (preview.get()->*c.slot)();
        EXPECT_TRUE(near(view()->viewRect(), visible.translated(c.shift)))
            << text(view()->viewRect());
        EXPECT_EQ(history(), 0);
    }
}

TEST_F(PointsPreviewTest, WheelZoomsInOnlyWhenTurnedUp)
{
    // A delta of 0 counts as turned down: only a value above 0 halves the side, from 400 to 200,
    // and the others double it to 800.
    const struct
    {
        int delta;
        double factor;
    } cases[] = { { 120, 0.5 }, { 0, 2.0 }, { -120, 2.0 } };
    open(HubPointsPreview::DatasetPreview, sources, receivers);
    for (const auto &c : cases) {
        const QRectF visible(2000, 1000, 400, 400);
        view()->setViewRect(visible);
        preview->zoomHandler()->reset();
        wheel(c.delta);
        EXPECT_NEAR(view()->viewRect().width(), 400 * c.factor, 1e-6) << c.delta;
        // With the same invalid size on both sides, near() compares just the two centres.
        EXPECT_TRUE(near(QRectF(view()->viewRect().center(), QSizeF()),
                         QRectF(visible.center(), QSizeF())));
        EXPECT_EQ(history(), 1);
    }
}

TEST_F(PointsPreviewTest, RenderedPaneShowsCrossesAndSquaresAtThePoints)
{
    const QList<QPointF> shots = { QPointF(1000, 1000), QPointF(4000, 2000) };
    const QList<QPointF> stations = { QPointF(2000, 3000), QPointF(3500, 500) };
    open(HubPointsPreview::DatasetPreview, shots, stations);
    const QImage image = view()->grab().toImage();
    // Counts the pixels of exactly this colour in the 9 x 9 square around the point. Blended edge
    // pixels do not count, and valid() skips what falls outside the image.
    const auto colourNear = [this, &image](const QPointF &scenePoint, const QColor &color) {
        const QPoint at = view()->mapFromScene(scenePoint);
        int found = 0;
        for (int y = at.y() - 4; y <= at.y() + 4; ++y)
            for (int x = at.x() - 4; x <= at.x() + 4; ++x)
                found += image.valid(x, y) && image.pixelColor(x, y) == color;
        return found;
    };
    for (const QPointF &s : shots) {
        EXPECT_GE(colourNear(s, Qt::red), 8) << s.x() << "," << s.y();
        // Shots and stations lie more than 1500 units apart, so marks of the other kind stay out
        // of this square.
        EXPECT_EQ(colourNear(s, Qt::blue), 0);
    }
    for (const QPointF &r : stations) {
        EXPECT_GE(colourNear(r, Qt::blue), 12) << r.x() << "," << r.y();
        EXPECT_EQ(colourNear(r, Qt::red), 0);
    }
    // Nothing coloured where there is no point.
    EXPECT_EQ(colourNear(QPointF(2500, 1500), Qt::red) + colourNear(QPointF(2500, 1500), Qt::blue),
              0);
}
