// Image export of the trace display against the plain toolkit doing the same work.
//
//   bench_td_export [--tiny]
//
// A synthetic seismogram of 2,000 traces by 2,000 samples at 2 ms (--tiny: 100 by 200) at the
// default scale (2 mm per trace, 100 mm per second, 96 dots per inch: an image of about
// 15,100 x 1,600 pixels) is saved to PNG through TDDisplay::exportImage, as wiggles and as a
// colour image. The reference, measured in the same run: QGraphicsScene::render of the same
// scene without bands into a QImage of the same size, QImage::save of it to PNG and
// QImage::load of that file. The two sides run in turn over three rounds; each line prints the
// median times, their ratio (bound 1.3) and the first round's peak memory growth against the
// image's bytes (bound 1.3).
#include "benchmemory.h"
#include "benchoffscreen.h"
#include "benchratio.h"
#include "datasetheader.h"
#include "datasettrace.h"
#include "graphicsscene.h"
#include "graphicsview.h"
#include "tddisplay.h"
#include "tdtraceslayer.h"
#include "tdtracesobject.h"
#include "tdwidgetsize.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

namespace {

const int Rate = 2000;
const double PixelsPerMm = 96 / 25.4;
const double Bound = 1.3;
const int Rounds = 3;

TDTraceSet seismogram(int traces, int samples)
{
    DatasetTraceList list;
    QVector<float> values(samples);
    for (int i = 0; i < traces; ++i) {
        for (int j = 0; j < samples; ++j)
            values[j] = float(std::sin(j * 0.05 + i * 0.01) * std::exp(-j * 0.0005));
        list.append(new DatasetTrace(nullptr, 0, DatasetHeader(), values.constData(), samples));
    }
    return TDTraceSet(list);
}

double millisecondsOf(const std::function<void()> &work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    const auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double, std::milli>(end - start).count();
}

// Growth of the peak resident memory over the work, in bytes.
double peakGrowth(const std::function<void()> &work)
{
    resetPeakRss();
    const long before = peakRssKiB();
    work();
    return double(peakRssKiB() - before) * 1024;
}

// The plain toolkit's work, each part timed: the scene rendered into a new image, its save and
// its load.
struct Reference
{
    double render = 0;
    double save = 0;
    double load = 0;
    double total() const { return render + save + load; }
};

Reference renderSaveLoad(GraphicsScene *scene, const QSize &size, const QString &file)
{
    Reference times;
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::white);
    times.render = millisecondsOf([&] {
        QPainter painter(&image);
        scene->render(&painter, QRectF(), QRectF(), Qt::IgnoreAspectRatio);
    });
    times.save = millisecondsOf([&] { image.save(file); });
    image = QImage();
    times.load = millisecondsOf([&] { image.load(file); });
    return times;
}

void measure(TDDisplay &display, const QString &folder, const char *method)
{
    GraphicsScene *scene = display.scene();
    const QRectF s = scene->sceneRect();
    const QRectF v = display.graphicsView()->viewRect();
    const QSize viewport = display.graphicsView()->viewport()->size();
    const QSize size(qRound(s.width() * viewport.width() / v.width()),
                     qRound(s.height() * viewport.height() / v.height()));
    const QString reference = QDir(folder).filePath(QStringLiteral("reference.png"));
    const QString exportFile = QDir(folder).filePath(QStringLiteral("export.png"));
    // Each side's peak is taken in the first round, before the other side's memory is reused.
    std::vector<double> renders, saves, loads, references, exports;
    double referenceGrowth = 0, exportGrowth = 0;
    const auto inRound = [](int round, double *growth, const std::function<void()> &work) {
        if (round == 0)
            *growth = peakGrowth(work);
        else
            work();
    };
    const auto referenceRound = [&](int round) {
        inRound(round, &referenceGrowth, [&] {
            const Reference times = renderSaveLoad(scene, size, reference);
            renders.push_back(times.render);
            saves.push_back(times.save);
            loads.push_back(times.load);
            references.push_back(times.total());
        });
    };
    const auto exportRound = [&](int round) {
        inRound(round, &exportGrowth, [&] {
            exports.push_back(millisecondsOf([&] { display.exportImage(exportFile); }));
        });
    };
    // The two sides in turn, each first in every other round: single figures of a second or
    // two move by a fifth from one to the next here.
    for (int round = 0; round < Rounds; ++round) {
        if (round % 2 == 0) {
            referenceRound(round);
            exportRound(round);
        } else {
            exportRound(round);
            referenceRound(round);
        }
    }
    const double referenceMs = medianOf(references);
    const double exported = medianOf(exports);
    const double imageBytes = 4.0 * size.width() * size.height();
    std::printf("%-8s %dx%d  reference: render %.0f ms, save %.0f ms, load %.0f ms = %.0f ms; "
                "export %.0f ms; ratio %.2f (bound %.1f; medians of %d rounds)\n",
                method, size.width(), size.height(), medianOf(renders), medianOf(saves),
                medianOf(loads), referenceMs, exported, exported / referenceMs, Bound, Rounds);
    std::printf("%-8s peak growth: export %.1f MB, reference %.1f MB, image %.1f MB; "
                "export/image %.2f (bound %.1f)\n",
                method, exportGrowth / 1e6, referenceGrowth / 1e6, imageBytes / 1e6,
                exportGrowth / imageBytes, Bound);
}

} // namespace

int main(int argc, char **argv)
{
    benchPreferOffscreen();
    QApplication application(argc, argv);
    const bool tiny = application.arguments().contains(QStringLiteral("--tiny"));
    const int traces = tiny ? 100 : 2000;
    const int samples = tiny ? 200 : 2000;
    tdSetWidgetSizeFunction([](const QWidget *widget) {
        return QSizeF(widget->width() / PixelsPerMm, widget->height() / PixelsPerMm);
    });
    QTemporaryDir folder;
    TDDisplay display;
    display.resize(1000, 700);
    display.show();
    TDTracesLayer *layer = TDTracesObject::currentTracesLayer();
    layer->setTraces(seismogram(traces, samples));
    layer->setSampleRate(Rate);
    layer->setSampleCount(samples);
    layer->setAmplitude(1);
    layer->setAmplitudeRange(-1, 1);
    layer->modify();
    display.scene()->setSceneRect(layer->boundingRect());
    // 2 mm per trace of 100 units, 100 mm per second of 1e6 units.
    const QSize viewport = display.graphicsView()->viewport()->size();
    display.graphicsView()->setViewRect(
        QRectF(0, 0, viewport.width() / (2 * PixelsPerMm) * 100,
               viewport.height() / (100 * PixelsPerMm) * 1e6),
        Qt::IgnoreAspectRatio);
    measure(display, folder.path(), "wiggle");
    display.setVisualizationMethod(2);
    measure(display, folder.path(), "color");
    return 0;
}
