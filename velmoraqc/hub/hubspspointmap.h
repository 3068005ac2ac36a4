#ifndef HUBSPSPOINTMAP_H
#define HUBSPSPOINTMAP_H

#include <geopoint.h>

#include <QList>

#include <map>

// The points read for one point file, ordered by coordinate. Every point is kept: points at one
// coordinate stay in the order they were added.
class HubSpsPointMap
{
public:
    void add(const GeoPoint &point);
    int count() const;
    bool isEmpty() const;
    // The points whose coordinate at least one other point has.
    int sharedCount() const;
    // The points in order; the map is left empty.
    QList<GeoPoint> takePoints();
    void clear();

private:
    struct Less
    {
        bool operator()(const QPointF &a, const QPointF &b) const;
    };
    std::multimap<QPointF, GeoPoint, Less> m_points;
};

#endif // HUBSPSPOINTMAP_H
