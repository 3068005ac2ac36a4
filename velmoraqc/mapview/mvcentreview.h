#ifndef MVCENTREVIEW_H
#define MVCENTREVIEW_H

class QPointF;

// Moves the map's view, keeping its size, so that the point lies in its middle; a point already
// in sight leaves the view where it is. Returns whether the view moved.
bool mvCentreViewOn(const QPointF &point);

#endif // MVCENTREVIEW_H
