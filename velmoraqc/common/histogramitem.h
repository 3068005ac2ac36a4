#ifndef HISTOGRAMITEM_H
#define HISTOGRAMITEM_H

#include <QColor>
#include <QPen>
#include <QVector>
#include <qwt_plot_item.h>

// One bar of a histogram: its x interval, its height (0: no bar) and its colour.
struct HistogramBar
{
    double minimum = 0.0;
    double maximum = 0.0;
    int count = 0;
    QColor color;
};

// Coloured histogram bars over a baseline of 0.001 (so that a logarithmic y axis works too).
// The bars are given in increasing x order. The owner replots after changes.
class HistogramItem : public QwtPlotItem
{
public:
    HistogramItem();
    ~HistogramItem() override;

    // Without bars the bounding rectangle is null and nothing is drawn.
    void setData(const QVector<HistogramBar> &data);
    QVector<HistogramBar> data() const;
    void setOutline(bool outline);
    bool outline() const;

    void draw(QPainter *painter, const QwtScaleMap &xMap, const QwtScaleMap &yMap,
              const QRectF &canvasRect) const override;
    QRectF boundingRect() const override;

private:
    QVector<HistogramBar> m_data;
    bool m_outline;
    QPen m_pen;
    QRectF m_boundingRect;
};

#endif // HISTOGRAMITEM_H
