/*
 * Gathers points cheaply and orders them on demand: add drops the sorted flag, and sort, which
 * sortedPoints and sharedCount call first, does nothing while the flag holds.
 */
#include "hubspspointmap.h"

#include <pointorder.h>

#include <algorithm>
#include <utility>

void HubSpsPointMap::add(GeoPoint point)
{
    m_points.push_back(std::move(point));
    m_sorted = false;
}

int HubSpsPointMap::count() const
{
    return int(m_points.size());
}

bool HubSpsPointMap::isEmpty() const
{
    return m_points.empty();
}

void HubSpsPointMap::sort()
{
    if (m_sorted)
        return;
    // Stable, so that points at one coordinate keep the order they were added in.
    std::stable_sort(m_points.begin(), m_points.end(), [](const GeoPoint &a, const GeoPoint &b) {
        return a.coordinate() < b.coordinate();
    });
    m_sorted = true;
}

int HubSpsPointMap::sharedCount()
{
    sort();
    const auto same = [](const GeoPoint &a, const GeoPoint &b) {
        return !(a.coordinate() < b.coordinate()) && !(b.coordinate() < a.coordinate());
    };
    // After the sort, points at one coordinate are neighbours, so one pass finds each run.
    // Coordinates A, A, B, C, C give 2 + 2 = 4; the lone B adds nothing.
    int shared = 0;
    for (auto it = m_points.cbegin(); it != m_points.cend();) {
        auto end = it + 1;
        while (end != m_points.cend() && same(*it, *end))
            ++end;
        if (end - it > 1)
            shared += int(end - it);
        it = end;
    }
    return shared;
}

const std::vector<GeoPoint> &HubSpsPointMap::sortedPoints()
{
    sort();
    return m_points;
}

void HubSpsPointMap::clear()
{
    m_points = {};
    m_sorted = true;
}
