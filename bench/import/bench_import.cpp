// SEG-Y import benchmark: a synthetic 3D shot survey imported into a fresh local project,
// against one sequential read of the same file in 1 MiB blocks, and against the import's own
// reading done bare: a pread of every trace header and of the traces the amplitudes come from.
//
//   bench_import [--traces N] [--channels N] [--samples N] [--dir FOLDER] [--cold] [--keep]
//                [--growth N] [--runs N] [--short-traces N]
//
// Then the same warm runs over a survey of short traces, N of 75 samples (2,000,000 by default,
// about 1 GB; 0 leaves it out), where the costs per trace weigh most, once the first survey's
// files are removed.
// Prints the read and import speeds (MB/s of the SEG-Y size), their ratio, the time of each
// import step with the minor faults, preemptions and CPU seconds the process took over it (a
// step slower than its CPU seconds allow waited for CPUs: the load, not the work), and the peak
// memory of each import above the resident size it started from. The process keeps the memory
// it frees, as the program does, so that peak leaves out what the import took again of what the
// work before it freed; the growth below is measured in fresh processes. Warm figures always,
// from --runs imports (3 by default); with --cold the page cache is dropped before each measurement
// too (all of it as root, else the pages of the SEG-Y file). After each warm import its two
// index builds are done again directly over the dataset it made, one after the other, with no
// scan and no point files: the floor that the prescribed index files set. The ratios of import,
// floor and read (as speeds) are printed with their min/median/max, and so are the trace-header
// scan's share of the import's time, its seconds and CPU seconds, the seconds after it, and
// those of a durable copy of the index files the import made: the disk's floor for their commit.
// Then the import's CDP point file is written again from its own points as the import writes it,
// and set against the floor SQLite sets for that file: its rows copied into a new file set up
// as the geo library sets up its files, and its indexes built. The storage floor of the whole
// import is the read with the durable copy of the index files and a plain write of the
// trace-header file's size beside it, then SQLite's floor for the CDP point file (it cannot start
// before every trace is seen); the import and the bound of 0.4 x the read are set against it.
// With --growth a survey of N traces is made too, both surveys are imported warm again, each in
// a fresh process of the bench, and the growth of the import's peak memory per million traces
// between the two sizes is printed.

#include <datasetyindexfile.h>
#include <dbmanager.h>
#include <dbmanagerlocalimplementation.h>
#include <dbobject.h>
#include <dbproject.h>
#include <exemessage.h>
#include <exesignalrequester.h>
#include <geopointfile.h>
#include <hubdatasetsimporter.h>
#include <hubobject.h>
#include <hubobjectmanager.h>
#include <hubpointlevelswriter.h>
#include <hubsegyfunctions.h>
#include <ssattributesmanager.h>
#include <sysinfo.h>
#include <threadofitsown.h>

#include "benchchild.h"
#include "benchdurablecopy.h"
#include "benchmemory.h"
#include "benchsqlitecopy.h"
#include "benchsurvey.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <future>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Options
{
    int traces = 1000000;
    int channels = 500;
    int samples = 440;
    QString dir;
    bool cold = false;
    bool keep = false;
    int growth = 0;
    int runs = 3;
    int shortTraces = 2000000;
    QString peakOf; // a survey imported once in this process, its peak printed last
};

double seconds(Clock::time_point since)
{
    return std::chrono::duration<double>(Clock::now() - since).count();
}

void dropCache(const QString &path)
{
    ::sync();
    if (::geteuid() == 0) {
        QFile control(QStringLiteral("/proc/sys/vm/drop_caches"));
        if (control.open(QIODevice::WriteOnly) && control.write("3\n") == 2)
            return;
    }
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    if (fd >= 0) {
        ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
        ::close(fd);
    }
}

// Samples per trace of the short-trace survey.
const int shortSamples = 75;
// The traces the import takes its amplitudes from, at most, evenly strided over the file.
const int amplitudeTraces = 1000;

// Reads the file at PATH through in 1 MiB blocks; the bytes read, -1 when it cannot be opened.
qint64 readThrough(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return -1;
    QByteArray block(1 << 20, '\0');
    qint64 total = 0;
    for (qint64 got; (got = file.read(block.data(), block.size())) > 0;)
        total += got;
    return total;
}

double readSpeed(const QString &path)
{
    const Clock::time_point start = Clock::now();
    const qint64 total = readThrough(path);
    return total < 0 ? 0 : total / 1e6 / seconds(start);
}

// The import's reading alone, as MB/s of the file: every trace header by a pread of its 240
// bytes, then each trace the amplitudes come from by a pread of its samples; 0 on a failure.
double headerReadSpeed(const QString &path, int samples)
{
    constexpr qint64 firstTrace = 3600, headerBytes = 240;
    const qint64 traceBytes = headerBytes + 4 * qint64(samples);
    const qint64 size = QFileInfo(path).size();
    const qint64 traces = (size - firstTrace) / traceBytes;
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    if (fd < 0 || traces <= 0) {
        if (fd >= 0)
            ::close(fd);
        return 0;
    }
    std::vector<char> buffer(static_cast<size_t>(traceBytes));
    const Clock::time_point start = Clock::now();
    bool read = true;
    for (qint64 t = 0; read && t < traces; ++t)
        read = ::pread(fd, buffer.data(), headerBytes, firstTrace + t * traceBytes) == headerBytes;
    const qint64 count = std::min<qint64>(traces, amplitudeTraces);
    const qint64 stride = traces / count;
    const qint64 sampleBytes = traceBytes - headerBytes;
    for (qint64 i = 0; read && i < count; ++i)
        read = ::pread(fd, buffer.data(), size_t(sampleBytes),
                       firstTrace + i * stride * traceBytes + headerBytes)
            == sampleBytes;
    const double elapsed = seconds(start);
    ::close(fd);
    return read ? size / 1e6 / elapsed : 0;
}

long peakRssMiB()
{
    return peakRssKiB() / 1024;
}

long residentMiB()
{
    std::ifstream status("/proc/self/statm");
    long pages = 0, resident = 0;
    status >> pages >> resident;
    return resident * ::sysconf(_SC_PAGESIZE) / (1 << 20);
}

// What the process has cost the system so far: the minor page faults and the context switches
// it was made to take. A step slower than its work faults fresh memory in or waits for a CPU.
struct Usage
{
    long minorFaults;
    long preemptions;
    double userSeconds;
    double systemSeconds;

    static Usage now()
    {
        rusage u {};
        ::getrusage(RUSAGE_SELF, &u);
        const auto seconds = [](const timeval &t) { return double(t.tv_sec) + t.tv_usec / 1e6; };
        return { u.ru_minflt, u.ru_nivcsw, seconds(u.ru_utime), seconds(u.ru_stime) };
    }
    double cpuSeconds() const { return userSeconds + systemSeconds; }
};

// Timestamps every message with the peak RSS and the usage so far; the gaps are the steps.
class TimingRequester : public ExeSignalRequester
{
public:
    void setProgress(int) override { }
    void setIntermediateProgress(int) override { }
    void setText(const QString &) override { }
    void setMessage(const ExeMessage &message, const QString &) override { stamp(message); }
    void setMessage(const ExeMessage &message) override { stamp(message); }
    void finish() override { }

    void print() const
    {
        for (int i = 0; i + 1 < stamps.size(); ++i) {
            const Stamp &s = stamps.at(i);
            const Stamp &next = stamps.at(i + 1);
            std::printf("  %8.2f s  peak %5ld MiB  faults %7ld  preempted %5ld  cpu %.2f+%.2f s "
                        "after  %s\n",
                        std::chrono::duration<double>(next.time - s.time).count(), next.peakMiB,
                        next.usage.minorFaults - s.usage.minorFaults,
                        next.usage.preemptions - s.usage.preemptions,
                        next.usage.userSeconds - s.usage.userSeconds,
                        next.usage.systemSeconds - s.usage.systemSeconds, qPrintable(s.text));
        }
    }

    // Seconds from the message starting with PREFIX to the next one; 0 without it.
    double stepSeconds(const QString &prefix) const
    {
        const int i = stepIndex(prefix);
        return i < 0 ? 0
                     : std::chrono::duration<double>(stamps.at(i + 1).time - stamps.at(i).time)
                           .count();
    }

    // The CPU seconds of the process over the same step, on all its threads; 0 without it.
    double stepCpuSeconds(const QString &prefix) const
    {
        const int i = stepIndex(prefix);
        return i < 0 ? 0 : stamps.at(i + 1).usage.cpuSeconds() - stamps.at(i).usage.cpuSeconds();
    }

    struct Stamp
    {
        Clock::time_point time;
        long peakMiB;
        Usage usage;
        QString text;
    };
    QVector<Stamp> stamps;

private:
    // The stamp of the message starting with PREFIX when one follows it; -1 otherwise.
    int stepIndex(const QString &prefix) const
    {
        for (int i = 0; i + 1 < stamps.size(); ++i) {
            if (stamps.at(i).text.startsWith(prefix))
                return i;
        }
        return -1;
    }

    void stamp(const ExeMessage &message)
    {
        if (message.type() != ExeMessage::Separator)
            stamps.append({ Clock::now(), peakRssMiB(), Usage::now(), message.message() });
    }
};

struct ImportResult
{
    double speed = 0; // MB/s of the SEG-Y file
    long startMiB = 0; // resident before the import
    long peakMiB = 0; // the import's peak above it
    double floorSpeed = 0; // MB/s of the SEG-Y file for the index builds alone; 0 if not measured
    double readSpeed = 0; // MB/s of the read pass measured before the import
    double headerReadSpeed = 0; // MB/s of the import's own reading alone, measured before it
    double scanShare = 0; // the trace-header scan's share of the import's time
    double scanSeconds = 0;
    double scanCpu = 0; // CPU seconds of the process during the scan: its work, whatever the load
    double afterScan = 0; // seconds of the import after the scan
    double indexCopy = 0; // seconds of a durable copy of its index files; 0 if not measured
    double cdpWrite = 0; // seconds of its CDP point file written again; 0 if not measured
    double cdpFloor = 0; // seconds SQLite alone takes for that file; 0 if not measured
    double storageFloor = 0; // seconds of storageFloorSeconds(); 0 if not measured
};

// The bound of the import's speed against the read.
const double importBound = 0.4;

// Whether the bound can be met over floors FLOORREAD (as speeds against the read) of runs.
const char *boundReach(const std::vector<double> &floorRead)
{
    const auto [low, high] = std::minmax_element(floorRead.begin(), floorRead.end());
    if (*high < importBound)
        return "beyond what the storage allows in every run";
    return *low >= importBound
        ? "within what the storage allows in every run: reachable in principle"
        : "within what the storage allows in some runs only";
}

// The folder of the dataset IMPORTER made; false without one.
bool datasetFolder(const HubDatasetsImporter &importer, QDir *folder)
{
    HubObject *dataset = importer.createdObjects().value(0);
    if (!dataset)
        return false;
    *folder = QDir(dataset->internalPath());
    return true;
}

// The folder of the dataset IMPORTER made and the names of its index files; false without one.
bool datasetIndexFiles(const HubDatasetsImporter &importer, QDir *folder, QStringList *names)
{
    if (!datasetFolder(importer, folder))
        return false;
    *names = folder->entryList(
        { QStringLiteral("*.idx"), QStringLiteral("*.val"), QStringLiteral("*.dop") }, QDir::Files);
    return true;
}

// Writes BYTES into a new file PATH from memory in 1 MiB blocks: from DATA, or without it from
// one block written over and over. Without DURABLE as the scan writes the trace-header file, not
// waiting for the disk; with it as the index builds write theirs, each block's write-back
// started once it is written and the file on the disk when this returns. False when a write
// failed.
bool writeFromMemory(const QString &path, qint64 bytes, const char *data = nullptr,
                     bool durable = false)
{
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    const qint64 block = 1 << 20;
    const QByteArray filler = data ? QByteArray() : QByteArray(block, '\1');
    for (qint64 offset = 0; offset < bytes; offset += block) {
        const qint64 size = std::min(block, bytes - offset);
        if (out.write(data ? data + offset : filler.constData(), size) != size)
            return false;
        if (durable)
            ::sync_file_range(out.handle(), offset, size, SYNC_FILE_RANGE_WRITE);
    }
    return !durable || ::fsync(out.handle()) == 0;
}

// The index files of the dataset IMPORTER made, read into memory; false without them. The
// builds write theirs from memory: a copy that read them too took as long as the page cache or,
// for pages the system had let go, the disk gave them, up to more than a whole import.
bool readIndexFiles(const HubDatasetsImporter &importer, QDir *folder, QStringList *names,
                    QList<QByteArray> *contents)
{
    if (!datasetIndexFiles(importer, folder, names))
        return false;
    for (const QString &name : qAsConst(*names)) {
        QFile file(folder->filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            return false;
        contents->append(file.readAll());
    }
    return true;
}

// Durable copies of CONTENTS, the index files NAMES of FOLDER, beside them: all at once, as the
// builds write and commit theirs. False when one failed.
bool writeIndexCopies(const QDir &folder, const QStringList &names,
                      const QList<QByteArray> &contents)
{
    std::vector<std::future<bool>> copies;
    for (int i = 0; i < names.size(); ++i) {
        copies.push_back(std::async(std::launch::async, [&, i] {
            const QByteArray &data = contents.at(i);
            return writeFromMemory(folder.filePath(names.at(i) + ".copy"), data.size(),
                                   data.constData(), true);
        }));
    }
    bool copied = true;
    for (std::future<bool> &copy : copies)
        copied = copy.get() && copied;
    return copied;
}

void removeIndexCopies(const QDir &folder, const QStringList &names)
{
    for (const QString &name : names)
        QFile::remove(folder.filePath(name + ".copy"));
}

// A durable copy of the index files of the dataset IMPORTER made, timed once what was written
// before has reached the disk: the floor the file system sets for committing what the builds
// write. Seconds, or -1 when a copy failed; the copies are removed.
double indexCopySeconds(const HubDatasetsImporter &importer)
{
    QDir folder;
    QStringList indexFiles;
    QList<QByteArray> contents;
    if (!readIndexFiles(importer, &folder, &indexFiles, &contents))
        return -1;
    benchSettle();
    const Clock::time_point start = Clock::now();
    const bool copied = writeIndexCopies(folder, indexFiles, contents);
    const double elapsed = seconds(start);
    removeIndexCopies(folder, indexFiles);
    return copied ? elapsed : -1;
}

// The floor the prescribed storage sets for the import of SEGY at best: the file read through;
// beside the read the durable copy of the index files (the builds write and commit theirs while
// the scan reads a file in first-key order, as the benchmark's surveys are) and the write of the
// trace-header file, which the scan writes as it reads; and once the read is done SQLite's floor
// for the CDP point file (rows copied, indexes built), which cannot start earlier: it holds the
// midpoint of every trace. Timed once what was written before has reached the disk. Seconds, or
// -1 when a step failed; the copies are removed.
double storageFloorSeconds(const HubDatasetsImporter &importer, const QString &segy)
{
    QDir folder;
    QStringList indexFiles;
    QList<QByteArray> contents;
    if (!readIndexFiles(importer, &folder, &indexFiles, &contents))
        return -1;
    const QString cdp = folder.entryList({ QStringLiteral("*_cdp.ptd") }, QDir::Files).value(0);
    const QString headers = folder.entryList({ QStringLiteral("*.mhd") }, QDir::Files).value(0);
    if (cdp.isEmpty() || headers.isEmpty())
        return -1;
    const QString copy = folder.filePath(cdp + QStringLiteral(".floor"));
    const QString headerCopy = folder.filePath(headers + QStringLiteral(".floor"));
    const qint64 headerBytes = QFileInfo(folder.filePath(headers)).size();
    benchSettle();
    const Clock::time_point start = Clock::now();
    std::future<bool> copied = std::async(
        std::launch::async, [&] { return writeIndexCopies(folder, indexFiles, contents); });
    std::future<bool> headersWritten = std::async(
        std::launch::async, [&] { return writeFromMemory(headerCopy, headerBytes); });
    const bool read = readThrough(segy) >= 0;
    benchSqliteCopy(folder.filePath(cdp), copy);
    const bool done = copied.get() && headersWritten.get() && read;
    const double elapsed = seconds(start);
    removeIndexCopies(folder, indexFiles);
    QFile::remove(headerCopy);
    benchRemoveSqliteFile(copy);
    return done ? elapsed : -1;
}

// The import's two index builds over the dataset it made, done again directly: its index files
// are removed, then each query is built in turn under the import's memory cap. Seconds, or -1
// when a build failed.
double indexFloorSeconds(const HubDatasetsImporter &importer)
{
    QDir folder;
    QStringList indexFiles;
    if (!datasetIndexFiles(importer, &folder, &indexFiles))
        return -1;
    for (const QString &name : indexFiles)
        QFile::remove(folder.filePath(name));
    DatasetYIndexFile index(importer.createdObjects().value(0)->objectId());
    index.limitBuildMemory(importer.indexBuildMemory());
    const Clock::time_point start = Clock::now();
    for (const QString &query : importer.indexQueries()) {
        bool needBuild = false;
        const bool built = index.open(query, &needBuild) && needBuild && index.buildIndexes();
        index.close();
        if (!built)
            return -1;
    }
    return seconds(start);
}

// The CDP point file of the dataset IMPORTER made, written again from its own points into a
// new file as the import writes it, once what was written before has reached the disk: the
// point file's share of the import's time after the scan, with the other files' writes and the
// scan's maps left out. Seconds, or -1 when the write failed; FLOOR receives the seconds SQLite
// alone takes for the same file (its rows copied, its indexes built). The copies are removed.
double cdpRewriteSeconds(const HubDatasetsImporter &importer, double *floor)
{
    QDir folder;
    if (!datasetFolder(importer, &folder))
        return -1;
    const QString name = folder.entryList({ QStringLiteral("*_cdp.ptd") }, QDir::Files).value(0);
    GeoPointFile source(folder.filePath(name));
    if (name.isEmpty() || !source.open())
        return -1;
    const QList<GeoPoint> points = source.points();
    const GeoFormat format = source.format();
    source.close();
    const QString again = folder.filePath(name + QStringLiteral(".again"));
    GeoPointFile file(again);
    benchSettle();
    const Clock::time_point start = Clock::now();
    // As the import makes its point files: commits that do not wait for the disk.
    file.setSynchronous(false);
    const bool written = file.create(format)
        && HubPointLevelsWriter().write(&file, points) == HubPointLevelsWriter::Written;
    const double elapsed = seconds(start);
    file.close();
    benchRemoveSqliteFile(again);
    const QString copy = folder.filePath(name + QStringLiteral(".floor"));
    benchSettle();
    const BenchSqliteCopyTimes times = benchSqliteCopy(folder.filePath(name), copy);
    benchRemoveSqliteFile(copy);
    *floor = times.insertSeconds + times.indexSeconds;
    return written ? elapsed : -1;
}

// Removes the first RUNS projects made in TEMPORARY, and SEGY unless it is empty. The page
// cache they hold stayed beside the imports after them: with the 2 GB survey's files still cached,
// the short traces' imports took three times the kernel time (scans of 0.33-0.48 s with 0.9-1.0 s
// of CPU against 0.07-0.11 s with 0.4-0.5 s), while the read they are set against kept its speed.
void removeDone(const QTemporaryDir &temporary, int runs, const QString &segy)
{
    for (int i = 0; i < runs; ++i)
        QDir(temporary.filePath(QStringLiteral("project%1").arg(i))).removeRecursively();
    if (!segy.isEmpty())
        QFile::remove(segy);
}

ImportResult importSpeed(const QString &segy, const QString &projectFolder, qint64 bytes,
                         bool withFloor)
{
    ImportResult result;
    const int projectId = BenchSurvey::openProject(projectFolder);
    if (projectId < 0) {
        std::fprintf(stderr, "cannot open a project in %s\n", qPrintable(projectFolder));
        return result;
    }
    TimingRequester requester;
    HubDatasetsImporter importer;
    BenchSurvey::prepareImport(&importer, projectId, segy, QStringLiteral("Survey"));
    resetPeakRss();
    result.startMiB = residentMiB();
    const Clock::time_point start = Clock::now();
    const bool done = importer.execute(&requester);
    const double elapsed = seconds(start);
    result.peakMiB = peakRssMiB() - result.startMiB;
    requester.print();
    if (!done || importer.hasErrors())
        std::fprintf(stderr, "import failed\n");
    result.speed = bytes / 1e6 / elapsed;
    result.scanSeconds = requester.stepSeconds(QStringLiteral("Header file"));
    result.scanShare = result.scanSeconds / elapsed;
    result.scanCpu = requester.stepCpuSeconds(QStringLiteral("Header file"));
    result.afterScan = elapsed * (1 - result.scanShare);
    if (withFloor) {
        result.indexCopy = indexCopySeconds(importer);
        result.storageFloor = storageFloorSeconds(importer, segy);
        if (result.storageFloor < 0)
            std::fprintf(stderr, "storage floor not measured\n");
        const double floor = indexFloorSeconds(importer);
        if (floor > 0)
            result.floorSpeed = bytes / 1e6 / floor;
        else
            std::fprintf(stderr, "index builds failed\n");
        result.cdpWrite = cdpRewriteSeconds(importer, &result.cdpFloor);
        if (result.cdpWrite < 0)
            std::fprintf(stderr, "CDP point file not written again\n");
    }
    BenchSurvey::closeProject();
    return result;
}

bool parse(const QStringList &arguments, Options *o)
{
    for (int i = 1; i < arguments.size(); ++i) {
        const QString a = arguments.at(i);
        const QString next = arguments.value(i + 1);
        if (a == QLatin1String("--traces"))
            o->traces = next.toInt(), ++i;
        else if (a == QLatin1String("--channels"))
            o->channels = next.toInt(), ++i;
        else if (a == QLatin1String("--samples"))
            o->samples = next.toInt(), ++i;
        else if (a == QLatin1String("--dir"))
            o->dir = next, ++i;
        else if (a == QLatin1String("--cold"))
            o->cold = true;
        else if (a == QLatin1String("--keep"))
            o->keep = true;
        else if (a == QLatin1String("--growth"))
            o->growth = next.toInt(), ++i;
        else if (a == QLatin1String("--runs"))
            o->runs = next.toInt(), ++i;
        else if (a == QLatin1String("--short-traces"))
            o->shortTraces = next.toInt(), ++i;
        else if (a == QLatin1String("--peak-of"))
            o->peakOf = next, ++i;
        else
            return false;
    }
    return o->traces > 0 && o->channels > 0 && o->samples > 0 && o->samples < 32768
        && o->growth >= 0 && o->growth != o->traces && o->runs > 0 && o->shortTraces >= 0;
}

// "min/median/max" of VALUES.
QByteArray spread(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    const double median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    return QStringLiteral("%1/%2/%3")
        .arg(values.front(), 0, 'f', 3)
        .arg(median, 0, 'f', 3)
        .arg(values.back(), 0, 'f', 3)
        .toLatin1();
}

} // namespace

int main(int argc, char **argv)
{
    // As the program does.
    SysInfo::keepFreedMemory();
    ThreadNameSpace::setDefaultStackSize();
    QCoreApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    Options o;
    if (!parse(app.arguments(), &o)) {
        std::fprintf(stderr,
                     "usage: bench_import [--traces N] [--channels N] [--samples N] "
                     "[--dir FOLDER] [--cold] [--keep] [--growth N] [--runs N] "
                     "[--short-traces N]\n");
        return 2;
    }
    QTemporaryDir temporary(o.dir.isEmpty() ? QDir::tempPath() + "/velmora_bench_import-XXXXXX"
                                            : o.dir + "/velmora_bench_import-XXXXXX");
    temporary.setAutoRemove(!o.keep);
    if (!temporary.isValid())
        return 1;
    const auto generate = [&](const QString &path, int traces, int samples) {
        const Clock::time_point generating = Clock::now();
        if (!BenchSurvey::generate(path, traces, o.channels, samples)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return qint64(-1);
        }
        const qint64 bytes = QFileInfo(path).size();
        std::printf("survey: %d traces x %d samples, %.1f MB, written in %.1f s\n", traces,
                    samples, bytes / 1e6, seconds(generating));
        return bytes;
    };
    int run = 0;
    const auto measure = [&](const char *label, const QString &segy, qint64 bytes, bool cold,
                             bool withFloor, int samples) {
        if (cold)
            dropCache(segy);
        // What the imports before this one left to write goes to the disk first: the commits of
        // this import's index files would otherwise wait for it too.
        ::sync();
        const double read = readSpeed(segy);
        if (cold)
            dropCache(segy);
        const double headerRead = headerReadSpeed(segy, samples);
        if (cold)
            dropCache(segy);
        std::printf("%s import steps:\n", label);
        ImportResult import = importSpeed(
            segy, temporary.filePath(QStringLiteral("project%1").arg(run++)), bytes, withFloor);
        std::printf("%s: read %.1f MB/s, import %.1f MB/s, ratio %.2f, import peak %ld MiB above "
                    "%ld MiB\n",
                    label, read, import.speed, read > 0 ? import.speed / read : 0.0, import.peakMiB,
                    import.startMiB);
        std::printf("%s: scan %.1f MB/s, %.2f of the import's time, scan/read %.3f\n", label,
                    import.scanShare > 0 ? import.speed / import.scanShare : 0.0, import.scanShare,
                    read > 0 && import.scanShare > 0 ? import.speed / import.scanShare / read
                                                     : 0.0);
        if (import.floorSpeed > 0)
            std::printf("%s: index floor %.1f MB/s, floor/read %.3f, import/floor %.3f\n", label,
                        import.floorSpeed, read > 0 ? import.floorSpeed / read : 0.0,
                        import.speed / import.floorSpeed);
        if (import.indexCopy > 0)
            std::printf("%s: after the scan %.3f s; durable copy of the index files %.3f s, "
                        "%.3f x the read's time\n",
                        label, import.afterScan, import.indexCopy,
                        read > 0 ? import.indexCopy * read / (bytes / 1e6) : 0.0);
        if (import.cdpWrite > 0)
            std::printf("%s: CDP point file written again %.3f s, SQLite's floor for it %.3f s\n",
                        label, import.cdpWrite, import.cdpFloor);
        if (import.storageFloor > 0 && read > 0) {
            const double floorSpeed = bytes / 1e6 / import.storageFloor;
            std::printf("%s: storage floor %.3f s (the read with the durable copy of the index "
                        "files and the trace-header file's write beside it, then SQLite's floor "
                        "for the CDP point file), floor/read "
                        "%.3f (bound %.1f), import/floor %.3f\n",
                        label, import.storageFloor, floorSpeed / read, importBound,
                        import.speed / floorSpeed);
        }
        std::printf("%s: header preads %.1f MB/s, import/header preads %.3f\n", label,
                    headerRead, headerRead > 0 ? import.speed / headerRead : 0.0);
        import.readSpeed = read;
        import.headerReadSpeed = headerRead;
        return import;
    };
    // A warm import in a fresh process of this program, so that the imports compared for memory
    // start from the same state: a process forked from this one would inherit the heap and the
    // allocator's thresholds that the earlier imports left. Its peak above the start, -1 when it
    // failed.
    const auto childPeak = [&](const QString &segy) {
        const QList<QByteArray> lines = benchRunChild(
            { QStringLiteral("--peak-of"), segy, QStringLiteral("--dir"), temporary.path() });
        if (lines.isEmpty())
            return -1L;
        for (int i = 0; i + 1 < lines.size(); ++i)
            std::printf("%s\n", lines.at(i).constData());
        bool ok = false;
        const long peak = lines.last().toLong(&ok);
        return ok ? peak : -1L;
    };
    if (!o.peakOf.isEmpty()) {
        const qint64 bytes = QFileInfo(o.peakOf).size();
        std::printf("%ld\n", measure("warm", o.peakOf, bytes, false, false, o.samples).peakMiB);
        return 0;
    }
    // RUNS warm imports of the survey in SEGY, their ratios summed up under TITLE.
    const auto warmRuns = [&](const char *title, const QString &segy, qint64 bytes, int samples) {
        std::vector<double> importRead, floorRead, importFloor, scanShare, importHeaders,
            scanSeconds, scanCpu, afterScan, indexCopy, cdpWrite, cdpFloor, storageRead,
            importStorage, readGBs, importGBs;
        for (int r = 0; r < o.runs; ++r) {
            const ImportResult warm = measure("warm", segy, bytes, false, true, samples);
            if (warm.readSpeed <= 0 || warm.floorSpeed <= 0 || warm.headerReadSpeed <= 0)
                continue;
            importRead.push_back(warm.speed / warm.readSpeed);
            readGBs.push_back(warm.readSpeed / 1000);
            importGBs.push_back(warm.speed / 1000);
            floorRead.push_back(warm.floorSpeed / warm.readSpeed);
            importFloor.push_back(warm.speed / warm.floorSpeed);
            scanShare.push_back(warm.scanShare);
            importHeaders.push_back(warm.speed / warm.headerReadSpeed);
            scanSeconds.push_back(warm.scanSeconds);
            scanCpu.push_back(warm.scanCpu);
            afterScan.push_back(warm.afterScan);
            indexCopy.push_back(warm.indexCopy);
            if (warm.storageFloor > 0) {
                const double floorSpeed = bytes / 1e6 / warm.storageFloor;
                storageRead.push_back(floorSpeed / warm.readSpeed);
                importStorage.push_back(warm.speed / floorSpeed);
            }
            if (warm.cdpWrite > 0) {
                cdpWrite.push_back(warm.cdpWrite);
                cdpFloor.push_back(warm.cdpFloor);
            }
        }
        if (!importRead.empty()) {
            std::printf("%s, warm over %zu runs, min/median/max: import/read %s, floor/read %s, "
                        "import/floor %s, scan's share of the import %s, import/header preads "
                        "%s\n",
                        title, importRead.size(), spread(importRead).constData(),
                        spread(floorRead).constData(), spread(importFloor).constData(),
                        spread(scanShare).constData(), spread(importHeaders).constData());
            // The ratio moves with either side: the read of one file ran at 14-20 GB/s from run
            // to run here while the import's own speed held.
            std::printf("%s, GB/s: read %s, import %s\n", title, spread(readGBs).constData(),
                        spread(importGBs).constData());
        }
        if (!afterScan.empty())
            std::printf("%s, seconds: scan %s (CPU %s), after the scan %s, durable copy of the "
                        "index files %s\n",
                        title, spread(scanSeconds).constData(), spread(scanCpu).constData(),
                        spread(afterScan).constData(), spread(indexCopy).constData());
        if (!cdpWrite.empty())
            std::printf("%s, seconds: CDP point file written again %s, SQLite's floor for it %s\n",
                        title, spread(cdpWrite).constData(), spread(cdpFloor).constData());
        if (!storageRead.empty())
            std::printf("%s, storage floor (the read with the index files' durable copy and the "
                        "trace-header file's write beside it, then SQLite's CDP point file) over "
                        "%zu runs: floor/read %s, "
                        "import/floor %s; the bound of %.1f x the read lies %s\n",
                        title, storageRead.size(), spread(storageRead).constData(),
                        spread(importStorage).constData(), importBound, boundReach(storageRead));
    };
    const QString segy = temporary.filePath(QStringLiteral("survey.sgy"));
    const qint64 bytes = generate(segy, o.traces, o.samples);
    if (bytes < 0)
        return 1;
    warmRuns("survey", segy, bytes, o.samples);
    if (o.cold)
        measure("cold", segy, bytes, true, false, o.samples);
    if (o.shortTraces > 0 && !o.keep)
        removeDone(temporary, run, o.growth > 0 ? QString() : segy);
    if (o.shortTraces > 0) {
        const QString shortSegy = temporary.filePath(QStringLiteral("short.sgy"));
        const qint64 shortBytes = generate(shortSegy, o.shortTraces, shortSamples);
        if (shortBytes < 0)
            return 1;
        warmRuns("short traces", shortSegy, shortBytes, shortSamples);
        QFile::remove(shortSegy);
    }
    if (o.growth > 0) {
        const QString other = temporary.filePath(QStringLiteral("growth.sgy"));
        if (generate(other, o.growth, o.samples) < 0)
            return 1;
        const long small = childPeak(segy);
        const long large = childPeak(other);
        std::printf("import peak memory: %ld MiB at %d traces, %ld MiB at %d traces, growth %.1f "
                    "MiB per million traces\n",
                    small, o.traces, large, o.growth,
                    double(large - small) * 1e6 / double(o.growth - o.traces));
    }
    return 0;
}
