// Index building of IndexFileCore: the dop pass over the sorted records.

#include "indexfilecore.h"

#include "indexfilecore_p.h"
#include "indexbuild_p.h"

#include <filesystemnamespace.h>

#include <QCoreApplication>
#include <algorithm>
#include <atomic>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <memory>

using namespace IndexFiles;

namespace {

const QString dopText = QStringLiteral("Dop Index Creating.");

// The dop pass walks the sorted records in blocks of this many, on several threads.
constexpr qint64 dopBlock = 1 << 18;
// What a dop block's reader and writer buffer.
constexpr qint64 dopReadBuffer = 256 << 10;
constexpr qint64 dopWriteBuffer = 64 << 10;

// The dop entries of the sorted records, from the table in memory or else from the val file, in
// walks over the blocks on several threads: the greatest values, the entries of each block, and
// the entries written where the blocks before leave off, from what the counting walk kept of a
// block or else by a third walk over it. Each walk calls POLL(blocks done) as runBlocks does, and
// stops when it answers false.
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
        , m_kept(size_t(m_blocks))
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

    // The entries before each block; the entries of WIDTH-byte first-key values of each block
    // are kept while they fit in its share.
    template<typename Poll> bool count(int width, const Poll &poll)
    {
        // The entries fit in a block's share of what is kept are not walked again.
        const size_t keepable = size_t(keptEntryBytes / 8 / qMax<qint64>(m_blocks, 1));
        const bool ok = runBlocks(
            m_blocks, m_threads,
            [&](qint64 b, int) {
                DopChain chain { m_starts[size_t(b)] };
                std::vector<quint32> &kept = m_kept[size_t(b)];
                qint64 count = 0;
                const bool read = walk(b, [&](qint64 t, const uchar *record, double value) {
                    if (!chain.enters(t, value))
                        return;
                    if (++count <= qint64(keepable)) {
                        kept.push_back(quint32(t));
                        kept.push_back(0);
                        std::memcpy(&kept.back(), record, size_t(width));
                    }
                });
                if (count > qint64(keepable))
                    std::vector<quint32>().swap(kept);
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
                const std::vector<quint32> &kept = m_kept[size_t(b)];
                const qint64 entries = m_offsets[size_t(b) + 1] - m_offsets[size_t(b)];
                if (qint64(kept.size()) == 2 * entries) {
                    if (!FileSystemNameSpace::writeAt(dopFd, kept.data(), 8 * entries,
                                                      8 + 8 * m_offsets[size_t(b)]))
                        *writeFailed = true;
                    return !*writeFailed;
                }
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
            visit(t, record, TraceHeaderMap::typedValue(m_type, record));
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
    std::vector<std::vector<quint32>> m_kept; // per block, its entries when they all fit
};

} // namespace

// As check2values reads it; looked up once for a pass.
ushort IndexFileCorePrivate::dopKeyType(const QString &key) const
{
    if (key == QLatin1String("#"))
        return 260;
    const int index = traceHeaderMap ? traceHeaderMap->indexOf(key) : -1;
    return index >= 0 ? ushort(traceHeaderMap->word(index).type) : 0;
}

int IndexFileCore::makeDopFile(const QString &key)
{
    IndexFileCorePrivate::Pass pass;
    const qint64 n = d->buildTraces();
    const int r = d->recordSize();
    const int w = d->keyWidths.value(0);
    const ushort type = d->dopKeyType(key);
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
    qint64 entries = qint64(d->dopEntries.size() / 2);
    bool ok = true;
    if (entries > 0) { // taken by the build in first-key order
        writeFailed = !FileSystemNameSpace::writeAt(d->dopFd, d->dopEntries.data(), 8 * entries, 8);
        ok = !writeFailed;
    } else {
        DopWalks walks(inMemory ? d->sorted : nullptr, d->sortStride(), d->valFd, qMax(r, 1), n,
                       type);
        ok = walks.findStarts(pollOf(0)) && walks.count(w, pollOf(1))
            && walks.write(d->dopFd, w, &writeFailed, pollOf(2));
        entries = walks.entries();
    }
    if (!ok && !writeFailed) {
        finish();
        return d->fail(stopped ? stoppingText()
                               : QCoreApplication::translate("IndexFileCore", "Reading error"));
    }
    // The header, left out until now, marks the file whole only once its entries, and the idx
    // and val files it points into, are on the disk: the three are committed in one round here,
    // the entries' writeback started before the commit of those completes.
    const quint32 header[2] = { quint32(entries), makeVersionMark() };
    std::unique_ptr<IndexHandOver> handOver;
    if (ok) {
        startWriteback(d->dopFd, 0, 0);
        if (d->readableNotice) {
            handOver = std::make_unique<IndexHandOver>(d->dopFd, header);
            d->readableNotice();
        }
    }
    ok = ok && d->idxCommitted() && flushDopFile() == 0
        && FileSystemNameSpace::writeAt(d->dopFd, header, 8, 0);
    // Written, the header speaks for itself; a failed commit leaves no files to hand over.
    handOver.reset();
    ok = ok && flushDopFile() == 0;
    finish();
    if (!ok)
        return d->fail(QCoreApplication::translate("IndexFileCore", "Writing error"));
    ++d->stageIndex;
    d->report(pass, 0.0, int(n), dopText); // the last stage is complete: 100 %
    return 1;
}
