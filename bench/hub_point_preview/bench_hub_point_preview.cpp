// Painting the dataset preview of 1,000,000 receivers and 200,000 sources into a full HD view,
// at full extent and zoomed 8 times, against a plain drawPixmap loop over the points the files
// return for the same rectangle; and repainting the same view, which reads nothing. Prints the
// frame times and the ratios after the run.
#include "hubpointlevelswriter.h"
#include "hubpointslayer.h"
#include "hubpointspreview.h"

#include <geopointfile.h>
#include <graphicsview.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>

namespace {

// Size of both the view and the images painted into, so one viewport pixel is one image pixel.
const QSize frame(1920, 1080);

// Contains a widget, so it can be built only after QApplication exists; data() therefore makes it
// on first use and not at program start.
struct Data
{
    QTemporaryDir dir;
    GeoPointFile sources;
    GeoPointFile receivers;
    QWidget host;
    std::unique_ptr<HubPointsPreview> preview;
};

// Lines of stations 25 m apart, in map order (by x, then y): receiver lines 50 m apart, source
// lines 250 m apart.
QList<GeoPoint> grid(int count, double lineStep, double x0, double y0)
{
    // The count should be a multiple of 2000. Below 2000 the number of lines would be zero and the
    // divisions by it would fail.
    const int perLine = 2000;
    const int lines = count / perLine;
    QList<GeoPoint> points;
    points.reserve(count);
    for (int i = 0; i < count; ++i) {
        GeoPoint p(QPointF(x0 + (i / lines) * 25.0, y0 + (i % lines) * lineStep));
        p.setWordValues({ i });
        points << p;
    }
    return points;
}

// The file is opened first, then given its format, then filled by the level writer. The single Id
// word matches the one value grid() sets on each point.
void writeFile(GeoPointFile *file, const QString &path, const QList<GeoPoint> &points)
{
    file->setFileName(path);
    file->open();
    file->setFormat(GeoFormat {
        GeoWord(QStringLiteral("Id"), QStringLiteral("Id"), GeoNameSpace::Int32Coding) });
    HubPointLevelsWriter().write(file, points);
}

Data &data()
{
    static Data *d = [] {
        auto *result = new Data;
        writeFile(&result->receivers, result->dir.filePath(QStringLiteral("rec.ptd")),
                  grid(1000000, 50.0, 5e5, 7e6));
        // Shifted by half a station step and half a receiver line step, so no source falls on a
        // receiver. 100 lines at 250 m span about the same 25 km as 500 lines at 50 m.
        writeFile(&result->sources, result->dir.filePath(QStringLiteral("sou.ptd")),
                  grid(200000, 250.0, 5e5 + 12.5, 7e6 + 25.0));
        result->preview =
            std::make_unique<HubPointsPreview>(HubPointsPreview::DatasetPreview, &result->host);
        // Without a frame, no border is taken from the fixed size, so it is all left to the
        // viewport.
        result->preview->view()->setFrameShape(QFrame::NoFrame);
        result->preview->view()->setFixedSize(frame);
        result->host.resize(frame + QSize(100, 100));
        result->preview->page()->resize(frame + QSize(100, 100));
        result->host.show();
        // Lets the pending show and resize events be handled before the preview is filled.
        QApplication::processEvents();
        result->preview->refill(&result->sources, &result->receivers);
        return result;
    }();
    return *d;
}

// Keeps the centre of the scene and divides both sides by zoom, so zoom 8 shows 1/64 of the area.
QRectF viewRect(int zoom)
{
    const QRectF full = data().preview->view()->sceneRect();
    QRectF r(QPointF(), full.size() / zoom);
    r.moveCenter(full.center());
    return r;
}

// Milliseconds per frame under keys such as "preview x8". main builds the same strings to read
// them, so a changed name must be changed in both places.
std::map<std::string, double> &frameTimes()
{
    static std::map<std::string, double> times;
    return times;
}

// Takes the sum over all iterations and stores the mean. When the library calls a benchmark again
// with more iterations, the later figure replaces the earlier one.
void report(benchmark::State &state, const std::string &name, double seconds)
{
    state.counters["ms_per_frame"] = seconds * 1000.0 / state.iterations();
    frameTimes()[name] = seconds * 1000.0 / state.iterations();
}

// Renders the view through the viewport's own paint, as on screen: the layers cache only what
// shows. With FRESH they drop what they drew before every frame; else the same view is drawn
// once first and then repainted.
void paintFrames(benchmark::State &state, bool fresh, const std::string &name)
{
    Data &d = data();
    const int zoom = int(state.range(0));
    d.preview->view()->setViewRect(viewRect(zoom));
    QImage image(frame, QImage::Format_ARGB32_Premultiplied);
    // Marks both layers as modified, which makes them draw anew on the next render.
    const auto forget = [&d] {
        d.preview->firstLayer()->modify();
        d.preview->secondLayer()->modify();
    };
    // One untimed frame fills the layers' caches, so even the first timed frame is a repaint.
    if (!fresh) {
        forget();
        d.preview->view()->viewport()->render(&image);
    }
    double seconds = 0;
    for (auto _ : state) {
        // Done before the clock starts, so the frame time holds the drawing and not the call that
        // discards the old one.
        if (fresh)
            forget();
        const auto start = std::chrono::steady_clock::now();
        d.preview->view()->viewport()->render(&image);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    report(state, name + " x" + std::to_string(zoom), seconds);
}

void BM_PreviewPaint(benchmark::State &state)
{
    paintFrames(state, true, "preview");
}

void BM_PreviewRepaint(benchmark::State &state)
{
    paintFrames(state, false, "repaint");
}

// drawPixmap() takes the top left corner, so half the pixmap size is subtracted to centre the
// symbol on its point. The points are read from the file on every call, which makes reading part
// of the frame time.
void plainLoop(QPainter *painter, GeoPointFile *file, const QPixmap &pixmap,
               const QTransform &toDevice, const QRectF &query, double distance)
{
    const QPointF offset(pixmap.width() / 2.0, pixmap.height() / 2.0);
    for (const GeoPoint &p : file->points(query, distance, true))
        painter->drawPixmap(toDevice.map(p.coordinate()) - offset, pixmap);
}

void BM_PlainLoop(benchmark::State &state)
{
    Data &d = data();
    const int zoom = int(state.range(0));
    d.preview->view()->setViewRect(viewRect(zoom));
    // Read after setViewRect(), so the loop maps points exactly as the preview does at the same
    // zoom.
    const QTransform toDevice = d.preview->view()->viewportTransform();
    const QTransform toScene = toDevice.inverted();
    const QRectF visible = toScene.mapRect(QRectF(QPointF(), QSizeF(frame)));
    // Widened by 1000 scene units on each side, so points just outside the view whose symbols
    // reach into it are drawn too.
    const QRectF query = visible.adjusted(-1000, -1000, 1000, 1000);
    // Scene length of the diagonal of a 10 x 10 pixel square, about 14.1 pixels. It grows as the
    // view zooms out and is the distance the files are queried with.
    const double distance =
        QLineF(toScene.map(QPointF(0, 0)), toScene.map(QPointF(10, 10))).length();
    const QPixmap cross = HubPointsLayer::crossPixmap(Qt::red);
    const QPixmap square = HubPointsLayer::squarePixmap(Qt::blue);
    QImage image(frame, QImage::Format_ARGB32_Premultiplied);
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        QPainter painter(&image);
        painter.fillRect(image.rect(), Qt::white);
        plainLoop(&painter, &d.sources, cross, toDevice, query, distance);
        // Drawn second, so receiver squares cover source crosses where they overlap.
        plainLoop(&painter, &d.receivers, square, toDevice, query, distance);
        // Ends the painting before the clock is read, so all of it is counted.
        painter.end();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    report(state, "plain x" + std::to_string(zoom), seconds);
}

} // namespace

// The arguments are the zoom factors; main looks up the same two, 1 and 8, for its summary.
BENCHMARK(BM_PreviewPaint)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PreviewRepaint)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlainLoop)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char **argv)
{
    // Has to precede the QApplication constructor, which reads the variable to choose the platform
    // plugin.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    for (int zoom : { 1, 8 }) {
        const double preview = frameTimes()["preview x" + std::to_string(zoom)];
        const double plain = frameTimes()["plain x" + std::to_string(zoom)];
        const double repaint = frameTimes()["repaint x" + std::to_string(zoom)];
        // A name that was never reported reads as zero from the map, so a zoom without a plain
        // loop figure is left out and the ratio never divides by zero.
        if (plain > 0)
            std::printf("zoom x%d: preview %.1f ms, plain loop %.1f ms, ratio %.2f; "
                        "repaint %.1f ms\n",
                        zoom, preview, plain, preview / plain, repaint);
    }
    return 0;
}
