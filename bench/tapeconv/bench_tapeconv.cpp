// Conversion speed against a plain copy of the same SEG-D file, and peak memory by file size;
// then the conversion against its floor, a copy as durable as its output (QSaveFile syncs it),
// both on settled data in interleaved rounds, with the bound on their speeds' ratio.
#include "benchdurablecopy.h"
#include "benchmemory.h"
#include "benchratio.h"
#include "segdwriter.h"
#include "tapeconvfunction.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <vector>

namespace {

QTemporaryDir *workDir = nullptr;

QString segdPath(int traces)
{
    return workDir->filePath(QStringLiteral("bench%1.segd").arg(traces));
}

// A revision 2.1 IEEE file of traces x 4001 samples at 1 ms.
void writeSegD(int traces)
{
    SegDWriter::Options o;
    o.recordLengthMs = 4000;
    o.samples = 4001;
    o.channelSets.clear();
    for (int set = 1; set <= traces / 1000; ++set)
        o.channelSets.append(SegDWriter::ChannelSet { 1, set, 1000, 0.0 });
    o.sample = [](int trace, int sample) { return float((trace * 7 + sample) % 2001) - 1000.0f; };
    QFile file(segdPath(traces));
    if (file.open(QIODevice::WriteOnly))
        file.write(SegDWriter::build(o));
}

void BM_TapeConv(benchmark::State &state)
{
    const int traces = int(state.range(0));
    const QString input = segdPath(traces);
    const QString output = workDir->filePath(QStringLiteral("out%1.sgy").arg(traces));
    tapeConv(input, output); // warm cache
    resetPeakRss();
    const long before = peakRssKiB();
    for (auto _ : state) {
        if (!tapeConv(input, output))
            state.SkipWithError("conversion failed");
    }
    state.SetBytesProcessed(state.iterations() * QFile(input).size());
    state.counters["peakRssKiB"] = double(peakRssKiB());
    state.counters["peakRssGrowthKiB"] = double(peakRssKiB() - before);
}
BENCHMARK(BM_TapeConv)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

// Copies the same file with 1 MiB reads and writes.
void BM_RawCopy(benchmark::State &state)
{
    const QString input = segdPath(10000);
    const QString output = workDir->filePath(QStringLiteral("copy.segd"));
    QByteArray buffer(1 << 20, '\0');
    for (auto _ : state) {
        QFile in(input);
        QFile out(output);
        if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly)) {
            state.SkipWithError("cannot open");
            break;
        }
        for (qint64 n; (n = in.read(buffer.data(), buffer.size())) > 0;)
            out.write(buffer.constData(), n);
    }
    state.SetBytesProcessed(state.iterations() * QFile(input).size());
}
BENCHMARK(BM_RawCopy)->Unit(benchmark::kMillisecond)->UseRealTime();

double secondsOf(bool (*run)(const QString &, const QString &), const QString &input,
                 const QString &output)
{
    benchSettle();
    const auto start = std::chrono::steady_clock::now();
    const bool ok = run(input, output);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    QFile::remove(output);
    return ok ? seconds : 0.0;
}

bool durableCopy(const QString &from, const QString &to)
{
    return benchCopyInBlocks(from, to, true);
}

// The speed of the conversion over that of the durable copy: at least half of it. Rounds
// alternate so that both meet the same load; the medians compare.
bool reportDurableFloor(int rounds)
{
    const QString input = segdPath(10000);
    const QString output = workDir->filePath(QStringLiteral("floor.out"));
    std::vector<double> conversion, copy;
    for (int round = 0; round < rounds; ++round) {
        conversion.push_back(secondsOf(&tapeConv, input, output));
        copy.push_back(secondsOf(&durableCopy, input, output));
    }
    const double converted = medianOf(conversion);
    const double copied = medianOf(copy);
    const double ratio = converted > 0 ? copied / converted : 0.0;
    std::printf("median of %d rounds: conversion %.3f s, durable copy %.3f s\n", rounds,
                converted, copied);
    std::printf("conversion speed / durable copy speed: %.2f (bound >= 0.50) %s\n", ratio,
                ratio >= 0.5 ? "OK" : "UNDER");
    return ratio >= 0.5;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit()); // only the built-in layouts
    QTemporaryDir dir;
    workDir = &dir;
    writeSegD(1000);
    writeSegD(10000);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Speed is read, never enforced: the exit code stays 0.
    reportDurableFloor(5);
    return 0;
}
