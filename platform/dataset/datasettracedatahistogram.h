#ifndef DATASETTRACEDATAHISTOGRAM_H
#define DATASETTRACEDATAHISTOGRAM_H

#include "dataset_global.h"

#include <QString>
#include <QVector>

// Counts of sample values in the ranges between ascending boundaries: range i holds the values
// in [b[i], b[i+1]); values below the first boundary count in the first range, values at or
// above the last in the last range. Counts are 64-bit, since a dataset can hold more samples
// than an int counts.
class DATASET_EXPORT DatasetTraceDataHistogram
{
public:
    DatasetTraceDataHistogram();
    explicit DatasetTraceDataHistogram(const QVector<float> &ranges);

    // `count` boundaries spaced geometrically from minimum to maximum (both positive, minimum
    // below maximum), the first and last exactly the limits; empty for other arguments.
    static QVector<float> ranges(int count, float minimum, float maximum);

    QVector<float> boundaries() const;
    int rangesCount() const;
    qint64 count(int range) const;
    void setCount(int range, qint64 count);
    // Adds one to the range that holds the value; NaN is not counted.
    void upCount(float value);
    // upCount of each of COUNT values in turn, without a call per value.
    void upCount(const float *values, int count);

    // Text form that fromString reads back exactly.
    QString toString() const;
    // Malformed text leaves an empty histogram and gives false.
    bool fromString(const QString &text);

    bool operator==(const DatasetTraceDataHistogram &other) const;
    bool operator!=(const DatasetTraceDataHistogram &other) const { return !(*this == other); }

    // A bucket of float bit patterns (see bucketOf in the source): the number of boundaries
    // below its least value, and its boundary when it holds exactly one (NaN otherwise).
    struct Bucket
    {
        int start;
        float split;
    };

private:
    void indexBoundaries();

    QVector<float> m_boundaries;
    QVector<qint64> m_counts;
    // Every bucket and one more closing the last, side by side so that a value's look-up reads
    // one place: a value's range is found from its bucket instead of a search over every
    // boundary, with the same result. Built at the first count, so that the many histograms
    // only read and written carry none; left empty when the boundaries are not ascending, for
    // which that search serves.
    QVector<Bucket> m_buckets;
    bool m_indexed = false;
};

#endif // DATASETTRACEDATAHISTOGRAM_H
