#include "hubspspointmap.h"

#include <pointorder.h>

bool HubSpsPointMap::Less::operator()(const QPointF &a, const QPointF &b) const
{
    return a < b;
}

void HubSpsPointMap::add(const GeoPoint &point)
{
    // A multimap inserts behind the equal keys it already holds.
    m_points.emplace(point.coordinate(), point);
}

int HubSpsPointMap::count() const
{
    return int(m_points.size());
}

bool HubSpsPointMap::isEmpty() const
{
    return m_points.empty();
}

int HubSpsPointMap::sharedCount() const
{
    int shared = 0;
    for (auto it = m_points.begin(); it != m_points.end();) {
        const auto end = m_points.upper_bound(it->first);
        const int n = int(std::distance(it, end));
        if (n > 1)
            shared += n;
        it = end;
    }
    return shared;
}

QList<GeoPoint> HubSpsPointMap::takePoints()
{
    QList<GeoPoint> points;
    points.reserve(count());
    for (auto &entry : m_points)
        points.append(std::move(entry.second));
    m_points.clear();
    return points;
}

void HubSpsPointMap::clear()
{
    m_points.clear();
}
