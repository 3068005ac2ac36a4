// Throughput of the attribute threads: synthetic seismograms of 480 traces of 2000 samples at 2 ms,
// the geophysical attributes over two quadrangle and two moveout windows of about 1 s and the
// technical attributes, several records at once as the calculation computes them
// (BenchRecordsAtOnce); in the same run, chunk by chunk in turn, the bare FFTW transforms of the
// same trace windows and the work floor (BenchBareFloor): the arithmetic of a record's attributes
// written bare, without the program's code, which one CPU has to do one after another whatever the
// threads do, on one CPU also step by step; the ratios in wall time and in CPU time. Run on one
// CPU and on as many CPUs as the attribute threads have pool threads; on these the transforms and
// the work floor run on one thread per CPU, each taking whole records in turn, so that each ratio
// compares the threads with all that the CPUs give the same work. Beside them one record at a
// time, spread over the pools of both threads, as a run of fewer records than processors computes
// them.

#include "amplitudeparameters.h"
#include "amplitudesratioparameters.h"
#include "attributesdata.h"
#include "attributesparameters.h"
#include "attributewindows.h"
#include "baretransforms.h"
#include "datasetheader.h"
#include "datasetnamespace.h"
#include "datasettracelist.h"
#include "noisetracesparameters.h"
#include "qualitycoefficientparameters.h"
#include "signalnoiseparameters.h"
#include "spectrumparameters.h"
#include "ssgeophysicalattributesthread.h"
#include "sstechnicalattributesthread.h"
#include "technicalqualitycoefficientparameters.h"

#include <QCoreApplication>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

namespace {

using namespace AttributesNameSpace;
constexpr int Records = 200;
constexpr int TracesPerRecord = 480;
constexpr int Samples = 2000;
constexpr int Rate = 2000; // microseconds
constexpr int DistinctRecords = 4;
// Records whose parts are timed together: the references take whole records, several per thread.
constexpr int ChunkRecords = 40;
const QList<int> StoredWindows { 1, 2, 3, 4 };
const QList<int> RatioNumerator { 1, 3 };
const QList<int> RatioDenominator { 2, 4 };

DatasetHeader offsetHeader()
{
    DatasetHeaderWord word;
    word.setName(DatasetNameSpace::toString(DatasetNameSpace::OffsetWord));
    word.setDataCoding(DatasetNameSpace::Integer4Coding);
    DatasetHeader header;
    header.append(word);
    return header;
}

// Reflections with a little moveout in noise; a few dead and noisy traces.
DatasetTraceList makeRecord(unsigned seed)
{
    std::mt19937 generator(seed);
    std::normal_distribution<float> noise(0.0f, 0.2f);
    const DatasetHeader header = offsetHeader();
    DatasetTraceList traces;
    std::vector<float> x(Samples);
    for (int t = 0; t < TracesPerRecord; ++t) {
        const qint32 offset = 10 * t + 10;
        for (int i = 0; i < Samples; ++i) {
            const double time = i * Rate * 1e-6;
            double v = noise(generator);
            for (double t0 : { 0.8, 1.6, 2.4 }) {
                const double arrival = std::sqrt(t0 * t0 + std::pow(offset / 2500.0, 2));
                const double tau = time - arrival;
                v += std::exp(-tau * tau * 2000.0) * std::cos(2 * M_PI * 30 * tau);
            }
            x[size_t(i)] = float(t % 97 == 5 ? 0.0 : v);
        }
        char record[4];
        std::memcpy(record, &offset, 4);
        traces.append(new DatasetTrace(record, 4, header, x.data(), Samples));
    }
    return traces;
}

// The geophysical and technical attributes with the program's usual choices.
struct Attributes
{
    AttributesFormat format;
    AttributesParameters geophysical, technical;

    Attributes()
    {
        auto amplitude = addWindows<::AmplitudeParameters>(AmplitudeAttribute, geophysical);
        amplitude->setAmplitudeType(RmsAmplitude);
        for (AttributeType type : { LowCutFrequencyAttribute, HighCutFrequencyAttribute,
                                    SpectrumWidthAttribute, DominantFrequencyAttribute }) {
            auto *spectrum = addWindows<::SpectrumParameters>(type, geophysical);
            spectrum->setAlgorithmType(SpectrumParameters::SpectrumsAveraging);
        }
        addWindows<::SignalNoiseParameters>(SignalNoiseAttribute, geophysical);
        auto *ratio = add<::AmplitudesRatioParameters>(AmplitudesRatioAttribute, geophysical);
        ratio->setWindowIds1(RatioNumerator);
        ratio->setWindowIds2(RatioDenominator);
        auto *quality =
            add<::QualityCoefficientParameters>(QualityCoefficientAttribute, geophysical);
        quality->setSignalNoiseName(toString(SignalNoiseAttribute));
        quality->setSpectrumWidthName(toString(SpectrumWidthAttribute));
        quality->setDominantFrequencyName(toString(DominantFrequencyAttribute));
        add<AttributeWordParameters>(ZeroTracesAttribute, technical);
        add<::NoiseTracesParameters>(NoiseTracesAttribute, technical);
        add<AttributeWordParameters>(ZeroNoiseTracesPercentAttribute, technical);
        add<::TechnicalQualityCoefficientParameters>(TechnicalQualityCoefficientAttribute,
                                                     technical);
    }
    ~Attributes()
    {
        geophysical.deleteAll();
        technical.deleteAll();
    }

    template<typename P> P *add(AttributeType type, AttributesParameters &list)
    {
        format.append(AttributeWord::fromType(type));
        auto *p = new P;
        p->setName(toString(type));
        list.append(p);
        return p;
    }
    template<typename P> P *addWindows(AttributeType type, AttributesParameters &list)
    {
        P *p = add<P>(type, list);
        p->setWindowIds(StoredWindows);
        return p;
    }
};

// Argument: the CPUs, 0 for as many as the attribute threads' pool has threads.
void BM_AttributeThreads(benchmark::State &state)
{
    const int threads =
        state.range(0) > 0 ? int(state.range(0)) : BenchCpuLimit::attributeThreads();
    // Every thread of the run, the attribute threads' pools included, starts under the limit.
    BenchCpuLimit limit(threads);
    openAttributeWindows(TracesPerRecord);
    Attributes attributes;
    std::vector<DatasetTraceList> records;
    for (int r = 0; r < DistinctRecords; ++r)
        records.push_back(makeRecord(unsigned(r + 1)));
    BenchRecordsAtOnce atOnce(&attributes.format, &attributes.geophysical, &attributes.technical,
                              threads);
    SSGeophysicalAttributesThread geophysical;
    SSTechnicalAttributesThread technical;
    geophysical.setFormat(&attributes.format);
    geophysical.setParameters(&attributes.geophysical);
    technical.setFormat(&attributes.format);
    technical.setParameters(&attributes.technical);
    BenchBareFloor bare(
        attributeBareSetup(TracesPerRecord, Samples, Rate, StoredWindows, RatioNumerator,
                           RatioDenominator, ::NoiseTracesParameters().firstBreakVelocity(),
                           int(std::lround(::SignalNoiseParameters().timeShiftLimit() * 1000.0
                                           / Rate))),
        threads);
    std::vector<DatasetTraceList *> all;
    for (DatasetTraceList &traces : records)
        all.push_back(&traces);
    const BenchBareRecords bareRecords(all);
    bare.plan(bareRecords.pointers);

    // One record through every part untimed first: the transforms' plans are measured once per
    // size and process, and whichever part came first would pay for them.
    {
        AttributesData record(attributes.format);
        runAttributeThreads(geophysical, technical, &records[0], Rate, Samples, &record);
        atOnce.run({ &records[0] }, Rate, Samples, attributes.format);
        bare.transforms({ bareRecords.pointers[0] });
        bare.work({ bareRecords.pointers[0] });
    }
    // A few records at a time, the attribute threads over them at once, then record by record,
    // then the references over the same records, so that all parts see the same load of the
    // machine.
    BenchPartTimes attributesTimes, oneRecordTimes, bareTimes, workFloorTimes;
    BenchBareFloor::Breakdown floorBreakdown;
    std::vector<DatasetTraceList *> chunk;
    std::vector<const BenchBareRecord *> bareChunk;
    for (auto _ : state) {
        const double wallBefore = attributesTimes.wall;
        for (int first = 0; first < Records; first += ChunkRecords) {
            chunk.clear();
            bareChunk.clear();
            for (int r = first; r < std::min(Records, first + ChunkRecords); ++r) {
                chunk.push_back(&records[size_t(r % DistinctRecords)]);
                bareChunk.push_back(bareRecords.pointers[size_t(r % DistinctRecords)]);
            }
            attributesTimes.time([&] { atOnce.run(chunk, Rate, Samples, attributes.format); });
            for (DatasetTraceList *traces : chunk) {
                oneRecordTimes.time([&] {
                    AttributesData record(attributes.format);
                    runAttributeThreads(geophysical, technical, traces, Rate, Samples, &record);
                    benchmark::DoNotOptimize(record.value(0));
                });
            }
            bareTimes.time([&] { bare.transforms(bareChunk); });
            workFloorTimes.time(
                [&] { bare.work(bareChunk, threads == 1 ? &floorBreakdown : nullptr); });
        }
        state.SetIterationTime(attributesTimes.wall - wallBefore);
    }
    const double iterations = double(state.iterations());
    state.counters["records_per_s"] = Records * iterations / attributesTimes.wall;
    state.counters["bare_records_per_s"] = Records * iterations / bareTimes.wall;
    state.counters["ratio_to_bare_fftw"] = attributesTimes.wall / bareTimes.wall;
    state.counters["cpu_ratio_to_bare_fftw"] = attributesTimes.cpu / bareTimes.cpu;
    state.counters["one_record_ratio_to_bare_fftw"] = oneRecordTimes.wall / bareTimes.wall;
    state.counters["one_record_cpu_ratio_to_bare_fftw"] = oneRecordTimes.cpu / bareTimes.cpu;
    state.counters["one_record_ratio_to_work_floor"] = oneRecordTimes.wall / workFloorTimes.wall;
    // The bound on the ratio to the transforms cannot lie below this floor's own ratio to them.
    state.counters["work_floor_to_bare_fftw"] = workFloorTimes.wall / bareTimes.wall;
    state.counters["work_floor_cpu_to_bare_fftw"] = workFloorTimes.cpu / bareTimes.cpu;
    state.counters["ratio_to_work_floor"] = attributesTimes.wall / workFloorTimes.wall;
    state.counters["cpu_ratio_to_work_floor"] = attributesTimes.cpu / workFloorTimes.cpu;
    // On one CPU, what the floor is made of, in CPU ms a record: the spectra hold the transforms.
    if (threads == 1) {
        const double perRecord = 1000 / (Records * iterations);
        state.counters["floor_finite_ms"] = floorBreakdown.finite * perRecord;
        state.counters["floor_windows_ms"] = floorBreakdown.windows * perRecord;
        state.counters["floor_spectra_ms"] = floorBreakdown.spectra * perRecord;
        state.counters["floor_sums_ms"] = floorBreakdown.sums * perRecord;
        state.counters["floor_correlations_ms"] = floorBreakdown.correlations * perRecord;
    }
    state.counters["threads"] = threads;
    state.counters["cpu_ms_per_record"] = attributesTimes.cpu * 1000 / (Records * iterations);
    state.counters["bare_cpu_ms_per_record"] = bareTimes.cpu * 1000 / (Records * iterations);
    state.counters["wall_ms_per_record"] = attributesTimes.wall * 1000 / (Records * iterations);
    state.counters["one_record_wall_ms_per_record"] =
        oneRecordTimes.wall * 1000 / (Records * iterations);
    state.counters["bare_wall_ms_per_record"] = bareTimes.wall * 1000 / (Records * iterations);
    state.counters["work_floor_cpu_ms_per_record"] =
        workFloorTimes.cpu * 1000 / (Records * iterations);
    // The bare laying covers the samples the program's does (1 when they agree).
    state.counters["bare_window_samples_to_program"] =
        double(bare.windowSamples(*bareRecords.pointers[0]))
        / double(programWindowSamples(&records[0], Rate, Samples, StoredWindows));
    for (DatasetTraceList &traces : records)
        traces.clear();
    TDObjectManager::deleteInstance();
}

BENCHMARK(BM_AttributeThreads)
    ->ArgName("cpus")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
