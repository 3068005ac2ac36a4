// The attribute calculation end to end on a survey written to disk: a SEG-Y file of shots of
// 480 traces of 2000 samples at 2 ms, its trace-header file and sort indexes, and the project's
// attributes database, with the AGC + band-pass job off and on. In the same run the parts are
// timed alone over the same records: trace reading, processing, the attribute threads, and the
// bare FFTW transforms of the attribute windows; database and attribute-file writes are the rest
// of the whole. The attribute threads, FFTW and the work floor written bare (BenchBareFloor),
// chunk by chunk in turn, are compared
// twice: on all CPUs, the attributes several records at once as the job computes them
// (BenchRecordsAtOnce) and FFTW and the floor on one thread per pool thread of the attribute
// threads, each taking whole records in turn, and on one CPU with each on one thread. The whole
// job is also timed on 1, 2, 4 and 8 CPUs.
// VELMORA_BENCH_RECORDS sets the number of shots (200).

#include "amplitudeparameters.h"
#include "amplitudesratioparameters.h"
#include "attributesdata.h"
#include "attributewindows.h"
#include "baretransforms.h"
#include "benchratio.h"
#include "datasetyindexfile.h"
#include "dbdataset.h"
#include "dbmanager.h"
#include "dbmanagerlocalimplementation.h"
#include "dbobject.h"
#include "dbproject.h"
#include "hubobjectmanager.h"
#include "jagcprocedure.h"
#include "jbpfprocedure.h"
#include "jflow.h"
#include "jsinglechannelprocedure.h"
#include "noisetracesparameters.h"
#include "signalnoiseparameters.h"
#include "spectrumparameters.h"
#include "ssattributescalculator.h"
#include "ssattributesmanager.h"
#include "ssgeophysicalattributesthread.h"
#include "sstechnicalattributesthread.h"
#include "windowsparameters.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QtEndian>
#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int TracesPerRecord = 480;
constexpr int Samples = 2000;
constexpr int Interval = 2000; // microseconds
const QList<int> StoredWindows { 1, 2, 3, 4 };
// Records held for the transforms at a time: they take whole records, several per thread.
constexpr size_t ChunkRecords = 40;

int records()
{
    const int n = qEnvironmentVariableIntValue("VELMORA_BENCH_RECORDS");
    return n > 0 ? n : 200;
}

double seconds(Clock::time_point from)
{
    return std::chrono::duration<double>(Clock::now() - from).count();
}

template<typename T> void putBigEndian(QByteArray &bytes, int position, T value)
{
    qToBigEndian(value, bytes.data() + position);
}

// Big-endian IEEE SEG-Y written trace by trace; headers: FFID at 9, channel at 13, offset at 37.
bool writeSegy(const QString &path, int shots, QVector<qint32> *mhd)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(QByteArray(3200, '@'));
    QByteArray binary(400, '\0');
    putBigEndian<qint16>(binary, 16, Interval);
    putBigEndian<qint16>(binary, 20, Samples);
    putBigEndian<qint16>(binary, 24, 5);
    file.write(binary);
    std::mt19937 generator(3);
    std::normal_distribution<float> noise(0.0f, 0.2f);
    QByteArray trace(240 + 4 * Samples, '\0');
    for (int ffid = 1; ffid <= shots; ++ffid) {
        for (int channel = 1; channel <= TracesPerRecord; ++channel) {
            const qint32 offset = 10 * channel;
            putBigEndian<qint32>(trace, 8, ffid);
            putBigEndian<qint32>(trace, 12, channel);
            putBigEndian<qint32>(trace, 36, offset);
            for (int i = 0; i < Samples; ++i) {
                const double time = i * Interval * 1e-6;
                double v = noise(generator);
                for (double t0 : { 0.8, 1.6, 2.4 }) {
                    const double tau = time - std::sqrt(t0 * t0 + std::pow(offset / 2500.0, 2));
                    v += std::exp(-tau * tau * 2000.0) * std::cos(2 * M_PI * 30 * tau);
                }
                const float sample = float(v);
                quint32 bits = 0;
                std::memcpy(&bits, &sample, 4);
                putBigEndian<quint32>(trace, 240 + 4 * i, bits);
            }
            if (file.write(trace) != trace.size())
                return false;
            *mhd << ffid << channel << offset;
        }
    }
    return true;
}

DatasetHeader segyHeader()
{
    DatasetHeader header;
    for (auto [name, position] :
         { std::pair<const char *, int> { "FFID", 8 }, { "CHAN", 12 }, { "OFFSET", 36 } }) {
        DatasetHeaderWord word;
        word.setName(name);
        word.setPosition(position);
        word.setDataCoding(DatasetNameSpace::Integer4Coding);
        header.append(word);
    }
    return header;
}

// A project store with one line written to disk and its attribute records.
class Survey
{
public:
    explicit Survey(int shots)
        : shots(shots)
    {
        DBManager *store = DBManager::instance();
        auto *local = new DBManagerLocalImplementation(store);
        local->setDatabaseName(QStringLiteral("store.sqlite"));
        store->setImplementation(local);
        store->setDatabasePath(dir.path());
        store->setSafeMode(true);
        store->open();
        hub = HubObjectManager::instance(QString());
        DBObject *project = store->createObject(DBNameSpace::Project, QStringLiteral("P"), 0);
        projectId = project->objectId();
        hub->setCurrentProjectId(projectId);
        const QString attributes = static_cast<DBProject *>(project)->attributesFileName();
        QDir().mkpath(QFileInfo(attributes).absolutePath());
        SSKeysFormat keys;
        keys << AttributeWord(QStringLiteral("FFID"), 1, QStringLiteral("Field record"));
        SSAttributesManager::writeKeysFormat(attributes, keys);
        manager = SSAttributesManager::instance(QString());
        manager->setFileName(attributes);
        manager->open();

        auto *line = static_cast<DBDataset *>(
            store->createObject(DBNameSpace::Line, QStringLiteral("L1"), projectId));
        lineId = line->objectId();
        QDir().mkpath(line->internalPath());
        QVector<qint32> mhd;
        const QString segy = dir.filePath(QStringLiteral("L1.sgy"));
        writeSegy(segy, shots, &mhd);
        QFile header(QDir(line->internalPath()).filePath(QStringLiteral("L1.mhd")));
        header.open(QIODevice::WriteOnly);
        header.write(reinterpret_cast<const char *>(mhd.constData()), mhd.size() * 4);
        header.close();
        line->setFileName(segy);
        line->setTraceCount(shots * TracesPerRecord);
        line->setSampleCount(Samples);
        line->setSampleRate(Interval);
        line->setDataCoding(DatasetNameSpace::IeeeFloatCoding);
        line->setHeader(segyHeader());
        line->setAmplitude(1.0f);
        store->updateObject(lineId);

        words =
            manager->attributeWords(manager->tableFormat(AttributesNameSpace::GeophysicalFormat));
        const int recordSize = (manager->keysFormat() + words).dataSize(15);
        manager->beginTransaction();
        for (int k = 0; k < shots; ++k) {
            SSKeysData key(manager->keysFormat());
            key.setValue(0, k + 1);
            manager->insert(lineId, key, AttributesData(words), k * recordSize,
                            QStringLiteral("FFID %1").arg(k + 1));
        }
        manager->commitTransaction(false, false);
        for (AttributeWordParameters *p :
             manager->parameters(AttributesNameSpace::GeophysicalFormat)) {
            if (auto *w = dynamic_cast<WindowsParameters *>(p))
                w->setWindowIds(StoredWindows);
        }
        // The sort indexes, as the import builds them.
        DatasetYIndexFile reader(lineId);
        bool needBuild = false;
        if (reader.open(QStringLiteral("FFID 1"), &needBuild) && needBuild)
            reader.buildIndexes();
        reader.close();
    }

    ~Survey()
    {
        SSAttributesManager::deleteInstance();
        HubObjectManager::deleteInstance();
        DBManager::deleteInstance();
    }

    QTemporaryDir dir;
    int shots;
    HubObjectManager *hub = nullptr;
    SSAttributesManager *manager = nullptr;
    int projectId = -1;
    int lineId = -1;
    AttributesFormat words;
};

// The bare floor's setup of the manager's attributes: their ratio, signal/noise and noise-trace
// parameters, the defaults where one is missing.
BenchBareSetup bareSetupOf(SSAttributesManager *manager)
{
    QList<int> numerator, denominator;
    double shiftLimit = ::SignalNoiseParameters().timeShiftLimit();
    double velocity = ::NoiseTracesParameters().firstBreakVelocity();
    for (AttributeWordParameters *p : manager->parameters(AttributesNameSpace::GeophysicalFormat)) {
        if (auto *ratio = dynamic_cast<::AmplitudesRatioParameters *>(p)) {
            numerator = ratio->windowIds1();
            denominator = ratio->windowIds2();
        } else if (auto *signalNoise = dynamic_cast<::SignalNoiseParameters *>(p)) {
            shiftLimit = signalNoise->timeShiftLimit();
        }
    }
    for (AttributeWordParameters *p : manager->parameters(AttributesNameSpace::TechnicalFormat)) {
        if (auto *noise = dynamic_cast<::NoiseTracesParameters *>(p))
            velocity = noise->firstBreakVelocity();
    }
    return attributeBareSetup(TracesPerRecord, Samples, Interval, StoredWindows, numerator,
                              denominator, velocity,
                              int(std::lround(shiftLimit * 1000.0 / Interval)));
}

// The attribute threads, the bare FFTW transforms and the work floor of the same records, on
// CPUS CPUs (0: all), each on one thread per pool thread of the attribute threads there: the
// attributes several records at once, the transforms and the floor taking whole records in turn.
class AttributeParts
{
public:
    AttributeParts(SSAttributesManager *manager, int cpus)
        : m_cpus(cpus)
        , m_format(manager->tableFormat(AttributesNameSpace::GeophysicalFormat))
        , m_geo(manager->parameters(AttributesNameSpace::GeophysicalFormat))
        , m_tech(manager->parameters(AttributesNameSpace::TechnicalFormat))
        , m_atOnce(&m_format, &m_geo, &m_tech, threadsOn(cpus))
        , m_bare(bareSetupOf(manager), threadsOn(cpus))
    { }

    void attributesOf(const std::vector<DatasetTraceList *> &records,
                      const AttributesFormat &recordFormat)
    {
        // Threads started under the limit, the computing threads among them, keep it.
        BenchCpuLimit limit(m_cpus);
        attributes.time([&] { m_atOnce.run(records, Interval, Samples, recordFormat); });
    }

    void transformsOf(const std::vector<DatasetTraceList *> &records)
    {
        const BenchBareRecords held(records);
        m_bare.plan(held.pointers);
        BenchCpuLimit limit(m_cpus);
        bare.time([&] { m_bare.transforms(held.pointers); });
        floor.time([&] { m_bare.work(held.pointers); });
    }

    BenchPartTimes attributes;
    BenchPartTimes bare;
    BenchPartTimes floor;

private:
    static int threadsOn(int cpus) { return cpus > 0 ? cpus : BenchCpuLimit::attributeThreads(); }

    int m_cpus;
    AttributesFormat m_format;
    AttributesParameters m_geo, m_tech;
    BenchRecordsAtOnce m_atOnce;
    BenchBareFloor m_bare;
};

DatasetTraceList readRecord(DatasetYIndexFile &reader, int ffid)
{
    DatasetTraceList traces;
    if (reader.open(QStringLiteral("FFID %1").arg(ffid)) && reader.execute())
        traces = reader.traces();
    reader.close();
    return traces;
}

// The AGC + band-pass job of the benchmarks.
class Processing
{
public:
    Processing()
    {
        agc.setSampleInterval(Interval);
        agc.setAmplitude(1.0f);
        procedures << &agc << &bpf;
    }

    JAgcProcedure agc;
    JBpfProcedure bpf;
    JProcedures procedures;
};

// The wall and CPU seconds of the whole calculation job over every record.
BenchPartTimes runJob(const Survey &survey, const JProcedures &procedures, bool processing,
                      bool readAhead)
{
    SSAttributesManager *manager = survey.manager;
    SSAttributesCalculator job;
    job.setObjectId(survey.projectId);
    job.setFormat(manager->tableFormat(AttributesNameSpace::GeophysicalFormat));
    job.setParameters(manager->parameters(AttributesNameSpace::GeophysicalFormat),
                      AttributesNameSpace::GeophysicalFormat);
    job.setParameters(manager->parameters(AttributesNameSpace::TechnicalFormat),
                      AttributesNameSpace::TechnicalFormat);
    job.setProcedures(procedures);
    job.setApplyProcessing(processing);
    job.setReadAhead(readAhead);
    // The processing pool outlives a job: its threads end here, so that the job's own start
    // them under the CPU limit that holds now, as in a process started under taskset.
    JSingleChannelProcedure::threadPool()->waitForDone();
    BenchPartTimes times;
    times.time([&] { job.execute(nullptr); });
    return times;
}

// Both benchmarks once with the AGC + band-pass job off and once on, timed by hand.
void processingOffAndOn(benchmark::internal::Benchmark *benchmark)
{
    benchmark->ArgName("processing")
        ->Arg(0)
        ->Arg(1)
        ->Iterations(1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
}

void BM_AttributeCalculation(benchmark::State &state)
{
    const bool processing = state.range(0) != 0;
    openAttributeWindows(TracesPerRecord);
    Survey survey(records());
    SSAttributesManager *manager = survey.manager;
    const Processing job;
    const JProcedures &procedures = job.procedures;

    double whole = 0, reading = 0, processingTime = 0, allAttributes = 0, allBare = 0,
           allFloor = 0, oneAttributes = 0, oneBare = 0, oneFloor = 0, oneAttributesCpu = 0,
           oneBareCpu = 0;
    for (auto _ : state) {
        whole += runJob(survey, procedures, processing, true).wall;
        auto start = Clock::now();

        // The parts alone over the same records.
        DatasetYIndexFile reader(survey.lineId);
        JFlow flow;
        AttributeParts onAll(manager, 0);
        AttributeParts onOne(manager, 1);
        const AttributesFormat recordFormat = manager->keysFormat() + survey.words;
        std::vector<DatasetTraceList> chunk;
        const auto transformChunk = [&] {
            std::vector<DatasetTraceList *> records;
            for (DatasetTraceList &traces : chunk)
                records.push_back(&traces);
            onAll.attributesOf(records, recordFormat);
            onOne.attributesOf(records, recordFormat);
            onAll.transformsOf(records);
            onOne.transformsOf(records);
            for (DatasetTraceList &traces : chunk)
                traces.clear();
            chunk.clear();
        };
        for (int ffid = 1; ffid <= survey.shots; ++ffid) {
            start = Clock::now();
            DatasetTraceList traces = readRecord(reader, ffid);
            reading += seconds(start);
            if (processing) {
                start = Clock::now();
                flow.setProcedures(procedures);
                flow.setTraces(&traces);
                flow.execute(nullptr);
                traces.clear();
                traces = flow.outputTraces();
                processingTime += seconds(start);
            }
            chunk.push_back(traces);
            if (chunk.size() == ChunkRecords)
                transformChunk();
        }
        transformChunk();
        allAttributes += onAll.attributes.wall;
        allBare += onAll.bare.wall;
        allFloor += onAll.floor.wall;
        oneFloor += onOne.floor.wall;
        oneAttributes += onOne.attributes.wall;
        oneBare += onOne.bare.wall;
        oneAttributesCpu += onOne.attributes.cpu;
        oneBareCpu += onOne.bare.cpu;
        state.SetIterationTime(whole);
    }
    const double n = double(survey.shots) * double(state.iterations());
    state.counters["records_per_s"] = n / whole;
    state.counters["reading_s_per_record"] = reading / n;
    state.counters["processing_s_per_record"] = processingTime / n;
    state.counters["attributes_s_per_record"] = allAttributes / n;
    state.counters["writes_s_per_record"] =
        std::max(0.0, whole - reading - processingTime - allAttributes) / n;
    state.counters["ratio_attributes_to_bare_fftw_1_thread"] = oneAttributes / oneBare;
    state.counters["cpu_ratio_attributes_to_bare_fftw_1_thread"] = oneAttributesCpu / oneBareCpu;
    state.counters["ratio_attributes_to_bare_fftw_n_threads"] = allAttributes / allBare;
    // The bound on the ratio to the transforms cannot lie below the work floor's own ratio.
    state.counters["ratio_work_floor_to_bare_fftw_1_thread"] = oneFloor / oneBare;
    state.counters["ratio_work_floor_to_bare_fftw_n_threads"] = allFloor / allBare;
    state.counters["ratio_attributes_to_work_floor_1_thread"] = oneAttributes / oneFloor;
    state.counters["ratio_attributes_to_work_floor_n_threads"] = allAttributes / allFloor;
    state.counters["threads"] = BenchCpuLimit::attributeThreads();
    TDObjectManager::deleteInstance();
}

BENCHMARK(BM_AttributeCalculation)->Apply(processingOffAndOn);

// The machine's ceiling for this very work: every record's attributes computed, each on one
// thread from start to end, by one thread per CPU allowed taking the records in turn, over
// traces read beforehand; no reading, processing, pool or store, and nothing shared but the
// records' count. What it loses against the CPU count is what the CPUs' shared caches, memory
// and, on a virtual machine, the host's cores cost the attribute arithmetic itself. It holds
// every record's traces in memory.
class IndependentRecords
{
public:
    explicit IndependentRecords(const Survey &survey)
        : m_format(survey.manager->tableFormat(AttributesNameSpace::GeophysicalFormat))
        , m_recordFormat(survey.manager->keysFormat() + survey.words)
        , m_geo(survey.manager->parameters(AttributesNameSpace::GeophysicalFormat))
        , m_tech(survey.manager->parameters(AttributesNameSpace::TechnicalFormat))
    {
        DatasetYIndexFile reader(survey.lineId);
        for (int ffid = 1; ffid <= survey.shots; ++ffid)
            m_records.push_back(readRecord(reader, ffid));
    }
    ~IndependentRecords()
    {
        for (DatasetTraceList &traces : m_records)
            traces.clear();
    }

    // The wall seconds of every record's attributes on CPUS CPUs.
    double seconds(int cpus)
    {
        BenchCpuLimit limit(cpus);
        std::atomic<size_t> next { 0 };
        const auto start = Clock::now();
        std::vector<std::thread> threads;
        for (int t = 0; t < cpus; ++t)
            threads.emplace_back([this, &next] { computeInTurn(&next); });
        for (std::thread &thread : threads)
            thread.join();
        return ::seconds(start);
    }

private:
    void computeInTurn(std::atomic<size_t> *next)
    {
        SSGeophysicalAttributesThread geophysical;
        SSTechnicalAttributesThread technical;
        geophysical.setFormat(&m_format);
        geophysical.setParameters(&m_geo);
        geophysical.setRunnablesInCallingThread(true);
        technical.setFormat(&m_format);
        technical.setParameters(&m_tech);
        technical.setWorkersInCallingThread(true);
        for (size_t i = (*next)++; i < m_records.size(); i = (*next)++) {
            AttributesData record(m_recordFormat);
            for (SSAttributesThread *thread :
                 std::initializer_list<SSAttributesThread *> { &geophysical, &technical }) {
                thread->setTraces(&m_records[i]);
                thread->setSampleRate(Interval);
                thread->setSampleCount(Samples);
                thread->setData(&record);
            }
            geophysical.compute();
            technical.compute();
        }
    }

    const AttributesFormat m_format;
    const AttributesFormat m_recordFormat;
    const AttributesParameters m_geo, m_tech;
    std::vector<DatasetTraceList> m_records;
};

// The machine's own ceiling: the same arithmetic split evenly over one thread per CPU allowed,
// with nothing shared. On a virtual machine it can stay well below the CPU count.
double independentArithmetic(int cpus)
{
    constexpr long Steps = 200000000L;
    const auto start = Clock::now();
    std::vector<std::thread> threads;
    std::vector<double> sums(size_t(cpus), 0.0);
    for (int t = 0; t < cpus; ++t) {
        threads.emplace_back([t, cpus, &sums] {
            double sum = 0;
            for (long i = t; i < Steps; i += cpus)
                sum += std::sqrt(double(i));
            sums[size_t(t)] = sum;
        });
    }
    for (std::thread &thread : threads)
        thread.join();
    benchmark::DoNotOptimize(sums);
    return seconds(start);
}

// The whole job confined to 1, 2, 4 and 8 CPUs (as taskset does), its speed-up on each against
// one CPU, and on 8 CPUs with each record read only after the one before is stored; beside it
// the machine's own speed-up on independent arithmetic and on the records' attributes computed
// independently (IndependentRecords) under the same confinement. The job's CPU seconds show
// what bounds it: the CPUs it kept busy, and the speed-up it would reach keeping all of them
// busy with the CPU time the same work takes there, which grows on a machine whose cores share
// caches and memory. The CPU counts take turns over a few rounds and each figure is the median
// of its rounds: on a shared machine one job on one CPU drifts by a fifth from run to run. The
// speed-ups of single rounds are printed too.
void BM_AttributeCalculationScaling(benchmark::State &state)
{
    constexpr int Rounds = 3;
    const bool processing = state.range(0) != 0;
    openAttributeWindows(TracesPerRecord);
    Survey survey(records());
    const Processing job;
    const int counts[] = { 1, 2, 4, 8 };
    std::vector<double> wall[4], cpu[4], arithmetic[4], independent[4], sequential;
    int threads[4] = {};
    // One job untimed first: the transforms' plans are measured once per size and process, and
    // the first job timed would pay for them.
    runJob(survey, job.procedures, processing, true);
    IndependentRecords records(survey);
    for (auto _ : state) {
        for (int round = 0; round < Rounds; ++round) {
            for (int k = 0; k < 4; ++k) {
                BenchCpuLimit limit(counts[k]);
                threads[k] = BenchCpuLimit::attributeThreads();
                const BenchPartTimes times = runJob(survey, job.procedures, processing, true);
                wall[k].push_back(times.wall);
                cpu[k].push_back(times.cpu);
                arithmetic[k].push_back(independentArithmetic(counts[k]));
                independent[k].push_back(records.seconds(counts[k]));
            }
            BenchCpuLimit limit(8);
            sequential.push_back(runJob(survey, job.procedures, processing, false).wall);
        }
        state.SetIterationTime(medianOf(wall[3]));
    }
    const double oneWall = medianOf(wall[0]), oneCpu = medianOf(cpu[0]);
    for (int k = 0; k < 4; ++k) {
        const std::string cpus = std::to_string(counts[k]);
        const double kWall = medianOf(wall[k]), kCpu = medianOf(cpu[k]);
        const double speedup = oneWall / kWall;
        const double machine = medianOf(arithmetic[0]) / medianOf(arithmetic[k]);
        state.counters["whole_s_" + cpus + "_cpus"] = kWall;
        state.counters["speedup_" + cpus + "_cpus"] = speedup;
        state.counters["machine_speedup_" + cpus + "_cpus"] = machine;
        state.counters["share_of_machine_speedup_" + cpus + "_cpus"] = speedup / machine;
        const double ceiling = medianOf(independent[0]) / medianOf(independent[k]);
        state.counters["independent_records_speedup_" + cpus + "_cpus"] = ceiling;
        state.counters["independent_records_s_" + cpus + "_cpus"] = medianOf(independent[k]);
        state.counters["share_of_independent_records_speedup_" + cpus + "_cpus"] =
            speedup / ceiling;
        state.counters["cpu_s_" + cpus + "_cpus"] = kCpu;
        state.counters["busy_cpus_" + cpus + "_cpus"] = kCpu / kWall;
        state.counters["all_busy_speedup_" + cpus + "_cpus"] = counts[k] * oneCpu / kCpu;
        state.counters["pool_threads_" + cpus + "_cpus"] = threads[k];
    }
    for (int round = 0; round < Rounds; ++round)
        state.counters["round_" + std::to_string(round + 1) + "_speedup_8_cpus"] =
            wall[0][size_t(round)] / wall[3][size_t(round)];
    state.counters["speedup_8_cpus_no_read_ahead"] = oneWall / medianOf(sequential);
    TDObjectManager::deleteInstance();
}

BENCHMARK(BM_AttributeCalculationScaling)->Apply(processingOffAndOn);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
