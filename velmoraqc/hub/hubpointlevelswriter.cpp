#include "hubpointlevelswriter.h"

#include "hubsegyfunctions.h"

#include <geopointfile.h>

#include <QtMath>

HubPointLevelsWriter::HubPointLevelsWriter(double cellSize)
    : m_cellSize(cellSize)
{ }

void HubPointLevelsWriter::setCancelCheck(const std::function<bool()> &isCancelled)
{
    m_isCancelled = isCancelled;
}

void HubPointLevelsWriter::setProgressReporter(const std::function<void(int)> &report)
{
    m_report = report;
}

bool HubPointLevelsWriter::cancelled() const
{
    return m_isCancelled && m_isCancelled();
}

QRectF HubPointLevelsWriter::boundingRect(const QList<GeoPoint> &points)
{
    if (points.isEmpty())
        return QRectF(0, 0, 0, 0);
    const QPointF first = points.first().coordinate();
    double left = first.x(), right = first.x(), top = first.y(), bottom = first.y();
    for (const GeoPoint &point : points) {
        const QPointF c = point.coordinate();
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
    if (w < m_cellSize || h < m_cellSize)
        return false;
    const double cells = double(qCeil(w / m_cellSize)) * double(qCeil(h / m_cellSize));
    return occupiedCells / cells >= 0.5 && w / h >= 0.25 && h / w >= 0.25;
}

bool HubPointLevelsWriter::bucket(const QList<GeoPoint> &points, const QRectF &bounds,
                                  QMultiHash<Cell, GeoPoint> *cells) const
{
    for (const GeoPoint &point : points) {
        if (cancelled())
            return false;
        const QPointF c = point.coordinate();
        const int column = int((c.x() - bounds.left()) / m_cellSize);
        const int row = int((c.y() - bounds.top()) / m_cellSize);
        // The newest point of a cell comes first, so a cell lists its points backwards.
        cells->insert(Cell(row, column), point);
    }
    return true;
}

void HubPointLevelsWriter::writeCell(GeoPointFile *file, QList<GeoPoint> points, const QRectF &rect,
                                     bool dense) const
{
    const double top = GeoPointFile::maximumFactor();
    if (!dense || points.size() < 2) {
        file->addPoints(points, rect, 0.0, top);
        return;
    }
    const double d = m_cellSize * M_SQRT2;
    file->addPoints(sampleList(points, 1), rect, d, top);
    file->addPoints(sampleList(points, 3), rect, 0.75 * d, d);
    file->addPoints(sampleList(points, 5), rect, 0.5 * d, 0.75 * d);
    file->addPoints(points, rect, 0.0, 0.5 * d);
}

HubPointLevelsWriter::Result HubPointLevelsWriter::write(GeoPointFile *file,
                                                         const QList<GeoPoint> &points)
{
    const QRectF bounds = boundingRect(points);
    QMultiHash<Cell, GeoPoint> cells;
    if (!bucket(points, bounds, &cells))
        return Cancelled;
    const QList<Cell> occupied = cells.uniqueKeys();
    const bool dense = isDense(bounds, occupied.size());

    file->beginTransaction();
    int done = 0;
    int reported = -1;
    for (const Cell &cell : occupied) {
        if (cancelled())
            return Cancelled;
        const QRectF rect(bounds.left() + cell.second * m_cellSize,
                          bounds.top() + cell.first * m_cellSize, m_cellSize, m_cellSize);
        writeCell(file, cells.values(cell), rect, dense);
        const int percent = qRound(99.0 * ++done / occupied.size());
        if (percent != reported && m_report)
            m_report(percent);
        reported = percent;
    }
    file->endTransaction();
    return Written;
}
