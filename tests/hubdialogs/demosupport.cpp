/*
 * Builds the demos' local database store and lays regular survey grids into point files.
 */
#include "demosupport.h"

#include <dbmanagerlocalimplementation.h>
#include <geopointfile.h>

DBManagerImplementation *demoLocalStore(DBManager *manager)
{
    auto *store = new DBManagerLocalImplementation(manager);
    store->setDatabaseName(QStringLiteral("demo.sqlite"));
    return store;
}

void addDemoGrid(GeoPointFile *file, double lineStep, double offset)
{
    file->setFormat(GeoFormat {
        GeoWord(QStringLiteral("Id"), QStringLiteral("Id"), GeoNameSpace::Int32Coding) });
    QList<GeoPoint> points;
    for (int line = 0; line * lineStep <= 3000; ++line)
        for (int station = 0; station <= 100; ++station) {
            GeoPoint point(QPointF(station * 50.0 + offset, line * lineStep + offset));
            point.setWordValues({ points.size() });
            points << point;
        }
    // Width and height grow by the offset to reach the farthest station, at 5000 + offset.
    file->addPoints(points, QRectF(0, 0, 5000 + offset, 3000 + offset), 0.0,
                    GeoPointFile::maximumFactor());
}
