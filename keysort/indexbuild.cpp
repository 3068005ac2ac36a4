// Index building of IndexFileCore: reading key values, radix sorting, parts, merge, dop pass.

#include "indexfilecore.h"

#include "indexfilecore_p.h"

#include <QFile>
#include <algorithm>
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
    {
    }

    bool append(const void *data, size_t bytes)
    {
        if (m_used + bytes > m_buffer.size() && !flush())
            return false;
        if (bytes > m_buffer.size())
            return writeAll(m_fd, data, qint64(bytes));
        if (bytes <= 4)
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

// One stable counting pass over 8 or 16 bits of DIGITS, carrying ORDER along.
void countingPass(RawBuffer<quint32> &digits, RawBuffer<quint32> &order,
                  RawBuffer<quint32> &digitsOut, RawBuffer<quint32> &orderOut, int shift,
                  int bits)
{
    const size_t n = order.size();
    const quint32 mask = (1u << bits) - 1;
    std::vector<size_t> starts(size_t(mask) + 2, 0);
    for (size_t i = 0; i < n; ++i)
        ++starts[((digits[i] >> shift) & mask) + 1];
    for (size_t b = 0; b + 1 < starts.size(); ++b) {
        if (starts[b + 1] == n)
            return; // every entry in one bucket: the pass would not move anything
        if (starts[b + 1] != 0)
            break;
    }
    for (size_t b = 1; b < starts.size(); ++b)
        starts[b] += starts[b - 1];
    for (size_t i = 0; i < n; ++i) {
        const size_t slot = starts[(digits[i] >> shift) & mask]++;
        digitsOut[slot] = digits[i];
        orderOut[slot] = order[i];
    }
    digits.swap(digitsOut);
    order.swap(orderOut);
}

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
    d->order.clear();
    d->sortCount = 0;
    d->progress = 0;

    // Reading values: the trace-header file in large blocks.
    QFile mhd(d->file->datasetHeaderPath());
    if (!mhd.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return d->fail(
            QStringLiteral("Cannot open file %1.\n %2").arg(mhd.fileName(), mhd.errorString()));
    if (!mhd.seek(first * headerSize))
        return d->fail(QStringLiteral("Cannot read the header of trace %1").arg(first));
    const qint64 perBlock = qMax<qint64>(1, ioBlock / qMax<qint64>(headerSize, 1));
    RawBuffer<char> block(static_cast<size_t>(qMin(n, perBlock) * headerSize));
    // Byte offset of each key in a header record; -1 for the trace number.
    std::vector<int> offsets(static_cast<size_t>(keyCount));
    for (int k = 0; k < keyCount; ++k)
        offsets[size_t(k)] = d->keys.at(k) == QLatin1String("#") ? -1 : 4 * d->keyWordIndexes.at(k);
    for (qint64 i = 0; i < n;) {
        if (d->stopRequested())
            return d->fail(stoppingText);
        const qint64 count = qMin(perBlock, n - i);
        const qint64 got = mhd.read(block.data(), count * headerSize);
        if (got != count * headerSize)
            return d->fail(QStringLiteral("Cannot read the header of trace %1: the trace header "
                                          "file is too short")
                               .arg(first + i + qMax<qint64>(got, 0) / headerSize));
        for (qint64 j = 0; j < count; ++j) {
            const char *header = block.data() + j * headerSize;
            for (int k = 0; k < keyCount; ++k) {
                const int w = d->keyWidths.at(k);
                uchar *to = columns[k] + (i + j) * w;
                if (offsets[size_t(k)] < 0) {
                    const quint32 number = quint32(first + i + j);
                    std::memcpy(to, &number, 4);
                } else {
                    copyKey(to, header + offsets[size_t(k)], w);
                }
            }
        }
        i += count;
        d->report(pass, double(i) * 0.8 * 100.0 / double(n), int(n), readingText);
    }
    d->sortCount = n;

    // Sorting: least significant key first, stable passes.
    RawBuffer<quint32> order(static_cast<size_t>(n));
    RawBuffer<quint32> digits(static_cast<size_t>(n));
    RawBuffer<quint32> orderOut(static_cast<size_t>(n));
    RawBuffer<quint32> digitsOut(static_cast<size_t>(n));
    for (qint64 j = 0; j < n; ++j)
        order[size_t(j)] = quint32(j);
    for (int k = keyCount - 1; k >= 0; --k) {
        if (d->stopRequested())
            return d->fail(stoppingText);
        const int w = d->keyWidths.at(k);
        const int type = d->keyTypes.at(k);
        for (qint64 j = 0; j < n; ++j)
            digits[size_t(j)] = orderedKey(type, columns[k] + qint64(order[size_t(j)]) * w);
        if (w == 1) {
            countingPass(digits, order, digitsOut, orderOut, 0, 8);
        } else {
            countingPass(digits, order, digitsOut, orderOut, 0, 16);
            if (w == 4)
                countingPass(digits, order, digitsOut, orderOut, 16, 16);
        }
    }
    d->order.swap(order);
    return true;
}

namespace {

// Key-order comparison of two val records by the sort's own images of the values.
struct RecordOrder
{
    QVector<int> types;
    QVector<int> widths;

    bool less(const uchar *a, const uchar *b) const
    {
        for (int k = 0; k < types.count(); ++k) {
            const quint32 x = orderedKey(types.at(k), a);
            const quint32 y = orderedKey(types.at(k), b);
            if (x != y)
                return x < y;
            a += widths.at(k);
            b += widths.at(k);
        }
        return false;
    }
};

struct PartRange
{
    qint64 first;
    qint64 last;
};

} // namespace

int IndexFileCore::makeIdxFile()
{
    d->stageIndex = 0;
    const qint64 n = qMax(0, d->passport.traceCount());
    const int r = d->recordSize();
    const int keyCount = d->keys.count();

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
    const auto finish = [this](bool removeParts) {
        closeFd(d->idxFd);
        closeFd(d->valFd);
        d->idxLock.reset();
        d->valLock.reset();
        d->order.clear();
        if (removeParts)
            d->removeTempParts();
    };
    if (d->idxFd < 0 || d->valFd < 0) {
        finish(false);
        return d->fail(QStringLiteral("Cannot open idx files"));
    }
    d->log(QStringLiteral("Files has been initialized"));

    std::vector<PartRange> parts;
    for (int multiplier = 1;; ++multiplier) {
        // The parts, computed up front so that none is empty or inverted.
        const qint64 limit = qMax<qint64>(1, d->memoryLimit);
        const qint64 planned = qint64(d->recordWidth) * n * multiplier / limit + 1;
        const qint64 q = qMax<qint64>(1, limit / (qint64(d->recordWidth) * multiplier));
        parts.clear();
        for (qint64 p = 0, first = 0; first < n || (n == 0 && p == 0); ++p) {
            qint64 last = p == planned - 1 ? n - 1 : (p == 0 ? q : first - 1 + q);
            last = qMin(last, n - 1);
            parts.push_back({ first, last });
            first = last + 1;
            if (n == 0)
                break;
        }
        const int partCount = int(parts.size());
        d->stageCount = partCount > 1 ? 2 * partCount + 1 : 2;
        if (partCount > 1) {
            d->log(QStringLiteral("Index would be merged from %1 parts").arg(partCount));
            d->removeTempParts();
        }

        bool allocationFailed = false;
        for (int p = 0; p < partCount && !allocationFailed; ++p) {
            d->log(QStringLiteral("Creating of %1 part").arg(p));
            const PartRange range = parts[size_t(p)];
            const qint64 count = range.last - range.first + 1;
            std::vector<RawBuffer<uchar>> columns(static_cast<size_t>(keyCount));
            std::vector<uchar *> columnPointers(static_cast<size_t>(keyCount));
            try {
                for (int k = keyCount - 1; k >= 0; --k) {
                    columns[size_t(k)].resize(size_t(qMax<qint64>(count, 0) * d->keyWidths.at(k)));
                    columnPointers[size_t(k)] = columns[size_t(k)].data();
                }
                if (!sortingDataset(columnPointers.data(), range.first, range.last)) {
                    finish(true);
                    return 0;
                }
            } catch (const std::bad_alloc &) {
                allocationFailed = true;
                break;
            }

            int idxFd = d->idxFd;
            int valFd = d->valFd;
            if (partCount > 1) {
                idxFd = openWrite(d->tempPartPath(p, "idx"));
                valFd = openWrite(d->tempPartPath(p, "val"));
            }
            const auto closeTargets = [&]() {
                if (partCount > 1) {
                    closeFd(idxFd);
                    closeFd(valFd);
                }
            };
            if (idxFd < 0 || valFd < 0) {
                closeTargets();
                finish(true);
                return d->fail(QStringLiteral("Write Error"));
            }
            // The idx target: absolute trace numbers, in 4 MiB chunks.
            IndexFileCorePrivate::Pass pass;
            d->progress = 0;
            BlockWriter idx(idxFd);
            BlockWriter val(valFd);
            bool ok = true;
            for (size_t j = 0; j < d->order.size() && ok; ++j) {
                if (d->stopRequested()) {
                    closeTargets();
                    finish(true);
                    return d->fail(stoppingText);
                }
                const quint32 trace = quint32(range.first + d->order[j]);
                ok = idx.append(&trace, 4);
                for (int k = 0; k < keyCount && ok; ++k) {
                    const int w = d->keyWidths.at(k);
                    ok = val.append(columnPointers[size_t(k)] + qint64(d->order[j]) * w, size_t(w));
                }
                if (qint64(j) % reportInterval(qint64(d->order.size())) == 0) {
                    const double s = double(d->order.size());
                    d->report(pass, (0.8 * s + 0.2 * double(j)) * 100.0 / s, int(n), writingText);
                }
            }
            ok = ok && idx.flush() && val.flush();
            closeTargets();
            if (!ok) {
                finish(true);
                return d->fail(QStringLiteral("Write Error"));
            }
            ++d->stageIndex;
        }
        if (!allocationFailed)
            break;
        d->removeTempParts();
        d->stageIndex = 0;
        if (multiplier >= 3) {
            finish(true);
            return d->fail(QStringLiteral("There's enough memory."));
        }
    }
    d->order.clear();

    const int partCount = int(parts.size());
    if (partCount > 1) {
        // Merge: equal records are taken from the earlier part first, so the result is the
        // single-part order (equal keys by ascending trace number).
        struct Source
        {
            int idxFd = -1;
            int valFd = -1;
            std::unique_ptr<RecordReader> numbers;
            std::unique_ptr<RecordReader> records;
            const uchar *number = nullptr;
            const uchar *record = nullptr;
        };
        std::vector<Source> sources(static_cast<size_t>(partCount));
        const auto closeSources = [&]() {
            for (Source &s : sources) {
                s.numbers.reset();
                s.records.reset();
                closeFd(s.idxFd);
                closeFd(s.valFd);
            }
        };
        for (int p = 0; p < partCount; ++p) {
            Source &s = sources[size_t(p)];
            s.idxFd = openRead(d->tempPartPath(p, "idx"));
            s.valFd = openRead(d->tempPartPath(p, "val"));
            if (s.idxFd < 0 || s.valFd < 0) {
                closeSources();
                finish(true);
                return d->fail(QStringLiteral("Opening error"));
            }
            posix_fadvise(s.idxFd, 0, 0, POSIX_FADV_SEQUENTIAL);
            posix_fadvise(s.valFd, 0, 0, POSIX_FADV_SEQUENTIAL);
            s.numbers.reset(new RecordReader(s.idxFd, 4));
            s.records.reset(new RecordReader(s.valFd, r));
            s.number = s.numbers->next();
            s.record = s.records->next();
            if (!s.number || (r > 0 && !s.record)) {
                closeSources();
                finish(true);
                return d->fail(QStringLiteral("Reading error"));
            }
        }
        const RecordOrder recordOrder { d->keyTypes, d->keyWidths };
        BlockWriter idx(d->idxFd);
        BlockWriter val(d->valFd);
        IndexFileCorePrivate::Pass pass;
        d->progress = 0;
        const qint64 perStage = qMax<qint64>(1, n / partCount);
        for (qint64 m = 0; m < n; ++m) {
            if (d->stopRequested()) {
                closeSources();
                finish(true);
                return d->fail(stoppingText);
            }
            int best = -1;
            for (int p = 0; p < partCount; ++p) {
                const Source &s = sources[size_t(p)];
                if (s.number
                    && (best < 0 || recordOrder.less(s.record, sources[size_t(best)].record)))
                    best = p;
            }
            if (best < 0) {
                closeSources();
                finish(true);
                return d->fail(QStringLiteral("Reading error"));
            }
            Source &s = sources[size_t(best)];
            if (!idx.append(s.number, 4) || !val.append(s.record, size_t(r))) {
                closeSources();
                finish(true);
                return d->fail(QStringLiteral("Writing error"));
            }
            s.number = s.numbers->next();
            s.record = s.number ? s.records->next() : nullptr;
            if (s.number && r > 0 && !s.record) {
                closeSources();
                finish(true);
                return d->fail(QStringLiteral("Reading error"));
            }
            if (m % reportInterval(n) != 0)
                continue;
            while (d->stageIndex < 2 * partCount - 1
                   && m - (d->stageIndex - partCount) * n / partCount > perStage)
                ++d->stageIndex;
            const qint64 done = (d->stageIndex - partCount) * n / partCount;
            const qint64 span = d->stageIndex < 2 * partCount - 1 ? perStage : n - done;
            d->report(pass, double(m - done) * 100.0 / double(qMax<qint64>(span, 1)), int(n),
                      mergingText);
        }
        const bool written = idx.flush() && val.flush();
        closeSources();
        if (!written) {
            finish(true);
            return d->fail(QStringLiteral("Writing error"));
        }
        d->stageIndex = 2 * partCount;
    }
    flushIdxFile();
    finish(partCount > 1);
    return 1;
}

int IndexFileCore::makeDopFile(const QString &key)
{
    IndexFileCorePrivate::Pass pass;
    const qint64 n = qMax(0, d->passport.traceCount());
    const int r = d->recordSize();
    const int w = d->keyWidths.value(0);
    // The key's type as check2values reads it, looked up once for the pass.
    ushort type = 260;
    if (key != QLatin1String("#")) {
        const int index = d->traceHeaderMap ? d->traceHeaderMap->indexOf(key) : -1;
        type = index >= 0 ? ushort(d->traceHeaderMap->word(index).type) : 0;
    }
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
    for (qint64 t = 0; t < n && ok; ++t) {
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
        if (t % reportInterval(n) == 0)
            d->report(pass, double(t) * 100.0 / double(n), int(n), dopText);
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
