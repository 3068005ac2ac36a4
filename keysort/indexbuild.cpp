// Index building of IndexFileCore: reading key values, radix sorting, parts, merge, dop pass.

#include "indexfilecore.h"

#include "indexfilecore_p.h"

#include <filesystemnamespace.h>

#include <QCoreApplication>
#include <QFile>
#include <QScopeGuard>
#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <future>
#include <limits>
#include <memory>
#include <numeric>
#include <system_error>
#include <thread>
#include <unistd.h>

using namespace IndexFiles;

namespace {

const QString readingText = QStringLiteral("Index Creating. Reading Values.");
const QString writingText = QStringLiteral("Index Creating. Writing Values.");
const QString mergingText = QStringLiteral("Index Creating. Merging parts.");
const QString dopText = QStringLiteral("Dop Index Creating.");

// Made at each failure: the user's language is only known once the program has started.
QString stoppingText()
{
    return QCoreApplication::translate("IndexFileCore", "Stopping process");
}

constexpr qint64 ioBlock = 4 << 20;
// The trace-header file is read in blocks small enough to stay in the cache while the key values
// are picked out of them.
constexpr qint64 headerBlock = 256 << 10;
// The sorted idx and val files are laid out and written in blocks of about this many bytes, by
// two threads: more writers of one file only queue on its lock in the kernel.
constexpr qint64 writeBlock = 1 << 20;
constexpr int writerThreads = 2;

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

// Reads of the fixed-size records FIRST to FIRST + COUNT - 1 of a file (to its end when COUNT is
// negative) in order, through a buffer of about BUFFERBYTES. Positioned reads: several readers
// may share one descriptor.
class RecordReader
{
public:
    RecordReader(int fd, int recordSize, qint64 first = 0, qint64 count = -1,
                 qint64 bufferBytes = ioBlock)
        : m_fd(fd)
        , m_size(recordSize)
        , m_offset(first * recordSize)
        , m_left(count < 0 ? -1 : count * recordSize)
        , m_buffer(size_t(qMax<qint64>(recordSize, bufferBytes / qMax(recordSize, 1) * recordSize)))
    { }

    // The next record, or null at the end (or on a short read).
    const uchar *next()
    {
        if (m_pos + m_size > m_end) {
            const qint64 rest = m_end - m_pos;
            std::memmove(m_buffer.data(), m_buffer.data() + m_pos, size_t(rest));
            m_end = rest;
            m_pos = 0;
            qint64 want = qint64(m_buffer.size()) - m_end;
            if (m_left >= 0)
                want = qMin(want, m_left);
            const qint64 got =
                FileSystemNameSpace::readAt(m_fd, m_buffer.data() + m_end, want, m_offset);
            m_offset += got;
            m_end += got;
            if (m_left >= 0)
                m_left -= got;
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
    qint64 m_offset;
    qint64 m_left;
    RawBuffer<uchar> m_buffer;
    qint64 m_pos = 0;
    qint64 m_end = 0;
};

// Buffered writes of consecutive bytes from OFFSET on, through a buffer of BUFFERBYTES, to a
// file the build commits to disk at its end: what is written goes to the disk in the meantime.
// Positioned writes: several writers may fill their own stretches of one file.
class BlockWriter
{
public:
    explicit BlockWriter(int fd, qint64 offset = 0, qint64 bufferBytes = ioBlock)
        : m_fd(fd)
        , m_offset(offset)
        , m_written(offset)
        , m_buffer(size_t(bufferBytes))
    { }

    bool append(const void *data, size_t bytes)
    {
        if (m_used + bytes > m_buffer.size() && !flush())
            return false;
        if (bytes > m_buffer.size()) {
            m_offset += qint64(bytes);
            return FileSystemNameSpace::writeAt(m_fd, data, qint64(bytes),
                                                m_offset - qint64(bytes));
        }
        if (bytes == 4 || bytes == 2 || bytes == 1)
            copyKey(m_buffer.data() + m_used, data, int(bytes));
        else
            std::memcpy(m_buffer.data() + m_used, data, bytes);
        m_used += bytes;
        return true;
    }

    bool flush()
    {
        const bool ok =
            FileSystemNameSpace::writeAt(m_fd, m_buffer.data(), qint64(m_used), m_offset);
        m_offset += qint64(m_used);
        m_used = 0;
        if (m_offset - m_written >= writeBlock) {
            startWriteback(m_fd, m_written, m_offset - m_written);
            m_written = m_offset;
        }
        return ok;
    }

private:
    int m_fd;
    qint64 m_offset;
    qint64 m_written; // where the bytes not yet sent to the disk begin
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

// Build work runs on up to this many threads: the page-cache copies and the record scatters are
// bound by memory bandwidth, which a few cores saturate.
int workerThreads(qint64 units)
{
    const qint64 cores = qBound<qint64>(1, std::thread::hardware_concurrency(), 8);
    return int(qBound<qint64>(1, units, cores));
}

// Runs WORK(block, thread) for blocks 0 to COUNT - 1 on THREADS threads, each taking the next
// free block. The calling thread is thread 0 and calls BETWEEN(blocks done) before each block it
// takes, so that it alone polls the stop flag and reports progress. A false from either cancels
// the blocks not yet started; the result is true when every block was done.
template<typename Work, typename Between>
bool runBlocks(qint64 count, int threads, const Work &work, const Between &between)
{
    std::atomic<qint64> next { 0 };
    std::atomic<qint64> done { 0 };
    std::atomic<bool> cancelled { false };
    const auto worker = [&](int thread) {
        while (!cancelled.load(std::memory_order_relaxed)) {
            const qint64 b = next.fetch_add(1);
            if (b >= count)
                return;
            if ((thread == 0 && !between(done.load())) || !work(b, thread)) {
                cancelled = true;
                return;
            }
            ++done;
        }
    };
    std::vector<std::thread> pool;
    for (int t = 1; t < threads; ++t) {
        try {
            pool.emplace_back(worker, t);
        } catch (const std::system_error &) {
            break; // the threads there are take every block
        }
    }
    worker(0);
    for (std::thread &t : pool)
        t.join();
    return !cancelled;
}

void lowerTo(std::atomic<qint64> &value, qint64 candidate)
{
    qint64 current = value.load();
    while (candidate < current && !value.compare_exchange_weak(current, candidate)) { }
}

// Stable sorting of a record table by its digits (least significant first), in the order that
// counting-sort passes over every digit make. The most significant digit that varies splits the
// table into buckets: a parallel scatter where each thread's slice of the input follows the
// earlier slices' records within every bucket. The buckets are then sorted on the lower digits,
// one bucket per thread at a time. Few thread start-ups, which matters on a loaded machine.
class RecordSorter
{
public:
    RecordSorter(const std::vector<Digit> &digits, qint64 n, int stride)
        : m_digits(digits)
        , m_n(n)
        , m_stride(stride)
        , m_slices(workerThreads(n / minSlice))
    { }

    // Sorts the records of TABLE, using SPACE of the same size, and points TABLE at the result;
    // false when STOP answered true between the steps.
    template<typename Stop> bool sort(uchar *&table, uchar *space, const Stop &stop)
    {
        const int split = splitDigit(table);
        if (split < 0)
            return true;
        if (stop())
            return false;
        uchar *from = table;
        uchar *to = space;
        const std::vector<qint64> bucketStarts = scatter(m_digits[size_t(split)], from, to);
        if (stop())
            return false;
        const auto sortBucket = [&](qint64 b, int) {
            const qint64 first = bucketStarts[size_t(b)];
            const qint64 count = bucketStarts[size_t(b) + 1] - first;
            if (sortRange(split, to + first * m_stride, from + first * m_stride, count))
                std::memcpy(to + first * m_stride, from + first * m_stride,
                            size_t(count * m_stride));
            return true;
        };
        runBlocks(qint64(digitBuckets), workerThreads(m_n / minSlice), sortBucket, none);
        table = to;
        return true;
    }

private:
    // Below this many records a thread costs more than it saves.
    static constexpr qint64 minSlice = 8192;
    // Buckets up to this size are sorted by insertion, with records of up to maxHeld bytes.
    static constexpr qint64 insertionSize = 32;
    static constexpr int maxHeld = 64;
    using Counts = std::array<qint64, digitBuckets>;

    static bool none(qint64) { return true; }
    qint64 sliceBegin(qint64 slice) const { return m_n * slice / m_slices; }

    // The most significant digit whose value is not the same in every record; -1 when none is.
    int splitDigit(const uchar *records) const
    {
        if (m_n == 0)
            return -1;
        // Per slice, the bits of each digit's key image that differ from the first record's.
        const size_t digitCount = m_digits.size();
        std::vector<std::vector<quint32>> varying(static_cast<size_t>(m_slices),
                                                  std::vector<quint32>(digitCount, 0));
        const auto image = [this](size_t p, const uchar *record) {
            return orderedKey(m_digits[p].type, record + m_digits[p].offset);
        };
        runBlocks(
            m_slices, m_slices,
            [&](qint64 s, int) {
                // Key by key, so that the bits gather in a register.
                for (size_t p = 0; p < digitCount; ++p) {
                    if (m_digits[p].shift != 0) // one image per key
                        continue;
                    const quint32 first = image(p, records);
                    quint32 bits = 0;
                    for (qint64 j = sliceBegin(s); j < sliceBegin(s + 1); ++j)
                        bits |= image(p, records + j * m_stride) ^ first;
                    varying[size_t(s)][p] = bits;
                }
                return true;
            },
            none);
        for (int p = int(digitCount) - 1; p >= 0; --p) {
            const Digit &digit = m_digits[size_t(p)];
            const size_t keyDigit = size_t(p - digit.shift / digitBits);
            for (const auto &bits : varying) {
                if ((bits[keyDigit] >> digit.shift) & digitMask)
                    return p;
            }
        }
        return -1;
    }

    // The stable scatter of FROM into TO by DIGIT; the bucket starts, with N at the end.
    std::vector<qint64> scatter(const Digit &digit, const uchar *from, uchar *to) const
    {
        std::vector<Counts> starts(static_cast<size_t>(m_slices));
        runBlocks(m_slices, m_slices, [&](qint64 s, int) {
            Counts &c = starts[size_t(s)];
            c.fill(0);
            for (qint64 j = sliceBegin(s); j < sliceBegin(s + 1); ++j)
                ++c[digit(from + j * m_stride)];
            return true;
        }, none);
        std::vector<qint64> bucketStarts(digitBuckets + 1);
        qint64 sum = 0;
        for (size_t b = 0; b < digitBuckets; ++b) {
            bucketStarts[b] = sum;
            for (Counts &c : starts) {
                const qint64 count = c[b];
                c[b] = sum;
                sum += count;
            }
        }
        bucketStarts[digitBuckets] = sum;
        runBlocks(m_slices, m_slices, [&](qint64 s, int) {
            Counts &c = starts[size_t(s)];
            for (qint64 j = sliceBegin(s); j < sliceBegin(s + 1); ++j) {
                const uchar *record = from + j * m_stride;
                copyRecord(to + c[digit(record)]++ * m_stride, record, m_stride);
            }
            return true;
        }, none);
        return bucketStarts;
    }

    // Sorts COUNT records at A on the digits below DIGITS, with B as space; true when the
    // result ended up in B.
    bool sortRange(int digits, uchar *a, uchar *b, qint64 count) const
    {
        if (count <= insertionSize && m_stride <= maxHeld) {
            insertionSort(digits, a, count);
            return false;
        }
        // Every lower digit's counts from one walk over the records.
        std::vector<Counts> counts(static_cast<size_t>(digits));
        for (Counts &c : counts)
            c.fill(0);
        for (qint64 j = 0; j < count; ++j) {
            const uchar *record = a + j * m_stride;
            for (int p = 0; p < digits; ++p)
                ++counts[size_t(p)][m_digits[size_t(p)](record)];
        }
        bool inB = false;
        for (int p = 0; p < digits; ++p) {
            const Digit &digit = m_digits[size_t(p)];
            Counts &starts = counts[size_t(p)];
            if (std::find(starts.begin(), starts.end(), count) != starts.end())
                continue;
            qint64 sum = 0;
            for (qint64 &c : starts) {
                const qint64 bucket = c;
                c = sum;
                sum += bucket;
            }
            for (qint64 j = 0; j < count; ++j) {
                const uchar *record = a + j * m_stride;
                copyRecord(b + starts[digit(record)]++ * m_stride, record, m_stride);
            }
            std::swap(a, b);
            inB = !inB;
        }
        return inB;
    }

    // Stable: a record moves only in front of records whose lower digits are greater.
    void insertionSort(int digits, uchar *records, qint64 count) const
    {
        std::array<uchar, maxHeld> held;
        for (qint64 i = 1; i < count; ++i) {
            uchar *record = records + i * m_stride;
            qint64 j = i;
            while (j > 0 && less(digits, record, records + (j - 1) * m_stride))
                --j;
            if (j == i)
                continue;
            std::memcpy(held.data(), record, size_t(m_stride));
            std::memmove(records + (j + 1) * m_stride, records + j * m_stride,
                         size_t((i - j) * m_stride));
            std::memcpy(records + j * m_stride, held.data(), size_t(m_stride));
        }
    }

    bool less(int digits, const uchar *x, const uchar *y) const
    {
        for (int p = digits - 1; p >= 0; --p) {
            const uint a = m_digits[size_t(p)](x);
            const uint b = m_digits[size_t(p)](y);
            if (a != b)
                return a < b;
        }
        return false;
    }

    const std::vector<Digit> &m_digits;
    qint64 m_n;
    int m_stride;
    int m_slices;
};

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
        return d->fail(QCoreApplication::translate("IndexFileCore", "Cannot open file %1.\n %2")
                           .arg(mhdPath, QString::fromLocal8Bit(strerror(errno))));
    const auto closeMhd = qScopeGuard([mhd]() { ::close(mhd); });
    posix_fadvise(mhd, off_t(first * headerSize), off_t(n * headerSize), POSIX_FADV_SEQUENTIAL);
    const qint64 perBlock = qMax<qint64>(1, headerBlock / qMax<qint64>(headerSize, 1));
    const qint64 blocks = (n + perBlock - 1) / perBlock;
    const int threads = workerThreads(blocks);
    // The buffers' pages are faulted in here, on one thread: faulted in by the kernel's copies
    // on all the threads at once, they queued on one page-table lock (the first part's read took
    // several times as long as the next parts').
    std::vector<RawBuffer<char>> buffers(static_cast<size_t>(threads));
    for (auto &buffer : buffers) {
        buffer.resize(static_cast<size_t>(qMin(n, perBlock) * headerSize));
        if (buffer.data()) // none for an empty part
            std::memset(buffer.data(), 0, buffer.size());
    }
    // Byte offset of each key in a header record; -1 for the trace number.
    std::vector<int> offsets(static_cast<size_t>(keyCount));
    for (int k = 0; k < keyCount; ++k)
        offsets[size_t(k)] = d->keys.at(k) == QLatin1String("#") ? -1 : 4 * d->keyWordIndexes.at(k);
    uchar *records = columns[0];
    std::atomic<qint64> missing { n }; // the first trace whose header could not be read
    const auto readBlock = [&](qint64 b, int thread) {
        const qint64 i = b * perBlock;
        const qint64 count = qMin(perBlock, n - i);
        char *block = buffers[size_t(thread)].data();
        const qint64 got =
            FileSystemNameSpace::readAt(mhd, block, count * headerSize, (first + i) * headerSize);
        if (got != count * headerSize) {
            lowerTo(missing, i + got / headerSize);
            return false;
        }
        for (qint64 j = 0; j < count; ++j) {
            const char *header = block + j * headerSize;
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
        return true;
    };
    bool stopped = false;
    const auto poll = [&](qint64 done) {
        stopped = d->stopRequested();
        const qint64 i = qMin(n, done * perBlock);
        d->report(pass, double(i) * 0.8 * 100.0 / double(n), int(n), readingText);
        return !stopped;
    };
    if (!runBlocks(blocks, threads, readBlock, poll)) {
        if (stopped)
            return d->fail(stoppingText());
        return d->fail(
            QCoreApplication::translate("IndexFileCore",
                                        "Cannot read the header of trace %1: the trace header "
                                        "file is too short")
                .arg(first + missing.load()));
    }
    d->report(pass, 0.8 * 100.0, int(n), readingText);
    d->sortCount = n;

    // Sorting: stable digit passes, least significant key and digit first.
    std::vector<Digit> digits;
    for (int k = keyCount - 1; k >= 0; --k) {
        const int bits = 8 * d->keyWidths.at(k);
        for (int shift = 0; shift < bits; shift += digitBits)
            digits.push_back({ d->keyOffset(k), d->keyTypes.at(k), shift });
    }
    const auto stop = [this]() { return d->stopRequested(); };
    uchar *sorted = columns[0];
    if (!RecordSorter(digits, n, stride).sort(sorted, columns[1], stop))
        return d->fail(stoppingText());
    d->sorted = sorted;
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

void IndexFileCorePrivate::startIdxCommit()
{
    // The commit has descriptors of its own: the build closes its own at its end.
    const int idx = ::dup(idxFd);
    const int val = ::dup(valFd);
    const auto commit = [idx, val]() {
        const bool ok = idx >= 0 && val >= 0 && fsync(idx) == 0 && fsync(val) == 0;
        for (int fd : { idx, val }) {
            if (fd >= 0)
                ::close(fd);
        }
        return ok;
    };
    try {
        idxCommit = std::async(std::launch::async, commit);
    } catch (const std::system_error &) {
        std::promise<bool> done; // no thread to spare: committed here
        done.set_value(commit());
        idxCommit = done.get_future();
    }
}

bool IndexFileCorePrivate::idxCommitted()
{
    return !idxCommit.valid() || idxCommit.get();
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
    const int threads = qMin(writerThreads, workerThreads(blocks));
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

// A stretch of one part being merged: its next trace number and val record.
struct MergeSource
{
    std::unique_ptr<RecordReader> numbers;
    std::unique_ptr<RecordReader> records;
    const uchar *number = nullptr;
    const uchar *record = nullptr;
    KeyImages images;

    // The next trace number and val record; false at the end of the stretch.
    bool advance(int recordSize, const QVector<int> &types, const QVector<int> &widths)
    {
        number = numbers->next();
        record = number ? records->next() : nullptr;
        if (!number || (recordSize > 0 && !record))
            return false;
        keyImages(record, types, widths, &images);
        return true;
    }

    bool before(const MergeSource &other) const { return images < other.images; }
};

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
    RawBuffer<uchar> record(size_t(qMax(r, 1)));
    const auto imagesAt = [&](const MergePart &part, qint64 i, KeyImages *images) {
        if (FileSystemNameSpace::readAt(part.valFd, record.data(), r, i * r) != r)
            return false;
        keyImages(record.data(), keyTypes, keyWidths, images);
        return true;
    };
    // Splitters: evenly spaced quantiles of evenly spaced samples of every part.
    const qint64 perPart = 64 * qint64(stretches);
    std::vector<KeyImages> samples;
    for (const MergePart &part : parts) {
        for (qint64 j = 0; stretches > 1 && r > 0 && j < qMin(perPart, part.count); ++j) {
            samples.emplace_back();
            if (!imagesAt(part, j * part.count / qMin(perPart, part.count), &samples.back()))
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
                if (!imagesAt(parts[p], mid, &images))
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
            const qint64 first = bounds[size_t(k)][size_t(p)];
            const qint64 count = bounds[size_t(k) + 1][size_t(p)] - first;
            out += first;
            MergeSource &s = sources[size_t(p)];
            s.numbers.reset(new RecordReader(parts[size_t(p)].idxFd, 4, first, count, readBuffer));
            s.records.reset(new RecordReader(parts[size_t(p)].valFd, r, first, count, readBuffer));
            if (count > 0 && !s.advance(r, keyTypes, keyWidths))
                return false;
        }
        BlockWriter idx(idxFd, out * 4, buffer);
        BlockWriter val(valFd, out * r, buffer);
        for (qint64 untilReport = every;; --untilReport) {
            if (untilReport == 0) {
                untilReport = every;
                merged += every;
                if (cancelled.load(std::memory_order_relaxed) || (thread == 0 && !poll()))
                    return false;
            }
            MergeSource *best = nullptr;
            for (MergeSource &s : sources) {
                if (s.number && (!best || s.before(*best)))
                    best = &s;
            }
            if (!best) {
                merged += every - untilReport;
                break;
            }
            if (!idx.append(best->number, 4) || !val.append(best->record, size_t(r))) {
                writeFailed = true;
                return false;
            }
            if (!best->advance(r, keyTypes, keyWidths) && best->number)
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
        return d->fail(QCoreApplication::translate("IndexFileCore", "Cannot open idx files"));
    }
    d->log(QStringLiteral("Files has been initialized"));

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
            return d->fail(QCoreApplication::translate("IndexFileCore", "There's enough memory."));
        }
    }
    const int partCount = int(parts.size());
    if (partCount > 1 && !d->mergeParts(partCount)) {
        d->endIdxBuild(true);
        return 0;
    }
    d->startIdxCommit();
    d->endIdxBuild(partCount > 1);
    return 1;
}

namespace {

// The dop pass walks the sorted records in blocks of this many, on several threads.
constexpr qint64 dopBlock = 1 << 18;
// What a dop block's reader and writer buffer.
constexpr qint64 dopReadBuffer = 256 << 10;
constexpr qint64 dopWriteBuffer = 64 << 10;

// The chain of dop entries: a record starts an entry when it is the first or when its first-key
// value lies above the value of the last entry, which is thus the greatest value met so far (a
// NaN never enters, and a NaN first value holds the chain for good). So the value a block of the
// walk starts from follows from the greatest value of each block before it, and the blocks can be
// walked at once, each as the walk in turn would walk it.
struct DopChain
{
    double last = 0; // the value of the last entry
    // Whether the record at T with VALUE starts an entry; the chain moves on.
    bool enters(qint64 t, double value)
    {
        if (t != 0 && !(value > last))
            return false;
        last = value;
        return true;
    }
    // The greater of A and B as the chain takes it: B only when it lies above A.
    static double above(double a, double b) { return b > a ? b : a; }
};

// The dop entries of the sorted records, from the table in memory or else from the val file, in
// three walks over the blocks on several threads: the greatest values, the entries of each block,
// and the entries written where the blocks before leave off. Each walk calls POLL(blocks done) as
// runBlocks does, and stops when it answers false.
class DopWalks
{
public:
    // TABLE: the sorted table of N records of STRIDE bytes, or null to read RECORDSIZE-byte
    // records of VALFD; TYPE: the first key's type code.
    DopWalks(const uchar *table, int stride, int valFd, int recordSize, qint64 n, ushort type)
        : m_table(table)
        , m_stride(stride)
        , m_valFd(valFd)
        , m_recordSize(recordSize)
        , m_n(n)
        , m_type(type)
        , m_blocks((n + dopBlock - 1) / dopBlock)
        , m_threads(workerThreads(m_blocks))
        , m_starts(size_t(m_blocks), 0.0)
        , m_offsets(size_t(m_blocks) + 1, 0)
    { }

    // After count(): the number of entries.
    qint64 entries() const { return m_offsets.back(); }

    // The chain's value where each block begins: the first record's, then the greatest before.
    template<typename Poll> bool findStarts(const Poll &poll)
    {
        std::vector<double> greatest(static_cast<size_t>(m_blocks));
        double firstValue = 0;
        const bool ok = runBlocks(
            m_blocks, m_threads,
            [&](qint64 b, int) {
                // Kept here, not in the vector: the blocks' slots share cache lines.
                double most = -std::numeric_limits<double>::infinity();
                const bool read = walk(b, [&](qint64 t, const uchar *, double value) {
                    if (t == 0)
                        firstValue = value;
                    most = DopChain::above(most, value);
                });
                greatest[size_t(b)] = most;
                return read;
            },
            poll);
        std::fill(m_starts.begin(), m_starts.end(), firstValue);
        for (qint64 b = 1; b < m_blocks; ++b)
            m_starts[size_t(b)] = DopChain::above(m_starts[size_t(b) - 1], greatest[size_t(b) - 1]);
        return ok;
    }

    // The entries before each block.
    template<typename Poll> bool count(const Poll &poll)
    {
        const bool ok = runBlocks(
            m_blocks, m_threads,
            [&](qint64 b, int) {
                DopChain chain { m_starts[size_t(b)] };
                qint64 count = 0;
                const bool read = walk(b, [&](qint64 t, const uchar *, double value) {
                    count += chain.enters(t, value) ? 1 : 0;
                });
                m_offsets[size_t(b) + 1] = count;
                return read;
            },
            poll);
        std::partial_sum(m_offsets.begin(), m_offsets.end(), m_offsets.begin());
        return ok;
    }

    // The entries of WIDTH-byte first-key values, to DOPFD after its 8-byte header; WRITEFAILED
    // tells a failed write from a failed read or a stop.
    template<typename Poll>
    bool write(int dopFd, int width, std::atomic<bool> *writeFailed, const Poll &poll)
    {
        return runBlocks(
            m_blocks, m_threads,
            [&](qint64 b, int) {
                DopChain chain { m_starts[size_t(b)] };
                BlockWriter dop(dopFd, 8 + 8 * m_offsets[size_t(b)], dopWriteBuffer);
                bool written = true;
                const bool read = walk(b, [&](qint64 t, const uchar *record, double value) {
                    if (written && chain.enters(t, value)) {
                        quint32 entry[2] = { quint32(t), 0 };
                        std::memcpy(&entry[1], record, size_t(width));
                        written = dop.append(entry, 8);
                    }
                });
                if (read && (!written || !dop.flush()))
                    *writeFailed = true;
                return read && !*writeFailed;
            },
            poll);
    }

private:
    // Calls VISIT(t, record, value) for every record of block B in order; false when one could
    // not be read.
    template<typename Visit> bool walk(qint64 b, const Visit &visit) const
    {
        const qint64 first = b * dopBlock;
        const qint64 count = qMin(dopBlock, m_n - first);
        std::unique_ptr<RecordReader> records;
        if (!m_table)
            records.reset(new RecordReader(m_valFd, m_recordSize, first, count, dopReadBuffer));
        for (qint64 t = first; t < first + count; ++t) {
            const uchar *record = m_table ? m_table + t * m_stride : records->next();
            if (!record)
                return false;
            visit(t, record, keyValue(record, &m_type));
        }
        return true;
    }

    const uchar *m_table;
    int m_stride;
    int m_valFd;
    int m_recordSize;
    qint64 m_n;
    ushort m_type;
    qint64 m_blocks;
    int m_threads;
    std::vector<double> m_starts;
    std::vector<qint64> m_offsets;
};

} // namespace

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
    posix_fadvise(d->valFd, 0, 0, POSIX_FADV_SEQUENTIAL);
    d->progress = 0;
    const bool inMemory = d->sorted && d->sortCount == n;
    DopWalks walks(inMemory ? d->sorted : nullptr, d->sortStride(), d->valFd, qMax(r, 1), n, type);
    // The calling thread polls the stop flag and reports the three walks as one.
    bool stopped = false;
    const auto pollOf = [&](int walk) {
        return [&, walk](qint64 done) {
            const double walked = double(walk * n + qMin(n, done * dopBlock));
            d->report(pass, walked * 100.0 / double(3 * qMax<qint64>(n, 1)), int(n), dopText);
            stopped = d->stopRequested(); // after the report, whose receiver may ask for a stop
            return !stopped;
        };
    };
    std::atomic<bool> writeFailed { false };
    bool ok = walks.findStarts(pollOf(0)) && walks.count(pollOf(1))
        && walks.write(d->dopFd, w, &writeFailed, pollOf(2));
    if (!ok && !writeFailed) {
        finish();
        return d->fail(stopped ? stoppingText()
                               : QCoreApplication::translate("IndexFileCore", "Reading error"));
    }
    // The header, left out until now, marks the file whole only once its entries, and the idx
    // and val files it points into, are on the disk.
    const quint32 header[2] = { quint32(walks.entries()), makeVersionMark() };
    ok = ok && d->idxCommitted() && flushDopFile() == 0
        && FileSystemNameSpace::writeAt(d->dopFd, header, 8, 0) && flushDopFile() == 0;
    finish();
    if (!ok)
        return d->fail(QCoreApplication::translate("IndexFileCore", "Writing error"));
    ++d->stageIndex;
    d->report(pass, 0.0, int(n), dopText); // the last stage is complete: 100 %
    return 1;
}
