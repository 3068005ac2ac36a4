// The real-time monitor behind a recorder: a writer drops field files one after another into the
// monitoring folder (each one shot of 1,000 traces x 1,001 samples at 4 ms, written in 1 MiB
// chunks under its final name, or under another folder's name and renamed in with --rename), once
// as SEG-D and once as SEG-Y, and the monitor takes each in while a 10 ms timer runs on the GUI
// thread. Every 50th file is also taken in directly, its stages one after another on this
// thread: the floor with the same storage and toolkit; every file is also stored directly
// (converted, or copied in 1 MiB blocks), the floor of the store stage, and copied durably with
// the bare FFTW transforms of the calculation's windows on its traces after it, the floor of the
// whole take-in. Both floors are
// timed on settled data: once what the take-in wrote has reached the disk, which would else slow
// their writes. Prints per file the detection delay, the stages, the take-in and the timer's
// worst lateness, then each bound as a ratio with OK or OVER. Beside the take-in's floor, the one
// SQLite sets for its point files: their tables and indexes written again by SQLite alone.
// The exit code reports only whether every file was taken in: speed is read, never enforced.
#include "attributewindows.h"
#include "baretransforms.h"
#include "benchdurablecopy.h"
#include "benchlocalstore.h"
#include "benchratio.h"
#include "benchsqlitecopy.h"
#include "datasetyindexfile.h"
#include "dbdataset.h"
#include "dbproject.h"
#include "monitorshots.h"

#include <hubobject.h>
#include <hubobjectmanager.h>
#include <mvgeometryattributesmanager.h>
#include <ssattributesmanager.h>
#include <ssrealtimemonitor.h>
#include <ssrealtimemonitorjob.h>
#include <sswindowsnapshot.h>
#include <tapeconvfunction.h>
#include <tdtracemanager.h>
#include <threadofitsown.h>
#include <windowsparameters.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <limits>
#include <thread>
#include <vector>

namespace {

const int referenceEvery = 50;
const int comparedFiles = 50;
const qint64 chunk = 1 << 20;
const int timerInterval = 10;
const int tickInterval = 500;

double nowMs()
{
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

double timed(const std::function<void()> &run)
{
    const double start = nowMs();
    run();
    return nowMs() - start;
}

// Peak resident size so far, in bytes (VmHWM).
qint64 peakResident()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong() * 1024;
    return 0;
}

// Writes BYTES and stamps CLOSED just before the close, which is the moment the monitor may see.
bool writeInChunks(const QString &path, const QByteArray &bytes, double *closed)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    for (qint64 at = 0; at < bytes.size(); at += chunk)
        if (file.write(bytes.constData() + at, std::min(chunk, bytes.size() - at)) < 0)
            return false;
    *closed = nowMs();
    file.close();
    return true;
}

// The bare FFTW transforms of the windows the calculation lays on a taken file's traces
// (BenchBareFloor's reference): the job's own windows, laid by their offsets as the program
// lays them, each zero-padded as the spectrum attributes pad it, on one thread.
class BareSpectra
{
public:
    BareSpectra(int traces, int samples)
        : m_floor(setup(traces, samples), 1)
    { }
    ~BareSpectra() { m_traces.clear(); }

    // The traces of record FFID of the dataset DATASETID, read once, untimed.
    bool take(int datasetId, int ffid)
    {
        if (!m_traces.isEmpty())
            return true;
        DatasetYIndexFile reader(datasetId);
        if (reader.open(QStringLiteral("FFID %1").arg(ffid)) && reader.execute())
            m_traces = reader.traces();
        reader.close();
        m_record = benchBareRecord(m_traces);
        m_floor.plan({ &m_record });
        return !m_traces.isEmpty();
    }

    void run() const { m_floor.transforms({ &m_record }); }
    qint64 windowSamples() const { return m_floor.windowSamples(m_record); }
    // The samples the program lays the same windows over, for the check of the bare laying.
    qint64 programSamples() const
    {
        auto traces = const_cast<DatasetTraceList *>(&m_traces);
        return m_traces.isEmpty()
            ? 0
            : programWindowSamples(traces, 4000, m_traces.first()->dataCount(), { 1, 3 });
    }

private:
    // The monitor's windows: stored windows 1 and 3, at its 4 ms.
    static BenchBareSetup setup(int traces, int samples)
    {
        return attributeBareSetup(traces, samples, 4000, { 1, 3 }, {}, {}, 0, 0);
    }

    DatasetTraceList m_traces;
    BenchBareRecord m_record;
    BenchBareFloor m_floor;
};

struct Options
{
    int files = 500;
    int traces = 1000;
    int samples = 1001;
    bool rename = false;
    bool poll = false;
    QString format;
    QString dir;
};

// One file's figures, in ms; stage k starts when stageChanged names it.
struct FileFigures
{
    double closed = 0;
    // One more than the stages, so that the end of the last one reads no further.
    double stages[4] = { 0, 0, 0, 0 };
    int stageCount = 0;
    double taken = 0;
    double lateness = 0;
    qint64 peak = 0;
    // The same file stored directly on this thread right after: the floor of the store stage.
    double directStore = 0;
    // The same file copied durably, and the bare spectra of its windows: the take-in's floor.
    double durableCopy = 0;
    double spectra = 0;
    double floor() const { return durableCopy + spectra; }
    // The dataset's point files made and filled by SQLite alone: the storage's own floor.
    double pointFiles = 0;

    double detection() const { return stages[0] - closed; }
    double stage(int k) const { return (k + 1 < stageCount ? stages[k + 1] : taken) - stages[k]; }
    double takeIn() const { return taken - stages[0]; }
};

// The stages of one file run directly on this thread, in ms.
struct Reference
{
    double store = 0;
    double total = 0;
    // The monitor's own store stage on this thread: its code without the hand-offs.
    double storeStage = 0;
};

// One run over one format: folders, monitor, writer, timer and the reference.
class LatencyRun
{
public:
    LatencyRun(SSRealTimeMonitor *monitor, const Options &options, bool fieldFiles,
               const QString &folder)
        : m_monitor(*monitor)
        , m_options(options)
        , m_fieldFiles(fieldFiles)
        , m_watched(QDir(folder).filePath(QStringLiteral("watched")))
        , m_storage(QDir(folder).filePath(QStringLiteral("storage")))
        , m_incoming(QDir(folder).filePath(QStringLiteral("incoming")))
        , m_spectra(options.traces, options.samples)
    {
        for (const QString &path : { m_watched, m_storage, m_incoming })
            QDir().mkpath(path);
    }

    bool run()
    {
        configureMonitor();
        QTimer timer;
        timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer, &QTimer::timeout, [this] { timerFired(); });
        timer.start(timerInterval);
        m_lastFire = nowMs();
        m_monitor.start(false);
        dropNext();
        m_loop.exec();
        timer.stop();
        m_monitor.stopAndWait();
        if (m_writer.joinable())
            m_writer.join();
        return m_failure.isEmpty();
    }

    void report(double fileSize) const;
    QString failure() const { return m_failure; }

private:
    void configureMonitor()
    {
        SSRealTimeMonitoringParameters parameters;
        parameters.setMonitoringPath(m_watched);
        parameters.setStoragePath(m_storage);
        parameters.setStorageMaximumSize(std::numeric_limits<qint64>::max() / 2);
        m_monitor.setParameters(parameters);
        m_monitor.setNotificationsEnabled(!m_options.poll);
        m_monitor.setTickInterval(tickInterval);
        QObject::connect(&m_monitor, &SSRealTimeMonitor::stageChanged, &m_context,
                         [this](const QString &text) { stageChanged(text); });
        QObject::connect(&m_monitor, &SSRealTimeMonitor::fileTaken, &m_context,
                         [this](const QString &source, int id) { fileTaken(source, id); });
        for (auto signal : { &SSRealTimeMonitor::warning, &SSRealTimeMonitor::error })
            QObject::connect(&m_monitor, signal, &m_context,
                             [this](const QString &text) { fail(text); });
        QObject::connect(&m_monitor, &SSRealTimeMonitor::notice, &m_context,
                         [this](const QString &text) { fail(text); });
    }

    QString fileName(int index) const
    {
        return m_fieldFiles ? QStringLiteral("rec%1.sgd").arg(index, 4, 10, QChar('0'))
                            : QStringLiteral("shot%1.sgy").arg(index, 4, 10, QChar('0'));
    }

    // The writer thread builds the shot, writes it and stamps its close.
    void dropNext()
    {
        if (m_writer.joinable())
            m_writer.join();
        const int index = int(m_figures.size()) + 1;
        m_figures.emplace_back();
        FileFigures *figures = &m_figures.back();
        const QString name = fileName(index);
        const QString target = QDir(m_watched).filePath(name);
        const QString written = m_options.rename ? QDir(m_incoming).filePath(name) : target;
        m_writer = std::thread([=] {
            const QByteArray bytes = m_fieldFiles
                ? MonitorShots::recorderFieldFile(index, m_options.traces, m_options.samples)
                : MonitorShots::segyShot(index, m_options.traces, m_options.samples);
            if (writeInChunks(written, bytes, &figures->closed) && m_options.rename) {
                figures->closed = nowMs();
                QFile::rename(written, target);
            }
        });
    }

    void timerFired()
    {
        // The reference's import spins the event loop (the index builder does): the timer fires
        // inside it, and the wait since the last fire is the reference's, not the monitor's.
        if (m_inReference)
            return;
        const double now = nowMs();
        if (!m_figures.empty())
            m_figures.back().lateness =
                std::max(m_figures.back().lateness, now - m_lastFire - timerInterval);
        m_lastFire = now;
    }

    void stageChanged(const QString &text)
    {
        FileFigures &figures = m_figures.back();
        if (text.isEmpty() || figures.stageCount == 3)
            return;
        figures.stages[figures.stageCount++] = nowMs();
    }

    void fileTaken(const QString &source, int datasetId)
    {
        m_figures.back().taken = nowMs();
        m_figures.back().peak = peakResident();
        const int index = int(m_figures.size());
        measureFloors(source, datasetId, &m_figures.back());
        if (index % referenceEvery == 0 || index == 1) {
            m_inReference = true;
            m_references.push_back(takeInDirectly(source));
            m_inReference = false;
        }
        if (index == std::min(comparedFiles, m_options.files))
            m_residentAtCompared = peakResident();
        QFile::remove(source);
        // The reference ran on this thread: the timer's wait over it is not the monitor's.
        m_lastFire = nowMs();
        if (index == m_options.files)
            m_loop.quit();
        else
            dropNext();
    }

    Reference takeInDirectly(const QString &source);

    void measureFloors(const QString &source, int datasetId, FileFigures *figures)
    {
        const QString scratch = QDir(m_storage).filePath(QStringLiteral("floor.sgy"));
        benchSettle();
        figures->directStore = storeDirectly(source, scratch);
        QFile::remove(scratch);
        benchSettle();
        figures->durableCopy = timed([&] { benchCopyInBlocks(source, scratch, true); });
        QFile::remove(scratch);
        if (m_spectra.take(datasetId, int(m_figures.size())))
            figures->spectra = timed([this] { m_spectra.run(); });
        figures->pointFiles = pointFilesFloor(datasetId);
    }

    // The dataset's three point files copied by SQLite alone into new files of the storage
    // folder, made, filled and indexed; in ms.
    double pointFilesFloor(int datasetId) const
    {
        const HubObject *object = HubObjectManager::instance(QString())->object(datasetId);
        const auto *record = object ? dynamic_cast<const DBDataset *>(object->dbObject()) : nullptr;
        if (!record)
            return 0;
        double total = 0;
        int k = 0;
        for (const QString &file :
             { record->sourcesFileName(), record->receiversFileName(), record->cdpsFileName() }) {
            const QString copy =
                QDir(m_storage).filePath(QStringLiteral("floor%1.ptd").arg(k++));
            benchSettle();
            total += timed([&] { benchSqliteCopy(file, copy); });
            benchRemoveSqliteFile(copy);
        }
        return total;
    }

    // Converts, or copies in 1 MiB blocks, the source into TARGET; in ms.
    double storeDirectly(const QString &source, const QString &target) const
    {
        return timed([&] {
            if (m_fieldFiles)
                tapeConv(source, target);
            else
                benchCopyInBlocks(source, target, false);
        });
    }

    void fail(const QString &text)
    {
        m_failure = text;
        m_loop.quit();
    }

    // One monitor for both runs, as the program has: its job thread lives as long as it does.
    SSRealTimeMonitor &m_monitor;
    // Owns this run's connections to the monitor.
    QObject m_context;
    const Options m_options;
    const bool m_fieldFiles;
    const QString m_watched;
    const QString m_storage;
    const QString m_incoming;
    BareSpectra m_spectra;
    QEventLoop m_loop;
    std::thread m_writer;
    std::vector<FileFigures> m_figures;
    std::vector<Reference> m_references;
    double m_lastFire = 0;
    bool m_inReference = false;
    qint64 m_residentAtCompared = 0;
    QString m_failure;
};

Reference LatencyRun::takeInDirectly(const QString &source)
{
    const QString name = QFileInfo(source).baseName() + QStringLiteral("direct");
    const QString stored = QDir(m_storage).filePath(name + QStringLiteral(".sgy"));
    Reference reference;
    reference.store = storeDirectly(source, stored);
    SSRealTimeMonitorJob job;
    job.setStage(SSRealTimeMonitorJob::Store);
    job.setSource(source);
    job.setStorageFolder(m_storage);
    job.setByteAllowance(std::numeric_limits<qint64>::max() / 2);
    // With the converted copy's sync, which the monitor runs beside the import.
    reference.storeStage = timed([&] {
        job.execute(nullptr);
        job.waitForSync();
    });
    QFile::remove(job.storageFile());
    job.setStage(SSRealTimeMonitorJob::Import);
    job.setSource(source);
    job.setStorageFile(stored);
    job.setConverted(m_fieldFiles);
    job.setProjectId(HubObjectManager::instance(QString())->currentProjectId());
    job.setObjectType(m_monitor.parameters().objectType());
    job.setDatasetName(name);
    SSAttributesManager *attributes = SSAttributesManager::instance(QString());
    const double rest = timed([&] {
        job.execute(nullptr);
        HubObjectManager::instance(QString())->openObject(job.datasetId());
        job.setStage(SSRealTimeMonitorJob::Calculate);
        job.setCalculation(attributes->tableFormat(AttributesNameSpace::GeophysicalFormat),
                           attributes->parameters(AttributesNameSpace::GeophysicalFormat).clone(),
                           attributes->parameters(AttributesNameSpace::TechnicalFormat).clone(),
                           TDTraceManager::instance()->procedures().clone(), false,
                           new SSWindowSnapshot);
        job.execute(nullptr);
        attributes->updateView(true);
        m_monitor.activateFirstRecord(job.datasetId());
    });
    if (job.outcome() != SSRealTimeMonitorJob::Succeeded)
        fail(QStringLiteral("direct take-in of %1: %2").arg(source, job.error()));
    reference.total = reference.store + rest;
    return reference;
}

void printBound(const char *what, double value, double reference, double bound)
{
    const double ratio = reference > 0 ? value / reference : 0;
    std::printf("  %-44s %9.1f vs %9.1f  ratio %5.2f (bound %.2f) %s\n", what, value, reference,
                ratio, bound, ratio <= bound ? "OK" : "OVER");
}

void LatencyRun::report(double fileSize) const
{
    std::printf("file  detect(ms)  store(ms)  import(ms)  calc+act(ms)  take-in(ms)  "
                "timer-late(ms)  peak-RSS(MB)\n");
    for (size_t i = 0; i < m_figures.size(); ++i) {
        const FileFigures &f = m_figures[i];
        std::printf("%4zu  %10.1f  %9.1f  %10.1f  %12.1f  %11.1f  %14.1f  %12.1f\n", i + 1,
                    f.detection(), f.stage(0), f.stage(1), f.stage(2), f.takeIn(), f.lateness,
                    f.peak / 1048576.0);
    }
    std::vector<double> direct, storeStage;
    for (const Reference &r : m_references) {
        direct.push_back(r.total);
        storeStage.push_back(r.storeStage);
    }
    auto column = [this](size_t from, size_t to,
                         const std::function<double(const FileFigures &)> &of) {
        std::vector<double> values;
        for (size_t i = from; i < std::min(to, m_figures.size()); ++i)
            values.push_back(of(m_figures[i]));
        return values;
    };
    const size_t n = m_figures.size();
    const size_t compared = std::min<size_t>(comparedFiles, n / 2 > 0 ? n / 2 : 1);
    auto all = [&](const std::function<double(const FileFigures &)> &of) {
        return column(0, n, of);
    };
    auto takeIn = [](const FileFigures &f) { return f.takeIn(); };
    std::printf("bounds (%zu files, %zu direct references):\n", n, m_references.size());
    printBound("take-in median / direct stages median", medianOf(all(takeIn)), medianOf(direct),
               1.25);
    printBound(m_fieldFiles ? "conversion median / direct tapeConv median"
                            : "SEG-Y storing median / 1 MiB-block copy median",
               medianOf(all([](const FileFigures &f) { return f.stage(0); })),
               medianOf(all([](const FileFigures &f) { return f.directStore; })), 1.2);
    std::printf("  (the store stage's code run directly: median %.1f ms)\n", medianOf(storeStage));
    printBound("take-in median / (durable copy + bare spectra) median", medianOf(all(takeIn)),
               medianOf(all([](const FileFigures &f) { return f.floor(); })), 3.0);
    std::printf("  (durable copy median %.1f ms, bare spectra median %.1f ms over the job's "
                "windows, %lld samples a file, %lld as the program lays them)\n",
                medianOf(all([](const FileFigures &f) { return f.durableCopy; })),
                medianOf(all([](const FileFigures &f) { return f.spectra; })),
                static_cast<long long>(m_spectra.windowSamples()),
                static_cast<long long>(m_spectra.programSamples()));
    const double withPointFiles =
        medianOf(all([](const FileFigures &f) { return f.floor() + f.pointFiles; }));
    std::printf("  take-in median / (that floor + point files by SQLite alone) median: %.1f vs "
                "%.1f ms, ratio %.2f (point files median %.1f ms)\n",
                medianOf(all(takeIn)), withPointFiles, medianOf(all(takeIn)) / withPointFiles,
                medianOf(all([](const FileFigures &f) { return f.pointFiles; })));
    const char *names[] = { "take-in", "store stage", "import stage", "calculation + activation" };
    const std::function<double(const FileFigures &)> of[] = {
        takeIn, [](const FileFigures &f) { return f.stage(0); },
        [](const FileFigures &f) { return f.stage(1); },
        [](const FileFigures &f) { return f.stage(2); }
    };
    for (int k = 0; k < 4; ++k) {
        const QByteArray label = QStringLiteral("last %1 / first %1 median, %2")
                                     .arg(compared)
                                     .arg(QLatin1String(names[k]))
                                     .toUtf8();
        printBound(label.constData(), medianOf(column(n - compared, n, of[k])),
                   medianOf(column(0, compared, of[k])), 1.2);
    }
    const double growth = double(peakResident() - m_residentAtCompared);
    printBound("peak RSS growth after file 50 / file size (bytes)", growth, fileSize, 10);
    double detection = 0, lateness = 0;
    for (const FileFigures &f : m_figures) {
        detection = std::max(detection, f.detection());
        lateness = std::max(lateness, f.lateness);
    }
    const double window =
        m_options.poll ? SSRealTimeMonitor::stableMilliseconds + tickInterval : tickInterval;
    printBound(m_options.poll ? "worst detection / (2 s window + one tick) (ms)"
                              : "worst detection / one tick interval (ms)",
               detection, window, 1.0);
    printBound("worst GUI-timer lateness / 100 ms", lateness, 100, 1.0);
}

Options parseOptions(const QStringList &arguments)
{
    Options options;
    for (int i = 1; i < arguments.size(); ++i) {
        const QString &a = arguments[i];
        const bool hasValue = i + 1 < arguments.size();
        if (a == QLatin1String("--files") && hasValue)
            options.files = std::max(1, arguments[++i].toInt());
        else if (a == QLatin1String("--traces") && hasValue)
            options.traces = std::max(1, arguments[++i].toInt());
        else if (a == QLatin1String("--dir") && hasValue)
            options.dir = arguments[++i];
        else if (a == QLatin1String("--format") && hasValue)
            options.format = arguments[++i];
        else if (a == QLatin1String("--rename"))
            options.rename = true;
        else if (a == QLatin1String("--poll"))
            options.poll = true;
    }
    return options;
}

// A project with the default attributes of both types over one quadrangle and one moveout
// window, its store and files in FOLDER.
bool openProject(const QString &folder, int traces)
{
    DBObject *project = benchOpenLocalProject(folder);
    if (!project)
        return false;
    const auto *record = static_cast<const DBProject *>(project);
    SSKeysFormat keys;
    keys << AttributeWord::fromHeaderWord(DatasetNameSpace::FieldRecordWord);
    SSAttributesManager::writeKeysFormat(record->attributesFileName(), keys);
    MVGeometryAttributesManager *geometry = MVGeometryAttributesManager::instance();
    geometry->setFileName(record->geometryAttributesFormatFileName());
    if (!geometry->open())
        return false;
    geometry->close();
    SSAttributesManager *attributes = SSAttributesManager::instance(QString());
    attributes->setFileName(record->attributesFileName());
    if (!attributes->open())
        return false;
    openAttributeWindows(traces);
    for (AttributeWordParameters *p :
         attributes->parameters(AttributesNameSpace::GeophysicalFormat))
        if (auto *windows = dynamic_cast<WindowsParameters *>(p))
            windows->setWindowIds({ 1, 3 });
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    // As the program does.
    ThreadNameSpace::setDefaultStackSize();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const Options options = parseOptions(application.arguments());
    QTemporaryDir temporary;
    const QString base = QDir(options.dir.isEmpty() ? temporary.path() : options.dir)
                             .filePath(QStringLiteral("rt_monitor_latency"));
    if (!openProject(QDir(base).filePath(QStringLiteral("project")), options.traces)) {
        std::fprintf(stderr, "cannot open the project in %s\n", qPrintable(base));
        return 2;
    }
    int status = 0;
    {
        SSRealTimeMonitor monitor;
        for (bool fieldFiles : { true, false }) {
            if (!options.format.isEmpty()
                && (options.format == QLatin1String("segd")) != fieldFiles)
                continue;
            std::printf("%s, %d files of %d traces x %d samples, %s%s\n",
                        fieldFiles ? "SEG-D rev 1.5" : "SEG-Y", options.files, options.traces,
                        options.samples, options.poll ? "polling" : "inotify",
                        options.rename ? ", renamed in" : ", written in place");
            const QString folder =
                QDir(base).filePath(fieldFiles ? QStringLiteral("segd") : QStringLiteral("segy"));
            LatencyRun run(&monitor, options, fieldFiles, folder);
            if (!run.run()) {
                std::fprintf(stderr, "monitoring failed: %s\n", qPrintable(run.failure()));
                status = 1;
            }
            const double fileSize =
                (fieldFiles ? MonitorShots::recorderFieldFile(1, options.traces, options.samples)
                            : MonitorShots::segyShot(1, options.traces, options.samples))
                    .size();
            run.report(fileSize);
            std::fflush(stdout);
        }
    }
    SSAttributesManager::deleteInstance();
    TDObjectManager::deleteInstance();
    HubObjectManager::deleteInstance();
    DBManager::deleteInstance();
    QDir(base).removeRecursively();
    return status;
}
