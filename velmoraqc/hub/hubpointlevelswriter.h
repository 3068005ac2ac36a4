#ifndef HUBPOINTLEVELSWRITER_H
#define HUBPOINTLEVELSWRITER_H

#include <geoformat.h>
#include <geopoint.h>
#include <geopointfile.h>

#include <QList>
#include <QMutex>
#include <QRectF>
#include <QVector>
#include <QWaitCondition>

#include <functional>
#include <utility>
#include <vector>

class HubDeferredRequester;

// Writes points into an open point file by square cells with level-of-detail bands: in a dense
// file a cell of several points is stored with 1, 3 and 5 of its points for the coarser factors
// and with all of them for the finest, so that a zoomed-out map draws few points per cell; any
// other cell is stored once for every factor. The bands a zoomed-out map reads (the one-point
// samples of a dense file, every cell of any other file) go in one row per block of
// BlockCells x BlockCells cells, with the block's rectangle: a look-up then visits a row per
// block instead of one per cell, and gets at most the rest of the blocks it meets on top.
class HubPointLevelsWriter
{
public:
    enum Result { Written = 0, Failed = 1, Cancelled = 2 };
    static constexpr int BlockCells = 8;

    explicit HubPointLevelsWriter(double cellSize = 50.0);

    // Asked once per point while bucketing and at most once per cell while writing.
    void setCancelCheck(const std::function<bool()> &isCancelled);
    // Receives the share of the cells' band entries written, 0 to 99, each value once.
    void setProgressReporter(const std::function<void(int)> &report);
    // The threads making the rows' text; by default one per CPU, up to MakerThreads. Any count
    // writes the same file.
    void setMakerThreads(int count);
    // Up to this many points (InlinePoints by default) the rows are made on the writing thread,
    // all before the writes, and no thread is started; the same file either way.
    void setInlinePoints(int count);

    // Points by their index in map order, made one row at a time: only the coordinates are
    // read for all of them, so no list of every point need be held. The coordinates are read
    // on the calling thread before any row is made; the points are made on the second thread
    // below.
    struct Points
    {
        int count = 0;
        std::function<QPointF(int)> coordinate;
        std::function<GeoPoint(int)> point;
    };
    // The points of LIST, read where they are; LIST must outlive the write.
    template <typename List>
    static Points pointsOf(const List &list)
    {
        return { int(list.size()), [&list](int i) { return list.at(i).coordinate(); },
                 [&list](int i) { return list.at(i); } };
    }

    // POINTS in their map order. The rows go in band by band, each band's cells (or blocks)
    // column by column and each column from its first row, a block's cells in the same order,
    // so the same points always give the same file.
    // Opens one transaction of the file; a cancelled or failed write leaves that transaction
    // open, for the caller to drop it (closing the file, or rolling the transaction back). The
    // rows' text is made on a second thread while this one writes (but for a small file, see
    // setInlinePoints); the checks and reports above come from this one.
    Result write(GeoPointFile *file, const QList<GeoPoint> &points);
    Result writeFrom(GeoPointFile *file, const Points &points);

    // Where the points go: their bounds and cells, made from the coordinates alone. It needs no
    // file, so a thread may make it while the file is still to come.
    class Layout;
    // Lays POINTS out (the coordinates read, the cancel check asked); false when cancelled.
    bool layOut(const Points &points, Layout *layout) const;
    // writeFrom with the points laid out already by a writer of the same cell size; a layout
    // that was cancelled writes nothing and gives Cancelled.
    Result writeLaidOut(GeoPointFile *file, const Points &points, const Layout &layout);

    // The bounding rectangle of the coordinates; (0, 0, 0, 0) without points.
    static QRectF boundingRect(const QList<GeoPoint> &points);
    // Whether the occupied cells cover the rectangle densely enough for thinning.
    bool isDense(const QRectF &bounds, int occupiedCells) const;

private:
    // A cell's key (column in the high half, row in the low one) and a point's index.
    using Entry = std::pair<quint64, int>;
    static QRectF boundsOf(const Points &points);
    // The point indexes grouped by cell, cells by column then row, and each cell's points
    // backwards; false when cancelled.
    bool bucket(const Points &points, const QRectF &bounds, std::vector<Entry> *entries) const;
    // The entries FIRST to FIRST + COUNT hold the indexes of the cell's points, backwards.
    struct Cell
    {
        int column, row;
        int first, count;
    };
    // A factor band and the cells it is written for.
    struct Band
    {
        double low, high;
        int samples; // 0: every point
        bool thinned; // the cells of several points in a dense file, or the others
        bool packed; // one row per block of cells
    };
    static std::vector<Cell> gather(const std::vector<Entry> &entries);
    QVector<Band> bands(bool dense) const;
    // The rectangle of the cell, or of its block.
    QRectF rowRect(const QRectF &bounds, const Cell &cell, bool block) const;
    // The band's cells in writing order: by block first in a packed band.
    std::vector<const Cell *> cellsOf(const std::vector<Cell> &cells, const Band &band,
                                      bool dense) const;
    static quint64 blockKey(const Cell &cell);
    bool cancelled() const;
    // A row: the cells FIRST to END of its band's cells in writing order.
    struct Row
    {
        int band;
        size_t first, end;
    };
    // The text of each point of the thinned cells, kept from the band of all their points
    // (which comes first) for the bands that sample them: those rows are put together from it
    // instead of encoding the same points again. Their makers wait for every row it is kept
    // from, which are all claimed before them.
    struct Records
    {
        std::vector<QByteArray> cellTexts; // the text of the row holding the cell, by cell
        std::vector<std::pair<int, int>> spans; // by entry: start and size in its cell's text
        QMutex mutex;
        QWaitCondition kept;
        size_t pendingRows = 0;
    };
    // What a row is made from.
    struct RowSource
    {
        GeoFormat format;
        const Points &points;
        const std::vector<Entry> &entries;
        const std::vector<Cell> &cells;
        QRectF bounds;
        QVector<Band> bands;
        std::vector<std::vector<const Cell *>> ordered; // each band's cells in writing order
        Records *records;
    };
    // Whether the band's rows are kept for the sampling bands, or put together from them.
    static bool keepsRecords(const Band &band) { return band.thinned && band.samples == 0; }
    static bool reusesRecords(const Band &band) { return band.thinned && band.samples > 0; }
    // Every row in writing order; ORDERED receives each band's cells in writing order.
    std::vector<Row> planRows(const std::vector<Cell> &cells, const QVector<Band> &bands,
                              bool dense, std::vector<std::vector<const Cell *>> *ordered) const;
    // The row with its text made.
    GeoPointFile::EncodedRow makeRow(const RowSource &source, const Row &row) const;
    // Keeps where each point's record lies in the text of a row of all its cells' points.
    static void keepRecords(const RowSource &source, const Row &row, const QByteArray &text,
                            const std::vector<int> &recordStarts);
    // The text of a sampling band's row, from the records kept.
    static QByteArray sampledText(const RowSource &source, const Row &row);
    // On the second thread, or IN LINE on the writing one before the writes: makes the rows in
    // writing order and posts their writes, with a cancel point before each cell and the
    // progress after it. A row the file refuses sets FAILED and stops the writes.
    void makeRows(GeoPointFile *file, const Points &points, const Layout &layout, bool inLine,
                  HubDeferredRequester *rows, bool *failed) const;
    // Every point of the cell, in the order of its entries: the sampling bands' rows take
    // theirs from the text of these (see sampledText).
    static void appendCellPoints(const Points &points, const std::vector<Entry> &entries,
                                 const Cell &cell, QList<GeoPoint> *rowPoints);

    // Threads making the rows, and the rows made, posted and written together: one lookup of
    // the file's statements for all of them.
    static constexpr int MakerThreads = 4;
    // Threads started and handed rows to cost more than the rows of a small file: a shot taken
    // in by the monitor has a few thousand points.
    static constexpr int InlinePoints = 8192;
    static constexpr int RowBatch = 64;
    // Rows made ahead of the writes (the log holds a batch's write and its cell's cancel
    // points and progress in a few events), and the events handed over at a time.
    static constexpr int RowsAhead = 8192;
    static constexpr int EventsAhead = 4 * RowsAhead / RowBatch;
    static constexpr int EventBatch = 8;

    double m_cellSize;
    int m_makerThreads;
    int m_inlinePoints = InlinePoints;
    std::function<bool()> m_isCancelled;
    std::function<void(int)> m_report;
};

class HubPointLevelsWriter::Layout
{
private:
    friend class HubPointLevelsWriter;
    bool complete = false;
    QRectF bounds;
    std::vector<Entry> entries;
    std::vector<Cell> cells;
};

#endif // HUBPOINTLEVELSWRITER_H
