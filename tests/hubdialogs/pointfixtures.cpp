/*
 * Makes point files for tests and reports a failed step through gtest with the file's last error.
 */
#include "pointfixtures.h"

#include <gtest/gtest.h>

void addPoints(GeoPointFile *file, const QList<QPointF> &coordinates)
{
    // A failed ASSERT leaves only this function: pointFile() carries on and still returns the
    // file.
    ASSERT_TRUE(file->setFormat(GeoFormat {
        GeoWord(QStringLiteral("Id"), QStringLiteral("Id"), GeoNameSpace::Int32Coding) }))
        << qPrintable(file->lastError());
    if (coordinates.isEmpty())
        return;
    QList<GeoPoint> points;
    QRectF all;
    for (int i = 0; i < coordinates.size(); ++i) {
        GeoPoint point(coordinates.at(i));
        point.setWordValues({ i });
        points << point;
        // Uniting rectangles ignores null ones, so a point needs some size to count in the extent.
        all |= QRectF(coordinates.at(i), QSizeF(1, 1));
    }
    ASSERT_TRUE(file->addPoints(points, all, 0.0, GeoPointFile::maximumFactor()))
        << qPrintable(file->lastError());
}

std::unique_ptr<GeoPointFile> pointFile(const QString &path, const QList<QPointF> &coordinates)
{
    auto file = std::make_unique<GeoPointFile>(path);
    EXPECT_TRUE(file->open()) << qPrintable(file->lastError());
    addPoints(file.get(), coordinates);
    return file;
}
