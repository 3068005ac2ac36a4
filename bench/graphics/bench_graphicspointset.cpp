// Painting 5 million points into a full HD image: thinned through GraphicsPointSet
// (2 px apart at most one point) against drawing every point, at full extent, zoomed to
// 1 % of the area and panned. Prints the frame times and the ratios after the run.
#include "graphicspointset.h"

#include "benchoffscreen.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>

namespace {

const int pointCount = 5000000;
const QSize frame(1920, 1080);
const double thinning = 2.0; // pixels

// The plain list and the set hold the same points, so both ways of drawing start from identical
// input.
struct Data
{
    QVector<QPointF> points;
    GraphicsPointSet set;
    QRectF extent;
};

// Built once, on the first call; main makes that call before the benchmarks run, so the build
// stays out of the frame times. The fixed seed gives the same points in every run.
Data &data()
{
    static Data d = [] {
        Data result;
        QRandomGenerator random(42);
        result.extent = QRectF(5e5, 7e6, 40000, 22500); // a survey in metres
        result.points.resize(pointCount);
        for (QPointF &p : result.points)
            p = QPointF(result.extent.x() + random.bounded(result.extent.width()),
                        result.extent.y() + random.bounded(result.extent.height()));
        result.set.setPoints(result.points);
        return result;
    }();
    return d;
}

// A tenth of the width and of the height, 4000 x 2250 of the full 40000 x 22500, with the centre
// moved dx to the side.
QRectF zoomed(const QRectF &extent, double dx)
{
    QRectF r(0, 0, extent.width() / 10, extent.height() / 10);
    r.moveCenter(extent.center() + QPointF(dx, 0));
    return r;
}

// Maps rect onto the frame with y pointing up: rect.bottom(), the largest y, lands on pixel row 0
// and rect.top() on row 1080. At full extent both scales are 0.048 pixels per metre.
QTransform viewTransform(const QRectF &rect)
{
    const double sx = frame.width() / rect.width();
    const double sy = frame.height() / rect.height();
    return QTransform(sx, 0, 0, -sy, -rect.left() * sx, rect.bottom() * sy);
}

// The clock covers picking the points as well as painting them, so the thinned figure carries the
// cost of the query.
double drawThinned(QImage &image, const QRectF &rect)
{
    const auto start = std::chrono::steady_clock::now();
    // Converts the pixel spacing to map units: 2 * 40000 / 1920 is about 41.7 at full extent and
    // 4.17 when zoomed.
    const double minDistance = thinning * rect.width() / frame.width();
    const QVector<QPointF> shown = data().set.visiblePoints(rect, minDistance);
    QPainter painter(&image);
    painter.setTransform(viewTransform(rect));
    painter.drawPoints(shown.constData(), shown.size());
    painter.end();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double drawAll(QImage &image, const QRectF &rect)
{
    const auto start = std::chrono::steady_clock::now();
    QPainter painter(&image);
    painter.setTransform(viewTransform(rect));
    painter.drawPoints(data().points.constData(), data().points.size());
    painter.end();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The pan moves the zoomed view by 2000, half its width of 4000, so half of what it shows is new
// compared with case 1.
QRectF caseRect(int which)
{
    const QRectF extent = data().extent;
    switch (which) {
    case 0:
        return extent;
    case 1:
        return zoomed(extent, 0);
    default:
        return zoomed(extent, extent.width() / 20);
    }
}

const char *const caseNames[] = { "full extent", "1 % zoom", "pan" };
// Indexed by the case number like caseNames. The benchmarks fill both arrays and main reads them
// after the run.
double thinnedTimes[3];
double bareTimes[3];

void BM_Thinned(benchmark::State &state)
{
    QImage image(frame, QImage::Format_ARGB32_Premultiplied);
    const QRectF rect = caseRect(state.range(0));
    double total = 0;
    for (auto _ : state) {
        image.fill(Qt::white);
        // The fill above lies outside this sum but inside the time the benchmark library reports,
        // so the table and the library's own figures differ slightly.
        total += drawThinned(image, rect);
    }
    // The library may call the function several times while it settles the iteration count; each
    // call overwrites the entry, so the last one stays.
    thinnedTimes[state.range(0)] = total / state.iterations();
    state.SetLabel(caseNames[state.range(0)]);
}

void BM_Bare(benchmark::State &state)
{
    QImage image(frame, QImage::Format_ARGB32_Premultiplied);
    const QRectF rect = caseRect(state.range(0));
    double total = 0;
    for (auto _ : state) {
        image.fill(Qt::white);
        total += drawAll(image, rect);
    }
    bareTimes[state.range(0)] = total / state.iterations();
    state.SetLabel(caseNames[state.range(0)]);
}

BENCHMARK(BM_Thinned)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
// The iteration count is fixed at two, which limits how often all five million points are painted.
BENCHMARK(BM_Bare)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

int main(int argc, char **argv)
{
    // Comes before the QGuiApplication constructor, because that is where Qt chooses its platform
    // plugin.
    benchPreferOffscreen();
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    const auto start = std::chrono::steady_clock::now();
    data();
    std::printf("built the point set of %d points in %.2f s\n", pointCount,
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    benchmark::RunSpecifiedBenchmarks();
    std::printf("\n%-12s %12s %12s %8s\n", "case", "thinned ms", "all ms", "ratio");
    for (int i = 0; i < 3; ++i) {
        // An entry is still zero when a filter left its benchmark out; the row is then skipped,
        // which also avoids dividing by zero.
        if (bareTimes[i] > 0)
            std::printf("%-12s %12.2f %12.2f %8.4f\n", caseNames[i], thinnedTimes[i] * 1e3,
                        bareTimes[i] * 1e3, thinnedTimes[i] / bareTimes[i]);
    }
    return 0;
}
