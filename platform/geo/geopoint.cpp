/*
 * Keeps a coordinate and its values by position; setWordCount or setWordValues must make room
 * before setWordValue has an effect.
 */
#include "geopoint.h"

GeoPoint::GeoPoint(const QPointF &coordinate)
    : m_coordinate(coordinate)
{ }

GeoPoint::~GeoPoint() = default;

void GeoPoint::setWordCount(int count)
{
    // Growing adds null values, shrinking drops the last ones, and a negative count empties the
    // list.
    m_values.resize(qMax(0, count));
}

QVariant GeoPoint::wordValue(int index) const
{
    return m_values.value(index);
}

void GeoPoint::setWordValue(int index, const QVariant &value)
{
    if (index >= 0 && index < m_values.size())
        m_values[index] = value;
}

bool GeoPoint::operator==(const GeoPoint &other) const
{
    // Exact: a stored point must come back unmoved, not merely close.
    return m_coordinate.x() == other.m_coordinate.x() && m_coordinate.y() == other.m_coordinate.y()
        && m_values == other.m_values;
}
