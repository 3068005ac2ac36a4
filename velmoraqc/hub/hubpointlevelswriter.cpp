/*
 * Turns a set of points into rows of a point file, grouped by square cell and by factor band. The
 * layout comes first: the bounds, then the point indexes sorted by cell key, then one Cell per run
 * of equal keys. From it the rows are planned band by band, their text is made in batches through
 * HubOrderedWork, and the writes are posted to a HubDeferredRequester, which the calling thread
 * replays inside one transaction. The bands that sample a cell copy records out of the text made
 * for the band of all points, so that band has to be planned first.
 */
#include "hubpointlevelswriter.h"

#include "hubdeferredrequester.h"
#include "huborderedwork.h"
#include "hubsegyfunctions.h"

#include <geopointfile.h>

#include <QtMath>

#include <QThread>

#include <algorithm>
#include <limits>
#include <memory>

// The cell size divides coordinates in isDense and bucket, so it must be above 0.
HubPointLevelsWriter::HubPointLevelsWriter(double cellSize)
    : m_cellSize(cellSize)
    , m_makerThreads(HubOrderedWork::makerCount(MakerThreads))
{ }

void HubPointLevelsWriter::setCancelCheck(const std::function<bool()> &isCancelled)
{
    m_isCancelled = isCancelled;
}

void HubPointLevelsWriter::setProgressReporter(const std::function<void(int)> &report)
{
    m_report = report;
}

void HubPointLevelsWriter::setMakerThreads(int count)
{
    m_makerThreads = qMax(1, count);
}

// With 0 just an empty set of points is made in line; a negative count puts even that on the
// threads.
void HubPointLevelsWriter::setInlinePoints(int count)
{
    m_inlinePoints = count;
}

// Without a check set, the work runs to its end.
bool HubPointLevelsWriter::cancelled() const
{
    return m_isCancelled && m_isCancelled();
}

QRectF HubPointLevelsWriter::boundingRect(const QList<GeoPoint> &points)
{
    return boundsOf(pointsOf(points));
}

QRectF HubPointLevelsWriter::boundsOf(const Points &points)
{
    if (points.count == 0)
        return QRectF(0, 0, 0, 0);
    // Starting from the first point rather than from zero keeps the origin out of the bounds when
    // all coordinates lie far from it. A single point gives a rectangle of no width and height at
    // its place.
    const QPointF first = points.coordinate(0);
    double left = first.x(), right = first.x(), top = first.y(), bottom = first.y();
    for (int i = 1; i < points.count; ++i) {
        const QPointF c = points.coordinate(i);
        left = qMin(left, c.x());
        right = qMax(right, c.x());
        top = qMin(top, c.y());
        bottom = qMax(bottom, c.y());
    }
    return QRectF(left, top, right - left, bottom - top);
}

bool HubPointLevelsWriter::isDense(const QRectF &bounds, int occupiedCells) const
{
    const double w = bounds.width(), h = bounds.height();
    // A rectangle narrower or lower than one cell is not worth thinning, and leaving here also
    // keeps a zero side out of the divisions below.
    if (w < m_cellSize || h < m_cellSize)
        return false;
    const double cells = double(qCeil(w / m_cellSize)) * double(qCeil(h / m_cellSize));
    // At least half the cells must be occupied and neither side may be over four times the other.
    // With cells of 50, a 400 x 200 rectangle has 8 x 4 = 32 cells and is dense from 16 occupied
    // ones.
    return occupiedCells / cells >= 0.5 && w / h >= 0.25 && h / w >= 0.25;
}

bool HubPointLevelsWriter::bucket(const Points &points, const QRectF &bounds,
                                  std::vector<Entry> *entries) const
{
    entries->reserve(size_t(points.count));
    for (int i = 0; i < points.count; ++i) {
        if (cancelled())
            return false;
        const QPointF c = points.coordinate(i);
        // The bounds start at the smallest coordinates, so the offsets are not negative and the
        // cast rounds down. With cells of 50, a point 130 from the left and 60 from the top falls
        // in column 2, row 1, which gives the key 0x200000001.
        const auto column = quint32(int((c.x() - bounds.left()) / m_cellSize));
        const auto row = quint32(int((c.y() - bounds.top()) / m_cellSize));
        entries->emplace_back(quint64(column) << 32 | row, i);
    }
    // Sorting indexes keeps the points where they are; the newest point of a cell comes first,
    // so a cell lists its points backwards.
    std::sort(entries->begin(), entries->end(), [](const Entry &a, const Entry &b) {
        // The indexes differ, so no two entries compare equal and the order does not depend on the
        // sort's implementation.
        return a.first < b.first || (a.first == b.first && a.second > b.second);
    });
    return true;
}

std::vector<HubPointLevelsWriter::Cell>
HubPointLevelsWriter::gather(const std::vector<Entry> &entries)
{
    std::vector<Cell> cells;
    for (size_t e = 0; e < entries.size(); ++e) {
        const quint64 key = entries[e].first;
        // Equal keys are neighbours after the sort, so a change of key starts a new cell. The
        // empty test comes first because entry 0 has no predecessor.
        if (cells.empty() || key != entries[e - 1].first)
            cells.push_back({ int(key >> 32), int(key & 0xffffffffu), int(e), 0 });
        ++cells.back().count;
    }
    return cells;
}

void HubPointLevelsWriter::appendCellPoints(const Points &points, const std::vector<Entry> &entries,
                                            const Cell &cell, QList<GeoPoint> *rowPoints)
{
    for (int p = 0; p < cell.count; ++p)
        rowPoints->append(points.point(entries[size_t(cell.first + p)].second));
}

QRectF HubPointLevelsWriter::rowRect(const QRectF &bounds, const Cell &cell, bool block) const
{
    const int span = block ? BlockCells : 1;
    // Integer division rounds down to the block's first cell: column 13 becomes 13 / 8 * 8 = 8, so
    // with cells of 50 the block's rectangle starts 400 from the left and is 400 wide.
    const int column = cell.column / span * span, row = cell.row / span * span;
    return QRectF(bounds.left() + column * m_cellSize, bounds.top() + row * m_cellSize,
                  span * m_cellSize, span * m_cellSize);
}

quint64 HubPointLevelsWriter::blockKey(const Cell &cell)
{
    // Cells of one block share this key: column 13, row 3 and column 8, row 7 both give block
    // column 1, block row 0.
    return quint64(cell.column / BlockCells) << 32 | quint32(cell.row / BlockCells);
}

QVector<HubPointLevelsWriter::Band> HubPointLevelsWriter::bands(bool dense) const
{
    const double top = GeoPointFile::maximumFactor();
    if (!dense)
        return { { 0.0, top, 0, false, true } };
    // In the order of the file's band index (top of the band, then its bottom), so that the
    // index is built from rows already in order.
    const double d = m_cellSize * M_SQRT2;
    // With cells of 50, d is about 70.7: all points are kept for factors up to 35.4, five up to
    // 53.0, three up to 70.7 and one beyond. The fourth entry holds the cells with a single point,
    // for the whole range. The band of all points must stay first, since the sampling bands wait
    // for its rows.
    return { { 0.0, 0.5 * d, 0, true, false },
             { 0.5 * d, 0.75 * d, 5, true, false },
             { 0.75 * d, d, 3, true, false },
             { 0.0, top, 0, false, false },
             { d, top, 1, true, true } };
}

std::vector<const HubPointLevelsWriter::Cell *>
HubPointLevelsWriter::cellsOf(const std::vector<Cell> &cells, const Band &band, bool dense) const
{
    std::vector<const Cell *> result;
    for (const Cell &cell : cells) {
        // In a file that is not dense the left side is false for each cell, so its one band, which
        // is not thinned, receives them all.
        if ((dense && cell.count >= 2) == band.thinned)
            result.push_back(&cell);
    }
    // The cells are by column then row already; the sort keeps that order within a block.
    if (band.packed) {
        std::stable_sort(result.begin(), result.end(),
                         [](const Cell *a, const Cell *b) { return blockKey(*a) < blockKey(*b); });
    }
    return result;
}

HubPointLevelsWriter::Result HubPointLevelsWriter::write(GeoPointFile *file,
                                                         const QList<GeoPoint> &points)
{
    return writeFrom(file, pointsOf(points));
}

HubPointLevelsWriter::Result HubPointLevelsWriter::writeFrom(GeoPointFile *file,
                                                             const Points &points)
{
    Layout layout;
    layOut(points, &layout);
    return writeLaidOut(file, points, layout);
}

bool HubPointLevelsWriter::layOut(const Points &points, Layout *layout) const
{
    layout->bounds = boundsOf(points);
    // Clearing lets a layout be used again: bucket appends to the entries it is given.
    layout->entries.clear();
    layout->complete = bucket(points, layout->bounds, &layout->entries);
    layout->cells = layout->complete ? gather(layout->entries) : std::vector<Cell>();
    return layout->complete;
}

HubPointLevelsWriter::Result
HubPointLevelsWriter::writeLaidOut(GeoPointFile *file, const Points &points, const Layout &layout)
{
    if (!layout.complete)
        return Cancelled;
    file->beginTransaction();
    // The rows are made on a thread of their own and written here, in the order they are made,
    // with the cancel flag asked and the progress reported as when both happened here; those of
    // a small file are all made here first, and then written.
    const bool inLine = points.count <= m_inlinePoints;
    // In line nothing writes the rows until all are made: the log takes them all.
    HubDeferredRequester rows(inLine ? std::numeric_limits<int>::max() : EventsAhead, EventBatch);
    bool failed = false;
    const auto make = [&] {
        // The log is closed however makeRows ends, after the last row or on an early stop.
        makeRows(file, points, layout, inLine, &rows, &failed);
        rows.close();
    };
    std::unique_ptr<QThread> maker;
    if (inLine) {
        make();
    } else {
        maker.reset(QThread::create(make));
        maker->start();
    }
    const bool written = rows.replay(nullptr, [this] { return cancelled(); });
    // Abandoning the log makes the next take in makeRows answer false, which stops the makers;
    // without it they would go on making rows that are not going to be written.
    if (!written)
        rows.abandon();
    // The maker works on this call's locals by reference, so it must end before any return below.
    if (maker)
        maker->wait();
    // The flag tells a row the file refused from a cancel, as replay answers false for both.
    if (!written)
        return failed ? Failed : Cancelled;
    return file->endTransaction() ? Written : Failed;
}

std::vector<HubPointLevelsWriter::Row>
HubPointLevelsWriter::planRows(const std::vector<Cell> &cells, const QVector<Band> &bands,
                               bool dense, std::vector<std::vector<const Cell *>> *ordered) const
{
    std::vector<Row> rows;
    for (int b = 0; b < bands.size(); ++b) {
        const Band &band = bands.at(b);
        ordered->push_back(cellsOf(cells, band, dense));
        const std::vector<const Cell *> &bandCells = ordered->back();
        for (size_t first = 0; first < bandCells.size();) {
            size_t end = first + 1;
            // A packed row runs on while the block stays the same, which works because cellsOf
            // sorted by block. Three cells in one block and one in the next give the rows 0 to 3
            // and 3 to 4, the end excluded; in other bands each cell is a row of its own.
            while (band.packed && end < bandCells.size()
                   && blockKey(*bandCells[end]) == blockKey(*bandCells[first]))
                ++end;
            rows.push_back({ b, first, end });
            first = end;
        }
    }
    return rows;
}

GeoPointFile::EncodedRow HubPointLevelsWriter::makeRow(const RowSource &source,
                                                      const Row &row) const
{
    const Band &band = source.bands.at(row.band);
    const std::vector<const Cell *> &cells = source.ordered.at(size_t(row.band));
    // The first cell is enough for the rectangle: the cells of a packed row share one block, and
    // any other row has one cell.
    const QRectF rect = rowRect(source.bounds, *cells[row.first], band.packed);
    // The sampling bands start above 0: the file needs only their text.
    if (reusesRecords(band))
        return { {}, sampledText(source, row), rect, band.low, band.high };
    QList<GeoPoint> rowPoints;
    for (size_t i = row.first; i < row.end; ++i)
        appendCellPoints(source.points, source.entries, *cells[i], &rowPoints);
    std::vector<int> recordStarts;
    const bool keeps = keepsRecords(band);
    const QByteArray text =
        GeoPointFile::binData(rowPoints, source.format, keeps ? &recordStarts : nullptr);
    if (keeps)
        keepRecords(source, row, text, recordStarts);
    return { rowPoints, text, rect, band.low, band.high };
}

void HubPointLevelsWriter::keepRecords(const RowSource &source, const Row &row,
                                       const QByteArray &text, const std::vector<int> &recordStarts)
{
    Records &records = *source.records;
    const std::vector<const Cell *> &cells = source.ordered.at(size_t(row.band));
    size_t record = 0;
    for (size_t i = row.first; i < row.end; ++i) {
        const Cell &cell = *cells[i];
        // The position in the layout's cell list is the index here, so the pointers in the ordered
        // lists must point into that same list. Makers fill different elements of vectors sized
        // beforehand, hence no lock for this part.
        records.cellTexts[size_t(&cell - source.cells.data())] = text;
        // The row holds all the cell's points, in the order of its entries.
        for (int p = 0; p < cell.count; ++p) {
            const int start = recordStarts[record++];
            // A record ends at the separator before the next one, the last at the text's end.
            const int end = record < recordStarts.size() ? recordStarts[record] - 1 : text.size();
            records.spans[size_t(cell.first + p)] = { start, end - start };
        }
    }
    // The count goes down after the texts and spans are stored, so a maker that sees 0 under this
    // lock can read them all without it.
    QMutexLocker locker(&records.mutex);
    if (--records.pendingRows == 0)
        records.kept.wakeAll();
}

QByteArray HubPointLevelsWriter::sampledText(const RowSource &source, const Row &row)
{
    Records &records = *source.records;
    {
        QMutexLocker locker(&records.mutex);
        // This cannot wait forever: batches are claimed in order and a claimed one is made even
        // after a stop, and within a batch the rows are made in order, so the awaited rows are
        // done here already or in the hands of other makers.
        while (records.pendingRows > 0)
            records.kept.wait(&records.mutex);
    }
    const int samples = source.bands.at(row.band).samples;
    const std::vector<const Cell *> &cells = source.ordered.at(size_t(row.band));
    // Room for the samples at the first cell's mean record size: the text is rarely grown.
    const Cell &first = *cells[row.first];
    // The count is at least 2 in a thinned cell, so the division is sound. A wrong estimate costs
    // a reallocation, not a wrong text.
    const int recordSize =
        records.cellTexts[size_t(&first - source.cells.data())].size() / first.count + 1;
    QByteArray text;
    text.reserve(int(row.end - row.first) * samples * recordSize);
    for (size_t i = row.first; i < row.end; ++i) {
        const Cell &cell = *cells[i];
        const QByteArray &cellText = records.cellTexts[size_t(&cell - source.cells.data())];
        for (const int p : samplePositions(cell.count, samples)) {
            const std::pair<int, int> span = records.spans[size_t(cell.first + p)];
            GeoPointFile::appendBinRecord(&text, cellText.constData() + span.first, span.second);
        }
    }
    return text;
}

void HubPointLevelsWriter::makeRows(GeoPointFile *file, const Points &points, const Layout &layout,
                                    bool inLine, HubDeferredRequester *rows, bool *failed) const
{
    const std::vector<Cell> &cells = layout.cells;
    const bool dense = isDense(layout.bounds, int(cells.size()));
    // A dense file thins every cell of several points into four bands; any other cell has one.
    const auto thinned =
        std::count_if(cells.begin(), cells.end(), [](const Cell &cell) { return cell.count >= 2; });
    // A thinned cell counts four times and any other once: 10 cells with 4 of them thinned give 10
    // + 3 * 4 = 22 entries.
    const qint64 entriesToWrite = dense ? qint64(cells.size()) + 3 * thinned : qint64(cells.size());
    Records records;
    RowSource source { file->format(), points,        layout.entries, cells,
                       layout.bounds,  bands(dense), {},             &records };
    const std::vector<Row> plan = planRows(cells, source.bands, dense, &source.ordered);
    // The count must be complete before any maker starts, or a sampling row could find 0 and read
    // records not yet stored.
    records.pendingRows = size_t(std::count_if(plan.begin(), plan.end(), [&](const Row &row) {
        return keepsRecords(source.bands.at(row.band));
    }));
    if (records.pendingRows > 0) {
        // The vectors get their full size here because the makers write into them at the same
        // time, and growing would move the elements.
        records.cellTexts.resize(cells.size());
        records.spans.resize(layout.entries.size());
    }

    // The rows are made on several threads, a batch at a time, and their cancel points, progress
    // and writes posted here in row order: the file gets the same rows in the same order as
    // from one thread. A batch is written in one go, after the cancel points of its cells.
    using Batch = std::vector<GeoPointFile::EncodedRow>;
    std::unique_ptr<HubOrderedWork> work;
    // With 4 makers this gives 16 slots of 64 rows, so up to 1024 rows are claimed and not yet
    // taken. In line a single slot is enough, as each batch is taken before the next is made.
    if (!inLine)
        work = std::make_unique<HubOrderedWork>(m_makerThreads, 4 * m_makerThreads);
    const size_t ahead = work ? size_t(work->ahead()) : 1;
    std::vector<Batch> made(ahead);
    const auto slot = [&](int batch) -> Batch & { return made[size_t(batch) % ahead]; };
    const auto firstRow = [](int batch) { return size_t(batch) * size_t(RowBatch); };
    // Rounded up for the last, shorter batch: 130 rows give (130 + 63) / 64 = 3 batches, the third
    // with rows 128 and 129. An empty plan gives none.
    const int batches = int((plan.size() + size_t(RowBatch) - 1) / size_t(RowBatch));
    qint64 done = 0;
    int reported = -1;
    const auto make = [&](int batch) {
        const size_t end = qMin(plan.size(), firstRow(batch + 1));
        for (size_t r = firstRow(batch); r < end; ++r)
            slot(batch).push_back(makeRow(source, plan[r]));
    };
    const auto take = [&](int batch) {
        // The posted write may run long after the slot has gone to a later batch, so the rows move
        // into shared storage that the write keeps alive.
        const auto written = std::make_shared<const Batch>(std::move(slot(batch)));
        slot(batch).clear();
        for (size_t r = firstRow(batch); r < firstRow(batch) + written->size(); ++r) {
            // Asked before each row, so that an abandoned log ends the work without posting the
            // rest of the batch.
            if (rows->isAbandoned())
                return false;
            for (size_t cell = plan[r].first; cell < plan[r].end; ++cell) {
                rows->cancelPoint();
                // The last entry gives 99. Of 22 entries, the 11th gives 99 * 11 / 22 = 49.5,
                // rounded to 50.
                const int percent = qRound(99.0 * ++done / entriesToWrite);
                // The report is posted rather than called, because this may be the second thread
                // and the reporter is to run on the writing one.
                if (percent != reported && m_report)
                    rows->post([this, percent](ExeSignalRequester *) { m_report(percent); });
                reported = percent;
            }
        }
        rows->post([file, rows, failed, written](ExeSignalRequester *) {
            // Runs at replay, on the thread that later reads the flag in writeLaidOut. The flag is
            // set before the stop, so that the stop is taken for a failure and not for a cancel.
            if (!file->addEncodedRows(*written)) {
                *failed = true;
                rows->stop();
            }
        });
        return true;
    };
    if (work) {
        // The rows are planned already, so a claim merely checks that the batch exists. The call
        // returns after its makers have ended, which the records, slots and source on this stack
        // rely on.
        work->run([batches](int batch) { return batch < batches; }, make, take);
        return;
    }
    for (int batch = 0; batch < batches; ++batch) {
        make(batch);
        if (!take(batch))
            return;
    }
}
