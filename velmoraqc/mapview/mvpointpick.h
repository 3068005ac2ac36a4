#ifndef MVPOINTPICK_H
#define MVPOINTPICK_H

#include <geopoint.h>

#include <QPointF>
#include <QRectF>
#include <QVector>

class MVObject;
class QGraphicsSceneMouseEvent;

// Finds the point a click on the map means. The reach and the thinning come from the view the
// click came through, so the square covers the same screen area at every zoom: points are asked
// within the scene length of a 15 x 15 pixel diagonal on each side of the click, thinned at the
// length of a 10 x 10 pixel one. The nearest point by squared distance wins; only a strictly
// nearer one replaces it, so on a tie the first met stays.
class MVPointPick
{
public:
    // A point found in an object's point file.
    struct Hit
    {
        MVObject *object = nullptr;
        GeoPoint point;
        double squaredDistance = 0;

        bool isValid() const { return object != nullptr; }
    };

    MVPointPick(const QPointF &position, double thinning, double reach);
    // From the press's scene position and the view of the widget it reached.
    static MVPointPick fromEvent(const QGraphicsSceneMouseEvent *event);

    QPointF position() const { return m_position; }
    // d10: the thinning factor of the point file queries.
    double thinning() const { return m_thinning; }
    // d15: how far the square reaches on each side of the position.
    double reach() const { return m_reach; }
    QRectF square() const;
    double squaredDistance(const QPointF &point) const;

    // The nearest point inside the square of the point files drawn by the objects of the mask,
    // the objects taken from the topmost layer down, hidden ones included.
    Hit nearestPoint(int mask) const;
    // The index of the nearest of the points that lie inside the square; -1 for none.
    int nearestInside(const QVector<QPointF> &points) const;

private:
    QPointF m_position;
    double m_thinning;
    double m_reach;
};

#endif // MVPOINTPICK_H
