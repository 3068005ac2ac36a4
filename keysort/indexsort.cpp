// Index building of IndexFileCore: reading a part's key values and radix sorting them.

#include "indexfilecore.h"

#include "indexfilecore_p.h"
#include "indexbuild_p.h"

#include <filesystemnamespace.h>

#include <QCoreApplication>
#include <QFile>
#include <QScopeGuard>
#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <future>
#include <unistd.h>

using namespace IndexFiles;

namespace {

const QString readingText = QStringLiteral("Index Creating. Reading Values.");

// The trace-header file is read in blocks small enough to stay in the cache while the key values
// are picked out of them.
constexpr qint64 headerBlock = 256 << 10;

// A build in first-key order appends its runs to buffers this large: the kernel's copy of a full
// buffer then finds it still in the cache; with 4 MiB ones the builds took 30-70 % longer.
constexpr qint64 runWriteBuffer = 256 << 10;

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

// Where a key lies in a sort record and how its image is taken.
struct KeyAt
{
    int offset;
    int type;

    quint32 image(const uchar *record) const { return orderedKey(type, record + offset); }
};

// Stable sorting of a run of records on some of their keys: the images of the first two keys are
// packed into one word beside each record's place, those of any others laid out in rows; the
// places are sorted by the images and then by place, and the records follow. For runs of a few
// hundred records a comparison sort of plain words is several times as fast as byte passes. Its
// buffers are kept from run to run.
class RunSorter
{
public:
    RunSorter(const std::vector<KeyAt> &keys, int stride)
        : m_keys(keys)
        , m_stride(stride)
    { }

    // Sorts the COUNT records at RUN in place, with SPACE as large.
    void sort(uchar *run, uchar *space, qint64 count)
    {
        const size_t n = size_t(count);
        const size_t width = m_keys.size();
        const size_t rest = width > 2 ? width - 2 : 0;
        m_entries.resize(n);
        m_images.resize(n * rest);
        for (size_t j = 0; j < n; ++j) {
            const uchar *record = run + j * m_stride;
            quint64 lead = quint64(m_keys[0].image(record)) << 32;
            if (width > 1)
                lead |= m_keys[1].image(record);
            m_entries[j] = { lead, quint32(j) };
            for (size_t k = 0; k < rest; ++k)
                m_images[j * rest + k] = m_keys[k + 2].image(record);
        }
        const auto before = [&](const Entry &a, const Entry &b) {
            if (a.lead != b.lead)
                return a.lead < b.lead;
            // No rows without a third key: data() then, not an element of an empty vector.
            const quint32 *x = m_images.data() + a.place * rest;
            const quint32 *y = m_images.data() + b.place * rest;
            for (size_t k = 0; k < rest; ++k) {
                if (x[k] != y[k])
                    return x[k] < y[k];
            }
            return a.place < b.place;
        };
        if (std::is_sorted(m_entries.begin(), m_entries.end(), before))
            return;
        if (!takeLastOrder(before)) {
            std::sort(m_entries.begin(), m_entries.end(), before);
            m_lastOrder.resize(n);
            for (size_t j = 0; j < n; ++j)
                m_lastOrder[j] = m_entries[j].place;
        }
        for (size_t j = 0; j < n; ++j)
            copyRecord(space + j * m_stride, run + m_entries[j].place * m_stride, m_stride);
        std::memcpy(run, space, n * m_stride);
    }

private:
    // A record's place in the run with the images of its first two keys, the first above: most
    // runs are ordered by these words alone.
    struct Entry
    {
        quint64 lead;
        quint32 place;
    };

    // The shots of a survey mostly share their spread, so a run often sorts as the last sorted
    // one did: that order is taken when it holds (the comparison knows no ties, so it is the
    // sort's own), which spares the sort.
    template<typename Before>
    bool takeLastOrder(const Before &before)
    {
        const size_t n = m_entries.size();
        if (m_lastOrder.size() != n)
            return false;
        m_trial.resize(n);
        for (size_t j = 0; j < n; ++j)
            m_trial[j] = m_entries[m_lastOrder[j]];
        if (!std::is_sorted(m_trial.begin(), m_trial.end(), before))
            return false;
        m_entries.swap(m_trial);
        return true;
    }

    const std::vector<KeyAt> &m_keys;
    int m_stride;
    std::vector<Entry> m_entries;
    std::vector<quint32> m_images; // a row of the images of the keys after the second per record
    std::vector<quint32> m_lastOrder; // the places of the last run sorted, in its sorted order
    std::vector<Entry> m_trial;
};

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
    // DIGITS: of every key, least significant first; RUNKEYS: the keys after the first, most
    // significant first; on THREADS threads at most.
    RecordSorter(const std::vector<Digit> &digits, const std::vector<KeyAt> &runKeys, qint64 n,
                 int stride, int threads)
        : m_digits(digits)
        , m_runKeys(runKeys)
        , m_n(n)
        , m_stride(stride)
        , m_threads(threads)
        , m_slices(qMin(threads, workerThreads(n / minSlice)))
    { }

    // Sorts the records of TABLE, using SPACE of the same size, and points TABLE at the result;
    // false when STOP answered true between the steps.
    template<typename Stop> bool sort(uchar *&table, uchar *space, const Stop &stop)
    {
        if (m_n == 0)
            return true;
        if (inLeadingOrder(table)) {
            sortLeadingRuns(table, space);
            return true;
        }
        return !stop() && sortByDigits(table, space, stop);
    }

    // Sorts the COUNT records at RUN, of one first-key value, on the other keys in place, with
    // SPACE as large; RUNS keeps its buffers from run to run.
    void sortRun(RunSorter *runs, uchar *run, uchar *space, qint64 count) const
    {
        if (m_runKeys.empty())
            return;
        if (count <= longestRun) {
            runs->sort(run, space, count);
            return;
        }
        uchar *sorted = run;
        RecordSorter(m_digits, m_runKeys, count, m_stride, m_threads)
            .sortByDigits(sorted, space, [] { return false; });
        if (sorted != run)
            std::memcpy(run, sorted, size_t(count * m_stride));
    }

private:
    // Below this many records a thread costs more than it saves.
    static constexpr qint64 minSlice = 8192;
    // Buckets up to this size are sorted by insertion, with records of up to maxHeld bytes.
    static constexpr qint64 insertionSize = 32;
    static constexpr int maxHeld = 64;
    // Longer runs of one first-key value are sorted by digits, on several threads.
    static constexpr qint64 longestRun = 1 << 16;
    using Counts = std::array<qint64, digitBuckets>;

    // Sorts as sort() does, by the digits alone.
    template<typename Stop> bool sortByDigits(uchar *&table, uchar *space, const Stop &stop)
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
        runBlocks(qint64(digitBuckets), m_slices, sortBucket, none);
        table = to;
        return true;
    }

    static bool none(qint64) { return true; }
    qint64 sliceBegin(qint64 slice) const { return m_n * slice / m_slices; }

    // The image of the first key of the record at I.
    quint32 leadingImage(const uchar *records, qint64 i) const
    {
        const Digit &digit = m_digits.back();
        return orderedKey(digit.type, records + i * m_stride + digit.offset);
    }

    // Whether the first key never falls from record to record. Files are mostly written in the
    // order of their first key (shots in turn), and then only its runs of equal values need a
    // sort: one walk instead of passes over the whole table.
    bool inLeadingOrder(const uchar *records) const
    {
        return runBlocks(m_slices, m_slices, [&](qint64 s, int) {
            quint32 last = leadingImage(records, qMax<qint64>(0, sliceBegin(s) - 1));
            for (qint64 j = sliceBegin(s); j < sliceBegin(s + 1); ++j) {
                const quint32 image = leadingImage(records, j);
                if (image < last)
                    return false;
                last = image;
            }
            return true;
        }, none);
    }

    // The first record at or after I that starts a run of equal first keys (N when none does).
    qint64 runStart(const uchar *records, qint64 i) const
    {
        while (i > 0 && i < m_n && leadingImage(records, i) == leadingImage(records, i - 1))
            ++i;
        return i;
    }

    // Sorts each run of equal first keys of a table in first-key order on the other keys, in
    // place, with SPACE as scratch; each thread takes the runs that start in its slice.
    void sortLeadingRuns(uchar *records, uchar *space) const
    {
        if (m_runKeys.empty())
            return;
        runBlocks(m_slices, m_slices, [&](qint64 s, int) {
            RunSorter runs(m_runKeys, m_stride);
            const qint64 end = runStart(records, sliceBegin(s + 1));
            for (qint64 first = runStart(records, sliceBegin(s)); first < end;) {
                const quint32 image = leadingImage(records, first);
                qint64 last = first + 1;
                while (last < end && leadingImage(records, last) == image)
                    ++last;
                sortRun(&runs, records + first * m_stride, space + first * m_stride,
                        last - first);
                first = last;
            }
            return true;
        }, none);
    }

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
    const std::vector<KeyAt> &m_runKeys;
    qint64 m_n;
    int m_stride;
    int m_threads;
    int m_slices;
};

// The sort records of trace headers: the raw key values, then the trace's number within its part
// (padding bytes are never read).
class RecordFill
{
public:
    RecordFill(const IndexFileCorePrivate &d, qint64 headerSize)
        : m_widths(d.keyWidths.begin(), d.keyWidths.end())
        , m_offsets(size_t(d.keys.count()))
        , m_headerSize(headerSize)
        , m_stride(d.sortStride())
    {
        for (int k = 0; k < d.keys.count(); ++k)
            m_offsets[size_t(k)] =
                d.keys.at(k) == QLatin1String("#") ? -1 : 4 * d.keyWordIndexes.at(k);
    }

    // The records of the COUNT headers at HEADERS, of traces TRACE on, numbered from INDEX on.
    void fill(const char *headers, qint64 count, qint64 trace, qint64 index, uchar *records) const
    {
        for (qint64 j = 0; j < count; ++j) {
            const char *header = headers + j * m_headerSize;
            uchar *record = records + j * m_stride;
            int at = 0;
            for (size_t k = 0; k < m_widths.size(); ++k) {
                const int w = m_widths[k];
                if (m_offsets[k] < 0) {
                    const quint32 number = quint32(trace + j);
                    std::memcpy(record + at, &number, 4);
                } else {
                    copyKey(record + at, header + m_offsets[k], w);
                }
                at += w;
            }
            const quint32 number = quint32(index + j);
            std::memcpy(record + m_stride - 4, &number, 4);
        }
    }

private:
    std::vector<int> m_widths;
    std::vector<int> m_offsets; // of each key in a header; -1 for the trace number
    qint64 m_headerSize;
    int m_stride;
};

// A build's keys as the sorts take them: every key's digits, least significant first, and the
// keys after the first, most significant first.
struct SortKeys
{
    explicit SortKeys(const IndexFileCorePrivate &d)
    {
        for (int k = d.keys.count() - 1; k >= 0; --k) {
            const int bits = 8 * d.keyWidths.at(k);
            for (int shift = 0; shift < bits; shift += digitBits)
                digits.push_back({ d.keyOffset(k), d.keyTypes.at(k), shift });
        }
        for (int k = 1; k < d.keys.count(); ++k)
            runKeys.push_back({ d.keyOffset(k), d.keyTypes.at(k) });
    }

    std::vector<Digit> digits;
    std::vector<KeyAt> runKeys;
};

// The trace-header file opened for reading traces FIRST to FIRST + N - 1 in order; -1, with the
// error set, when it cannot be.
int openHeaders(IndexFileCorePrivate *d, qint64 first, qint64 n)
{
    const QString path = d->file->datasetHeaderPath();
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        d->fail(QCoreApplication::translate("IndexFileCore", "Cannot open file %1.\n %2")
                    .arg(path, QString::fromLocal8Bit(strerror(errno))));
        return -1;
    }
    const qint64 headerSize = d->file->headerSize();
    posix_fadvise(fd, off_t(first * headerSize), off_t(n * headerSize), POSIX_FADV_SEQUENTIAL);
    return fd;
}

// Commits of files being written, each on a thread of its own while the writing goes on. Here a
// commit takes a time that grows with the bytes written since the last one (the disk's cache is
// written out), so the commit that makes the files whole at the end of the build finds little
// left. A commit that failed fails the files: the end's would not report the same fault again.
class EarlyCommits
{
public:
    explicit EarlyCommits(std::initializer_list<int> fds)
    {
        for (int fd : fds)
            m_fds.push_back(::dup(fd));
    }
    ~EarlyCommits()
    {
        ended();
        for (int &fd : m_fds)
            closeFd(fd);
    }
    EarlyCommits(const EarlyCommits &) = delete;
    EarlyCommits &operator=(const EarlyCommits &) = delete;

    // BYTES more were written: a commit starts when enough waits and none is under way.
    void written(qint64 bytes)
    {
        m_waiting += bytes;
        if (m_waiting < commitStep
            || (m_commit.valid()
                && m_commit.wait_for(std::chrono::seconds(0)) != std::future_status::ready))
            return;
        ended();
        m_waiting = 0;
        try {
            m_commit = std::async(std::launch::async, [fds = m_fds]() {
                return std::all_of(fds.begin(), fds.end(),
                                   [](int fd) { return fd >= 0 && ::fdatasync(fd) == 0; });
            });
        } catch (const std::system_error &) {
            // no thread to spare: the end's commit takes it all
        }
    }

    // Waits for the commit under way; false when any failed.
    bool ended()
    {
        if (m_commit.valid() && !m_commit.get())
            m_failed = true;
        return !m_failed;
    }

private:
    static constexpr qint64 commitStep = 4 << 20;
    std::vector<int> m_fds;
    std::future<bool> m_commit;
    qint64 m_waiting = 0;
    bool m_failed = false;
};

// What the build in first-key order does with the run it holds when the next run begins.
class RunWriter
{
public:
    RunWriter(IndexFileCorePrivate *d, qint64 writeBuffer, size_t keptEntries)
        : m_keys(*d)
        , m_sorter(m_keys.digits, m_keys.runKeys, 0, d->sortStride(), 1)
        , m_runs(m_keys.runKeys, d->sortStride())
        , m_stride(d->sortStride())
        , m_recordSize(d->recordSize())
        , m_width(d->keyWidths.value(0))
        , m_dopType(d->dopKeyType(d->keys.value(0)))
        , m_keptEntries(keptEntries)
        , m_idx(d->idxFd, 0, writeBuffer)
        , m_val(d->valFd, 0, writeBuffer)
        , m_commits({ d->idxFd, d->valFd })
    { }

    // Sorts the COUNT records at RUN on the other keys, with SPACE as large, and appends them to
    // the idx and val files, taking their dop entries; false when a write failed.
    bool write(uchar *run, uchar *space, qint64 count)
    {
        m_sorter.sortRun(&m_runs, run, space, count);
        for (qint64 j = 0; j < count; ++j, ++m_written) {
            const uchar *record = run + j * m_stride;
            if (!m_idx.append(record + m_stride - 4, 4)
                || !m_val.append(record, size_t(m_recordSize)))
                return false;
            if (m_chain.enters(m_written, TraceHeaderMap::typedValue(m_dopType, record))
                && m_entries.size() < 2 * m_keptEntries) {
                m_entries.push_back(quint32(m_written));
                m_entries.push_back(0);
                std::memcpy(&m_entries.back(), record, size_t(m_width));
                m_complete = m_entries.size() < 2 * m_keptEntries;
            }
        }
        m_commits.written(count * (4 + m_recordSize));
        return true;
    }

    // The rest written and the commits under way ended; false when a write or commit failed.
    bool flush() { return m_idx.flush() && m_val.flush() && m_commits.ended(); }
    // The dop entries (position and value of each) while every one was kept; otherwise empty.
    std::vector<quint32> entries()
    {
        if (!m_complete)
            return {};
        return std::move(m_entries);
    }

private:
    SortKeys m_keys;
    RecordSorter m_sorter;
    RunSorter m_runs;
    int m_stride;
    int m_recordSize;
    int m_width;
    ushort m_dopType;
    size_t m_keptEntries;
    BlockWriter m_idx;
    BlockWriter m_val;
    EarlyCommits m_commits;
    DopChain m_chain;
    qint64 m_written = 0;
    std::vector<quint32> m_entries;
    bool m_complete = true;
};

} // namespace

bool IndexFileCore::sortingDataset(uchar **columns, qint64 first, qint64 last)
{
    IndexFileCorePrivate::Pass pass;
    const qint64 n = last - first + 1;
    const qint64 headerSize = d->file->headerSize();
    const int stride = d->sortStride();
    d->sorted = nullptr;
    d->sortCount = 0;
    d->progress = 0;

    // Reading values: the trace-header file in large blocks, into records of the raw key values
    // followed by the trace's number within the part.
    const int mhd = openHeaders(d.get(), first, n);
    if (mhd < 0)
        return false;
    const auto closeMhd = qScopeGuard([mhd]() { ::close(mhd); });
    const qint64 perBlock = qMax<qint64>(1, headerBlock / qMax<qint64>(headerSize, 1));
    const qint64 blocks = (n + perBlock - 1) / perBlock;
    const int threads = buildThreads(*d, blocks);
    // The buffers' pages are faulted in here, on one thread: faulted in by the kernel's copies
    // on all the threads at once, they queued on one page-table lock (the first part's read took
    // several times as long as the next parts').
    std::vector<RawBuffer<char>> buffers(static_cast<size_t>(threads));
    for (auto &buffer : buffers) {
        buffer.resize(static_cast<size_t>(qMin(n, perBlock) * headerSize));
        if (buffer.data()) // none for an empty part
            std::memset(buffer.data(), 0, buffer.size());
    }
    const RecordFill fill(*d, headerSize);
    uchar *records = columns[0];
    std::atomic<qint64> missing { n }; // the first trace whose header could not be read
    const auto readBlock = [&](qint64 b, int thread) {
        const qint64 i = b * perBlock;
        const qint64 count = qMin(perBlock, n - i);
        char *block = buffers[size_t(thread)].data();
        const qint64 end = first + i + count;
        if (d->headerSupply) {
            const qint64 held = d->headerSupply(end);
            if (held < end) {
                lowerTo(missing, qBound(i, held - first, i + count));
                return false;
            }
        }
        const qint64 got =
            FileSystemNameSpace::readAt(mhd, block, count * headerSize, (first + i) * headerSize);
        if (got != count * headerSize) {
            lowerTo(missing, i + got / headerSize);
            return false;
        }
        fill.fill(block, count, first + i, i, records + i * stride);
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
    const SortKeys keys(*d);
    const auto stop = [this]() { return d->stopRequested(); };
    uchar *sorted = columns[0];
    if (!RecordSorter(keys.digits, keys.runKeys, n, stride, buildThreads(*d, n))
             .sort(sorted, columns[1], stop))
        return d->fail(stoppingText());
    d->sorted = sorted;
    return true;
}

// Builds the idx and val files in one walk while the first key never falls from trace to trace,
// as in most field files (shots in turn): each run of one first-key value is sorted on the other
// keys and written as soon as the next run begins, so that no part is held or merged and what is
// left once the last record arrives is its run. Equal records keep trace order, as in the sort of
// the whole table, so the files are the same. They are written under the first part's names and
// get their own once the file gate lets the build create them; the dop entries are taken on the
// way. 1 when built, 0 on a failure; -1, with nothing left behind, when the walk gives up (a key
// that falls, a run longer than a part, a read or write that failed) and the general build
// must do it.
int IndexFileCorePrivate::buildInOrder()
{
    Pass pass;
    const qint64 n = buildTraces();
    const qint64 headerSize = file->headerSize();
    const int stride = sortStride();
    stageIndex = 0;
    stageCount = 2;
    progress = 0;
    sorted = nullptr;
    sortCount = 0;
    dopEntries.clear();
    const auto giveUp = [this]() {
        closeFd(idxFd);
        closeFd(valFd);
        removeTempParts();
        return -1;
    };
    const int mhd = openHeaders(this, 0, n);
    if (mhd < 0)
        return giveUp();
    const auto closeMhd = qScopeGuard([mhd]() { ::close(mhd); });
    idxFd = openWrite(tempPartPath(0, "idx"));
    valFd = openWrite(tempPartPath(0, "val"));
    if (idxFd < 0 || valFd < 0)
        return giveUp();
    const qint64 perBlock = qMax<qint64>(1, headerBlock / qMax<qint64>(headerSize, 1));
    RawBuffer<char> headers(size_t(qMin(n, perBlock) * headerSize));
    RawBuffer<uchar> block(size_t(qMin(n, perBlock) * stride));
    const RecordFill fill(*this, headerSize);
    // A run takes no more than a part of the general build would.
    const qint64 longest = qMax<qint64>(1, partLimit() / recordWidth);
    const qint64 writeBuffer = buildMemory > 0
        ? qBound<qint64>(64 << 10, buildMemory / 8, runWriteBuffer)
        : runWriteBuffer;
    RunWriter writer(this, writeBuffer, size_t(keptEntryBytes / 8));
    std::vector<uchar> run;
    std::vector<uchar> space;
    qint64 runCount = 0;
    quint32 runImage = 0;
    const KeyAt leading { keyOffset(0), keyTypes.value(0) };
    const auto writeRun = [&]() {
        space.resize(run.size());
        const bool written = writer.write(run.data(), space.data(), runCount);
        run.clear();
        runCount = 0;
        return written;
    };
    for (qint64 i = 0; i < n; i += perBlock) {
        const qint64 count = qMin(perBlock, n - i);
        report(pass, double(i) * 0.8 * 100.0 / double(n), int(n), readingText);
        if (stopRequested())
            return fail(stoppingText());
        if ((headerSupply && headerSupply(i + count) < i + count)
            || FileSystemNameSpace::readAt(mhd, headers.data(), count * headerSize,
                                           i * headerSize)
                != count * headerSize)
            return giveUp();
        fill.fill(headers.data(), count, i, i, block.data());
        for (qint64 j = 0; j < count;) {
            const uchar *first = block.data() + j * stride;
            const quint32 image = leading.image(first);
            if (runCount > 0 && image != runImage && (image < runImage || !writeRun()))
                return giveUp();
            qint64 end = j + 1;
            while (end < count && leading.image(block.data() + end * stride) == image)
                ++end;
            runCount += end - j;
            if (runCount > longest)
                return giveUp();
            run.insert(run.end(), first, static_cast<const uchar *>(block.data()) + end * stride);
            runImage = image;
            j = end;
        }
    }
    if (!writeRun() || !writer.flush())
        return giveUp();
    if (fileGate && !fileGate())
        return fail(stoppingText());
    for (const char *extension : { "idx", "val" }) {
        if (::rename(QFile::encodeName(tempPartPath(0, extension)).constData(),
                     QFile::encodeName(path(extension)).constData())
            != 0)
            return giveUp();
    }
    lockIdxFiles();
    log(QStringLiteral("Files has been initialized"));
    dopEntries = writer.entries();
    ++stageIndex;
    return 1;
}
