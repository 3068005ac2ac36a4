// Index building of IndexFileCore: the build, its parts, their merge and the idx file.

#include "indexfilecore.h"

#include "indexfilecore_p.h"
#include "indexbuild_p.h"

#include <filesystemnamespace.h>

#include <QCoreApplication>
#include <QScopeGuard>
#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>
#include <unistd.h>

using namespace IndexFiles;

namespace {

const QString writingText = QStringLiteral("Index Creating. Writing Values.");
const QString mergingText = QStringLiteral("Index Creating. Merging parts.");

// Progress is reported about a thousand times per pass.
qint64 reportInterval(qint64 records)
{
    return qMax<qint64>(1, records / 1024);
}

} // namespace

int IndexFileCore::createIndex()
{
    if (!d->initialized || !d->traceHeaderMap || d->keys.isEmpty())
        return d->fail(d->lastError.isEmpty() ? QCoreApplication::translate(
                           "IndexFileCore", "Index core is not initialized")
                                              : d->lastError);
    d->log(QStringLiteral("Index creating started"));
    d->progress = 0;
    const auto releaseSorted = qScopeGuard([this]() {
        d->sorted = nullptr;
        d->sortedTable.clear();
        d->releasePartTables();
        d->dopEntries.clear();
    });
    bool builtIdx = false;
    if (!indexExist() || !verifyIdxFile()) {
        clearIndex();
        if (makeIdxFile() == 0) {
            d->file->close();
            return 0;
        }
        builtIdx = true;
    }
    if (!dopIndexExist() || !verifyDopFile()) {
        if (!builtIdx) {
            // Only the dop file is rebuilt: it is the whole build.
            d->stageIndex = 0;
            d->stageCount = 1;
        }
        if (makeDopFile(firstKey()) == 0)
            return 0;
    }
    if (!d->idxCommitted())
        return d->fail(QCoreApplication::translate("IndexFileCore", "Writing error"));
    resetIdxFile();
    resetDopFile();
    d->log(QStringLiteral("Index creating finished"));
    return 1;
}

void IndexFileCore::setHeaderSupply(const std::function<qint64(qint64)> &wait)
{
    d->headerSupply = wait;
}

void IndexFileCore::setFileGate(const std::function<bool()> &gate)
{
    d->fileGate = gate;
}

void IndexFileCore::setReadableNotice(const std::function<void()> &notice)
{
    d->readableNotice = notice;
}

namespace {

struct PartRange
{
    qint64 first;
    qint64 last;
};

} // namespace

namespace {

// The parts of a build, computed up front so that none is empty or inverted: part 0 takes traces
// 0 to q, each later part q more, and the last part ends at the last trace.
std::vector<PartRange> planParts(qint64 n, int recordWidth, qint64 memoryLimit, int multiplier)
{
    const qint64 limit = qMax<qint64>(1, memoryLimit);
    const qint64 planned = qint64(recordWidth) * n * multiplier / limit + 1;
    const qint64 q = qMax<qint64>(1, limit / (qint64(recordWidth) * multiplier));
    std::vector<PartRange> parts;
    if (n == 0)
        return { { 0, -1 } };
    for (qint64 p = 0, first = 0; first < n; ++p) {
        const qint64 last = qMin(n - 1, p == planned - 1 ? n - 1 : (p == 0 ? q : first - 1 + q));
        parts.push_back({ first, last });
        first = last + 1;
    }
    return parts;
}

} // namespace

void IndexFileCorePrivate::startIdxCommit()
{
    idxCommit.start({ idxFd, valFd });
}

bool IndexFileCorePrivate::idxCommitted()
{
    return idxCommit.complete();
}

void IndexFileCorePrivate::endIdxBuild(bool removeParts)
{
    closeFd(idxFd);
    closeFd(valFd);
    idxLock.reset();
    valLock.reset();
    if (removeParts)
        removeTempParts();
}

int IndexFileCorePrivate::endIdxFile(int outcome, bool removeParts)
{
    if (outcome == 1)
        startIdxCommit();
    endIdxBuild(outcome == 0 || removeParts);
    return outcome;
}

bool IndexFileCorePrivate::writeSortedPart(int idxTarget, int valTarget, qint64 first)
{
    const int stride = sortStride();
    const int r = recordSize();
    Pass pass;
    progress = 0;
    // Blocks of the two files are laid out by threads and written at their own offsets; under a
    // memory cap, the blocks of every thread share the quarter of it the sort tables leave.
    qint64 perBlock = qMax<qint64>(1, writeBlock / r);
    if (buildMemory > 0)
        perBlock = qBound<qint64>(1, buildMemory / 4 / (writerThreads * (4 + r)), perBlock);
    const qint64 blocks = (sortCount + perBlock - 1) / perBlock;
    const int threads = qMin(writerThreads, buildThreads(*this, blocks));
    std::vector<RawBuffer<uchar>> numbers(static_cast<size_t>(threads));
    std::vector<RawBuffer<uchar>> values(static_cast<size_t>(threads));
    for (int t = 0; t < threads; ++t) {
        numbers[size_t(t)].resize(size_t(qMin(perBlock, sortCount) * 4));
        values[size_t(t)].resize(size_t(qMin(perBlock, sortCount) * r));
    }
    const auto layOut = [&](qint64 b, int thread) {
        const qint64 begin = b * perBlock;
        const qint64 count = qMin(perBlock, sortCount - begin);
        uchar *idx = numbers[size_t(thread)].data();
        uchar *val = values[size_t(thread)].data();
        for (qint64 j = 0; j < count; ++j) {
            const uchar *record = sorted + (begin + j) * stride;
            quint32 index;
            std::memcpy(&index, record + stride - 4, 4);
            const quint32 trace = quint32(first + index);
            std::memcpy(idx + j * 4, &trace, 4);
            copyRecord(val + j * r, record, r);
        }
        if (!FileSystemNameSpace::writeAt(idxTarget, idx, count * 4, begin * 4)
            || !FileSystemNameSpace::writeAt(valTarget, val, count * r, begin * r))
            return false;
        if (idxTarget == idxFd) { // part files go before they would reach the disk
            startWriteback(idxTarget, begin * 4, count * 4);
            startWriteback(valTarget, begin * r, count * r);
        }
        return true;
    };
    bool stopped = false;
    const auto poll = [&](qint64 done) {
        stopped = stopRequested();
        const double s = double(sortCount);
        const double j = double(qMin(sortCount, done * perBlock));
        report(pass, (0.8 * s + 0.2 * j) * 100.0 / s, int(buildTraces()), writingText);
        return !stopped;
    };
    return runBlocks(blocks, threads, layOut, poll)
        || fail(stopped ? stoppingText()
                        : QCoreApplication::translate("IndexFileCore", "Write Error"));
}

int IndexFileCorePrivate::buildPart(int part, int partCount, qint64 first, qint64 last)
{
    log(QStringLiteral("Creating of %1 part").arg(part));
    // Two record tables: the records as read, and the other side of each sort pass. They are
    // kept for the next part, which is no larger but the last: a fresh table costs its page
    // faults again.
    const qint64 count = qMax<qint64>(last - first + 1, 0);
    RawBuffer<uchar> *tables = partTables;
    uchar *pointers[2] = { nullptr, nullptr };
    try {
        for (int t = 0; t < 2; ++t) {
            if (tables[t].size() < size_t(count * sortStride()))
                tables[t].resize(size_t(count * sortStride()));
            pointers[t] = tables[t].data();
        }
        if (!q->sortingDataset(pointers, first, last))
            return 0;
    } catch (const std::bad_alloc &) {
        releasePartTables(); // the next attempt plans smaller parts
        return -1;
    }
    // A build of one part writes it to the index files, which it opens only now.
    if (partCount == 1 && !openIdxFiles())
        return 0;
    int idxTarget = idxFd;
    int valTarget = valFd;
    if (partCount > 1) {
        idxTarget = openWrite(tempPartPath(part, "idx"));
        valTarget = openWrite(tempPartPath(part, "val"));
    }
    const bool written = idxTarget >= 0 && valTarget >= 0
        ? writeSortedPart(idxTarget, valTarget, first)
        : fail(QCoreApplication::translate("IndexFileCore", "Write Error"));
    if (written && partCount == 1)
        sortedTable.swap(tables[sorted == tables[0].data() ? 0 : 1]);
    else
        sorted = nullptr;
    if (partCount > 1) {
        closeFd(idxTarget);
        closeFd(valTarget);
    }
    if (!written)
        return 0;
    ++stageIndex;
    return 1;
}

namespace {

// The order-preserving images of a val record's keys, compared key after key by the merge.
using KeyImages = std::vector<quint32>;

void keyImages(const uchar *record, const QVector<int> &types, const QVector<int> &widths,
               KeyImages *images)
{
    images->resize(size_t(types.count()));
    for (int k = 0; k < types.count(); ++k) {
        (*images)[size_t(k)] = orderedKey(types.at(k), record);
        record += widths.at(k);
    }
}

// One sorted part's idx and val files.
struct MergePart
{
    int idxFd = -1;
    int valFd = -1;
    qint64 count = 0;

    ~MergePart()
    {
        closeFd(idxFd);
        closeFd(valFd);
    }
};

// Single val records of a part's file, as key images.
class RecordProbe
{
public:
    RecordProbe(int recordSize, const QVector<int> &types, const QVector<int> &widths)
        : m_size(recordSize)
        , m_types(types)
        , m_widths(widths)
        , m_record(size_t(qMax(recordSize, 1)))
    { }

    // The images of record I of PART; false when it cannot be read.
    bool imagesAt(const MergePart &part, qint64 i, KeyImages *images)
    {
        if (FileSystemNameSpace::readAt(part.valFd, m_record.data(), m_size, i * m_size) != m_size)
            return false;
        keyImages(m_record.data(), m_types, m_widths, images);
        return true;
    }

private:
    int m_size;
    const QVector<int> &m_types;
    const QVector<int> &m_widths;
    RawBuffer<uchar> m_record;
};

// A stretch of one part being merged: its next trace number and val record.
struct MergeSource
{
    const MergePart *part = nullptr;
    int index = 0; // the part's: of equal records, the earlier part's go first
    std::unique_ptr<RecordReader> numbers;
    std::unique_ptr<RecordReader> records;
    const uchar *number = nullptr;
    const uchar *record = nullptr;
    KeyImages images;
    qint64 position = -1; // of the current record in the part
    qint64 end = 0; // of the stretch in the part

    // Reads on from record AT of the part, through buffers of BUFFER bytes.
    void openAt(qint64 at, int recordSize, qint64 buffer)
    {
        numbers.reset(new RecordReader(part->idxFd, 4, at, end - at, buffer));
        records.reset(new RecordReader(part->valFd, recordSize, at, end - at, buffer));
        position = at - 1;
        number = nullptr;
    }

    // The next trace number and val record; false at the end of the stretch.
    bool advance(int recordSize, const QVector<int> &types, const QVector<int> &widths)
    {
        number = numbers->next();
        record = number ? records->next() : nullptr;
        if (!number || (recordSize > 0 && !record))
            return false;
        ++position;
        keyImages(record, types, widths, &images);
        return true;
    }

    bool before(const MergeSource &other) const { return precedes(images, other); }
    // Whether a record of this part with IMAGES goes before the current record of OTHER.
    bool precedes(const KeyImages &images, const MergeSource &other) const
    {
        return images < other.images || (index < other.index && images == other.images);
    }
};

// How many records of BEST from its current one on go before the current record of RUNNER, up
// to the end of its stretch: probed at doubling distances, then halved; -1 when a probe
// cannot be read.
qint64 recordsBefore(const MergeSource &best, const MergeSource &runner, RecordProbe *probe)
{
    const qint64 left = best.end - best.position;
    KeyImages images;
    qint64 good = 1; // the current record goes first
    qint64 bad = left + 1;
    for (qint64 step = 1; good + step <= left; step *= 2) {
        if (!probe->imagesAt(*best.part, best.position + good + step - 1, &images))
            return -1;
        if (!best.precedes(images, runner)) {
            bad = good + step;
            break;
        }
        good += step;
    }
    while (bad - good > 1) {
        const qint64 middle = good + (bad - good) / 2;
        if (!probe->imagesAt(*best.part, best.position + middle - 1, &images))
            return -1;
        (best.precedes(images, runner) ? good : bad) = middle;
    }
    return good;
}

// Appends COUNT trace numbers and val records of PART from record FIRST on to IDX and VAL,
// through CHUNK; false on a failure, with WRITEFAILED set when a write failed.
bool copyRecords(const MergePart &part, qint64 first, qint64 count, int recordSize,
                 RawBuffer<uchar> *chunk, BlockWriter *idx, BlockWriter *val, bool *writeFailed)
{
    const struct
    {
        int fd;
        qint64 size;
        BlockWriter *to;
    } files[] = { { part.idxFd, 4, idx }, { part.valFd, recordSize, val } };
    for (const auto &file : files) {
        const qint64 per = qMax<qint64>(1, qint64(chunk->size()) / file.size);
        for (qint64 done = 0; done < count;) {
            const qint64 bytes = qMin(per, count - done) * file.size;
            if (FileSystemNameSpace::readAt(file.fd, chunk->data(), bytes,
                                            (first + done) * file.size)
                != bytes)
                return false;
            *writeFailed = !file.to->append(chunk->data(), size_t(bytes));
            if (*writeFailed)
                return false;
            done += bytes / file.size;
        }
    }
    return true;
}

// After this many records in a row from one part, the rest of its run is found by probes and
// copied in bulk.
constexpr int gallopAfter = 32;
// Merges of this many records or more are split among threads.
constexpr qint64 parallelMergeRecords = 1 << 16;
// The smallest buffer of a merge reader or writer under a memory cap.
constexpr qint64 smallestMergeBuffer = 4 << 10;
// The largest buffer of a merge reader: a thread's readers, two per part, are taken from record by
// record, and small buffers keep them all in the core's cache (a build of five parts ran 7 %
// faster).
constexpr qint64 largestMergeRead = 32 << 10;
// The buffers of one merge thread's readers and writers: the threads together hold what one
// merge held, so that a build's memory stays within its limit. Under a cap of CAPBYTES, every
// thread's two readers per part and two writers share it.
qint64 mergeBufferBytes(int threads, int partCount, qint64 capBytes)
{
    const qint64 shared = qMax<qint64>(64 << 10, ioBlock / qMax(threads, 1));
    if (capBytes <= 0)
        return shared;
    const qint64 buffers = qint64(qMax(threads, 1)) * (2 * qint64(partCount) + 2);
    return qBound(smallestMergeBuffer, capBytes / buffers, shared);
}

// The bounds of the merge's stretches: row k holds, for every part, the first record of stretch
// k; the last row holds the parts' record counts. Empty when a part cannot be read.
std::vector<std::vector<qint64>> mergeBounds(const std::vector<MergePart> &parts, int stretches,
                                             int r, const QVector<int> &keyTypes,
                                             const QVector<int> &keyWidths)
{
    const size_t partCount = parts.size();
    RecordProbe probe(r, keyTypes, keyWidths);
    // Splitters: evenly spaced quantiles of evenly spaced samples of every part.
    const qint64 perPart = 64 * qint64(stretches);
    std::vector<KeyImages> samples;
    for (const MergePart &part : parts) {
        for (qint64 j = 0; stretches > 1 && r > 0 && j < qMin(perPart, part.count); ++j) {
            samples.emplace_back();
            if (!probe.imagesAt(part, j * part.count / qMin(perPart, part.count), &samples.back()))
                return {};
        }
    }
    std::sort(samples.begin(), samples.end());
    std::vector<std::vector<qint64>> bounds(1, std::vector<qint64>(partCount, 0));
    KeyImages images;
    for (int k = 1; k < stretches && !samples.empty(); ++k) {
        const KeyImages &splitter = samples[samples.size() * size_t(k) / size_t(stretches)];
        std::vector<qint64> row(partCount);
        for (size_t p = 0; p < partCount; ++p) {
            // The first record of the part not below the splitter.
            qint64 low = bounds.back()[p], high = parts[p].count;
            while (low < high) {
                const qint64 mid = low + (high - low) / 2;
                if (!probe.imagesAt(parts[p], mid, &images))
                    return {};
                if (images < splitter)
                    low = mid + 1;
                else
                    high = mid;
            }
            row[p] = low;
        }
        bounds.push_back(std::move(row));
    }
    std::vector<qint64> ends(partCount);
    for (size_t p = 0; p < partCount; ++p)
        ends[p] = parts[p].count;
    bounds.push_back(std::move(ends));
    return bounds;
}

} // namespace

// The merge is split into stretches of the output at key values picked from samples of every
// part: stretch k takes, from every part, the records from the first not below splitter k - 1 to
// the last below splitter k, and goes to the output right after the records of the stretches
// before it. Within a stretch, equal records come from the earlier part first, as in one merge.
bool IndexFileCorePrivate::mergeParts(int partCount)
{
    const qint64 n = buildTraces();
    const int r = recordSize();
    std::vector<MergePart> parts(static_cast<size_t>(partCount));
    qint64 total = 0;
    for (MergePart &part : parts) {
        const int p = int(&part - parts.data());
        part.idxFd = openRead(tempPartPath(p, "idx"));
        part.valFd = openRead(tempPartPath(p, "val"));
        if (part.idxFd < 0 || part.valFd < 0)
            return fail(QCoreApplication::translate("IndexFileCore", "Opening error"));
        part.count = lseek(part.idxFd, 0, SEEK_END) / 4;
        total += part.count;
    }
    if (total < n)
        return fail(QCoreApplication::translate("IndexFileCore", "Reading error"));
    const int threads = workerThreads(n / parallelMergeRecords);
    const std::vector<std::vector<qint64>> bounds =
        mergeBounds(parts, threads, r, keyTypes, keyWidths);
    if (bounds.empty())
        return fail(QCoreApplication::translate("IndexFileCore", "Reading error"));
    const int stretches = int(bounds.size()) - 1;
    // Under a cap, the merge takes no more than the writing blocks of a part took.
    const qint64 buffer = mergeBufferBytes(threads, partCount, buildMemory / 4);
    const qint64 readBuffer = qMin(buffer, largestMergeRead);

    Pass pass;
    progress = 0;
    const qint64 perStage = qMax<qint64>(1, n / partCount);
    const qint64 every = reportInterval(n);
    std::atomic<qint64> merged { 0 };
    std::atomic<bool> cancelled { false };
    std::atomic<bool> writeFailed { false };
    bool stopped = false;
    // The calling thread alone polls the stop flag and reports, from what every thread merged.
    const auto poll = [&]() {
        stopped = stopRequested();
        if (stopped) {
            cancelled = true;
            return false;
        }
        const qint64 m = merged.load();
        while (stageIndex < 2 * partCount - 1
               && m - (stageIndex - partCount) * n / partCount > perStage)
            ++stageIndex;
        const qint64 done = (stageIndex - partCount) * n / partCount;
        const qint64 span = stageIndex < 2 * partCount - 1 ? perStage : n - done;
        report(pass, double(m - done) * 100.0 / double(qMax<qint64>(span, 1)), int(n), mergingText);
        return true;
    };
    const auto mergeStretch = [&](qint64 k, int thread) {
        std::vector<MergeSource> sources(static_cast<size_t>(partCount));
        qint64 out = 0;
        for (int p = 0; p < partCount; ++p) {
            MergeSource &s = sources[size_t(p)];
            const qint64 first = bounds[size_t(k)][size_t(p)];
            s.part = &parts[size_t(p)];
            s.index = p;
            s.end = bounds[size_t(k) + 1][size_t(p)];
            out += first;
            s.openAt(first, r, readBuffer);
            if (first < s.end && !s.advance(r, keyTypes, keyWidths))
                return false;
        }
        BlockWriter idx(idxFd, out * 4, buffer);
        BlockWriter val(valFd, out * r, buffer);
        RecordProbe probe(r, keyTypes, keyWidths);
        RawBuffer<uchar> chunk;
        const MergeSource *last = nullptr;
        int wins = 0;
        for (qint64 untilReport = every;; --untilReport) {
            if (untilReport == 0) {
                untilReport = every;
                merged += every;
                if (cancelled.load(std::memory_order_relaxed) || (thread == 0 && !poll()))
                    return false;
            }
            MergeSource *best = nullptr;
            const MergeSource *runner = nullptr;
            for (MergeSource &s : sources) {
                if (!s.number)
                    continue;
                if (!best || s.before(*best)) {
                    runner = best;
                    best = &s;
                } else if (!runner || s.before(*runner)) {
                    runner = &s;
                }
            }
            if (!best) {
                merged += every - untilReport;
                break;
            }
            wins = best == last ? wins + 1 : 1;
            last = best;
            if (wins >= gallopAfter) {
                // A long run of one part: what else of it goes before the other parts' next
                // records is copied as it lies.
                wins = 0;
                const qint64 count = runner ? recordsBefore(*best, *runner, &probe)
                                            : best->end - best->position;
                if (count < 0)
                    return false;
                chunk.resize(size_t(readBuffer));
                bool failedWrite = false;
                if (!copyRecords(*best->part, best->position, count, r, &chunk, &idx, &val,
                                 &failedWrite)) {
                    if (failedWrite)
                        writeFailed = true;
                    return false;
                }
                merged += count - 1;
                best->openAt(best->position + count, r, readBuffer);
            } else if (!idx.append(best->number, 4) || !val.append(best->record, size_t(r))) {
                writeFailed = true;
                return false;
            }
            if (!best->advance(r, keyTypes, keyWidths) && best->position + 1 < best->end)
                return false;
        }
        if (idx.flush() && val.flush())
            return true;
        writeFailed = true;
        return false;
    };
    const bool ok = runBlocks(stretches, threads, mergeStretch, [&](qint64) { return poll(); });
    if (!ok) {
        return fail(stopped ? stoppingText()
                        : writeFailed
                        ? QCoreApplication::translate("IndexFileCore", "Writing error")
                        : QCoreApplication::translate("IndexFileCore", "Reading error"));
    }
    stageIndex = 2 * partCount;
    return true;
}

bool IndexFileCorePrivate::openIdxFiles()
{
    if (fileGate && !fileGate())
        return fail(stoppingText());
    idxFd = openWrite(path("idx"));
    valFd = openWrite(path("val"));
    lockIdxFiles();
    if (idxFd < 0 || valFd < 0)
        return fail(QCoreApplication::translate("IndexFileCore", "Cannot open idx files"));
    log(QStringLiteral("Files has been initialized"));
    return true;
}

void IndexFileCorePrivate::lockIdxFiles()
{
    for (auto *lock : { &idxLock, &valLock }) {
        const QString name = path(lock == &idxLock ? "idx" : "val");
        if (!*lock)
            lock->reset(new NoxFileLocker(name));
        else
            (*lock)->setFileName(name);
        (*lock)->lock();
    }
}

int IndexFileCore::makeIdxFile()
{
    d->stageIndex = 0;
    const qint64 n = d->buildTraces();
    // In first-key order, a build that would wait for the scan or merge parts takes its runs
    // one by one instead; a table held whole sorts faster on several threads.
    const bool inOrder = n > 0
        && (d->headerPending() || planParts(n, d->recordWidth, d->partLimit(), 1).size() > 1);
    const int builtInOrder = inOrder ? d->buildInOrder() : -1;
    if (builtInOrder >= 0)
        return d->endIdxFile(builtInOrder, false);
    std::vector<PartRange> parts;
    for (int multiplier = 1;; ++multiplier) {
        parts = planParts(n, d->recordWidth, d->partLimit(), multiplier);
        const int partCount = int(parts.size());
        d->stageCount = partCount > 1 ? 2 * partCount + 1 : 2;
        if (partCount > 1) {
            d->log(QStringLiteral("Index would be merged from %1 parts").arg(partCount));
            d->removeTempParts();
        }
        int outcome = 1;
        for (int p = 0; p < partCount && outcome == 1; ++p)
            outcome = d->buildPart(p, partCount, parts[size_t(p)].first, parts[size_t(p)].last);
        if (outcome == 0)
            return d->endIdxFile(0, true);
        if (outcome == 1)
            break;
        // Out of memory: smaller parts.
        d->removeTempParts();
        d->stageIndex = 0;
        if (multiplier >= 3) {
            d->endIdxBuild(true);
            return d->fail(QCoreApplication::translate("IndexFileCore", "There's enough memory."));
        }
    }
    d->releasePartTables();
    const int partCount = int(parts.size());
    if (partCount > 1 && (!d->openIdxFiles() || !d->mergeParts(partCount)))
        return d->endIdxFile(0, true);
    return d->endIdxFile(1, partCount > 1);
}

