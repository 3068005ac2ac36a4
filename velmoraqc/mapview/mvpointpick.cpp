/*
 * Turns a click into a square in scene units and searches it for the closest point. fromEvent
 * derives the reach and the thinning from the view, square() filters the candidates, and both
 * searches compare squared distances, which rank points as true distances would without a square
 * root. nearestPoint asks the files of the map's layers, nearestInside goes through a given list.
 */
#include "mvpointpick.h"

#include "mvobject.h"
#include "mvsceneeventhandler.h"

#include <geopointfile.h>
#include <hubpointslayer.h>

#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QLineF>

namespace {

// The scene length of the diagonal from pixel (0, 0) to pixel (n, n) of the view.
double diagonal(const QGraphicsView *view, int n)
{
    // Without rotation and at 2 scene units a pixel, n = 10 spans 20 by 20 units, so the result is
    // about 28.3.
    return QLineF(view->mapToScene(QPoint(0, 0)), view->mapToScene(QPoint(n, n))).length();
}

} // namespace

MVPointPick::MVPointPick(const QPointF &position, double thinning, double reach)
    : m_position(position)
    , m_thinning(thinning)
    , m_reach(reach)
{ }

MVPointPick MVPointPick::fromEvent(const QGraphicsSceneMouseEvent *event)
{
    QWidget *widget = event->widget();
    const auto *view =
        widget ? qobject_cast<const QGraphicsView *>(widget->parentWidget()) : nullptr;
    // Without a view the reach is 0: the square has no width, QRectF::contains accepts no point in
    // it, and both searches find nothing.
    if (!view)
        return MVPointPick(event->scenePos(), 0, 0);
    return MVPointPick(event->scenePos(), diagonal(view, 10), diagonal(view, 15));
}

QRectF MVPointPick::square() const
{
    return QRectF(m_position.x() - m_reach, m_position.y() - m_reach, 2 * m_reach, 2 * m_reach);
}

double MVPointPick::squaredDistance(const QPointF &point) const
{
    const double dx = point.x() - m_position.x();
    const double dy = point.y() - m_position.y();
    return dx * dx + dy * dy;
}

MVPointPick::Hit MVPointPick::nearestPoint(int mask) const
{
    Hit best;
    const QRectF area = square();
    for (MVObject *object : MVSceneEventHandler::objectsByZOrder(mask, false)) {
        auto *layer = dynamic_cast<HubPointsLayer *>(object->layer());
        GeoPointFile *file = layer ? layer->pointFile() : nullptr;
        if (!file)
            continue;
        // The file answers whole cells meeting the square; a click means only what lies inside.
        for (const GeoPoint &point : file->points(area, m_thinning, true)) {
            if (!area.contains(point.coordinate()))
                continue;
            const double d2 = squaredDistance(point.coordinate());
            // Objects come from the top layer down, so at equal distance the upper layer's point
            // stays.
            if (best.isValid() && !(d2 < best.squaredDistance))
                continue;
            best.object = object;
            best.point = point;
            best.squaredDistance = d2;
        }
    }
    return best;
}

int MVPointPick::nearestInside(const QVector<QPointF> &points) const
{
    const QRectF area = square();
    // For a click at (0, 0) with reach 20, the points (30, 0), (3, 4) and (4, 3) give index 1: the
    // first lies outside, the other two tie at 25.
    int best = -1;
    double bestDistance = 0;
    for (int i = 0; i < points.size(); ++i) {
        if (!area.contains(points.at(i)))
            continue;
        const double d2 = squaredDistance(points.at(i));
        if (best < 0 || d2 < bestDistance) {
            best = i;
            bestDistance = d2;
        }
    }
    return best;
}
