#ifndef HUBPOINTLEVELSWRITER_H
#define HUBPOINTLEVELSWRITER_H

#include <geopoint.h>

#include <QHash>
#include <QList>
#include <QPair>
#include <QRectF>

#include <functional>

class GeoPointFile;

// Writes points into an open point file by square cells with level-of-detail bands: in a dense
// file a cell of several points is stored with 1, 3 and 5 of its points for the coarser factors
// and with all of them for the finest, so that a zoomed-out map draws few points per cell; any
// other cell is stored once for every factor.
class HubPointLevelsWriter
{
public:
    enum Result { Written = 0, Cancelled = 2 };

    explicit HubPointLevelsWriter(double cellSize = 50.0);

    // Asked once per point while bucketing and once per cell while writing.
    void setCancelCheck(const std::function<bool()> &isCancelled);
    // Receives the share of cells written, 0 to 99, each value once.
    void setProgressReporter(const std::function<void(int)> &report);

    // POINTS in their map order. Opens one transaction of the file; a cancelled write leaves
    // that transaction open, for the caller to close the file and drop it.
    Result write(GeoPointFile *file, const QList<GeoPoint> &points);

    // The bounding rectangle of the coordinates; (0, 0, 0, 0) without points.
    static QRectF boundingRect(const QList<GeoPoint> &points);
    // Whether the occupied cells cover the rectangle densely enough for thinning.
    bool isDense(const QRectF &bounds, int occupiedCells) const;

private:
    using Cell = QPair<int, int>; // row, column
    bool bucket(const QList<GeoPoint> &points, const QRectF &bounds,
                QMultiHash<Cell, GeoPoint> *cells) const;
    void writeCell(GeoPointFile *file, QList<GeoPoint> points, const QRectF &rect,
                   bool dense) const;
    bool cancelled() const;

    double m_cellSize;
    std::function<bool()> m_isCancelled;
    std::function<void(int)> m_report;
};

#endif // HUBPOINTLEVELSWRITER_H
