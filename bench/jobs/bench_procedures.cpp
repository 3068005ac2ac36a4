// Throughput of the processing procedures: traces per second at one thread and at all cores,
// and the band-pass filter against bare FFTW transforms of the same padded length.

#include "datasetheader.h"
#include "datasetnamespace.h"
#include "datasettracelist.h"
#include "ffthelper.h"
#include "jaanprocedure.h"
#include "jagcprocedure.h"
#include "jagcprocedureparameters.h"
#include "jbpfprocedure.h"
#include "jdanprocedure.h"
#include "jdanprocedureparameters.h"
#include "polygonfilter.h"

#include <QThread>
#include <QThreadPool>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstring>
#include <memory>
#include <random>

namespace {

const int intervalMicroseconds = 1000;

DatasetTraceList makeTraces(int count, int samples)
{
    DatasetHeaderWord word;
    word.setName(DatasetNameSpace::toString(DatasetNameSpace::SampleIntervalWord));
    word.setDataCoding(DatasetNameSpace::Integer2Coding);
    DatasetHeader header;
    header.append(word);
    const qint32 interval = intervalMicroseconds;
    char record[4];
    std::memcpy(record, &interval, 4);

    std::mt19937 generator(7);
    std::normal_distribution<float> noise;
    std::vector<float> x(static_cast<size_t>(samples));
    DatasetTraceList list;
    for (int t = 0; t < count; ++t) {
        for (float &v : x)
            v = noise(generator);
        list.append(new DatasetTrace(record, 4, header, x.data(), samples));
    }
    return list;
}

std::unique_ptr<JProcedure> makeProcedure(int type)
{
    std::unique_ptr<JProcedure> procedure(JProcedure::create(type));
    if (auto *agc = dynamic_cast<JAgcProcedure *>(procedure.get())) {
        agc->agcParameters()->setOperatorsLength(500);
        agc->setSampleInterval(intervalMicroseconds);
        agc->setAmplitude(1000.0f);
    } else if (auto *dan = dynamic_cast<JDanProcedure *>(procedure.get())) {
        dan->danParameters()->setOperatorsLength(600);
        dan->setSampleInterval(intervalMicroseconds);
        dan->setAmplitude(1000.0f);
    } else if (auto *aan = dynamic_cast<JAanProcedure *>(procedure.get())) {
        aan->setAmplitude(1000.0f);
    }
    return procedure;
}

// Traces per second of the bare forward and inverse transforms of one trace's padded length.
double bareTransformRate(const DatasetTraceList &traces)
{
    const int n = traces.first()->dataCount();
    const int nfft = FftHelper::nextPowerOfTwo(2 * n);
    FftHelper::RealBuffer samples = FftHelper::allocReal(nfft);
    FftHelper::ComplexBuffer spectrum = FftHelper::allocComplex(nfft);
    FftHelper *fft = FftHelper::instance();
    const auto start = std::chrono::steady_clock::now();
    for (const DatasetTrace *trace : traces) {
        std::memcpy(samples.get(), trace->data(), size_t(n) * sizeof(float));
        std::fill(samples.get() + n, samples.get() + nfft, 0.0f);
        fft->forward(nfft, samples.get(), spectrum.get());
        fft->inverse(nfft, spectrum.get(), samples.get());
        benchmark::DoNotOptimize(samples[0]);
    }
    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
    return traces.size() / seconds.count();
}

// Arguments: procedure type, trace count, samples per trace, threads (0: all cores).
void BM_Procedure(benchmark::State &state)
{
    const int type = int(state.range(0));
    const int threads = state.range(3) > 0 ? int(state.range(3)) : QThread::idealThreadCount();
    JSingleChannelProcedure::threadPool()->setMaxThreadCount(threads);
    DatasetTraceList input = makeTraces(int(state.range(1)), int(state.range(2)));
    DatasetTraceList output = input.clone();
    std::unique_ptr<JProcedure> procedure = makeProcedure(type);
    procedure->setInput(&input);
    procedure->setOutput(&output);
    if (type == JProcedure::BpfType && threads == 1) {
        bareTransformRate(input); // plans and caches warm
        state.counters["bare_traces/s"] = bareTransformRate(input);
    }

    for (auto _ : state)
        procedure->execute(nullptr);

    state.counters["threads"] = threads;
    state.counters["traces/s"] =
        benchmark::Counter(double(input.size()) * state.iterations(), benchmark::Counter::kIsRate);
    state.SetLabel(JProcedure::typeName(type).toStdString());
    output.clear();
    input.clear();
    JSingleChannelProcedure::threadPool()->setMaxThreadCount(QThread::idealThreadCount());
}

void procedureArguments(benchmark::internal::Benchmark *b)
{
    for (int type = 1; type <= 4; ++type)
        for (int threads : { 1, 0 }) {
            b->Args({ type, 480, 2000, threads });
            b->Args({ type, 5000, 4000, threads });
        }
}

// The filter function alone in the calling thread, against the bare transforms.
void BM_BpfFunction(benchmark::State &state)
{
    DatasetTraceList traces = makeTraces(480, int(state.range(0)));
    const float freqs[] = { 4, 8, 80, 100 };
    const float amps[] = { 0, 1, 1, 0 };
    const float dt = intervalMicroseconds / 1e6f;
    const int n = traces.first()->dataCount();
    bareTransformRate(traces);
    state.counters["bare_traces/s"] = bareTransformRate(traces);
    for (auto _ : state)
        for (DatasetTrace *trace : traces)
            bpf(trace->data(), n, freqs, amps, 4, trace->data(), dt);
    state.counters["traces/s"] =
        benchmark::Counter(double(traces.size()) * state.iterations(), benchmark::Counter::kIsRate);
    traces.clear();
}

// AGC on one thread over traces with a spike of twenty decades every spacing samples: each
// spike that leaves the window makes its running sum start afresh. Compare with type 1 above.
void BM_AgcSpikes(benchmark::State &state)
{
    JSingleChannelProcedure::threadPool()->setMaxThreadCount(1);
    DatasetTraceList input = makeTraces(480, 2000);
    for (DatasetTrace *trace : input)
        for (int i = 0; i < trace->dataCount(); i += int(state.range(0)))
            trace->data()[i] *= 1e20f;
    DatasetTraceList output = input.clone();
    std::unique_ptr<JProcedure> procedure = makeProcedure(JProcedure::AgcType);
    procedure->setInput(&input);
    procedure->setOutput(&output);
    for (auto _ : state)
        procedure->execute(nullptr);
    state.counters["traces/s"] =
        benchmark::Counter(double(input.size()) * state.iterations(), benchmark::Counter::kIsRate);
    output.clear();
    input.clear();
    JSingleChannelProcedure::threadPool()->setMaxThreadCount(QThread::idealThreadCount());
}

} // namespace

BENCHMARK(BM_AgcSpikes)
    ->ArgName("spacing")
    ->Arg(50)
    ->Arg(500)
    ->Arg(501)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

BENCHMARK(BM_BpfFunction)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK(BM_Procedure)
    ->Apply(procedureArguments)
    ->ArgNames({ "type", "traces", "samples", "threads" })
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(0.5);

BENCHMARK_MAIN();
