// Index building of IndexFileCore: reading key values, radix sorting, parts, merge, dop pass.

#include "indexfilecore.h"

#include "indexfilecore_p.h"

#include <QFile>
#include <QScopeGuard>
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

using namespace IndexFiles;

namespace {

const QString readingText = QStringLiteral("Index Creating. Reading Values.");
const QString writingText = QStringLiteral("Index Creating. Writing Values.");
const QString mergingText = QStringLiteral("Index Creating. Merging parts.");
const QString dopText = QStringLiteral("Dop Index Creating.");
const QString stoppingText = QStringLiteral("Stopping process");

constexpr qint64 ioBlock = 4 << 20;
// The trace-header file is read in blocks small enough to stay in the cache while the key values
// are picked out of them.
constexpr qint64 headerBlock = 256 << 10;

// Copies one key value of W bytes; constant sizes let the compiler use plain moves.
inline void copyKey(uchar *to, const void *from, int w)
{
    switch (w) {
    case 4:
        std::memcpy(to, from, 4);
        break;
    case 2:
        std::memcpy(to, from, 2);
        break;
    default:
        std::memcpy(to, from, 1);
        break;
    }
}

// Sequential reads of fixed-size records through a large buffer.
class RecordReader
{
public:
    RecordReader(int fd, int recordSize)
        : m_fd(fd)
        , m_size(recordSize)
        , m_buffer(size_t(qMax<qint64>(recordSize, ioBlock / qMax(recordSize, 1) * recordSize)))
    { }

    // The next record, or null at the end (or on a short read).
    const uchar *next()
    {
        if (m_pos + m_size > m_end) {
            const qint64 rest = m_end - m_pos;
            std::memmove(m_buffer.data(), m_buffer.data() + m_pos, size_t(rest));
            m_end = rest;
            m_pos = 0;
            while (m_end < qint64(m_buffer.size())) {
                const ssize_t n =
                    ::read(m_fd, m_buffer.data() + m_end, m_buffer.size() - size_t(m_end));
                if (n <= 0)
                    break;
                m_end += n;
            }
            if (m_end < m_size)
                return nullptr;
        }
        const uchar *record = m_buffer.data() + m_pos;
        m_pos += m_size;
        return record;
    }

private:
    int m_fd;
    qint64 m_size;
    RawBuffer<uchar> m_buffer;
    qint64 m_pos = 0;
    qint64 m_end = 0;
};

// Buffered sequential writes.
class BlockWriter
{
public:
    explicit BlockWriter(int fd)
        : m_fd(fd)
        , m_buffer(size_t(ioBlock))
    { }

    bool append(const void *data, size_t bytes)
    {
        if (m_used + bytes > m_buffer.size() && !flush())
            return false;
        if (bytes > m_buffer.size())
            return writeAll(m_fd, data, qint64(bytes));
        if (bytes == 4 || bytes == 2 || bytes == 1)
            copyKey(m_buffer.data() + m_used, data, int(bytes));
        else
            std::memcpy(m_buffer.data() + m_used, data, bytes);
        m_used += bytes;
        return true;
    }

    bool flush()
    {
        const bool ok = writeAll(m_fd, m_buffer.data(), qint64(m_used));
        m_used = 0;
        return ok;
    }

private:
    int m_fd;
    RawBuffer<uchar> m_buffer;
    size_t m_used = 0;
};

// Progress is reported about a thousand times per pass.
qint64 reportInterval(qint64 records)
{
    return qMax<qint64>(1, records / 1024);
}

// Copies one sort record; the common strides are constant-size moves.
inline void copyRecord(uchar *to, const uchar *from, int stride)
{
    switch (stride) {
    case 8:
        std::memcpy(to, from, 8);
        break;
    case 12:
        std::memcpy(to, from, 12);
        break;
    case 16:
        std::memcpy(to, from, 16);
        break;
    case 20:
        std::memcpy(to, from, 20);
        break;
    case 24:
        std::memcpy(to, from, 24);
        break;
    default:
        std::memcpy(to, from, size_t(stride));
        break;
    }
}

// Radix digits of 11 bits: a 32-bit key takes three passes, a 16-bit key two, a byte one.
constexpr int digitBits = 11;
constexpr size_t digitBuckets = size_t(1) << digitBits;
constexpr quint32 digitMask = quint32(digitBuckets - 1);

// One digit of a key's order-preserving image.
struct Digit
{
    int offset; // of the key in the record
    int type;
    int shift;

    uint operator()(const uchar *record) const
    {
        return (orderedKey(type, record + offset) >> shift) & digitMask;
    }
};

} // namespace

int IndexFileCore::createIndex()
{
    if (!d->initialized || !d->traceHeaderMap || d->keys.isEmpty())
        return d->fail(d->lastError.isEmpty() ? QStringLiteral("Index core is not initialized")
                                              : d->lastError);
    d->log(QStringLiteral("Index creating started"));
    d->progress = 0;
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
    resetIdxFile();
    resetDopFile();
    d->log(QStringLiteral("Index creating finished"));
    return 1;
}

bool IndexFileCore::sortingDataset(uchar **columns, qint64 first, qint64 last)
{
    IndexFileCorePrivate::Pass pass;
    const qint64 n = last - first + 1;
    const int keyCount = d->keys.count();
    const qint64 headerSize = d->file->headerSize();
    const int stride = d->sortStride();
    d->sorted = nullptr;
    d->sortCount = 0;
    d->progress = 0;

    // Reading values: the trace-header file in large blocks, into records of the raw key values
    // followed by the trace's number within the part.
    const QString mhdPath = d->file->datasetHeaderPath();
    const int mhd = ::open(QFile::encodeName(mhdPath).constData(), O_RDONLY | O_CLOEXEC);
    if (mhd < 0)
        return d->fail(QStringLiteral("Cannot open file %1.\n %2")
                           .arg(mhdPath, QString::fromLocal8Bit(strerror(errno))));
    const auto closeMhd = qScopeGuard([mhd]() { ::close(mhd); });
    posix_fadvise(mhd, 0, 0, POSIX_FADV_SEQUENTIAL);
    if (lseek(mhd, off_t(first * headerSize), SEEK_SET) < 0)
        return d->fail(QStringLiteral("Cannot read the header of trace %1").arg(first));
    const qint64 perBlock = qMax<qint64>(1, headerBlock / qMax<qint64>(headerSize, 1));
    RawBuffer<char> block(static_cast<size_t>(qMin(n, perBlock) * headerSize));
    // Byte offset of each key in a header record; -1 for the trace number.
    std::vector<int> offsets(static_cast<size_t>(keyCount));
    for (int k = 0; k < keyCount; ++k)
        offsets[size_t(k)] = d->keys.at(k) == QLatin1String("#") ? -1 : 4 * d->keyWordIndexes.at(k);
    uchar *records = columns[0];
    for (qint64 i = 0; i < n;) {
        if (d->stopRequested())
            return d->fail(stoppingText);
        const qint64 count = qMin(perBlock, n - i);
        qint64 got = 0;
        while (got < count * headerSize) {
            const ssize_t r = ::read(mhd, block.data() + got, size_t(count * headerSize - got));
            if (r < 0 && errno == EINTR)
                continue;
            if (r <= 0)
                break;
            got += r;
        }
        if (got != count * headerSize)
            return d->fail(QStringLiteral("Cannot read the header of trace %1: the trace header "
                                          "file is too short")
                               .arg(first + i + qMax<qint64>(got, 0) / headerSize));
        for (qint64 j = 0; j < count; ++j) {
            const char *header = block.data() + j * headerSize;
            uchar *record = records + (i + j) * stride; // padding bytes are never read
            int at = 0;
            for (int k = 0; k < keyCount; ++k) {
                const int w = d->keyWidths.at(k);
                if (offsets[size_t(k)] < 0) {
                    const quint32 number = quint32(first + i + j);
                    std::memcpy(record + at, &number, 4);
                } else {
                    copyKey(record + at, header + offsets[size_t(k)], w);
                }
                at += w;
            }
            const quint32 index = quint32(i + j);
            std::memcpy(record + stride - 4, &index, 4);
        }
        i += count;
        d->report(pass, double(i) * 0.8 * 100.0 / double(n), int(n), readingText);
    }
    d->sortCount = n;

    // Sorting: stable digit passes, least significant key and digit first. The histograms of a
    // key come from one image per record; a pass whose digits are all equal is skipped.
    std::vector<Digit> digits;
    std::vector<int> digitsPerKey;
    for (int k = keyCount - 1; k >= 0; --k) {
        const int bits = 8 * d->keyWidths.at(k);
        digitsPerKey.push_back((bits + digitBits - 1) / digitBits);
        for (int shift = 0; shift < bits; shift += digitBits)
            digits.push_back({ d->keyOffset(k), d->keyTypes.at(k), shift });
    }
    std::vector<std::array<qint64, digitBuckets>> counts(digits.size());
    for (auto &c : counts)
        c.fill(0);
    for (size_t p = 0, key = 0; p < digits.size(); p += size_t(digitsPerKey[key++])) {
        const Digit first = digits[p];
        const int count = digitsPerKey[key];
        for (qint64 j = 0; j < n; ++j) {
            const quint32 image = orderedKey(first.type, records + j * stride + first.offset);
            for (int i = 0; i < count; ++i)
                ++counts[p + size_t(i)][(image >> (i * digitBits)) & digitMask];
        }
    }
    uchar *from = columns[0];
    uchar *to = columns[1];
    for (size_t p = 0; p < digits.size(); ++p) {
        if (d->stopRequested())
            return d->fail(stoppingText);
        std::array<qint64, digitBuckets> &starts = counts[p];
        if (std::any_of(starts.begin(), starts.end(), [n](qint64 c) { return c == n; }))
            continue;
        qint64 sum = 0;
        for (qint64 &c : starts) {
            const qint64 bucket = c;
            c = sum;
            sum += bucket;
        }
        const Digit digit = digits[p];
        for (qint64 j = 0; j < n; ++j) {
            const uchar *record = from + j * stride;
            copyRecord(to + starts[digit(record)]++ * stride, record, stride);
        }
        std::swap(from, to);
    }
    d->sorted = from;
    return true;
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

void IndexFileCorePrivate::endIdxBuild(bool removeParts)
{
    closeFd(idxFd);
    closeFd(valFd);
    idxLock.reset();
    valLock.reset();
    if (removeParts)
        removeTempParts();
}

bool IndexFileCorePrivate::writeSortedPart(int idxTarget, int valTarget, qint64 first)
{
    const int stride = sortStride();
    const int r = recordSize();
    Pass pass;
    progress = 0;
    BlockWriter idx(idxTarget);
    BlockWriter val(valTarget);
    const qint64 every = reportInterval(sortCount);
    for (qint64 j = 0, untilReport = 0; j < sortCount; ++j, --untilReport) {
        if (stopRequested())
            return fail(stoppingText);
        const uchar *record = sorted + j * stride;
        quint32 index;
        std::memcpy(&index, record + stride - 4, 4);
        const quint32 trace = quint32(first + index);
        if (!idx.append(&trace, 4) || !val.append(record, size_t(r)))
            return fail(QStringLiteral("Write Error"));
        if (untilReport == 0) {
            untilReport = every;
            const double s = double(sortCount);
            report(pass, (0.8 * s + 0.2 * double(j)) * 100.0 / s, int(buildTraces()), writingText);
        }
    }
    return (idx.flush() && val.flush()) || fail(QStringLiteral("Write Error"));
}

int IndexFileCorePrivate::buildPart(int part, int partCount, qint64 first, qint64 last)
{
    log(QStringLiteral("Creating of %1 part").arg(part));
    // Two record tables: the records as read, and the other side of each sort pass.
    const qint64 count = qMax<qint64>(last - first + 1, 0);
    RawBuffer<uchar> tables[2];
    uchar *pointers[2] = { nullptr, nullptr };
    try {
        for (int t = 0; t < 2; ++t) {
            tables[t].resize(size_t(count * sortStride()));
            pointers[t] = tables[t].data();
        }
        if (!q->sortingDataset(pointers, first, last))
            return 0;
    } catch (const std::bad_alloc &) {
        return -1;
    }
    int idxTarget = idxFd;
    int valTarget = valFd;
    if (partCount > 1) {
        idxTarget = openWrite(tempPartPath(part, "idx"));
        valTarget = openWrite(tempPartPath(part, "val"));
    }
    const bool written = idxTarget >= 0 && valTarget >= 0
        ? writeSortedPart(idxTarget, valTarget, first)
        : fail(QStringLiteral("Write Error"));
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

// One part file pair being merged.
struct MergeSource
{
    int idxFd = -1;
    int valFd = -1;
    std::unique_ptr<RecordReader> numbers;
    std::unique_ptr<RecordReader> records;
    const uchar *number = nullptr;
    const uchar *record = nullptr;
    std::vector<quint32> images; // of the current record's keys, compared in the merge

    ~MergeSource()
    {
        numbers.reset();
        records.reset();
        closeFd(idxFd);
        closeFd(valFd);
    }

    // The next trace number and val record; false at the end of the part.
    bool advance(int recordSize, const QVector<int> &types, const QVector<int> &widths)
    {
        number = numbers->next();
        record = number ? records->next() : nullptr;
        if (!number || (recordSize > 0 && !record))
            return false;
        images.resize(size_t(types.count()));
        const uchar *p = record;
        for (int k = 0; k < types.count(); ++k) {
            images[size_t(k)] = orderedKey(types.at(k), p);
            p += widths.at(k);
        }
        return true;
    }

    bool before(const MergeSource &other) const { return images < other.images; }
};

} // namespace

bool IndexFileCorePrivate::mergeParts(int partCount)
{
    const qint64 n = buildTraces();
    const int r = recordSize();
    std::vector<MergeSource> sources(static_cast<size_t>(partCount));
    for (int p = 0; p < partCount; ++p) {
        MergeSource &s = sources[size_t(p)];
        s.idxFd = openRead(tempPartPath(p, "idx"));
        s.valFd = openRead(tempPartPath(p, "val"));
        if (s.idxFd < 0 || s.valFd < 0)
            return fail(QStringLiteral("Opening error"));
        posix_fadvise(s.idxFd, 0, 0, POSIX_FADV_SEQUENTIAL);
        posix_fadvise(s.valFd, 0, 0, POSIX_FADV_SEQUENTIAL);
        s.numbers.reset(new RecordReader(s.idxFd, 4));
        s.records.reset(new RecordReader(s.valFd, r));
        if (!s.advance(r, keyTypes, keyWidths))
            return fail(QStringLiteral("Reading error"));
    }
    // Equal records are taken from the earlier part first, so the result is the single-part
    // order (equal keys by ascending trace number).
    BlockWriter idx(idxFd);
    BlockWriter val(valFd);
    Pass pass;
    progress = 0;
    const qint64 perStage = qMax<qint64>(1, n / partCount);
    const qint64 every = reportInterval(n);
    for (qint64 m = 0, untilReport = 0; m < n; ++m, --untilReport) {
        if (stopRequested())
            return fail(stoppingText);
        MergeSource *best = nullptr;
        for (MergeSource &s : sources) {
            if (s.number && (!best || s.before(*best)))
                best = &s;
        }
        if (!best)
            return fail(QStringLiteral("Reading error"));
        if (!idx.append(best->number, 4) || !val.append(best->record, size_t(r)))
            return fail(QStringLiteral("Writing error"));
        if (!best->advance(r, keyTypes, keyWidths) && best->number)
            return fail(QStringLiteral("Reading error"));
        if (untilReport != 0)
            continue;
        untilReport = every;
        while (stageIndex < 2 * partCount - 1
               && m - (stageIndex - partCount) * n / partCount > perStage)
            ++stageIndex;
        const qint64 done = (stageIndex - partCount) * n / partCount;
        const qint64 span = stageIndex < 2 * partCount - 1 ? perStage : n - done;
        report(pass, double(m - done) * 100.0 / double(qMax<qint64>(span, 1)), int(n), mergingText);
    }
    if (!idx.flush() || !val.flush())
        return fail(QStringLiteral("Writing error"));
    stageIndex = 2 * partCount;
    return true;
}

int IndexFileCore::makeIdxFile()
{
    d->stageIndex = 0;
    const qint64 n = d->buildTraces();
    d->idxFd = openWrite(d->path("idx"));
    d->valFd = openWrite(d->path("val"));
    for (auto *lock : { &d->idxLock, &d->valLock }) {
        const QString path = d->path(lock == &d->idxLock ? "idx" : "val");
        if (!*lock)
            lock->reset(new NoxFileLocker(path));
        else
            (*lock)->setFileName(path);
        (*lock)->lock();
    }
    if (d->idxFd < 0 || d->valFd < 0) {
        d->endIdxBuild(false);
        return d->fail(QStringLiteral("Cannot open idx files"));
    }
    d->log(QStringLiteral("Files has been initialized"));

    std::vector<PartRange> parts;
    for (int multiplier = 1;; ++multiplier) {
        parts = planParts(n, d->recordWidth, d->memoryLimit, multiplier);
        const int partCount = int(parts.size());
        d->stageCount = partCount > 1 ? 2 * partCount + 1 : 2;
        if (partCount > 1) {
            d->log(QStringLiteral("Index would be merged from %1 parts").arg(partCount));
            d->removeTempParts();
        }
        int outcome = 1;
        for (int p = 0; p < partCount && outcome == 1; ++p)
            outcome = d->buildPart(p, partCount, parts[size_t(p)].first, parts[size_t(p)].last);
        if (outcome == 0) {
            d->endIdxBuild(true);
            return 0;
        }
        if (outcome == 1)
            break;
        // Out of memory: smaller parts.
        d->removeTempParts();
        d->stageIndex = 0;
        if (multiplier >= 3) {
            d->endIdxBuild(true);
            return d->fail(QStringLiteral("There's enough memory."));
        }
    }
    const int partCount = int(parts.size());
    if (partCount > 1 && !d->mergeParts(partCount)) {
        d->endIdxBuild(true);
        return 0;
    }
    flushIdxFile();
    d->endIdxBuild(partCount > 1);
    return 1;
}

int IndexFileCore::makeDopFile(const QString &key)
{
    IndexFileCorePrivate::Pass pass;
    const qint64 n = d->buildTraces();
    const int r = d->recordSize();
    const int w = d->keyWidths.value(0);
    // The key's type as check2values reads it, looked up once for the pass.
    ushort type = 260;
    if (key != QLatin1String("#")) {
        const int index = d->traceHeaderMap ? d->traceHeaderMap->indexOf(key) : -1;
        type = index >= 0 ? ushort(d->traceHeaderMap->word(index).type) : 0;
    }
    // A table loaded from the file this pass replaces would outlive it.
    d->dopLoaded = false;
    if (!openWriteDopFile() || !openReadIdxFile()) {
        closeDopFile();
        return 0;
    }
    const auto finish = [this]() {
        closeDopFile();
        closeIdxFile();
    };
    lseek(d->valFd, 0, SEEK_SET);
    posix_fadvise(d->valFd, 0, 0, POSIX_FADV_SEQUENTIAL);
    d->progress = 0;
    BlockWriter dop(d->dopFd);
    const quint32 provisional[2] = { 0, 0 };
    bool ok = dop.append(provisional, 8);
    RecordReader records(d->valFd, qMax(r, 1));
    std::vector<uchar> previous(static_cast<size_t>(qMax(r, 1)));
    quint32 count = 0;
    const qint64 every = reportInterval(n);
    for (qint64 t = 0, untilReport = 0; t < n && ok; ++t, --untilReport) {
        if (d->stopRequested()) {
            finish();
            return d->fail(stoppingText);
        }
        const uchar *current = records.next();
        if (!current) {
            finish();
            return d->fail(QStringLiteral("Reading error"));
        }
        if (t == 0 || keyValue(current, &type) > keyValue(previous.data(), &type)) {
            quint32 entry[2] = { quint32(t), 0 };
            std::memcpy(&entry[1], current, size_t(w));
            ok = dop.append(entry, 8);
            std::memcpy(previous.data(), current, size_t(r));
            ++count;
        }
        if (untilReport == 0) {
            untilReport = every;
            d->report(pass, double(t) * 100.0 / double(n), int(n), dopText);
        }
    }
    const quint32 header[2] = { count, makeVersionMark() };
    ok = ok && dop.flush() && flushDopFile() == 0 && lseek(d->dopFd, 0, SEEK_SET) == 0
        && writeAll(d->dopFd, header, 8) && flushDopFile() == 0;
    finish();
    if (!ok)
        return d->fail(QStringLiteral("Writing error"));
    ++d->stageIndex;
    d->report(pass, 0.0, int(n), dopText); // the last stage is complete: 100 %
    return 1;
}
