#include "hubpointlevelswriter.h"

#include "hubsegyfunctions.h"

#include <geopointfile.h>

#include <QtMath>

#include <algorithm>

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
                                  std::vector<Entry> *entries) const
{
    entries->reserve(size_t(points.size()));
    for (int i = 0; i < points.size(); ++i) {
        if (cancelled())
            return false;
        const QPointF c = points.at(i).coordinate();
        const auto column = quint32(int((c.x() - bounds.left()) / m_cellSize));
        const auto row = quint32(int((c.y() - bounds.top()) / m_cellSize));
        entries->emplace_back(quint64(column) << 32 | row, i);
    }
    // Sorting indexes keeps the points where they are; the newest point of a cell comes first,
    // so a cell lists its points backwards.
    std::sort(entries->begin(), entries->end(), [](const Entry &a, const Entry &b) {
        return a.first < b.first || (a.first == b.first && a.second > b.second);
    });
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
    std::vector<Entry> entries;
    if (!bucket(points, bounds, &entries))
        return Cancelled;
    auto endOfCell = [&entries](std::vector<Entry>::const_iterator it) {
        const quint64 key = it->first;
        return std::find_if(it, entries.cend(), [key](const Entry &e) { return e.first != key; });
    };
    int occupied = 0;
    for (auto it = entries.cbegin(); it != entries.cend(); it = endOfCell(it))
        ++occupied;
    const bool dense = isDense(bounds, occupied);

    file->beginTransaction();
    int done = 0;
    int reported = -1;
    for (auto it = entries.cbegin(); it != entries.cend();) {
        if (cancelled())
            return Cancelled;
        const auto end = endOfCell(it);
        const int column = int(it->first >> 32), row = int(it->first & 0xffffffffu);
        const QRectF rect(bounds.left() + column * m_cellSize, bounds.top() + row * m_cellSize,
                          m_cellSize, m_cellSize);
        QList<GeoPoint> cell;
        cell.reserve(int(end - it));
        for (; it != end; ++it)
            cell.append(points.at(it->second));
        writeCell(file, cell, rect, dense);
        const int percent = qRound(99.0 * ++done / occupied);
        if (percent != reported && m_report)
            m_report(percent);
        reported = percent;
    }
    file->endTransaction();
    return Written;
}
