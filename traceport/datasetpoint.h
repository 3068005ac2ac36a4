#ifndef DATASETPOINT_H
#define DATASETPOINT_H

#include "traceport_global.h"

#include <geopoint.h>

// A point of a dataset's point files: its map coordinate and three words, the original X and Y
// (doubles) and the offset of its record in the file the point refers to (int).
class TRACEPORT_EXPORT DatasetPoint : public GeoPoint
{
public:
    enum Word { OriginalXWord = 0, OriginalYWord = 1, FileOffsetWord = 2, WordCount = 3 };

    DatasetPoint();
    // Copies the point with its words as they are.
    DatasetPoint(const GeoPoint &point);
    DatasetPoint(const DatasetPoint &other) = default;
    DatasetPoint &operator=(const DatasetPoint &other) = default;
    DatasetPoint &operator=(const GeoPoint &point);
    ~DatasetPoint() override;

    void setOriginalCoordinate(const QPointF &point);
    // The original coordinate rounded to whole numbers (halves toward positive infinity).
    QPointF originalCoordinate() const;

    void setFileOffset(int offset);
    int fileOffset() const;
};

#endif // DATASETPOINT_H
