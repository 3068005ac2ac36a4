#ifndef MVOFFSETROSEITEM_H
#define MVOFFSETROSEITEM_H

#include <QFont>
#include <QList>
#include <QPen>
#include <QVariant>
#include <QVector>

#include <qwt_plot_item.h>

// One bin's offset rose around the plot origin: a spoke per cache record ("Offset" long, at
// "Angle" degrees counted from the x axis towards negative y), missing offsets left out,
// and angle labels every angleStep degrees clockwise from the top on the circle of the longest
// spoke (50 plot units when there is none).
class MVOffsetRoseItem : public QwtPlotItem
{
public:
    MVOffsetRoseItem();
    ~MVOffsetRoseItem() override;

    // Records of the rose cache format.
    void setData(const QList<QVector<QVariant>> &rows);
    double maxOffset() const { return m_maxOffset; }
    void setPen(const QPen &pen) { m_pen = pen; }
    QPen pen() const { return m_pen; }

    QRectF boundingRect() const override;
    void draw(QPainter *painter, const QwtScaleMap &xMap, const QwtScaleMap &yMap,
              const QRectF &canvasRect) const override;

private:
    void drawLabels(QPainter *painter, const QwtScaleMap &xMap, const QwtScaleMap &yMap) const;

    double m_angleStep = 10.0;
    QList<QVector<QVariant>> m_rows;
    QPen m_pen;
    QFont m_font;
    double m_maxOffset = 0.0;
};

#endif // MVOFFSETROSEITEM_H
