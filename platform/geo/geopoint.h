#ifndef GEOPOINT_H
#define GEOPOINT_H

#include "geo_global.h"

#include <QPointF>
#include <QVariant>
#include <QVector>

// A map coordinate with one value per word of its file's format, by position.
class GEO_EXPORT GeoPoint
{
public:
    GeoPoint() = default;
    explicit GeoPoint(const QPointF &coordinate);
    GeoPoint(const GeoPoint &other) = default;
    GeoPoint &operator=(const GeoPoint &other) = default;
    // Sorts and containers move points: a copy would count the values' references up and down.
    GeoPoint(GeoPoint &&other) noexcept = default;
    GeoPoint &operator=(GeoPoint &&other) noexcept = default;
    virtual ~GeoPoint();

    QPointF coordinate() const { return m_coordinate; }
    void setCoordinate(const QPointF &coordinate) { m_coordinate = coordinate; }

    int wordCount() const { return m_values.size(); }
    void setWordCount(int count);
    // The value at the position; a null value outside the word range.
    QVariant wordValue(int index) const;
    // Ignored outside the word range: the word count fixes the layout.
    void setWordValue(int index, const QVariant &value);
    QVector<QVariant> wordValues() const { return m_values; }
    void setWordValues(const QVector<QVariant> &values) { m_values = values; }

    bool operator==(const GeoPoint &other) const;
    bool operator!=(const GeoPoint &other) const { return !(*this == other); }

private:
    QPointF m_coordinate;
    QVector<QVariant> m_values;
};

Q_DECLARE_METATYPE(GeoPoint)

#endif // GEOPOINT_H
