// Index build benchmark: a shot-ordered survey's trace-header file sorted into receiver order.
// Each case runs in a child process so that its peak RSS (wait4) belongs to it alone.
//
//   bench_index_build [--traces N] [--dir FOLDER] [--keep]
//
// The dataset (an mhd of 90 words per trace and a sparse SEG-Y file) is generated once per
// folder and size. Cases are measured from a cold page cache (pages dropped with
// POSIX_FADV_DONTNEED) and warm, against one sequential read of the same mhd in 4 MiB reads.

#include "datasetpassport.h"
#include "indexfilecore.h"
#include "traceheadermap.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QtEndian>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <tuple>
#include <unistd.h>
#include <vector>

namespace {

constexpr int wordCount = 90;
constexpr int rLineWord = 6;
constexpr int rLocWord = 7;
constexpr int offsetWord = 20;
const char *const datasetName = "SURVEY";

struct Options
{
    qint64 traces = 10000000;
    QString dir = QDir::tempPath() + QStringLiteral("/velmora_bench_index");
    bool keep = false;
};

double seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

QString mhdPath(const Options &o)
{
    return QStringLiteral("%1/%2.mhd").arg(o.dir, QLatin1String(datasetName));
}

QString segyPath(const Options &o)
{
    return QStringLiteral("%1/%2.sgy").arg(o.dir, QLatin1String(datasetName));
}

TraceHeaderMap headerMap()
{
    TraceHeaderMap map;
    for (int i = 0; i < wordCount; ++i) {
        TraceHeaderWord w;
        w.name = QStringLiteral("W%1").arg(i);
        w.type = 4;
        if (i == rLineWord)
            w.name = QStringLiteral("R_LINE");
        if (i == rLocWord)
            w.name = QStringLiteral("R_LOC");
        if (i == offsetWord) {
            w.name = QStringLiteral("OFFSET");
            w.type = 516;
        }
        map.append(w);
    }
    return map;
}

// Shots on source lines across a patch of 8 receiver lines of 240 stations around each shot.
void generate(const Options &o)
{
    const QString marker = QStringLiteral("%1/generated_%2").arg(o.dir).arg(o.traces);
    if (QFile::exists(marker))
        return;
    QDir().mkpath(o.dir);
    std::printf("generating %lld traces in %s ...\n", static_cast<long long>(o.traces),
                qPrintable(o.dir));
    QFile mhd(mhdPath(o));
    if (!mhd.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(mhd.fileName()));
        std::exit(1);
    }
    const int patchLines = 8;
    const int patchStations = 240;
    std::vector<qint32> block;
    block.reserve(size_t(wordCount) * 65536);
    for (qint64 t = 0; t < o.traces; ++t) {
        const qint64 shot = t / (patchLines * patchStations);
        const int channel = int(t % (patchLines * patchStations));
        const int sourceLine = int(shot / 400) * 4 + 100;
        const int sourceStation = int(shot % 400) * 2 + 1000;
        const int rLine = sourceLine - patchLines / 2 + channel / patchStations;
        const int rLoc = sourceStation - patchStations / 2 + channel % patchStations;
        const double dx = (rLoc - sourceStation) * 25.0;
        const double dy = (rLine - sourceLine) * 200.0 + 100.0;
        const float offset = float(std::sqrt(dx * dx + dy * dy));
        for (int w = 0; w < wordCount; ++w) {
            qint32 v = qint32((t * 31 + w * 7) % 1000);
            if (w == rLineWord)
                v = rLine;
            else if (w == rLocWord)
                v = rLoc;
            else if (w == offsetWord)
                std::memcpy(&v, &offset, 4);
            block.push_back(qToLittleEndian(v));
        }
        if (block.size() >= size_t(wordCount) * 65536 || t + 1 == o.traces) {
            mhd.write(reinterpret_cast<const char *>(block.data()), qint64(block.size()) * 4);
            block.clear();
        }
    }
    mhd.close();

    // A sparse SEG-Y file of one IEEE sample per trace: the build reads only the mhd.
    QFile segy(segyPath(o));
    if (!segy.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::exit(1);
    std::vector<char> header(3600, '\0');
    const qint16 fields[][2] = { { 3216, 1000 },
                                 { 3220, 1 },
                                 { 3224, 5 } }; // interval, samples, IEEE
    for (const auto &field : fields) {
        const qint16 value = qToBigEndian(field[1]);
        std::memcpy(header.data() + field[0], &value, 2);
    }
    segy.write(header.data(), qint64(header.size()));
    segy.resize(3600 + o.traces * 244);
    segy.close();
    QFile(marker).open(QIODevice::WriteOnly);
}

void dropCache(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    if (fd >= 0) {
        fdatasync(fd);
        posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
        ::close(fd);
    }
}

double sequentialRead(const QString &path)
{
    const auto start = std::chrono::steady_clock::now();
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    std::vector<char> buffer(4 << 20);
    while (::read(fd, buffer.data(), buffer.size()) > 0) { }
    ::close(fd);
    return seconds(start);
}

// The floor the index files' commit to disk sets: the bytes of the idx and val files (a trace
// number and the three keys per trace) written to new files in 1 MiB blocks, each sent to the
// disk as it is written, and both files committed with fsync, as the build ends its files.
double commitFloor(const Options &o)
{
    const qint64 sizes[] = { o.traces * 4, o.traces * 12 };
    const auto path = [&o](size_t file) {
        return QStringLiteral("%1/commit_floor_%2").arg(o.dir).arg(file);
    };
    std::vector<char> block(1 << 20, '\x5a');
    const auto start = std::chrono::steady_clock::now();
    std::vector<int> fds;
    for (const qint64 size : sizes) {
        const int fd = ::open(QFile::encodeName(path(fds.size())).constData(),
                              O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        for (qint64 at = 0; fd >= 0 && at < size; at += qint64(block.size())) {
            const size_t bytes = size_t(qMin<qint64>(qint64(block.size()), size - at));
            if (::pwrite(fd, block.data(), bytes, at) != ssize_t(bytes))
                std::exit(1);
            sync_file_range(fd, at, off_t(bytes), SYNC_FILE_RANGE_WRITE);
        }
        fds.push_back(fd);
    }
    for (const int fd : fds) {
        fsync(fd);
        ::close(fd);
    }
    const double wall = seconds(start);
    for (size_t i = 0; i < fds.size(); ++i)
        QFile::remove(path(i));
    return wall;
}

struct Result
{
    double wall = 0;
    qint64 memoryLimit = 0;
    qint64 largestPartBytes = 0;
    int ok = 0;
};

// Runs WORK in a child process; returns its result and peak RSS in bytes.
template<typename Work> std::pair<Result, qint64> inChild(Work work)
{
    int fds[2];
    if (pipe(fds) != 0)
        std::exit(1);
    const pid_t pid = fork();
    if (pid == 0) {
        ::close(fds[0]);
        const Result r = work();
        if (::write(fds[1], &r, sizeof r) != ssize_t(sizeof r))
            _exit(2);
        _exit(0);
    }
    ::close(fds[1]);
    Result r;
    if (::read(fds[0], &r, sizeof r) != ssize_t(sizeof r))
        r.ok = 0;
    ::close(fds[0]);
    int status = 0;
    struct rusage usage;
    wait4(pid, &status, 0, &usage);
    return { r, qint64(usage.ru_maxrss) * 1024 };
}

class BenchCore : public IndexFileCore
{
public:
    using IndexFileCore::IndexFileCore;
    using IndexFileCore::memoryLimit;
    using IndexFileCore::recordWidth;
    using IndexFileCore::setMemoryLimit;
};

Result buildIndex(const Options &o, int parts)
{
    DatasetPassport passport;
    passport.addValue("BITS", 32);
    passport.addValue("NUMSMP", 1);
    passport.addValue("QTR", int(o.traces));
    TraceHeaderMap map = headerMap();
    BenchCore core(datasetName, o.dir, segyPath(o), "segy", passport,
                   { "R_LINE", "R_LOC", "OFFSET" });
    core.setTraceHeaderMap(&map);
    if (parts > 1) // about PARTS parts
        core.setMemoryLimit(qint64(core.recordWidth()) * o.traces * 10 / (10 * parts - 5));
    const qint64 limit = core.memoryLimit();
    const qint64 planned = qint64(core.recordWidth()) * o.traces / limit + 1;
    const qint64 largest = planned > 1 ? qMin(o.traces, limit / core.recordWidth() + 1) : o.traces;
    const auto start = std::chrono::steady_clock::now();
    Result r;
    r.ok = core.createIndex();
    r.wall = seconds(start);
    r.memoryLimit = limit;
    r.largestPartBytes = qint64(core.recordWidth()) * largest;
    if (!r.ok)
        std::fprintf(stderr, "build failed: %s\n", qPrintable(core.lastError()));
    return r;
}

Result stableSortReference(const Options &o)
{
    using Key = std::tuple<qint32, qint32, float, quint32>;
    std::vector<Key> keys;
    keys.reserve(size_t(o.traces));
    QFile mhd(mhdPath(o));
    mhd.open(QIODevice::ReadOnly);
    std::vector<qint32> block(size_t(wordCount) * 65536);
    for (qint64 t = 0; t < o.traces;) {
        const qint64 count = qMin<qint64>(65536, o.traces - t);
        mhd.read(reinterpret_cast<char *>(block.data()), count * wordCount * 4);
        for (qint64 j = 0; j < count; ++j) {
            const qint32 *record = block.data() + j * wordCount;
            float offset;
            std::memcpy(&offset, &record[offsetWord], 4);
            keys.emplace_back(record[rLineWord], record[rLocWord], offset, quint32(t + j));
        }
        t += count;
    }
    const auto start = std::chrono::steady_clock::now();
    std::stable_sort(keys.begin(), keys.end(), [](const Key &a, const Key &b) {
        return std::make_tuple(std::get<0>(a), std::get<1>(a), std::get<2>(a))
            < std::make_tuple(std::get<0>(b), std::get<1>(b), std::get<2>(b));
    });
    Result r;
    r.wall = seconds(start);
    r.ok = 1;
    return r;
}

// COMMIT is the commit floor's time, printed beside the build's time beyond it.
void report(const char *name, const char *cache, const std::pair<Result, qint64> &run, double read,
            double commit)
{
    const Result &r = run.first;
    const double mib = 1024.0 * 1024.0;
    const bool timeOk = r.wall <= 3.0 * read;
    const bool memoryOk = run.second <= 2 * r.largestPartBytes + qint64(64 * mib);
    std::printf(
        "%-14s %-5s %8.2f s  x%5.2f read  x%5.2f read beyond the commit floor  peak %8.1f "
        "MiB  limit %9.1f MiB  part %8.1f MiB  %s%s%s\n",
        name, cache, r.wall, r.wall / read, (r.wall - commit) / read, double(run.second) / mib,
        double(r.memoryLimit) / mib, double(r.largestPartBytes) / mib, r.ok ? "" : "FAILED ",
        timeOk ? "time ok" : "TIME OVER TARGET", memoryOk ? ", memory ok" : ", MEMORY OVER TARGET");
}

} // namespace

int main(int argc, char **argv)
{
    Options o;
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg == "--traces" && i + 1 < argc)
            o.traces = QByteArray(argv[++i]).toLongLong();
        else if (arg == "--dir" && i + 1 < argc)
            o.dir = QString::fromLocal8Bit(argv[++i]);
        else if (arg == "--keep")
            o.keep = true;
    }
    generate(o);
    // Configuration files are read from the working directory: use the benchmark's own.
    QDir::setCurrent(o.dir);
    const QString mhd = mhdPath(o);
    std::printf("traces %lld, mhd %.1f MiB\n", static_cast<long long>(o.traces),
                double(QFile(mhd).size()) / (1024.0 * 1024.0));
    int failures = 0;
    for (const char *cache : { "cold", "warm" }) {
        const bool cold = std::strcmp(cache, "cold") == 0;
        if (cold)
            dropCache(mhd);
        else
            sequentialRead(mhd);
        const double read = sequentialRead(mhd);
        if (cold)
            dropCache(mhd);
        std::printf("sequential mhd read (%s): %.2f s\n", cache, read);
        const double commit = commitFloor(o);
        std::printf("commit floor (idx and val bytes written and committed): %.2f s, x%.2f read\n",
                    commit, commit / read);
        for (const int parts : { 1, 5 }) {
            IndexFileCore::clearAll(o.dir);
            if (cold)
                dropCache(mhd);
            const auto run = inChild([&]() { return buildIndex(o, parts); });
            failures += run.first.ok ? 0 : 1;
            report(parts == 1 ? "single part" : "multi-part", cache, run, read, commit);
        }
    }
    const auto reference = inChild([&]() { return stableSortReference(o); });
    std::printf("std::stable_sort of the key tuples (in memory): %.2f s, peak %.1f MiB\n",
                reference.first.wall, double(reference.second) / (1024.0 * 1024.0));
    IndexFileCore::clearAll(o.dir);
    if (!o.keep) {
        QFile::remove(mhd);
        QFile::remove(segyPath(o));
        QFile::remove(QStringLiteral("%1/generated_%2").arg(o.dir).arg(o.traces));
    }
    return failures == 0 ? 0 : 1;
}
