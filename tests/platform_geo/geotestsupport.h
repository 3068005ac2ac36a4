#ifndef GEOTESTSUPPORT_H
#define GEOTESTSUPPORT_H

#include "geoformat.h"
#include "geopoint.h"

#include <QList>
#include <QRectF>
#include <QStringList>
#include <QtMessageHandler>

class GeoPointFile;

namespace GeoTest {

// Length of the diagonal of a 50 x 50 cell: the level-of-detail writer's unit.
constexpr double CellSize = 50.0;
constexpr double Diagonal = 70.71067811865476;

// Writes the points cell by cell in four factor bands per dense cell (one, three, five and all
// points) the way the dataset importer does, inside one transaction.
void writeLevelOfDetail(GeoPointFile *file, const QList<GeoPoint> &points);
// The points at positions 0, s, 2s, ... (n of them), or all when there are at most n.
QList<GeoPoint> sampleList(const QList<GeoPoint> &points, int n);

GeoPoint point(double x, double y, const QVector<QVariant> &values);
// A square grid of side x side points, spacing apart, each with its index as an int word.
QList<GeoPoint> grid(int side, double spacing);

// Names of the open geo connections of the process.
QStringList geoConnectionNames();

// Collects Qt warnings about connections used from the wrong thread or removed while in use.
class ConnectionWarnings
{
public:
    ConnectionWarnings();
    ~ConnectionWarnings();
    QStringList messages() const;

private:
    QtMessageHandler m_previous;
};

} // namespace GeoTest

#endif // GEOTESTSUPPORT_H
