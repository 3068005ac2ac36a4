#ifndef HUBSPSPOINTMAP_H
#define HUBSPSPOINTMAP_H

#include <geopoint.h>

#include <vector>

// The points read for one point file, ordered by coordinate. Every point is kept: points at one
// coordinate stay in the order they were added. They are kept as added and sorted once, when
// first asked for in order: much cheaper than keeping a million of them in order all along.
class HubSpsPointMap
{
public:
    void add(GeoPoint point);
    int count() const;
    bool isEmpty() const;
    // The points whose coordinate at least one other point has.
    int sharedCount();
    // The points in order, held by the map: a writer reads them where they are.
    const std::vector<GeoPoint> &sortedPoints();
    void clear();

private:
    void sort();

    std::vector<GeoPoint> m_points;
    bool m_sorted = true;
};

#endif // HUBSPSPOINTMAP_H
