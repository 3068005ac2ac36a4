// Repaint of the trace display's traces layer against plain drawing of the same picture.
//
//   bench_td_traces_repaint [--tiny] [--repeat N]
//
// A synthetic seismogram of 10,000 traces by 2,000 samples at 2 ms (--tiny: 300 by 200) is
// rendered through GraphicsView::renderScene into a 1920 x 1080 image after modify(), so no
// device cache helps, in three cases: fit to view (thinned), the default scale (2 mm per trace
// and 100 mm per second at 96 dpi) and zoomed to 100 traces. References, timed the same way:
// for wiggles QPainter drawing the same polylines and filling the same variable-area paths
// (built before the timing) with the same transform and pen; for the colour image a plain loop
// filling the same device rectangle with the same bilinear interpolation and lookup table, then
// one drawImage. Each line prints both times and the ratio with its bound.
#include "benchoffscreen.h"
#include "datasetheader.h"
#include "datasettrace.h"
#include "graphicsscene.h"
#include "graphicsview.h"
#include "tdtraceslayer.h"
#include "tdtraceslayerparameters.h"
#include "tdtracesrange.h"
#include "tracedrawing.h"

#include <QApplication>
#include <QPainter>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

namespace {

const int Rate = 2000;
const QSize Frame(1920, 1080);
const double PixelsPerMm = 96 / 25.4;

struct Options
{
    int traces = 10000;
    int samples = 2000;
    int repeat = 5;
};

TDTraceSet seismogram(const Options &options)
{
    DatasetTraceList list;
    QVector<float> samples(options.samples);
    for (int i = 0; i < options.traces; ++i) {
        for (int j = 0; j < options.samples; ++j)
            samples[j] = float(std::sin(j * 0.05 + i * 0.01) * std::exp(-j * 0.0005));
        list.append(new DatasetTrace(nullptr, 0, DatasetHeader(), samples.constData(),
                                     options.samples));
    }
    return TDTraceSet(list);
}

// The best of the runs, in milliseconds.
double timed(int repeat, const std::function<void()> &frame)
{
    double best = 1e300;
    for (int r = 0; r < repeat; ++r) {
        const auto start = std::chrono::steady_clock::now();
        frame();
        const auto end = std::chrono::steady_clock::now();
        best = std::min(best, std::chrono::duration<double, std::milli>(end - start).count());
    }
    return best;
}

// The transform renderScene sets up for the source rectangle on the frame.
QTransform frameTransform(const QRectF &source)
{
    return QTransform::fromScale(Frame.width() / source.width(), Frame.height() / source.height())
        * QTransform::fromTranslate(0, 0)
        * QTransform().translate(-source.left() * Frame.width() / source.width(),
                                 -source.top() * Frame.height() / source.height());
}

// The traces the layer draws in the source rectangle.
TDIndexRange drawnTraces(const QRectF &source, int count, bool fit)
{
    const int step =
        fit ? tdThinningStep(3 * source.width() / Frame.width()) : 1;
    return tdVisibleTraces(source, count, step);
}

double wiggleReference(const TDTraceSet &traces, const QRectF &source, bool fit, int repeat,
                       int samples)
{
    const TDIndexRange range = drawnTraces(source, traces.count(), fit);
    const TraceRowRange rows = traceVisibleRows(source.toAlignedRect(), Rate, samples);
    std::vector<QPolygonF> lines;
    std::vector<QPainterPath> areas;
    for (int i = range.first; i <= range.last; i += range.step) {
        const double x = (i + 1) * 100.0;
        lines.push_back(
            traceWigglePoints(traces.at(i)->data(), x, 1, Rate, samples, nullptr, 0, rows));
        areas.push_back(traceWiggleArea(lines.back(), x, Rate, samples));
    }
    QImage image(Frame, QImage::Format_ARGB32_Premultiplied);
    const QTransform transform = frameTransform(source);
    return timed(repeat, [&] {
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setTransform(transform);
        painter.setPen(QPen(Qt::black, 0));
        for (size_t k = 0; k < lines.size(); ++k) {
            painter.fillPath(areas[k], QBrush(Qt::black));
            painter.drawPolyline(lines[k]);
        }
    });
}

double colorReference(const TDTraceSet &traces, const QRectF &source, bool fit, int repeat,
                      int samples, const Palette &palette)
{
    const TDIndexRange range = drawnTraces(source, traces.count(), fit);
    const TDIndexRange rows = tdColorRows(source, Rate, samples);
    const QTransform transform = frameTransform(source);
    const QRect device = transform.mapRect(source).toAlignedRect();
    QVector<QRgb> table = palette.colorTable(4096);
    for (QRgb &c : table)
        c = qPremultiply(c);
    std::vector<int> columns;
    for (int i = range.first; i < range.last; i += range.step)
        columns.push_back(i);
    columns.push_back(range.last);
    QImage image(Frame, QImage::Format_ARGB32_Premultiplied);
    return timed(repeat, [&] {
        image.fill(Qt::white);
        QImage buffer(device.size(), QImage::Format_ARGB32_Premultiplied);
        buffer.fill(Qt::transparent);
        for (int j = rows.first; j < rows.last; ++j) {
            const int y0 = qRound(transform.map(QPointF(0, double(j) * Rate)).y());
            const int y1 = qRound(transform.map(QPointF(0, double(j + 1) * Rate)).y());
            for (size_t c = 0; c + 1 < columns.size(); ++c) {
                const int x0 = qRound(transform.map(QPointF((columns[c] + 1) * 100.0, 0)).x());
                const int x1 =
                    qRound(transform.map(QPointF((columns[c + 1] + 1) * 100.0, 0)).x());
                if (x0 == x1 || y0 == y1)
                    continue;
                const float *a = traces.at(columns[c])->data();
                const float *b = traces.at(columns[c + 1])->data();
                for (int py = qMax(y0, device.top()); py <= qMin(y1, device.bottom()); ++py) {
                    const double fy = double(py - y0) / (y1 - y0);
                    const double l = a[j] + (a[j + 1] - a[j]) * fy;
                    const double r = b[j] + (b[j + 1] - b[j]) * fy;
                    QRgb *line = reinterpret_cast<QRgb *>(buffer.scanLine(py - device.top()));
                    for (int px = qMax(x0, device.left()); px <= qMin(x1, device.right()); ++px) {
                        const double v = l + (r - l) * double(px - x0) / (x1 - x0);
                        const double t = qBound(0.0, (v + 1) * 0.5, 1.0);
                        line[px - device.left()] = table.at(qRound(t * 4095));
                    }
                }
            }
        }
        QPainter painter(&image);
        painter.drawImage(device.topLeft(), buffer);
    });
}

struct Figures
{
    double ours;
    double reference;
};

void report(const char *what, const Figures &f, double bound, double frameLimit)
{
    const double ratio = f.ours / f.reference;
    std::printf("%-28s layer %9.2f ms  reference %9.2f ms  ratio %.2f (bound %.1f)%s", what,
                f.ours, f.reference, ratio, bound, ratio <= bound ? "" : "  OVER");
    if (frameLimit > 0)
        std::printf("  frame limit %.0f ms%s", frameLimit, f.ours <= frameLimit ? "" : "  OVER");
    std::printf("\n");
}

} // namespace

int main(int argc, char **argv)
{
    benchPreferOffscreen();
    QApplication app(argc, argv);
    Options options;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--tiny")) {
            options.traces = 300;
            options.samples = 200;
            options.repeat = 1;
        } else if (!std::strcmp(argv[i], "--repeat") && i + 1 < argc) {
            options.repeat = std::max(1, std::atoi(argv[++i]));
        }
    }
    const TDTraceSet traces = seismogram(options);

    GraphicsScene scene;
    GraphicsView view(false);
    view.setScene(&scene);
    auto *layer = new TDTracesLayer;
    // Without a view widget Qt would fill the device cache for the layer's whole device
    // rectangle, not the frame: the repaint is measured without it.
    layer->setCacheMode(QGraphicsItem::NoCache);
    scene.addLayer(layer);
    TDTracesLayerParameters parameters;
    layer->setParameters(&parameters);
    layer->setTraces(traces);
    layer->setSampleRate(Rate);
    layer->setSampleCount(options.samples);
    layer->setAmplitude(1);
    layer->setAmplitudeRange(-1, 1);

    const double height = (options.samples - 1) * double(Rate);
    const double defaultTraces = Frame.width() / (2 * PixelsPerMm);
    const double defaultTime = Frame.height() / (100 * PixelsPerMm) * 1e6;
    struct Case
    {
        const char *name;
        QRectF source;
        bool fit;
        double frameLimit; // ms, 0: reported only
    };
    const Case cases[] = {
        { "fit to view", QRectF(0, 0, (options.traces + 1) * 100.0, height), true, 0 },
        { "default scale", QRectF(5000, 0, defaultTraces * 100, std::min(defaultTime, height)),
          false, 50 },
        { "zoomed to 100 traces", QRectF(5000, 0, 100 * 100.0, std::min(defaultTime, height)),
          false, 50 },
    };
    std::printf("%d traces x %d samples at %d us, frame %dx%d, best of %d\n", options.traces,
                options.samples, Rate, Frame.width(), Frame.height(), options.repeat);
    QImage image(Frame, QImage::Format_ARGB32_Premultiplied);
    const auto renderLayer = [&](const QRectF &source) {
        return timed(options.repeat, [&] {
            layer->modify();
            image.fill(Qt::white);
            QPainter painter(&image);
            view.renderScene(&painter, QRectF(QPointF(0, 0), QSizeF(Frame)), source);
        });
    };
    for (const Case &c : cases) {
        layer->setFitToView(c.fit);
        parameters.setVisualizationMethod(1);
        const Figures wiggle { renderLayer(c.source),
                               wiggleReference(traces, c.source, c.fit, options.repeat,
                                               options.samples) };
        report((std::string("wiggle, ") + c.name).c_str(), wiggle, 1.5, c.frameLimit);
        parameters.setVisualizationMethod(2);
        const Figures color { renderLayer(c.source),
                              colorReference(traces, c.source, c.fit, options.repeat,
                                             options.samples, parameters.palette()) };
        report((std::string("colour, ") + c.name).c_str(), color, 1.5, 50);
    }
    return 0;
}
