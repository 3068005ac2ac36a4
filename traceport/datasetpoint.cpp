/*
 * Stores the original coordinate and the file offset as numbered words of the GeoPoint base,
 * adding no fields of its own.
 */
#include "datasetpoint.h"

DatasetPoint::DatasetPoint()
    : GeoPoint(QPointF(0.0, 0.0))
{
    // A point made from a GeoPoint skips this and keeps the words it came with.
    setWordCount(WordCount);
}

DatasetPoint::DatasetPoint(const GeoPoint &point)
    : GeoPoint(point)
{ }

DatasetPoint &DatasetPoint::operator=(const GeoPoint &point)
{
    GeoPoint::operator=(point);
    return *this;
}

DatasetPoint::~DatasetPoint() = default;

void DatasetPoint::setOriginalCoordinate(const QPointF &point)
{
    setWordValue(OriginalXWord, point.x());
    setWordValue(OriginalYWord, point.y());
}

QPointF DatasetPoint::originalCoordinate() const
{
    // Rounding happens only on reading: a stored 1234.6 comes back as 1235.
    return QPointF(wordValue(OriginalXWord).toInt(), wordValue(OriginalYWord).toInt());
}

void DatasetPoint::setFileOffset(int offset)
{
    setWordValue(FileOffsetWord, offset);
}

int DatasetPoint::fileOffset() const
{
    return wordValue(FileOffsetWord).toInt();
}
