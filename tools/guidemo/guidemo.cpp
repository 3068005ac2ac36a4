// A look at the graphics and gui libraries together: a map-like scene of thinned points
// coloured by a palette, rulers on two sides, a palette strip with marks, a two-ticks strip
// on a logarithmic scale and the small editors. With a file name argument it saves a
// picture of the window there and quits.
#include "combocolorbox.h"
#include "doublevaluewidget.h"
#include "graphicslayer.h"
#include "graphicspointset.h"
#include "graphicsscene.h"
#include "graphicsview.h"
#include "markedpalettelinewidget.h"
#include "palette.h"
#include "ruler.h"
#include "tickstransformation.h"
#include "twotickswidget.h"
#include "zoomeventhandler.h"
#include "zoomlayer.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmapCache>
#include <QRandomGenerator>
#include <QStyleOptionGraphicsItem>
#include <QTimer>
#include <cmath>

namespace {

// Survey-like points, each coloured by its distance from the centre.
class PointsLayer : public GraphicsLayer
{
public:
    PointsLayer(const QVector<QPointF> &points, const Palette &palette)
        : m_set(points)
        , m_palette(palette)
    {
        // Without this flag Qt sets exposedRect to the whole bounding rectangle, and paint() would
        // go through points outside the part being redrawn.
        setFlag(ItemUsesExtendedStyleOption);
    }
    // The margin keeps the dots on the edge inside the item. Their radius is two pixels, so 50
    // units are enough while a pixel spans at most 25 units.
    QRectF boundingRect() const override { return m_set.boundingRect().adjusted(-50, -50, 50, 50); }
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *) override
    {
        // Scene units per pixel, for a view that is not rotated. At a scale of 0.1 a pixel is 10
        // units, so the thinning distance is 30 and the dot radius 20, and dots keep their size on
        // screen at any zoom. abs() allows for a mirrored axis.
        const double pixel = 1.0 / std::abs(painter->worldTransform().m11());
        const QVector<QPointF> shown = m_set.visiblePoints(option->exposedRect, 3 * pixel);
        const QPointF centre = m_set.boundingRect().center();
        const double radius = m_set.boundingRect().width() / 2;
        painter->setPen(Qt::NoPen);
        for (const QPointF &p : shown) {
            // The ratio is 0 at the centre and 1 at half the width. Corners lie further out: with
            // half sides of about 4988 and 4425 units they reach about 1.34.
            painter->setBrush(
                m_palette.colorAt(std::hypot(p.x() - centre.x(), p.y() - centre.y()) / radius));
            painter->drawEllipse(p, 2 * pixel, 2 * pixel);
        }
    }

private:
    GraphicsPointSet m_set;
    Palette m_palette;
};

QVector<QPointF> surveyPoints()
{
    // The fixed seed gives the same points on every run, so saved pictures can be compared.
    QRandomGenerator random(5);
    QVector<QPointF> points;
    for (int line = 0; line < 60; ++line) {
        for (int station = 0; station < 400; ++station) {
            // Lies from -2 up to, but not including, 2 and shifts x and y alike. With stations 25
            // apart, neighbours on a line stay more than 21 units apart. The loops give 60 x 400 =
            // 24000 points.
            const double jitter = random.bounded(4.0) - 2.0;
            points.append(QPointF(512000 + station * 25 + jitter, 7100000 + line * 150 + jitter));
        }
    }
    return points;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // The points layer is cached as a pixmap in this cache, and a pixmap over the limit is not
    // kept but painted anew. The limit counts kilobytes, so Qt's default of 10240 becomes about 1
    // GB.
    QPixmapCache::setCacheLimit(QPixmapCache::cacheLimit() * 100);
    const Palette palette = Palette::defaultInterpolatedPalette();

    // Declared after the application, so it is destroyed before it, together with its child
    // widgets.
    QWidget window;
    window.setWindowTitle(QStringLiteral("Velmora QC graphics and gui libraries"));
    auto *grid = new QGridLayout(&window);
    grid->setSpacing(0);

    auto *scene = new GraphicsScene(&window);
    scene->setBackgroundBrush(Qt::white);
    auto *view = new GraphicsView(true, &window);
    view->setScene(scene);
    auto *points = new PointsLayer(surveyPoints(), palette);
    points->setCacheMode(QGraphicsItem::DeviceCoordinateCache);
    scene->addLayer(points);
    auto *zoomLayer = new ZoomLayer;
    zoomLayer->setZValue(1e300);
    scene->addLayer(zoomLayer);
    auto *zoom = new ZoomEventHandler(zoomLayer, nullptr, scene);
    zoom->setEnabledProportionalScale(true);
    scene->addEventHandler(zoom);

    auto *top = new Ruler(Qt::Horizontal, &window);
    auto *left = new Ruler(Qt::Vertical, &window);
    left->setRulerToSynchronize(top);
    left->setSynchronizeWithRuler(true);
    top->setTickFormat(Ruler::MajorAndMinorTicks);
    // Connected before setViewRect() is called below, so the rulers receive that first range too.
    QObject::connect(view, &GraphicsView::viewRectChanged, top, &Ruler::setRange);
    QObject::connect(view, &GraphicsView::viewRectChanged, left, &Ruler::setRange);
    // QWidget has a setCursor() of its own for the mouse shape; QOverload picks the one that takes
    // a point.
    QObject::connect(view, &GraphicsView::mouseCursorChanged, top,
                     QOverload<const QPointF &>::of(&Ruler::setCursor));
    QObject::connect(view, &GraphicsView::mouseCursorChanged, left,
                     QOverload<const QPointF &>::of(&Ruler::setCursor));
    // Column 0 holds just the left ruler, so the top ruler, the strips and the editors line up
    // with the view in column 1.
    grid->addWidget(top, 0, 1);
    grid->addWidget(left, 1, 0);
    grid->addWidget(view, 1, 1);

    auto *strip = new MarkedPaletteLineWidget(&window);
    strip->setPalette(palette);
    strip->setDecimals(0);
    strip->setRange(0, 5000, 4);
    grid->addWidget(strip, 2, 1);

    auto *ticks = new TwoTicksWidget(&window);
    ticks->setTransformation(new TicksLog10Transformation(0.001));
    // The limits are set before the ticks, so -1 and 10 fall inside a range already in force.
    ticks->setMinimum(-100);
    ticks->setMaximum(100);
    ticks->setLeftTickValue(-1);
    ticks->setRightTickValue(10);
    ticks->setDecimals(3);
    grid->addWidget(ticks, 3, 1);

    auto *editors = new QHBoxLayout;
    auto *colors = new ComboColorBox(&window);
    colors->setColor(QColor(200, 60, 20));
    auto *value = new DoubleValueWidget(&window);
    value->setRange(0, 10, 0.5);
    value->setDecimals(1);
    value->setValue(2.5);
    editors->addWidget(new QLabel(QStringLiteral("Colour:"), &window));
    editors->addWidget(colors);
    editors->addWidget(new QLabel(QStringLiteral("Point size:"), &window));
    editors->addWidget(value, 1);
    grid->addLayout(editors, 4, 1);

    window.resize(1000, 720);
    window.show();
    // Called after show(), when the layout has given the view its size, which the fit with a kept
    // aspect ratio depends on.
    view->setViewRect(points->boundingRect(), Qt::KeepAspectRatio);

    if (argc > 1) {
        const QString file = QString::fromLocal8Bit(argv[1]);
        // The delay lets the event loop lay out and paint the window first. The file name is
        // captured by value because it goes out of scope before the timer fires, while window
        // lives until exec() returns. The picture format follows from the file suffix, and the
        // program quits whether or not the save succeeds.
        QTimer::singleShot(300, [&window, file] {
            window.grab().save(file);
            QApplication::quit();
        });
    }
    return app.exec();
}
