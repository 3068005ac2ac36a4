#ifndef TDQUADRANGLEWINDOWITEM_H
#define TDQUADRANGLEWINDOWITEM_H

#include <qwt_plot_curve.h>

class TDWindowsObject;

// A quadrangle window on a plot: its vertices are the curve's points, drawn as one closed,
// filled outline with the corners on whole pixels and the curve's symbol at every vertex.
class TDQuadrangleWindowItem : public QwtPlotCurve
{
public:
    TDQuadrangleWindowItem();
    ~TDQuadrangleWindowItem() override;

    // The curve takes a copy of the window's vertices.
    void readWindow(TDWindowsObject *window);
    // The window takes a copy of the curve's points as its vertices.
    void writeWindow(TDWindowsObject *window) const;

    // The curve's points, in order.
    QVector<QPointF> points() const;
    // The points in canvas pixels, each rounded to a whole pixel with halves rounded upwards.
    static QPolygonF canvasPolygon(const QVector<QPointF> &points, const QwtScaleMap &xMap,
                                   const QwtScaleMap &yMap);

protected:
    void drawSeries(QPainter *painter, const QwtScaleMap &xMap, const QwtScaleMap &yMap,
                    const QRectF &canvasRect, int from, int to) const override;
};

#endif // TDQUADRANGLEWINDOWITEM_H
