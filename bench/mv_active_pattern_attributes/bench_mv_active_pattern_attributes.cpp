// The active pattern attributes' per-trace calculation against the attribute thread's one run
// over the whole seismogram, over the same traces in the same run (the faster of two rounds
// each): dominant frequency and signal/noise over 10,000 traces of 4,000 samples at 1 ms, at
// most 1.5 times the whole-seismogram run. Also prints, for scale, what as many QThread
// start/wait pairs cost (one per trace): the per-trace runs start none.
//
// --tiny: 200 traces of 2,000 samples. Prints times, ratios and the processor count; exits 1
// when a ratio is over its bound (unless --no-check).
#include "attributewindows.h"
#include "benchratio.h"
#include "computefixtures.h"

#include <attributesdata.h>
#include <datasetheader.h>
#include <datasetnamespace.h>
#include <mvactivepatternattributescalculator.h>
#include <signalnoiseparameters.h>
#include <spectrumparameters.h>
#include <ssgeophysicalattributesthread.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <random>

namespace {

using namespace AttributesNameSpace;

constexpr int Rate = 1000; // microseconds
constexpr int DistinctTraces = 97;
constexpr double Bound = 1.5;
const QList<int> StoredWindows { 1, 2 };

struct Options
{
    int traces = 10000;
    int samples = 4000;
    bool check = true;
};

Options parse(const QStringList &arguments)
{
    Options options;
    for (const QString &a : arguments) {
        if (a == QLatin1String("--tiny")) {
            options.traces = 200;
            options.samples = 2000;
        } else if (a == QLatin1String("--no-check")) {
            options.check = false;
        }
    }
    return options;
}

// Reflections with a little moveout in noise; a few distinct sample series repeated, which
// costs the attributes the same as all distinct ones.
TDTraceSet makeTraces(const Options &options)
{
    std::mt19937 generator(7);
    std::normal_distribution<float> noise(0.0f, 0.2f);
    std::vector<std::vector<float>> series(DistinctTraces, std::vector<float>(options.samples));
    for (int s = 0; s < DistinctTraces; ++s) {
        const double offset = 10.0 * s + 10;
        for (int i = 0; i < options.samples; ++i) {
            const double time = i * Rate * 1e-6;
            double v = noise(generator);
            for (double t0 : { 0.8, 1.6, 2.4 }) {
                const double tau = time - std::sqrt(t0 * t0 + std::pow(offset / 2500.0, 2));
                v += std::exp(-tau * tau * 2000.0) * std::cos(2 * M_PI * 30 * tau);
            }
            series[size_t(s)][size_t(i)] = float(v);
        }
    }
    const DatasetHeader header = ComputeFixtures::positionHeader();
    DatasetTraceList traces;
    for (int t = 0; t < options.traces; ++t) {
        traces.append(ComputeFixtures::makeTrace(
            header, { 10 * (t % DistinctTraces) + 10, 50 * (t % 100), 50 * (t / 100), 2500, 2500 },
            series[size_t(t % DistinctTraces)].data(), options.samples));
    }
    return TDTraceSet(traces);
}

struct Attributes
{
    AttributesFormat words;
    AttributesParameters geophysical;

    Attributes()
    {
        auto *spectrum = add<::SpectrumParameters>(DominantFrequencyAttribute);
        spectrum->setAlgorithmType(SpectrumParameters::SpectrumsAveraging);
        add<::SignalNoiseParameters>(SignalNoiseAttribute);
    }
    ~Attributes() { geophysical.deleteAll(); }

    template<typename P> P *add(AttributeType type)
    {
        words.append(AttributeWord::fromType(type));
        auto *p = new P;
        p->setName(toString(type));
        p->setWindowIds(StoredWindows);
        geophysical.append(p);
        return p;
    }
};

// The whole seismogram in one run of the thread, as the attribute store computes it.
void runWhole(const Attributes &attributes, AttributeType type, const TDTraceSet &traces,
              int samples)
{
    AttributesParameters parameters;
    parameters.append(attributes.geophysical.value(toString(type)));
    AttributesData record(attributes.words);
    DatasetTraceList list = traces.list();
    SSGeophysicalAttributesThread thread;
    thread.setFormat(&attributes.words);
    thread.setParameters(&parameters);
    thread.setTraces(&list);
    thread.setSampleRate(Rate);
    thread.setSampleCount(samples);
    thread.setData(&record);
    thread.start();
    thread.wait();
}

class EmptyThread : public QThread
{
protected:
    void run() override { }
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const Options options = parse(app.arguments());
    openAttributeWindows(DistinctTraces);
    const Attributes attributes;
    const TDTraceSet traces = makeTraces(options);
    std::printf("traces %d, samples %d, processors %d\n", options.traces, options.samples,
                QThread::idealThreadCount());

    MVActivePatternAttributesCalculator calculator;
    MVActivePatternAttributesCalculator::Input input;
    input.traces = traces;
    input.words = attributes.words;
    input.geophysical = attributes.geophysical;
    input.sampleRate = Rate;
    input.sampleCount = options.samples;

    bool within = true;
    for (AttributeType type : { DominantFrequencyAttribute, SignalNoiseAttribute }) {
        input.name = toString(type);
        int blank = 0;
        const double perTrace = bestOfTwo([&] {
            const MVActivePatternAttributesCalculator::Result result = calculator.calculate(input);
            blank = int(std::count_if(result.points.begin(), result.points.end(),
                                      [](const AttributePoint &p) { return p.value < -9e5f; }));
        });
        const double whole =
            bestOfTwo([&] { runWhole(attributes, type, traces, options.samples); });
        const QByteArray what = ("per trace, " + input.name).toUtf8();
        within = reportRatio(what.constData(), perTrace, whole, Bound) && within;
        std::printf("    blank points %d\n", blank);
    }

    const int pairs = options.traces;
    QElapsedTimer timer;
    timer.start();
    EmptyThread empty;
    for (int i = 0; i < pairs; ++i) {
        empty.start(QThread::InheritPriority);
        empty.wait();
    }
    std::printf("%d QThread start/wait pairs %8.3f s\n", pairs, timer.nsecsElapsed() * 1e-9);

    TDObjectManager::deleteInstance();
    return options.check && !within ? 1 : 0;
}
