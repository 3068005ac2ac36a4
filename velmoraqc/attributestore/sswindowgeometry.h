#ifndef SSWINDOWGEOMETRY_H
#define SSWINDOWGEOMETRY_H

#include "windownamespace.h"

#include <QPointF>
#include <QVector>

// What the attribute calculation reads of one analysis window opened in the trace display:
// where the window lies, never how it is drawn. Times in microseconds, the velocity in distance
// per microsecond, positions along the limitation word. Only the fields of its kind are used.
struct SSWindowGeometry
{
    int id = -1; // the scene object's id, which keys the window's ranges in the trace table
    int parentId = -1; // the stored window's id
    WindowNameSpace::Type kind = WindowNameSpace::UndefinedWindow;
    WindowNameSpace::LimitationType limitationType = WindowNameSpace::UndefinedLimitation;

    // A quadrangle: its vertices in drawing order, closed from the last back to the first.
    QVector<QPointF> vertices;

    // A moveout curve: centred on sqrt((h / v)^2 + t0^2), timeWindowSize long, for h strictly
    // between the limitations; none for a velocity that is not positive.
    double waveVelocity = 0.0;
    double timeZero = 0.0;
    double timeWindowSize = 0.0;
    double minimumLimitation = 0.0;
    double maximumLimitation = 0.0;
};

#endif // SSWINDOWGEOMETRY_H
