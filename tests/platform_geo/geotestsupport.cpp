/*
 * Makes point data for the geo tests, writes it to point files in level-of-detail bands and
 * records two kinds of Qt connection warnings. Points are sorted into square cells, and each cell
 * is stored with its rectangle and the factor range for which its points are meant. The list of
 * warnings is shared by the whole process and emptied whenever a ConnectionWarnings object is
 * made, so two such objects alive together would see one list.
 */
#include "geotestsupport.h"

#include "geopointfile.h"

#include <QHash>
#include <QMutex>
#include <QSqlDatabase>

#include <cmath>

namespace GeoTest {

namespace {

// Qt runs the message handler on the thread that logs, so workers and the test thread both reach
// the list; take this mutex for every access.
QMutex warningsMutex;
QStringList warnings;

void collect(QtMsgType, const QMessageLogContext &, const QString &message)
{
    if (message.contains(QLatin1String("does not belong to the calling thread"))
        || message.contains(QLatin1String("still in use"))) {
        QMutexLocker locker(&warningsMutex);
        warnings << message;
    }
}

} // namespace

QList<GeoPoint> sampleList(const QList<GeoPoint> &points, int n)
{
    if (points.size() <= n)
        return points;
    QList<GeoPoint> samples;
    // Rounds down: 10 points with n = 3 give step 3 and positions 0, 3 and 6. A list that gets
    // this far needs n of at least 1.
    const int step = points.size() / n;
    for (int i = 0; i < n; ++i)
        samples << points.at(i * step);
    return samples;
}

void writeLevelOfDetail(GeoPointFile *file, const QList<GeoPoint> &points)
{
    // The list must not be empty, as its first point starts the bounds.
    double left = points.first().coordinate().x(), right = left;
    double top = points.first().coordinate().y(), bottom = top;
    for (const GeoPoint &p : points) {
        left = qMin(left, p.coordinate().x());
        right = qMax(right, p.coordinate().x());
        top = qMin(top, p.coordinate().y());
        bottom = qMax(bottom, p.coordinate().y());
    }
    const QRectF bounds(QPointF(left, top), QPointF(right, bottom));
    QHash<QPair<int, int>, QList<GeoPoint>> cells;
    for (const GeoPoint &p : points) {
        // Offsets from the left and top edges are never negative, so the cast rounds down. In a 10
        // x 10 grid spaced 10 apart, x runs from 0 to 90 and falls into columns 0 and 1; with the
        // rows that makes four cells of 25 points.
        const int column = int((p.coordinate().x() - bounds.left()) / CellSize);
        const int row = int((p.coordinate().y() - bounds.top()) / CellSize);
        cells[qMakePair(row, column)].prepend(p);
    }
    const double columns = std::ceil(bounds.width() / CellSize);
    const double rows = std::ceil(bounds.height() / CellSize);
    // The size checks come first and keep the divisions after them away from zero. The grid above
    // is 90 wide and high: two columns by two rows, all four cells filled, ratio 1, hence dense.
    const bool dense = bounds.width() >= CellSize && bounds.height() >= CellSize
        && cells.size() / (columns * rows) >= 0.5 && bounds.width() / bounds.height() >= 0.25
        && bounds.height() / bounds.width() >= 0.25;
    const double highest = GeoPointFile::maximumFactor();
    // The caller may already have a transaction open, so this pair can run nested inside another.
    file->beginTransaction();
    for (auto cell = cells.cbegin(); cell != cells.cend(); ++cell) {
        const QRectF rect(bounds.left() + cell.key().second * CellSize,
                          bounds.top() + cell.key().first * CellSize, CellSize, CellSize);
        const QList<GeoPoint> &inCell = cell.value();
        if (dense && inCell.size() > 1) {
            // The larger the factor, the fewer the points: each band begins where the one below it
            // ends, and together they cover 0 to the highest factor without a gap.
            file->addPoints(sampleList(inCell, 1), rect, Diagonal, highest);
            file->addPoints(sampleList(inCell, 3), rect, 0.75 * Diagonal, Diagonal);
            file->addPoints(sampleList(inCell, 5), rect, 0.5 * Diagonal, 0.75 * Diagonal);
            file->addPoints(inCell, rect, 0.0, 0.5 * Diagonal);
        } else {
            file->addPoints(inCell, rect, 0.0, highest);
        }
    }
    file->endTransaction();
}

GeoPoint point(double x, double y, const QVector<QVariant> &values)
{
    GeoPoint p(QPointF(x, y));
    p.setWordValues(values);
    return p;
}

QList<GeoPoint> grid(int side, double spacing)
{
    QList<GeoPoint> points;
    // Row by row: with side 10, index 23 lies in column 3 of row 2.
    for (int i = 0; i < side * side; ++i)
        points << point((i % side) * spacing, (i / side) * spacing, { i });
    return points;
}

QStringList geoConnectionNames()
{
    return QSqlDatabase::connectionNames().filter(QRegExp(QStringLiteral("^geo:")));
}

ConnectionWarnings::ConnectionWarnings()
    : m_previous(qInstallMessageHandler(collect))
{
    QMutexLocker locker(&warningsMutex);
    warnings.clear();
}

// Puts back the handler found at construction, so nested objects must go in reverse order of their
// making.
ConnectionWarnings::~ConnectionWarnings()
{
    qInstallMessageHandler(m_previous);
}

QStringList ConnectionWarnings::messages() const
{
    QMutexLocker locker(&warningsMutex);
    return warnings;
}

} // namespace GeoTest
