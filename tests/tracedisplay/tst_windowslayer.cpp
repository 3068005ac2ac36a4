#include "controlnodelayer.h"
#include "shape.h"
#include "tdfixture.h"
#include "tdquadranglewindowsfitter.h"
#include "tdquadranglewindowslayer.h"
#include "tdquadranglewindowssettings.h"
#include "tdwindowvertexnodeslayer.h"
#include "windownamespace.h"

#include <QBuffer>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QSvgGenerator>
#include <cmath>

#include <gtest/gtest.h>

// Markers in failure messages by place and vertex.
void PrintTo(const TDWindowVertexMarker &marker, std::ostream *out)
{
    *out << "(" << marker.position.x() << ", " << marker.position.y() << ") vertex "
         << marker.vertexIndex;
}

namespace {

const QSize Frame(400, 300);

QImage blankFrame()
{
    QImage image(Frame, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
}

QImage paintedByLayer(const QList<QVector<QPointF>> &polygons, const QTransform &zoom = {})
{
    TDQuadrangleWindowsSettings settings;
    TDQuadrangleWindowsLayer layer;
    layer.setWindowsSettings(&settings);
    layer.setPolygons(polygons);
    QImage image = blankFrame();
    QPainter painter(&image);
    painter.setTransform(zoom);
    layer.paint(&painter, nullptr, nullptr);
    return image;
}

// What the outlines look like as one path: stroked antialiased with the window's opaque
// 2-pixel pen, then filled in its translucent colour.
QImage paintedAsOnePath(const QList<QVector<QPointF>> &polygons, const QTransform &zoom = {})
{
    const TDQuadrangleWindowsSettings settings;
    QPainterPath path;
    for (const QVector<QPointF> &polygon : polygons) {
        path.addPolygon(QPolygonF(polygon));
        path.closeSubpath();
    }
    QImage image = blankFrame();
    QPainter painter(&image);
    painter.setTransform(zoom);
    QColor color = settings.color();
    QPen pen(QBrush(color.rgb()), 2.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    pen.setCosmetic(true);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.strokePath(path, pen);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillPath(path, color);
    return image;
}

// The view's picture of the nodes over white: one item of its own per node ignoring the view's
// transformations, or all of them in one nodes layer.
QImage viewOfNodes(const QVector<QPointF> &positions, const QPixmap &pixmap,
                   const QTransform &zoom, bool asItems)
{
    QGraphicsScene scene;
    auto *parent = new GraphicsLayer;
    scene.addItem(parent);
    if (asItems) {
        for (const QPointF &position : positions) {
            auto *node = new ControlNodeLayer(parent);
            node->setPixmap(pixmap);
            node->setPos(position);
        }
    } else {
        auto *nodes = new TDWindowVertexNodesLayer(parent);
        nodes->setNodes(positions, pixmap);
    }
    scene.setSceneRect(-1000, -1000, 2000, 2000);
    QGraphicsView view(&scene);
    view.setFrameShape(QFrame::NoFrame);
    view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.setBackgroundBrush(Qt::white);
    view.resize(Frame);
    view.setTransform(zoom);
    view.centerOn(13.3, 7.1);
    return view.grab().toImage();
}

} // namespace

// A window's vertex nodes are drawn by one item instead of an item each: tens of thousands of
// items (an edge on every trace of a big seismogram) took longer than the seismogram. The one
// item paints the very pixels the items did, overlapping nodes and nodes cut at the view's
// edges included, at any zoom.
TEST(WindowsLayer, NodesInOneItemLookAsItemsOfTheirOwn)
{
    const TDQuadrangleWindowsSettings settings;
    QVector<QPointF> positions;
    for (int i = 0; i < 300; ++i)
        positions.append({ -400 + 2.7 * i, std::fmod(i * 37.3, 500) - 250 });
    positions.append({ 0.25, 0.5 }); // twice on one spot
    positions.append({ 0.25, 0.5 });
    for (const QTransform &zoom :
         { QTransform(), QTransform::fromScale(0.37, 1.9), QTransform::fromScale(3.25, 0.013),
           QTransform::fromScale(-1.5, 0.8), QTransform::fromScale(0.0007, 41.3) }) {
        for (const QPixmap &pixmap :
             { settings.vertexShape().pixmap(), settings.selectedVertexShape().pixmap() }) {
            const QImage items = viewOfNodes(positions, pixmap, zoom, true);
            EXPECT_NE(items, viewOfNodes({}, pixmap, zoom, true));
            EXPECT_EQ(viewOfNodes(positions, pixmap, zoom, false), items);
        }
    }
}

// Nodes that a later node paints over again are left out: an edge on every trace of a seismogram
// denser than the screen drew ten nodes to a pixel. What shows is what every node drawn in turn
// shows, the nodes' corners on, near and between half pixels, for opaque pixmaps and
// translucent ones, which are all drawn.
TEST(WindowsLayer, NodesPaintedOverLookAsEveryNodeDrawn)
{
    QVector<QPointF> positions;
    for (int i = 0; i < 400; ++i) {
        const double step = 0.05 * i;
        positions.append({ step, 0.0 }); // a row, many to a pixel
        positions.append({ 30.0, 0.4 * step }); // a column
        positions.append({ -40 + 0.6 * step, 20 - 0.35 * step });
        positions.append({ -200 + step, -160 + step }); // cut at the view's edges
    }
    const TDQuadrangleWindowsSettings settings;
    const QPixmap translucent = Shape(10, 3, QColor(255, 0, 0, 90), QPen(Qt::black)).pixmap();
    ASSERT_TRUE(translucent.hasAlphaChannel());
    for (const QTransform &zoom :
         { QTransform(), QTransform::fromScale(0.5, 2.0), QTransform::fromScale(1.0 / 3, -0.7) }) {
        for (const QPixmap &pixmap : { settings.vertexShape().pixmap(),
                                       settings.selectedVertexShape().pixmap(), translucent })
            EXPECT_EQ(viewOfNodes(positions, pixmap, zoom, false),
                      viewOfNodes(positions, pixmap, zoom, true));
    }
}

// Printers, PDF and SVG place a pixmap where it lies, between pixels: a node a tenth of a pixel
// before the next is not painted over by it there, and every node is drawn.
TEST(WindowsLayer, NodesDrawnBetweenPixelsAreEveryOneKept)
{
    QVector<QPointF> positions;
    for (int i = 0; i < 200; ++i)
        positions.append({ 50 + 0.1 * i, 100.0 });
    GraphicsLayer parent;
    TDWindowVertexNodesLayer nodes(&parent);
    nodes.setNodes(positions, TDQuadrangleWindowsSettings().selectedVertexShape().pixmap());
    QBuffer svg;
    QSvgGenerator generator;
    generator.setSize(Frame);
    generator.setOutputDevice(&svg);
    QPainter painter(&generator);
    nodes.paint(&painter, nullptr, nullptr);
    painter.end();
    EXPECT_EQ(svg.data().count("<image"), positions.size());
}

// A window cut into many outlines is drawn in small parts: a path of thousands of outlines in
// the same pixel rows took seconds to rasterize. The parts draw what the one path drew.
TEST(WindowsLayer, ManyOutlinesLookAsOnePath)
{
    QList<QVector<QPointF>> apart; // quadrangles between traces
    for (int i = 0; i < 60; ++i) {
        const double x = 10 + 6.5 * i;
        apart.append({ { x, 50 }, { x + 3.5, 60.0 + i }, { x + 3.5, 200 }, { x, 190.0 - i } });
    }
    // An edge lying on every trace of a dense seismogram: lines a fraction of a pixel apart.
    QList<QVector<QPointF>> dense;
    for (int i = 0; i < 1200; ++i)
        dense.append({ { 20 + 0.3 * i, 100 }, { 20 + 0.3 * i, 180 } });
    for (const auto &polygons : { apart, dense }) {
        const QImage image = paintedByLayer(polygons);
        EXPECT_NE(image, blankFrame());
        EXPECT_EQ(image, paintedAsOnePath(polygons));
    }
}

// Outlines along traces (a window edge on every trace) have no area: the layer leaves out their
// fill, which drew nothing at any scale (lines far enough apart that their strokes never meet).
TEST(WindowsLayer, OutlinesAlongTracesLookAsOnePath)
{
    QList<QVector<QPointF>> lines;
    for (int i = 0; i < 40; ++i) {
        const double x = 2000 + 730.5 * i;
        lines.append({ { x, 45030 }, { x, 155070 } });
        lines.append({ { x + 365.25, 45030 }, { x + 365.25, 155070 }, { x + 365.25, 45030 } });
    }
    // One with an area, filled.
    lines.append({ { 2000, 200030 }, { 31000, 200030 }, { 31000, 250000 } });
    for (const QTransform &zoom :
         { QTransform::fromScale(0.0113, 0.001), QTransform::fromScale(0.0213, 0.0011),
           QTransform::fromScale(0.037, 0.00093).translate(7.3, 11.9) }) {
        const QImage image = paintedByLayer(lines, zoom);
        EXPECT_NE(image, blankFrame());
        EXPECT_EQ(image, paintedAsOnePath(lines, zoom));
    }
}

// A window whose limitation value every trace has (OFFSET 0 before the geometry is assigned)
// lays an edge on every trace: the run is drawn as the one rectangle it spans, unfilled (it has
// no area in the window's plane), not as a bar per trace that together hid the data. Lines on
// traces apart or over other times stay as they are.
TEST(WindowsLayer, LinesAlongARunOfTracesDrawAsOneOutline)
{
    TDQuadrangleWindowsFitter fitter;
    fitter.setLimitationType(WindowNameSpace::OffsetLimitation);
    fitter.setTraces(TDFixtures::makeSet(300, 4, [](int, int) { return 0.0f; }));
    fitter.setVertices({ { 0, 1000 }, { 0, 1000 }, { 0, 2000 }, { 0, 2000 } });
    ASSERT_GE(fitter.polygons().size(), 300);
    TDQuadrangleWindowsSettings settings;
    TDQuadrangleWindowsLayer layer;
    layer.setWindowsSettings(&settings);
    layer.setPolygons(fitter.polygons());
    ASSERT_EQ(layer.drawnOutlines().size(), 1);
    EXPECT_EQ(QPolygonF(layer.drawnOutlines().first()).boundingRect(),
              QRectF(100, 1000, 29900, 1000));
    const QImage image = paintedByLayer(fitter.polygons(), QTransform::fromScale(0.013, 0.1));
    EXPECT_EQ(image.pixelColor(200, 150), QColor(Qt::white)); // inside: the data shows
    EXPECT_EQ(image.pixelColor(200, 100).rgb(), settings.color().rgb()); // the top edge

    struct Case
    {
        const char *name;
        QList<QVector<QPointF>> lines;
        int drawn;
    };
    const Case cases[] = {
        { "neighbours", { { { 100, 0 }, { 100, 50 } }, { { 200, 0 }, { 200, 50 } } }, 1 },
        { "a trace between", { { { 100, 0 }, { 100, 50 } }, { { 300, 0 }, { 300, 50 } } }, 2 },
        { "other times", { { { 100, 0 }, { 100, 50 } }, { { 200, 0 }, { 200, 60 } } }, 2 },
        { "twice on one trace", { { { 100, 0 }, { 100, 50 } }, { { 100, 50 }, { 100, 0 } } }, 2 },
        { "an area", { { { 100, 0 }, { 200, 0 }, { 200, 50 } }, { { 300, 0 }, { 300, 50 } } }, 2 },
    };
    for (const Case &c : cases) {
        layer.setPolygons(c.lines);
        EXPECT_EQ(layer.drawnOutlines().size(), c.drawn) << c.name;
        EXPECT_EQ(layer.polygons(), c.lines) << c.name; // the hit tests' outlines stay
    }
}

// A vertex whose limitation value a run of neighbouring traces has (OFFSET 0 on every trace) is
// marked by the fit on each of them: the layer keeps one marker of the run, its middle one, for
// the nodes it shows and the mouse hits. Markers of other vertices, at other times, on traces
// apart (the two sides of a split spread) or between traces stay as they are.
TEST(WindowsLayer, AVertexOnARunOfTracesKeepsOneMarker)
{
    TDQuadrangleWindowsFitter fitter;
    fitter.setLimitationType(WindowNameSpace::OffsetLimitation);
    fitter.setTraces(TDFixtures::makeSet(300, 4, [](int, int) { return 0.0f; }));
    fitter.setVertices({ { 0, 1000 }, { 0, 1000 }, { 0, 2000 }, { 0, 2000 } });
    ASSERT_EQ(fitter.vertexMarkers().size(), 4 * 300);
    TDQuadrangleWindowsLayer layer;
    layer.setVertexMarkers(fitter.vertexMarkers());
    EXPECT_EQ(layer.vertexMarkers(),
              TDWindowVertexMarkers({ { { 15000, 1000 }, 0 }, { { 15000, 1000 }, 1 },
                                      { { 15000, 2000 }, 2 }, { { 15000, 2000 }, 3 } }));

    struct Case
    {
        const char *name;
        TDWindowVertexMarkers markers;
        TDWindowVertexMarkers kept;
    };
    const TDWindowVertexMarkers apart = { { { 100, 0 }, 0 }, { { 300, 0 }, 0 } };
    const TDWindowVertexMarkers others = { { { 100, 0 }, 0 }, { { 200, 0 }, 1 } };
    const TDWindowVertexMarkers otherTimes = { { { 100, 0 }, 0 }, { { 200, 5 }, 0 } };
    const TDWindowVertexMarkers between = { { { 150, 0 }, 0 }, { { 250, 0 }, 0 } };
    const Case cases[] = {
        { "a run", { { { 100, 0 }, 0 }, { { 200, 0 }, 0 }, { { 300, 0 }, 0 } },
          { { { 200, 0 }, 0 } } },
        { "two traces", { { { 100, 0 }, 0 }, { { 200, 0 }, 0 } }, { { { 100, 0 }, 0 } } },
        { "traces apart", apart, apart },
        { "other vertices", others, others },
        { "other times", otherTimes, otherTimes },
        { "between traces", between, between },
    };
    for (const Case &c : cases) {
        layer.setVertexMarkers(c.markers);
        EXPECT_EQ(layer.vertexMarkers(), c.kept) << c.name;
    }
}
