#ifndef POLYGONITEM_H
#define POLYGONITEM_H

#include <QColor>
#include <QPen>
#include <QVector>
#include <qwt_plot_item.h>

// A closed polygon in plot coordinates, filled with one colour and outlined with a pen
// (for example a frequency band over a spectrum). The owner replots after changes.
class PolygonItem : public QwtPlotItem
{
public:
    PolygonItem();
    ~PolygonItem() override;

    void setPolygon(const QVector<QPointF> &polygon);
    QVector<QPointF> polygon() const;
    void setPen(const QPen &pen);
    QPen pen() const;
    void setColor(const QColor &color);
    QColor color() const;

    void draw(QPainter *painter, const QwtScaleMap &xMap, const QwtScaleMap &yMap,
              const QRectF &canvasRect) const override;
    QRectF boundingRect() const override;

private:
    QVector<QPointF> m_polygon;
    QPen m_pen;
    QColor m_color;
};

#endif // POLYGONITEM_H
