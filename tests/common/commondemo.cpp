// A window of the common GUI pieces: layers over a scene with trace wiggles, a histogram plot,
// the message log and the scroll splitter. commondemo [picture.png] saves a picture and quits.
#include "controlnodelayer.h"
#include "datasetheader.h"
#include "datasettrace.h"
#include "exemessage.h"
#include "gridlayer.h"
#include "histogramitem.h"
#include "labellayer.h"
#include "messageviewerwidget.h"
#include "polygonitem.h"
#include "rulermarker.h"
#include "scaledraw.h"
#include "scrollsplitter.h"
#include "shape.h"
#include "statusbar.h"
#include "tickslayer.h"
#include "tracedrawing.h"

#include <QApplication>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QLabel>
#include <QMainWindow>
#include <QSplitter>
#include <QTimer>
#include <cmath>
#include <memory>
#include <qwt_plot.h>

namespace {

// The product 4 * 120 = 480 is the height of the scene and of the traces' bounding rectangle, so
// both follow a change to either constant.
const int Rate = 4;
const int Samples = 120;

// A few wiggle traces, as the trace display draws its active trace.
class TracesItem : public GraphicsLayer
{
public:
    TracesItem()
    {
        for (int t = 0; t < 4; ++t) {
            QVector<float> samples(Samples);
            // The envelope is 1 at the middle sample 60 and falls to exp(-1.5), about 0.22, at
            // sample 0; t shifts the phase by one radian per trace, so the four wiggles differ.
            for (int i = 0; i < Samples; ++i)
                samples[i] = float(std::sin(i * 0.15 + t) * std::exp(-std::abs(i - 60) / 40.0));
            m_traces.emplace_back(std::make_unique<DatasetTrace>(nullptr, 0, DatasetHeader(),
                                                                 samples.constData(), Samples));
        }
    }
    // The graphics view decides from this rectangle what to repaint, so everything paint() draws
    // has to stay inside it.
    QRectF boundingRect() const override { return QRectF(0, 0, 500, Samples * Rate); }
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) override
    {
        // The positions come out as 100, 200, 300 and 400, the same x values sceneView() gives its
        // four nodes.
        for (size_t t = 0; t < m_traces.size(); ++t)
            drawTraceWiggle(painter, m_traces[t].get(), (t + 1) * 100.0, 0.8f, Rate, Samples,
                            nullptr, QPen(Qt::black), QColor(30, 30, 120));
    }

private:
    std::vector<std::unique_ptr<DatasetTrace>> m_traces;
};

QWidget *sceneView(RulerMarker *markerX, RulerMarker *markerY)
{
    auto *scene = new QGraphicsScene;
    // Set before the layers are made, because the grid and the ticks take their extent from
    // sceneRect().
    scene->setSceneRect(0, 0, 500, Samples * Rate);
    auto *grid = new GridLayer(markerY, markerX);
    // A pen of width 0 is cosmetic: the grid lines stay one pixel wide whatever the view's scale.
    grid->setPen(QPen(QColor(200, 200, 200), 0));
    grid->setRect(scene->sceneRect());
    scene->addItem(grid);
    scene->addItem(new TracesItem);
    auto *ticks = new TicksLayer(1, markerX);
    ticks->setRect(scene->sceneRect());
    ticks->setPen(QPen(Qt::darkBlue));
    scene->addItem(ticks);
    auto *label = new LabelLayer;
    label->setText(QStringLiteral("Window 1"));
    label->setPos(200, 260);
    // Items with a higher z value are drawn on top. The nodes below share the value 60, and among
    // equals the one added later covers the earlier.
    label->setZValue(60);
    scene->addItem(label);
    const int kinds[] = { 1, 2, 3, 4 };
    for (int i = 0; i < 4; ++i) {
        auto *node = new ControlNodeLayer;
        node->setPixmap(Shape(14, kinds[i], QColor(255, 230, 120), QPen(Qt::darkRed)).pixmap());
        node->setPos(100 + i * 100, 40);
        node->setZValue(60);
        scene->addItem(node);
    }
    auto *view = new QGraphicsView(scene);
    view->setRenderHint(QPainter::Antialiasing, false);
    // Only the height shrinks: 480 scene units become 432 pixels, less than the 460 that main()
    // asks for the top pane.
    view->scale(1.0, 0.9);
    return view;
}

QWidget *histogramPlot()
{
    auto *plot = new QwtPlot;
    plot->setTitle(QStringLiteral("Amplitudes"));
    plot->setAxisScaleDraw(QwtPlot::xBottom, new ScaleDraw);
    QVector<HistogramBar> bars;
    // Twenty bars of width 0.1 cover -1.0 to 1.0. The bell is centred between bars 9 and 10, which
    // both get 98, while bar 0 gets int(0.35) = 0. The hue runs from 200 to 257, within the 0 to
    // 359 that fromHsv() accepts.
    for (int i = 0; i < 20; ++i) {
        HistogramBar bar;
        bar.minimum = -1.0 + i * 0.1;
        bar.maximum = bar.minimum + 0.1;
        bar.count = int(100 * std::exp(-std::pow((i - 9.5) / 4.0, 2)));
        bar.color = QColor::fromHsv(200 + i * 3, 160, 220);
        bars.append(bar);
    }
    auto *histogram = new HistogramItem;
    histogram->setData(bars);
    // With this attribute the plot includes the item's bounds when it scales its axes
    // automatically.
    histogram->setItemAttribute(QwtPlotItem::AutoScale, true);
    // An attached item belongs to the plot, which by default deletes it on its own destruction.
    histogram->attach(plot);
    auto *band = new PolygonItem;
    band->setPolygon({ { -0.5, 0 }, { -0.3, 80 }, { 0.3, 80 }, { 0.5, 0 } });
    // The alpha of 90 out of 255 lets the bars show through the band.
    band->setColor(QColor(255, 120, 60, 90));
    band->setPen(QPen(QColor(200, 60, 20), 2));
    band->attach(plot);
    // QwtPlot does not redraw on its own unless auto replot is on, so the attached items and axis
    // scales take effect here.
    plot->replot();
    return plot;
}

QWidget *messageLog()
{
    auto *viewer = new MessageViewerWidget;
    viewer->setGroup(QStringLiteral("All messages"));
    viewer->addMessage(
        ExeMessage(ExeMessage::Information, QStringLiteral("Import of line_1.sgy started")),
        QStringLiteral("line_1.sgy"));
    viewer->addMessage(ExeMessage(ExeMessage::Warning, QStringLiteral("Trace 17 has no offset")),
                       QStringLiteral("line_1.sgy"));
    viewer->addMessage(ExeMessage(ExeMessage::Error, QStringLiteral("line_2.sgy cannot be read")),
                       QStringLiteral("line_2.sgy"));
    viewer->addMessage(ExeMessage(ExeMessage::Separator, QString()), QStringLiteral("line_2.sgy"));
    return viewer;
}

QWidget *panes()
{
    auto *splitter = new ScrollSplitter;
    const char *names[] = { "FFID 1201", "Channel 48", "Offset 375 m", "CDP 2210", "Elev 12 m" };
    for (const char *name : names) {
        auto *pane = new QLabel(QLatin1String(name));
        pane->setFrameShape(QFrame::StyledPanel);
        pane->setAlignment(Qt::AlignCenter);
        splitter->addWidget(pane);
    }
    // Five panes against a visible count of three leave two to scroll to, so the count is set
    // before the scroll slot is called directly.
    splitter->setVisibleCount(3);
    splitter->toolButtonScrollRightClicked();
    return splitter;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // Declared before the window and so destroyed after it, since layers shown in its view were
    // given pointers to both markers.
    RulerMarker markerX;
    RulerMarker markerY;

    QMainWindow window;
    auto *top = new QSplitter(Qt::Horizontal);
    top->addWidget(sceneView(&markerX, &markerY));
    top->addWidget(histogramPlot());
    auto *column = new QSplitter(Qt::Vertical);
    column->addWidget(top);
    column->addWidget(panes());
    column->addWidget(messageLog());
    // The sizes go to the panes in the order they were added, so this follows the addWidget()
    // calls. The splitter shares out its real height in these proportions.
    column->setSizes({ 460, 40, 200 });
    window.setCentralWidget(column);
    auto *status = new StatusBar;
    status->showMessage(QStringLiteral("Project: demo"));
    window.setStatusBar(status);
    window.resize(1100, 760);
    window.show();

    if (argc > 1) {
        const QString file = QString::fromLocal8Bit(argv[1]);
        // The delay lets the event loop, which starts only in exec() below, lay out and paint the
        // window before it is grabbed. The reference to window stays valid because main() does not
        // leave its scope until exec() returns.
        QTimer::singleShot(300, &window, [&window, file] {
            window.grab().save(file);
            QApplication::quit();
        });
    }
    return app.exec();
}
