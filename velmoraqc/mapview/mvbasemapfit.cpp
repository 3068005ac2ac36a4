/*
 * Moves a basemap's quadrilateral along with its anchor points. fitToAnchors() picks the map by
 * the number of pairs: a plain shift for one, otherwise a LinearTransform solved from three pairs.
 * The mapped shape is checked before *result is written, so a refused fit leaves the caller's
 * vertexes alone.
 */
#include "mvbasemapfit.h"

#include <lineartransform.h>
#include <polygonfunctions.h>

namespace {

// b turned by 90 degrees about a.
QPointF quarterTurn(const QPointF &a, const QPointF &b)
{
    const QPointF d = b - a;
    return a + QPointF(-d.y(), d.x());
}

} // namespace

bool MVBasemapFit::fitToAnchors(const QVector<QPointF> &oldAnchors,
                                const QVector<QPointF> &newAnchors,
                                const QVector<QPointF> &vertexes, QVector<QPointF> *result)
{
    if (oldAnchors.size() != newAnchors.size())
        return false;
    LinearTransform transform;
    switch (oldAnchors.size()) {
    case 0:
        *result = vertexes;
        return true;
    case 1: {
        const QPointF d = newAnchors.at(0) - oldAnchors.at(0);
        QVector<QPointF> moved = vertexes;
        for (QPointF &vertex : moved)
            vertex += d;
        *result = moved;
        return true;
    }
    case 2: {
        const QPointF &a0 = oldAnchors.at(0);
        const QPointF &a1 = oldAnchors.at(1);
        const QPointF &t0 = newAnchors.at(0);
        const QPointF &t1 = newAnchors.at(1);
        // The turned points supply the third pair. Both sides turn the same way, so the image can
        // rotate and scale but never mirror; the points (1, 1) and (3, 1) give (1, 3).
        if (!transform.solve(a0, a1, quarterTurn(a0, a1), t0, t1, quarterTurn(t0, t1)))
            return false;
        break;
    }
    case 3:
        if (!transform.solve(oldAnchors, newAnchors))
            return false;
        break;
    default:
        return false;
    }
    // Targets that meet or line up would fold the image into a line or a point.
    const QVector<QPointF> mapped = transform.values(vertexes);
    // A quadrilateral that was not convex beforehand is let through unchecked.
    if (convexQuad(vertexes) && !convexQuad(mapped))
        return false;
    *result = mapped;
    return true;
}
