// Seismogram reading benchmark: gathers read through DatasetYIndexFile::executeQuery + traces()
// from a local project store holding shot-ordered IBM datasets, against plain reads of the same
// bytes and, where segyio is installed, against segyio's readers.
//
//   bench_seismogram_read [--tiny] [--dir FOLDER] [--gathers N] [--case A|B|C|D] [--keep]
//                         [--rounds N] [--rows seq,conv,segy,held,query,walk,stdio,mmap]
//
// Full size: A 100 shots x 2,000 channels, B 20 x 10,000, C 2,000 x 100, 3,000 samples per trace
// (about 2.45 GB each); D 400 x 1,000 of 600 samples (1.06 GB) and D75 2,000 x 1,000 of 75
// samples (1.08 GB) whose trace-header file has the importer's layout of 19 words per trace, so
// that the per-trace costs of the key query show. File-order gathers ("FFID n")
// are read from A and B, scattered gathers ("CHAN c", one trace every 1.2 MB) from C, each cold
// (pages dropped with POSIX_FADV_DONTNEED) and warm. D is the whole-file reading case, warm (its
// files read back whole once their pages are dropped, however they were written): SegyFile
// reading every trace in order against segyio's stdio and memory-mapped readers, and
// every seismogram of the file by key query (its traces freed inside the timer, as a caller lets
// them go before the next seismogram), each reader in every one of --rounds rounds (3 by
// default; --rows picks readers, e.g. one to profile), with each reader's page faults and
// preemptions per pass: segyio's memory-mapped reader takes a fault per 64 KiB and its stdio
// reader two seeks per trace and a read for most, so on a loaded machine their speeds swing far
// more than those of readers that read runs of traces with one pread. The data is removed after
// the run unless --keep.

#include "benchratio.h"

#include <conversion.h>
#include <datasetheader.h>
#include <datasetpassport.h>
#include <datasettrace.h>
#include <datasettraceheaderwriter.h>
#include <datasetyindexfile.h>
#include <dbdataset.h>
#include <dbmanager.h>
#include <dbmanagerlocalimplementation.h>
#include <hubsegyfunctions.h>
#include <ibmconversion.h>
#include <indexfilecore.h>
#include <trace.h>
#include <traceheadermap.h>
#include <traceheadermapconversion_p.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QtEndian>
#include <segyfile.h>
#ifdef VELMORA_HAVE_SEGYIO
#include <segyio/segy.h>
#endif
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr qint64 fileHeaderBytes = 3600;
constexpr qint64 traceHeaderBytes = 240;
constexpr qint64 chunkBytes = 4 << 20;

struct Layout
{
    const char *name;
    int shots;
    int channels;
    int samples;
    bool importerLayout = false; // the importer's header words instead of FFID and CHAN alone
};

// The store's one project, whose folder holds the datasets.
const char projectName[] = "BENCH";

struct Options
{
    QString dir = QDir::tempPath() + QStringLiteral("/velmora_bench_seismogram");
    Layout layouts[5] = { { "A", 100, 2000, 3000 },
                          { "B", 20, 10000, 3000 },
                          { "C", 2000, 100, 3000 },
                          { "D", 400, 1000, 600 },
                          { "D75", 2000, 1000, 75, true } };
    int gathers = 4;
    int rounds = 3;
    QByteArray rows; // the readers of case D to run, all when empty
    bool keep = false;
    bool tiny = false;
    QByteArray only; // the one case to run ("A" .. "D"), all when empty

    void makeTiny()
    {
        tiny = true;
        layouts[0] = { "A", 4, 50, 200 };
        layouts[1] = { "B", 2, 200, 200 };
        layouts[2] = { "C", 40, 5, 200 };
        layouts[3] = { "D", 6, 40, 60 };
        layouts[4] = { "D75", 6, 40, 20, true };
        gathers = 2;
    }
    // Case D takes both of its layouts.
    bool wanted(const Layout &layout) const
    {
        return only.isEmpty() || QByteArray(layout.name).startsWith(only);
    }
};

struct Dataset
{
    Layout layout;
    int id = -1;
    QString folder;
    QString segyPath;
    QString mhdPath;
    int samples = 0;

    int traceCount() const { return layout.shots * layout.channels; }
    qint64 traceBytes() const { return traceHeaderBytes + 4 * qint64(samples); }
    qint64 traceOffset(qint64 trace) const { return fileHeaderBytes + trace * traceBytes(); }
};

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double timed(const std::function<void()> &work)
{
    const Clock::time_point start = Clock::now();
    work();
    return secondsSince(start);
}

// Drops the cached pages of every file of the dataset (trace file, header file, indexes).
void dropCache(const Dataset &dataset)
{
    const QStringList names = QDir(dataset.folder).entryList(QDir::Files);
    for (const QString &name : names) {
        const int fd = ::open(QFile::encodeName(QDir(dataset.folder).filePath(name)), O_RDONLY);
        if (fd < 0)
            continue;
        fdatasync(fd);
        posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
        ::close(fd);
    }
}

// Drops the cached pages of every file of the dataset, then reads each file whole, so that the
// page cache holds them as reading them back fills it, whatever writes made them: a file written
// in small pieces (the trace-header file, record by record) stays cached in 4 KiB pages, which
// cost the kernel four times as much per byte to copy as the larger ones of a read or of the
// import's block writes.
void warmCache(const Dataset &dataset)
{
    dropCache(dataset);
    std::vector<char> buffer(static_cast<size_t>(chunkBytes));
    const QStringList names = QDir(dataset.folder).entryList(QDir::Files);
    for (const QString &name : names) {
        const int fd = ::open(QFile::encodeName(QDir(dataset.folder).filePath(name)), O_RDONLY);
        if (fd < 0)
            continue;
        while (::read(fd, buffer.data(), buffer.size()) > 0) { }
        ::close(fd);
    }
}

// The values of a trace's header words, by name; 0 for every other word.
struct TraceWords
{
    int ffid;
    int channel;
    int samples;

    qint32 value(const QString &name) const
    {
        if (name == QLatin1String("FFID"))
            return ffid;
        if (name == QLatin1String("CHAN"))
            return channel;
        return name == QLatin1String("NSAMP") ? samples : 0;
    }
};

DatasetHeader datasetHeader(const Layout &layout)
{
    DatasetHeader header;
    if (layout.importerLayout) {
        header = defaultDatasetHeader();
    } else {
        for (const auto &[name, position] : { std::pair<const char *, int> { "FFID", 8 },
                                              std::pair<const char *, int> { "CHAN", 12 } }) {
            DatasetHeaderWord word;
            word.setName(QLatin1String(name));
            word.setPosition(position);
            word.setDataCoding(DatasetNameSpace::Integer4Coding);
            header.append(word);
        }
    }
    const TraceWords low { 1, 1, layout.samples };
    const TraceWords high { layout.shots, layout.channels, layout.samples };
    for (int i = 0; i < header.count(); ++i) {
        header[i].setMinimum(low.value(header.at(i).name()));
        header[i].setMaximum(high.value(header.at(i).name()));
    }
    return header;
}

// Eight blocks of big-endian IBM samples that the traces take in turn.
std::vector<std::vector<int>> sampleBlocks(int samples)
{
    std::vector<std::vector<int>> blocks(8, std::vector<int>(size_t(samples)));
    for (int b = 0; b < 8; ++b) {
        std::vector<float> values(static_cast<size_t>(samples));
        for (int i = 0; i < samples; ++i)
            values[size_t(i)] = float(1000.0 * std::sin(0.01 * i * (b + 1)) * std::exp(-0.001 * i));
        std::vector<int> bits(static_cast<size_t>(samples));
        std::memcpy(bits.data(), values.data(), bits.size() * 4);
        float2ibm(bits.data(), blocks[size_t(b)].data(), samples);
    }
    return blocks;
}

bool writeAll(int fd, const char *data, qint64 bytes)
{
    while (bytes > 0) {
        const ssize_t n = ::write(fd, data, size_t(std::min<qint64>(bytes, 1 << 30)));
        if (n <= 0)
            return false;
        data += n;
        bytes -= n;
    }
    return true;
}

bool writeSegy(const Dataset &d)
{
    const int fd = ::open(QFile::encodeName(d.segyPath), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        return false;
    std::vector<char> fileHeader(size_t(fileHeaderBytes), '\0');
    std::memset(fileHeader.data(), 0x40, 3200);
    qToBigEndian<qint16>(2000, fileHeader.data() + 3216);
    qToBigEndian<qint16>(qint16(d.samples), fileHeader.data() + 3220);
    qToBigEndian<qint16>(1, fileHeader.data() + 3224);
    bool ok = writeAll(fd, fileHeader.data(), fileHeaderBytes);
    const std::vector<std::vector<int>> blocks = sampleBlocks(d.samples);
    const qint64 perChunk = std::max<qint64>(1, (64 << 20) / d.traceBytes());
    std::vector<char> chunk(size_t(perChunk * d.traceBytes()));
    for (qint64 first = 0; ok && first < d.traceCount(); first += perChunk) {
        const qint64 count = std::min<qint64>(perChunk, d.traceCount() - first);
        for (qint64 j = 0; j < count; ++j) {
            const qint64 t = first + j;
            char *trace = chunk.data() + j * d.traceBytes();
            std::memset(trace, 0, size_t(traceHeaderBytes));
            qToBigEndian<qint32>(qint32(t / d.layout.channels + 1), trace + 8);
            qToBigEndian<qint32>(qint32(t % d.layout.channels + 1), trace + 12);
            qToBigEndian<qint16>(qint16(d.samples), trace + 114);
            std::memcpy(trace + traceHeaderBytes, blocks[size_t(t % 8)].data(),
                        size_t(4 * d.samples));
        }
        ok = writeAll(fd, chunk.data(), count * d.traceBytes());
    }
    ok = fsync(fd) == 0 && ok;
    return ::close(fd) == 0 && ok;
}

// The trace-header file, written record by record by the trace-header writer.
bool writeMhd(const Dataset &d, const DatasetHeader &header)
{
    QFile file(d.mhdPath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    DatasetTraceHeaderWriter writer(&file);
    std::vector<qint32> values(size_t(header.count()));
    for (int t = 0; t < d.traceCount(); ++t) {
        const TraceWords words { t / d.layout.channels + 1, t % d.layout.channels + 1, d.samples };
        for (int i = 0; i < header.count(); ++i)
            values[size_t(i)] = words.value(header.at(i).name());
        DatasetTrace record(reinterpret_cast<const char *>(values.data()),
                            int(4 * values.size()), header);
        if (writer.write(&record, -1) != AbstractDatasetWriter::NoError)
            return false;
    }
    return file.flush() && fsync(file.handle()) == 0;
}

bool hasSize(const QString &path, qint64 size)
{
    return QFileInfo(path).size() == size;
}

DBObject *objectOrNew(DBManager *m, DBNameSpace::ObjectType type, const QString &name, int parent)
{
    DBObject *object = m->object(type, name, parent);
    return object ? object : m->createObject(type, name, parent);
}

// Opens (or creates) the store and its datasets; writes the files that are missing.
bool prepareStore(const Options &o, std::vector<Dataset> *datasets)
{
    if (!QDir().mkpath(o.dir))
        return false;
    DBManager *m = DBManager::instance();
    auto *local = new DBManagerLocalImplementation(m);
    local->setDatabaseName(QStringLiteral("bench.sqlite"));
    m->setImplementation(local);
    m->setDatabasePath(o.dir);
    if (!m->open())
        return false;
    DBObject *project = objectOrNew(m, DBNameSpace::Project, QLatin1String(projectName), -1);
    if (!project)
        return false;
    for (const Layout &layout : o.layouts) {
        if (!o.wanted(layout))
            continue;
        auto *line = dynamic_cast<DBDataset *>(
            objectOrNew(m, DBNameSpace::Line, QLatin1String(layout.name), project->objectId()));
        if (!line)
            return false;
        Dataset d { layout, line->objectId(), line->internalPath(), {}, {}, layout.samples };
        QDir().mkpath(d.folder);
        d.segyPath = QDir(d.folder).filePath(QStringLiteral("%1.sgy").arg(layout.name));
        d.mhdPath = QDir(d.folder).filePath(QStringLiteral("%1.mhd").arg(layout.name));
        const DatasetHeader header = datasetHeader(layout);
        const bool same = line->header() == header && line->sampleCount() == layout.samples
            && line->traceCount() == d.traceCount()
            && hasSize(d.segyPath, d.traceOffset(d.traceCount()))
            && hasSize(d.mhdPath, 4 * qint64(header.count()) * d.traceCount());
        if (!same) {
            std::printf("generating %s: %d x %d traces of %d samples\n", layout.name, layout.shots,
                        layout.channels, layout.samples);
            std::fflush(stdout);
            for (const QString &name : QDir(d.folder).entryList(QDir::Files))
                QFile::remove(QDir(d.folder).filePath(name));
            if (!writeSegy(d) || !writeMhd(d, header))
                return false;
            line->setFileName(d.segyPath);
            line->setTraceCount(d.traceCount());
            line->setSampleCount(layout.samples);
            line->setSampleRate(2000);
            line->setDataCoding(DatasetNameSpace::IbmFloatCoding);
            line->setHeader(header);
            if (!m->updateObject(d.id))
                return false;
        }
        datasets->push_back(d);
    }
    return true;
}

// Removes the store's database and project folder, and the folder itself when the run made it.
void removeStore(const QString &dir, bool madeDir)
{
    QDir folder(dir);
    for (const QString &name : folder.entryList({ QStringLiteral("bench.sqlite*") }, QDir::Files))
        folder.remove(name);
    QDir(folder.filePath(QLatin1String(projectName))).removeRecursively();
    if (madeDir)
        QDir().rmdir(dir);
}

struct Measure
{
    double seconds = 0.0;
    qint64 traces = 0;
    qint64 bytes = 0;

    void add(const Measure &other)
    {
        seconds += other.seconds;
        traces += other.traces;
        bytes += other.bytes;
    }
    double mbPerSecond() const { return seconds > 0 ? bytes / seconds / 1e6 : 0.0; }
    double tracesPerSecond() const { return seconds > 0 ? traces / seconds : 0.0; }
};

// One gather through the reader; the traces are freed inside the timing when FREETIMED, else
// after it.
Measure readerGather(DatasetYIndexFile &reader, const Dataset &d, const QString &query,
                     bool freeTimed = false)
{
    Measure m;
    DatasetTraceList list;
    m.seconds = timed([&] {
        if (reader.executeQuery(query))
            list = reader.traces();
        m.traces = list.size();
        if (freeTimed)
            list.clear();
    });
    if (m.traces == 0)
        std::fprintf(stderr, "query %s read nothing: %s\n", qPrintable(query),
                     qPrintable(reader.lastError()));
    m.bytes = m.traces * d.traceBytes();
    list.clear();
    return m;
}

int preadAll(int fd, char *to, qint64 bytes, qint64 offset)
{
    while (bytes > 0) {
        const ssize_t n = pread(fd, to, size_t(std::min(bytes, chunkBytes)), offset);
        if (n <= 0)
            return -1;
        to += n;
        offset += n;
        bytes -= n;
    }
    return 0;
}

// The peers' conversion: the fastest there is (the array form for the processor's widest vector
// instructions), built here rather than taken from the reader under test, so that a slower
// conversion in the reader shows in the ratios instead of slowing the peers as well.
VELMORA_ARRAY_DISPATCH void peerIbmToFloat(const char *from, float *to, int count)
{
    IbmConversion::convertWords(from, to, count, IbmConversion::storedIbmToIeeeBits);
}

// The samples of each trace in BUFFER converted to floats.
void convertTraces(const Dataset &d, char *buffer, qint64 traces, std::vector<float> &out)
{
    for (qint64 t = 0; t < traces; ++t)
        peerIbmToFloat(buffer + t * d.traceBytes() + traceHeaderBytes, out.data(), d.samples);
}

// One sequential read of the traces FIRST .. FIRST + COUNT - 1, optionally with the samples
// converted: whole traces of up to 4 MiB at a time into one reused buffer, converted while still
// in the cache, so that it measures reading rather than faulting in fresh pages.
Measure sequentialRead(const Dataset &d, qint64 first, qint64 count, bool convert)
{
    Measure m;
    m.traces = count;
    m.bytes = count * d.traceBytes();
    const qint64 perChunk = std::max<qint64>(1, chunkBytes / d.traceBytes());
    std::vector<char> buffer(size_t(perChunk * d.traceBytes()));
    std::vector<float> out(size_t(d.samples));
    const int fd = ::open(QFile::encodeName(d.segyPath), O_RDONLY);
    m.seconds = timed([&] {
        for (qint64 done = 0; done < count; done += perChunk) {
            const qint64 traces = std::min(perChunk, count - done);
            if (preadAll(fd, buffer.data(), traces * d.traceBytes(), d.traceOffset(first + done)))
                return;
            if (convert)
                convertTraces(d, buffer.data(), traces, out);
        }
    });
    ::close(fd);
    return m;
}

// A pread of each listed trace (header and samples) in order, with the samples converted.
Measure scatteredRead(const Dataset &d, const std::vector<qint64> &traces)
{
    Measure m;
    m.traces = qint64(traces.size());
    m.bytes = m.traces * d.traceBytes();
    std::vector<char> buffer(size_t(d.traceBytes()));
    std::vector<float> out(size_t(d.samples));
    const int fd = ::open(QFile::encodeName(d.segyPath), O_RDONLY);
    m.seconds = timed([&] {
        for (qint64 t : traces) {
            preadAll(fd, buffer.data(), d.traceBytes(), d.traceOffset(t));
            convertTraces(d, buffer.data(), 1, out);
        }
    });
    ::close(fd);
    return m;
}

DatasetPassport passportOf(const Dataset &d, const DatasetHeader &header)
{
    DatasetPassport passport;
    passport.addValue(QStringLiteral("BITS"), 32);
    passport.addValue(QStringLiteral("NUMSMP"), d.samples);
    passport.addValue(QStringLiteral("QTR"), d.traceCount());
    for (int i = 0; i < header.count(); ++i) {
        const DatasetHeaderWord &w = header.at(i);
        passport.addValue(w.name() + QStringLiteral("_min"), w.minimum());
        passport.addValue(w.name() + QStringLiteral("_max"), w.maximum());
    }
    return passport;
}

// The index core of a dataset over its sort keys, as the reader opens it, without the dataset
// library: what the key query does short of the traces it hands out.
class BareIndexWalk
{
public:
    BareIndexWalk(const Dataset &d, const QStringList &keys)
        : m_line(dynamic_cast<DBDataset *>(DBManager::instance()->object(d.id)))
        , m_core(m_line->name(), d.folder, d.segyPath, QStringLiteral("segy"),
                 passportOf(d, m_line->header()), keys)
        , m_map(toTraceHeaderMap(m_line->header()))
        , m_trace(&m_map)
    {
        m_core.setTraceHeaderMap(&m_map);
    }

    // The traces QUERY selects, each read whole (next + trace) into one reused trace; how many.
    qint64 walk(const QString &query)
    {
        Trace *filled = &m_trace;
        qint64 traces = 0;
        if (!m_core.prepare(query) || !m_core.firstTracePosition())
            return 0;
        while (m_core.next() && m_core.trace(&filled))
            ++traces;
        return traces;
    }

    // The same read by runs of traces that follow each other in the file, as the reader reads
    // them: each run's header records into one reused buffer and each trace's samples into
    // buffers of their own, kept for the whole seismogram and reused for the next, as
    // segyFileRead's held reader.
    qint64 walkHeld(const QString &query, std::vector<std::vector<float>> *held)
    {
        const int runTraces = m_core.runTraces();
        qint64 traces = 0;
        if (!m_core.prepare(query) || !m_core.firstTracePosition())
            return 0;
        m_records.resize(size_t(runTraces) * size_t(m_trace.headerSize));
        quint32 first = 0;
        while (const int count = m_core.nextRun(runTraces, &first)) {
            if (m_core.traceHeaders(first, count, m_records.data()) != count)
                return traces;
            m_out.clear();
            for (int k = 0; k < count; ++k) {
                if (size_t(traces + k) == held->size())
                    held->emplace_back(size_t(m_core.sampleCount()));
                m_out.push_back((*held)[size_t(traces + k)].data());
            }
            const int read = m_core.traceSamples(first, count, m_out.data());
            traces += read;
            if (read != count)
                return traces;
        }
        return traces;
    }

private:
    DBDataset *m_line;
    IndexFileCore m_core;
    TraceHeaderMap m_map;
    Trace m_trace;
    std::vector<char> m_records;
    std::vector<float *> m_out;
};

// The index core's own walk (next + trace) over the query, without the dataset library.
Measure coreWalk(const Dataset &d, const QStringList &keys, const QString &query)
{
    BareIndexWalk core(d, keys);
    // The first walk loads the tables the reader keeps loaded between queries.
    core.walk(query);
    Measure m;
    m.seconds = timed([&] { m.traces = core.walk(query); });
    m.bytes = m.traces * d.traceBytes();
    return m;
}

void printLine(const char *what, const char *state, const Measure &m, int gathers)
{
    std::printf("  %-34s %-5s %10.0f traces/s %9.1f MB/s %9.2f ms/gather\n", what, state,
                m.tracesPerSecond(), m.mbPerSecond(), 1000.0 * m.seconds / std::max(gathers, 1));
}

double ratio(const Measure &reader, const Measure &peer)
{
    return peer.mbPerSecond() > 0 ? reader.mbPerSecond() / peer.mbPerSecond() : 0.0;
}

void printRatio(const char *what, const Measure &reader, const Measure &peer)
{
    std::printf("  ratio %-48s %5.2f\n", what, ratio(reader, peer));
}

void printTarget(const char *what, const Measure &reader, const Measure &peer, double target)
{
    const double r = ratio(reader, peer);
    std::printf("  target %-47s %5.2f (>= %.2f: %s)\n", what, r, target,
                r >= target ? "met" : "MISSED");
}

// What one case measures, each summed over its gathers.
struct Rows
{
    Measure readerCold, readerWarm;
    Measure sequentialCold, sequentialWarm; // the same number of bytes in one run
    Measure peerCold, peerWarm; // the case's own peer
    Measure coreWarm; // the index core's walk
};

// The gathers of one case: "FFID n" (SCATTERED false: every trace of a shot, stored in a row)
// or "CHAN c" (one trace per shot). Peers: a sequential read of the shot plus conversion, or a
// pread of each trace in the gather's order plus conversion.
void gatherCase(const Dataset &d, bool scattered, int gathers)
{
    const int gatherCount = scattered ? d.layout.channels : d.layout.shots;
    const int gatherSize = scattered ? d.layout.shots : d.layout.channels;
    const QStringList keys = scattered
        ? QStringList { QStringLiteral("CHAN"), QStringLiteral("FFID") }
        : QStringList { QStringLiteral("FFID"), QStringLiteral("CHAN") };
    const QString pattern =
        QStringLiteral("%1 %2 : %3 *").arg(keys.at(0), QStringLiteral("%1"), keys.at(1));
    if (scattered) {
        std::printf("\n%s: scattered gathers \"CHAN c\" of %d traces, %.2f MB apart\n",
                    d.layout.name, gatherSize, d.layout.channels * d.traceBytes() / 1e6);
    } else {
        std::printf("\n%s: file-order gathers \"FFID n\" of %d traces\n", d.layout.name,
                    gatherSize);
    }
    DatasetYIndexFile reader(d.id);
    readerGather(reader, d, pattern.arg(1)); // builds the index when missing
    Rows r;
    const int n = std::min(gathers, gatherCount);
    for (int g = 0; g < n; ++g) {
        const int value = 1 + g * std::max(1, gatherCount / n);
        const QString query = pattern.arg(value);
        std::vector<qint64> traces;
        for (int i = 0; i < gatherSize; ++i) {
            traces.push_back(scattered ? qint64(i) * d.layout.channels + value - 1
                                       : qint64(value - 1) * d.layout.channels + i);
        }
        const auto peer = [&] {
            return scattered ? scatteredRead(d, traces)
                             : sequentialRead(d, traces.front(), gatherSize, true);
        };
        dropCache(d);
        r.readerCold.add(readerGather(reader, d, query));
        r.readerWarm.add(readerGather(reader, d, query));
        dropCache(d);
        r.sequentialCold.add(sequentialRead(d, traces.front(), gatherSize, false));
        r.sequentialWarm.add(sequentialRead(d, traces.front(), gatherSize, false));
        dropCache(d);
        r.peerCold.add(peer());
        r.peerWarm.add(peer());
        r.coreWarm.add(coreWalk(d, keys, query));
    }
    const char *peerName = scattered ? "pread per trace + conversion" : "sequential + conversion";
    printLine("reader", "cold", r.readerCold, n);
    printLine("reader", "warm", r.readerWarm, n);
    printLine("sequential read of as many bytes", "cold", r.sequentialCold, n);
    printLine("sequential read of as many bytes", "warm", r.sequentialWarm, n);
    printLine(peerName, "cold", r.peerCold, n);
    printLine(peerName, "warm", r.peerWarm, n);
    printLine("index core walk (next + trace)", "warm", r.coreWarm, n);
    printRatio("reader / sequential read, cold", r.readerCold, r.sequentialCold);
    printRatio("reader / sequential read, warm", r.readerWarm, r.sequentialWarm);
    printRatio("reader / index core walk, warm", r.readerWarm, r.coreWarm);
    if (scattered) {
        printTarget("reader / pread loop, cold", r.readerCold, r.peerCold, 0.7);
        printTarget("reader / pread loop, warm", r.readerWarm, r.peerWarm, 0.7);
    } else {
        printTarget("reader / sequential read, cold", r.readerCold, r.sequentialCold, 0.7);
        printTarget("reader / sequential read + conversion, warm", r.readerWarm, r.peerWarm, 0.5);
    }
}

// Header and samples of every trace in file order through SegyFile.
// SegyFile reading every trace in order. With HELD, every seismogram's samples go to buffers of
// their own, kept for the whole seismogram and reused for the next, as a reader that hands out
// whole seismograms must write them: the floor of the key query, short of its index walk.
Measure segyFileRead(const Dataset &d, bool held)
{
    Measure m;
    SegyFile file(d.segyPath);
    if (!file.open())
        return m;
    std::vector<char> header(static_cast<size_t>(traceHeaderBytes));
    const int traces = held ? d.layout.channels : 1;
    std::vector<std::vector<float>> out(size_t(traces), std::vector<float>(size_t(d.samples)));
    m.seconds = timed([&] {
        for (qint64 t = 0; t < file.numTraces(); ++t) {
            if (!file.traceHeaderSEGY(t, header.data())
                || !file.traceData(t, out[size_t(t % traces)].data()))
                return;
            ++m.traces;
        }
    });
    m.bytes = m.traces * d.traceBytes();
    return m;
}

#ifdef VELMORA_HAVE_SEGYIO
// The same through segyio: its stdio reader, or its memory-mapped one when MAPPED.
Measure segyioRead(const Dataset &d, bool mapped)
{
    Measure m;
    segy_file *fp = segy_open(QFile::encodeName(d.segyPath).constData(), "rb");
    if (!fp)
        return m;
    char binary[SEGY_BINARY_HEADER_SIZE];
    std::vector<char> header(SEGY_TRACE_HEADER_SIZE);
    std::vector<float> out(size_t(d.samples));
    if ((mapped && segy_mmap(fp) != SEGY_OK) || segy_binheader(fp, binary) != SEGY_OK) {
        segy_close(fp);
        return m;
    }
    const long trace0 = segy_trace0(binary);
    const int format = segy_format(binary);
    const int traceBytes = segy_trsize(format, d.samples);
    int traces = 0;
    segy_traces(fp, &traces, trace0, traceBytes);
    m.seconds = timed([&] {
        for (int t = 0; t < traces; ++t) {
            if (segy_traceheader(fp, t, header.data(), trace0, traceBytes) != SEGY_OK
                || segy_readtrace(fp, t, out.data(), trace0, traceBytes) != SEGY_OK
                || segy_to_native(format, d.samples, out.data()) != SEGY_OK)
                return;
            ++m.traces;
        }
    });
    segy_close(fp);
    m.bytes = m.traces * d.traceBytes();
    return m;
}
#endif

// The seismogram of one shot of the whole-file case.
QString shotQuery(int shot)
{
    return QStringLiteral("FFID %1 : CHAN *").arg(shot);
}

// Every seismogram of the file by key query, the index built beforehand; each seismogram's
// traces are freed before the next is read, inside the timing.
Measure keyQueryRead(const Dataset &d)
{
    DatasetYIndexFile reader(d.id);
    readerGather(reader, d, shotQuery(1));
    Measure m;
    for (int shot = 1; shot <= d.layout.shots; ++shot)
        m.add(readerGather(reader, d, shotQuery(shot), true));
    return m;
}

// Every seismogram of the file as keyQueryRead selects it, through the bare index walk into held
// seismograms: the floor that the index files set for the key query, short of the traces it
// hands out.
Measure indexWalkRead(const Dataset &d)
{
    BareIndexWalk core(d, { QStringLiteral("FFID"), QStringLiteral("CHAN") });
    std::vector<std::vector<float>> held;
    core.walkHeld(shotQuery(1), &held);
    Measure m;
    m.seconds = timed([&] {
        for (int shot = 1; shot <= d.layout.shots; ++shot)
            m.traces += core.walkHeld(shotQuery(shot), &held);
    });
    m.bytes = m.traces * d.traceBytes();
    return m;
}

// The share of the file's pages in the page cache (0 .. 1), through mincore on a map of it.
double residentShare(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path), O_RDONLY);
    const qint64 size = fd >= 0 ? QFileInfo(path).size() : 0;
    void *map = size > 0 ? mmap(nullptr, size_t(size), PROT_READ, MAP_SHARED, fd, 0) : MAP_FAILED;
    if (fd >= 0)
        ::close(fd);
    if (map == MAP_FAILED)
        return 0.0;
    const long page = sysconf(_SC_PAGESIZE);
    std::vector<unsigned char> pages(size_t((size + page - 1) / page));
    qint64 resident = 0;
    if (mincore(map, size_t(size), pages.data()) == 0) {
        for (unsigned char p : pages)
            resident += p & 1;
    }
    munmap(map, size_t(size));
    return pages.empty() ? 0.0 : double(resident) / double(pages.size());
}

rusage usage()
{
    rusage u {};
    getrusage(RUSAGE_SELF, &u);
    return u;
}

// One reader of the whole-file case and its passes, one per round.
struct ReadingRow
{
    ReadingRow(const char *id, const char *name, std::function<Measure()> run)
        : id(id)
        , name(name)
        , run(std::move(run))
    { }

    const char *id; // for --rows
    const char *name;
    std::function<Measure()> run;
    std::vector<Measure> passes;
    double leastResident = 1.0; // the smallest share of the file cached before a pass
    // Per pass, the page faults taken and the times the processor was taken away: costs that
    // vary with the machine's load, unlike the reading itself.
    std::vector<double> faults, preemptions;

    double mbPerSecond(size_t pass) const { return passes.at(pass).mbPerSecond(); }
};

// Min, median and max of VALUES, then TAIL.
void printSpread(const char *what, std::vector<double> values, const QByteArray &tail)
{
    std::sort(values.begin(), values.end());
    if (values.empty())
        return;
    std::printf("  %-44s %9.2f %9.2f %9.2f %s\n", what, values.front(), medianOf(values),
                values.back(), tail.constData());
}

// Per round, A's MB/s over B's: the two were measured in the same round.
std::vector<double> roundRatios(const ReadingRow &a, const ReadingRow &b)
{
    std::vector<double> ratios;
    for (size_t i = 0; i < std::min(a.passes.size(), b.passes.size()); ++i) {
        if (b.mbPerSecond(i) > 0)
            ratios.push_back(a.mbPerSecond(i) / b.mbPerSecond(i));
    }
    return ratios;
}

// The per-round ratios of A over B, with TARGET (when above 0) checked on their median.
void printRoundRatio(const char *what, const ReadingRow *a, const ReadingRow *b, double target)
{
    if (!a || !b)
        return;
    const std::vector<double> ratios = roundRatios(*a, *b);
    const double m = medianOf(ratios);
    const QByteArray verdict = target <= 0 ? QByteArray()
        : QByteArray(" target >= ") + QByteArray::number(target, 'f', 2)
            + (m >= target ? ": met" : ": MISSED");
    printSpread(what, ratios, verdict);
}

// D: the whole file read warm by every reader, ROUNDS times after a read that loads the page
// cache. Each round runs the readers in another order (the first of one round is the second of
// the next), so that no reader always meets the cache, the heap or the processor in the state a
// given neighbour leaves; figures are min / median / max over the rounds, ratios taken per round.
void readingCase(const Dataset &d, int rounds, const QByteArray &only)
{
    std::printf("\n%s: every trace of a %.2f GB file, %d samples, warm, %d rounds\n",
                d.layout.name, d.traceOffset(d.traceCount()) / 1e9, d.samples, rounds);
    std::vector<ReadingRow> rows = {
        { "seq", "sequential read (4 MiB preads)",
          [&] { return sequentialRead(d, 0, d.traceCount(), false); } },
        { "conv", "sequential read + conversion",
          [&] { return sequentialRead(d, 0, d.traceCount(), true); } },
        { "segy", "SegyFile, every trace in order", [&] { return segyFileRead(d, false); } },
        { "held", "SegyFile, into held seismograms", [&] { return segyFileRead(d, true); } },
        { "query", "key query, every seismogram", [&] { return keyQueryRead(d); } },
        { "walk", "index walk, into held seismograms", [&] { return indexWalkRead(d); } },
#ifdef VELMORA_HAVE_SEGYIO
        { "stdio", "segyio, stdio", [&] { return segyioRead(d, false); } },
        { "mmap", "segyio, memory-mapped", [&] { return segyioRead(d, true); } },
#endif
    };
    if (!only.isEmpty()) {
        const QList<QByteArray> ids = only.split(',');
        rows.erase(std::remove_if(rows.begin(), rows.end(),
                                  [&](const ReadingRow &r) { return !ids.contains(r.id); }),
                   rows.end());
    }
    {
        DatasetYIndexFile reader(d.id);
        readerGather(reader, d, shotQuery(1)); // builds the index files when missing
    }
    warmCache(d);
    for (int round = 0; round < rounds; ++round) {
        for (size_t i = 0; i < rows.size(); ++i) {
            ReadingRow &row = rows[(i + size_t(round)) % rows.size()];
            row.leastResident = std::min(row.leastResident, residentShare(d.segyPath));
            const rusage before = usage();
            row.passes.push_back(row.run());
            const rusage after = usage();
            row.faults.push_back(double(after.ru_minflt - before.ru_minflt));
            row.preemptions.push_back(double(after.ru_nivcsw - before.ru_nivcsw));
        }
    }
    std::printf("  %-44s %9s %9s %9s  %s\n", "MB/s (least share of the file cached)", "min",
                "median", "max", "per pass, median");
    for (const ReadingRow &row : rows) {
        std::vector<double> speeds;
        for (const Measure &m : row.passes)
            speeds.push_back(m.mbPerSecond());
        const QByteArray what =
            QByteArray(row.name) + " (" + QByteArray::number(100 * row.leastResident, 'f', 0) + "%)";
        const QByteArray tail = QByteArray("  ") + QByteArray::number(medianOf(row.faults), 'f', 0)
            + " faults, " + QByteArray::number(medianOf(row.preemptions), 'f', 0) + " preempted";
        printSpread(what.constData(), speeds, tail);
    }
    const auto find = [&](const char *id) -> const ReadingRow * {
        for (const ReadingRow &row : rows) {
            if (qstrcmp(row.id, id) == 0)
                return &row;
        }
        return nullptr;
    };
    std::printf("  %-44s %9s %9s %9s\n", "ratios, per round", "min", "median", "max");
    printRoundRatio("SegyFile / segyio stdio", find("segy"), find("stdio"), 1.2);
    printRoundRatio("SegyFile / segyio memory-mapped", find("segy"), find("mmap"), 0.8);
    printRoundRatio("key query / SegyFile", find("query"), find("segy"), 0.8);
    printRoundRatio("key query / SegyFile into held seismograms", find("query"), find("held"), 0);
    // Where the key query's bound lies below what the index files allow, this says how close
    // the query comes to them, and the next how far they stay from the bound.
    printRoundRatio("key query / index walk into held seismograms", find("query"), find("walk"),
                    0);
    printRoundRatio("index walk into held seismograms / SegyFile", find("walk"), find("segy"), 0);
    printRoundRatio("SegyFile into held seismograms / SegyFile", find("held"), find("segy"), 0);
    printRoundRatio("SegyFile / sequential read + conversion", find("segy"), find("conv"), 0);
#ifndef VELMORA_HAVE_SEGYIO
    std::printf("  segyio is not installed: its rows are left out\n");
#endif
}

// ibm2float and the peers' conversion against memcpy of the same 64 MiB buffer (best of five).
void conversionSpeed(bool tiny)
{
    const size_t words = tiny ? (1 << 16) : (16 << 20);
    std::vector<int> from(words), to(words);
    for (size_t i = 0; i < words; ++i)
        from[i] = int(qToBigEndian(quint32(0x41100000u + (i & 0xFFFF))));
    double convert = 1e9, peer = 1e9, copy = 1e9;
    for (int rep = 0; rep < 5; ++rep) {
        convert = std::min(convert, timed([&] { ibm2float(from.data(), to.data(), int(words)); }));
        peer = std::min(peer, timed([&] {
                            peerIbmToFloat(reinterpret_cast<const char *>(from.data()),
                                           reinterpret_cast<float *>(to.data()), int(words));
                        }));
        copy = std::min(copy, timed([&] { std::memcpy(to.data(), from.data(), words * 4); }));
    }
    const double gb = words * 4 / 1e9;
    std::printf("\nibm2float %.2f GB/s (%.0f%% of memcpy), peers' conversion %.2f GB/s, memcpy "
                "%.2f GB/s\n",
                gb / convert, 100.0 * copy / convert, gb / peer, gb / copy);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    Options o;
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg == "--tiny") {
            o.makeTiny();
        } else if (arg == "--dir" && i + 1 < argc) {
            o.dir = QString::fromLocal8Bit(argv[++i]);
        } else if (arg == "--gathers" && i + 1 < argc) {
            o.gathers = std::max(1, QByteArray(argv[++i]).toInt());
        } else if (arg == "--case" && i + 1 < argc) {
            o.only = QByteArray(argv[++i]);
        } else if (arg == "--rounds" && i + 1 < argc) {
            o.rounds = std::max(1, QByteArray(argv[++i]).toInt());
        } else if (arg == "--rows" && i + 1 < argc) {
            o.rows = QByteArray(argv[++i]);
        } else if (arg == "--keep") {
            o.keep = true;
        } else {
            std::fprintf(
                stderr,
                "usage: %s [--tiny] [--dir FOLDER] [--gathers N] [--case A|B|C|D] [--keep] "
                "[--rounds N] [--rows seq,conv,segy,held,query,walk,stdio,mmap]\n",
                argv[0]);
            return 2;
        }
    }
    // A folder given with --dir may hold other files: only what the run makes goes at the end.
    const bool madeDir = !QFileInfo::exists(o.dir);
    std::vector<Dataset> datasets;
    const Clock::time_point start = Clock::now();
    if (!prepareStore(o, &datasets)) {
        std::fprintf(stderr, "cannot prepare the store in %s: %s\n", qPrintable(o.dir),
                     qPrintable(DBManager::instance()->lastError()));
        return 1;
    }
    std::printf("store ready in %.1f s (%s)\n", secondsSince(start), qPrintable(o.dir));
    for (const Dataset &d : datasets) {
        if (d.layout.name[0] == 'D')
            readingCase(d, o.rounds, o.rows);
        else
            gatherCase(d, d.layout.name == QByteArray("C"), o.gathers);
    }
    if (o.only.isEmpty())
        conversionSpeed(o.tiny);
    DBManager::deleteInstance();
    if (!o.keep)
        removeStore(o.dir, madeDir);
    return 0;
}
