#ifndef POINTFIXTURES_H
#define POINTFIXTURES_H

#include <geopointfile.h>

#include <QList>
#include <QPointF>

#include <memory>

// Gives the open file an "Id" word and adds the points, numbered in order, for every scale
// factor.
void addPoints(GeoPointFile *file, const QList<QPointF> &coordinates);
// A point file at the path holding the points, served for every scale factor.
std::unique_ptr<GeoPointFile> pointFile(const QString &path, const QList<QPointF> &coordinates);

#endif // POINTFIXTURES_H
