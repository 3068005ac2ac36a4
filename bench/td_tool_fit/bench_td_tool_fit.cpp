// The interactive tools' fits, against the work no fit can avoid: the transforms and the
// neighbour correlations of the same slices, called directly in the same run.
//
//   bench_td_tool_fit [--tiny]
//
// 2,000 traces of 2,000 samples at 2 ms (--tiny: 100 traces of 400 samples), a time shift
// limit of 20 ms. Each line gives both times and their ratio:
// - the windows fitter over 10 windows of 250 samples, a full fit in combined and in per-window
//   mode (bound 1.5, and under 100 ms so a tool answers a click at once);
// - a fit of one moved window, a drag step (bound 1.5 on that window's slices, under 20 ms),
//   and the amplitude pass over all windows that every fit makes, the floor of that step;
// - the quadrangle region over 500 traces and 1,000 samples (bound 1.5);
// - a refill of the windows contents in per-window mode over 20 windows, plots rendered,
//   against the fit plus bare plots with as many curves and points rendered into the same
//   images (bound 1.3).
#include "attributealgorithms.h"
#include "benchoffscreen.h"
#include "benchratio.h"
#include "computefixtures.h"
#include "ssgeophysicalattributesthread.h"
#include "sstracewindowtable.h"
#include "tdinteractivetoolsattributesparameters.h"
#include "tdinteractivetoolsquadrangledatafitter.h"
#include "tdinteractivetoolswindowsdatafitter.h"
#include "tdinteractivetoolswindowswidgetcontentscontroller.h"
#include "tdobjectmanager.h"

#include <QApplication>
#include <QImage>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <qwt_plot.h>
#include <qwt_plot_curve.h>
#include <random>
#include <vector>

namespace {

constexpr int Rate = 2000; // microseconds
constexpr float Shift = 0.02f; // seconds
const QSize PlotSize(800, 500);

// The best of three runs, in milliseconds.
double timed(const std::function<void()> &run)
{
    return bestOfMs(3, run);
}

// A fit and its reference, taken in turn, the best of fifteen rounds each. These fits take a
// few milliseconds and run on threads that land on CPUs of two speeds here: in three rounds a
// drag step of 3.2 ms came out at 4.7 ms once.
std::pair<double, double> timedInTurn(const std::function<void()> &fit,
                                      const std::function<void()> &reference)
{
    return bestOfMsInTurn(15, fit, reference);
}

void line(const char *what, double ms, double reference, double bound)
{
    std::printf("%-44s %9.2f ms  reference %9.2f ms  ratio %5.2f (bound %.1f)\n", what, ms,
                reference, ms / reference, bound);
}

void limit(const char *what, double ms, double bound)
{
    std::printf("%-44s under %.0f ms: %s\n", what, bound, ms < bound ? "yes" : "NO");
}

// Traces at offsets 10 i + 5: a shared signal and noise of their own.
TDTraceSet seismogram(int traces, int samples)
{
    std::mt19937 generator(1);
    std::normal_distribution<float> normal(0.0f, 1.0f);
    QVector<float> signal(samples);
    for (float &v : signal)
        v = 2.0f * normal(generator);
    DatasetTraceList list;
    for (int i = 0; i < traces; ++i) {
        QVector<float> x = signal;
        for (float &v : x)
            v += normal(generator);
        list.append(ComputeFixtures::makeTrace(x, 10 * i + 5));
    }
    return TDTraceSet(list);
}

// Windows over every trace, count samples long, one after the other in time.
QList<int> windows(int number, int count, int spacing, int traces)
{
    QList<int> ids;
    for (int k = 0; k < number; ++k) {
        const double t0 = double(10 + spacing * k) * Rate;
        ids.append(
            ComputeFixtures::rectangle(100 + k, 0, 10.0 * traces, t0, t0 + double(count - 1) * Rate)
                ->id());
    }
    return ids;
}

volatile float sink = 0;

// The transforms of the slices and the correlations of neighbouring ones.
void irreducible(const TDTraceSet &traces, int first, int count, int traceCount)
{
    for (int i = 0; i < traceCount; ++i) {
        float *s = nullptr;
        int n = 0;
        spectrum(traces.at(i)->data() + first, count, s, n);
        sink = sink + s[0];
        delete[] s;
    }
    for (int i = 0; i + 1 < traceCount; ++i) {
        bool ok = false;
        sink = sink
            + signalNoise(traces.at(i)->data() + first, count, traces.at(i + 1)->data() + first,
                          count, Rate / 1e6f, Shift, &ok);
    }
}

// Bare plots holding curves with the points of the given plots, rendered into images.
void renderBare(const QList<QwtPlot *> &plots, QImage *image)
{
    for (QwtPlot *source : plots) {
        QwtPlot plot;
        plot.resize(PlotSize);
        for (QwtPlotItem *item : source->itemList(QwtPlotItem::Rtti_PlotCurve)) {
            auto *curve = new QwtPlotCurve;
            const auto *original = static_cast<QwtPlotCurve *>(item);
            QVector<QPointF> points;
            for (size_t i = 0; i < original->dataSize(); ++i)
                points.append(original->sample(int(i)));
            curve->setSamples(points);
            curve->attach(&plot);
        }
        plot.replot();
        image->fill(Qt::white);
        plot.render(image);
    }
}

} // namespace

int main(int argc, char **argv)
{
    benchPreferOffscreen();
    QApplication app(argc, argv);
    const bool tiny = argc > 1 && std::strcmp(argv[1], "--tiny") == 0;
    const int traceCount = tiny ? 100 : 2000, samples = tiny ? 400 : 2000;
    const int windowLength = tiny ? 30 : 250, spacing = tiny ? 36 : 180;
    const TDTraceSet traces = seismogram(traceCount, samples);
    TDObjectManager::createInstance();
    TDInteractiveToolsAttributesParameters parameters;

    TDInteractiveToolsWindowsDataFitter fitter;
    fitter.setParameters(&parameters);
    fitter.setTraces(traces);
    fitter.setSampleRate(Rate);
    fitter.setSampleCount(samples);
    const QList<int> ids = windows(10, windowLength, spacing, traceCount);
    fitter.setWindowIds(ids);
    const double reference = timed([&] {
        for (int k = 0; k < 10; ++k)
            irreducible(traces, 10 + spacing * k, windowLength, traceCount);
    });
    for (bool separate : { false, true }) {
        fitter.setSeparate(separate);
        fitter.setChangedWindowId(-1);
        const double full = timed([&] { fitter.fit(); });
        const char *what =
            separate ? "windows, full fit, per window" : "windows, full fit, combined";
        line(what, full, reference, 1.5);
        limit(what, full, 100);
    }
    fitter.setChangedWindowId(ids.at(5));
    const auto [drag, oneWindow] = timedInTurn([&] { fitter.fit(); }, [&] {
        irreducible(traces, 10 + spacing * 5, windowLength, traceCount);
    });
    line("windows, fit of one moved window", drag, oneWindow, 1.5);
    limit("windows, fit of one moved window", drag, 20);
    // Every fit measures the amplitude over all windows with the calculation's own pass over
    // every sample: its time is the floor of a drag step.
    SSTraceWindowTable table;
    DatasetTraceList list = traces.list();
    for (int id : ids)
        SSGeophysicalAttributesThread::windowTimes(
            TDInteractiveToolsWindowsDataFitter::windowObject(id)->geometry(), &list, Rate, samples,
            &table);
    const double amplitude = timed([&] {
        bool ok = false;
        sink = sink
            + SSGeophysicalAttributesThread::windows(AttributesNameSpace::RmsAmplitude, &table,
                                                     &ids, &ok);
    });
    std::printf("%-44s %9.2f ms (floor of a drag step)\n", "amplitude over all windows", amplitude);

    const int regionTraces = tiny ? 50 : 500, regionSamples = tiny ? 200 : 1000;
    TDInteractiveToolsQuadrangleDataFitter region;
    region.setParameters(&parameters);
    region.setTraces(traces);
    region.setSampleRate(Rate);
    region.setSampleCount(samples);
    const double bottom = double(regionSamples - 1) * Rate;
    region.setVertices({ { 0, 0 },
                         { double(regionTraces - 1), 0 },
                         { double(regionTraces - 1), bottom },
                         { 0, bottom } });
    const auto [quadrangle, quadrangleReference] = timedInTurn(
        [&] { region.fit(); }, [&] { irreducible(traces, 0, regionSamples, regionTraces); });
    line("quadrangle region", quadrangle, quadrangleReference, 1.5);

    // The windows contents: 20 windows, one curve set each.
    const QList<int> twenty = windows(20, windowLength / 2, spacing / 2, traceCount);
    fitter.setWindowIds(twenty);
    fitter.setSeparate(true);
    TDInteractiveToolsWindowsWidgetContentsController contents;
    contents.setDataFitter(&fitter);
    const QList<QwtPlot *> plots = { contents.spectrumPage()->findChild<QwtPlot *>(),
                                     contents.signalNoisePage()->findChild<QwtPlot *>() };
    for (QwtPlot *plot : plots)
        plot->resize(PlotSize);
    QImage image(PlotSize, QImage::Format_ARGB32_Premultiplied);
    const auto [fill, bare] = timedInTurn(
        [&] {
            fitter.setChangedWindowId(-1);
            contents.fillContents();
            for (QwtPlot *plot : plots) {
                image.fill(Qt::white);
                plot->render(&image);
            }
        },
        [&] {
            fitter.setChangedWindowId(-1);
            fitter.fit();
            renderBare(plots, &image);
        });
    line("windows contents, 20 windows per window", fill, bare, 1.3);

    contents.setDataFitter(nullptr);
    TDObjectManager::deleteInstance();
    return 0;
}
