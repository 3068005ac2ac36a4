/*
 * Carries a quadrangle window's vertices between its layer and a plot curve and draws the curve as
 * a closed, filled shape. readWindow and writeWindow copy in opposite directions, so edits to the
 * curve reach the window only when writeWindow is called; a null window or layer leaves both sides
 * as they are.
 */
#include "tdquadranglewindowitem.h"

#include "tdquadranglewindowslayer.h"
#include "tdwindowsobject.h"

#include <qwt_scale_map.h>
#include <qwt_symbol.h>

#include <QPainter>
#include <QPainterPath>

namespace {

TDQuadrangleWindowsLayer *quadrangleLayer(TDWindowsObject *window)
{
    // The cast is unchecked: the window must be one whose layer is a quadrangle layer.
    return window ? static_cast<TDQuadrangleWindowsLayer *>(window->layer()) : nullptr;
}

} // namespace

TDQuadrangleWindowItem::TDQuadrangleWindowItem() = default;

TDQuadrangleWindowItem::~TDQuadrangleWindowItem() = default;

void TDQuadrangleWindowItem::readWindow(TDWindowsObject *window)
{
    if (TDQuadrangleWindowsLayer *layer = quadrangleLayer(window))
        setSamples(layer->vertices());
}

void TDQuadrangleWindowItem::writeWindow(TDWindowsObject *window) const
{
    if (TDQuadrangleWindowsLayer *layer = quadrangleLayer(window))
        layer->setVertices(points());
}

QVector<QPointF> TDQuadrangleWindowItem::points() const
{
    QVector<QPointF> list;
    list.reserve(static_cast<int>(dataSize()));
    for (size_t i = 0; i < dataSize(); ++i)
        list.append(sample(static_cast<int>(i)));
    return list;
}

QPolygonF TDQuadrangleWindowItem::canvasPolygon(const QVector<QPointF> &points,
                                                const QwtScaleMap &xMap, const QwtScaleMap &yMap)
{
    // Rounding happens after the transform to pixels, so 10.4 becomes 10 and 10.5 becomes 11,
    // while the curve's own points keep their full precision.
    QPolygonF polygon;
    polygon.reserve(points.size());
    for (const QPointF &point : points)
        polygon.append(QPointF(qRound(xMap.transform(point.x())),
                               qRound(yMap.transform(point.y()))));
    return polygon;
}

// The second fill lies over the inner half of the outline, so the outline reads as a thin edge
// of the fill rather than a line across it.
void TDQuadrangleWindowItem::drawSeries(QPainter *painter, const QwtScaleMap &xMap,
                                        const QwtScaleMap &yMap, const QRectF &canvasRect, int,
                                        int) const
{
    // The requested index range is ignored, because a closed outline needs all its points at once.
    const int count = static_cast<int>(dataSize());
    if (count == 0)
        return;
    QPainterPath path;
    path.addPolygon(canvasPolygon(points(), xMap, yMap));
    // Joins the last vertex back to the first; without it the stroke would leave that edge open.
    path.closeSubpath();
    painter->save();
    painter->fillPath(path, brush());
    painter->strokePath(path, pen());
    painter->fillPath(path, brush());
    painter->restore();
    // Drawn last, so the corner squares lie over both fills and the outline.
    if (symbol())
        drawSymbols(painter, *symbol(), xMap, yMap, canvasRect, 0, count - 1);
}
