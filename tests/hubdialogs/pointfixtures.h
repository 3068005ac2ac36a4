#ifndef POINTFIXTURES_H
#define POINTFIXTURES_H

#include <geopointfile.h>

#include <QList>
#include <QPointF>

#include <memory>

// A point file at the path holding the points, served for every scale factor.
std::unique_ptr<GeoPointFile> pointFile(const QString &path, const QList<QPointF> &coordinates);

#endif // POINTFIXTURES_H
