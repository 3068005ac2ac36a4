#ifndef MVBASEMAPFIT_H
#define MVBASEMAPFIT_H

#include <QPointF>
#include <QVector>

// Fitting a basemap to its anchor points: the quadrilateral follows the anchors from where they
// were to where they go. Both the edit mode's anchor drag and the settings page's anchor table
// go through here.
namespace MVBasemapFit {

// The vertexes moved so that the image follows the anchors, by their number:
// - one: moved by the anchor's displacement;
// - two: a similarity (rotation, uniform scale and move), so the image keeps its shape; the third
//   pair is each anchor pair's first point plus its second turned by 90 degrees about it;
// - three: the affine map of the three pairs;
// - none: unchanged.
// False (and *result untouched) when the counts differ, exceed three, or no map exists, as for
// anchors that meet or three on one line, and when the targets would fold a convex
// quadrilateral flat.
bool fitToAnchors(const QVector<QPointF> &oldAnchors, const QVector<QPointF> &newAnchors,
                  const QVector<QPointF> &vertexes, QVector<QPointF> *result);

} // namespace MVBasemapFit

#endif // MVBASEMAPFIT_H
