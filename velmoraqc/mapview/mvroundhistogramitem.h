#ifndef MVROUNDHISTOGRAMITEM_H
#define MVROUNDHISTOGRAMITEM_H

#include <palette.h>

#include <QFont>
#include <QMap>
#include <QPair>

#include <qwt_plot_item.h>

// A rose of counts over angle sectors and distance rings, centred on the plot origin: each
// occupied (sector, ring) cell is a wedge coloured by its count, over black range circles and
// black spokes labelled in degrees. Angle θ lies along (sin θ, cos θ), clockwise from the top,
// for the spokes and the wedges alike. Steps that are not finite and positive draw nothing.
class MVRoundHistogramItem : public QwtPlotItem
{
public:
    MVRoundHistogramItem();
    ~MVRoundHistogramItem() override;

    void setAngleStep(double step) { m_angleStep = step; }
    double angleStep() const { return m_angleStep; }
    void setOffsetStep(double step) { m_offsetStep = step; }
    double offsetStep() const { return m_offsetStep; }
    void setFont(const QFont &font) { m_font = font; }
    QFont font() const { return m_font; }
    void setPalette(const Palette &palette) { m_palette = palette; }
    Palette palette() const { return m_palette; }

    // Counts by (sector, ring); derives the radius from the farthest ring and the largest count.
    void setData(const QMap<QPair<int, int>, int> &counts);
    double radius() const { return m_radius; }
    int maximumCount() const { return m_maximumCount; }

    void draw(QPainter *painter, const QwtScaleMap &xMap, const QwtScaleMap &yMap,
              const QRectF &canvasRect) const override;
    QRectF boundingRect() const override;

private:
    bool hasSteps() const;
    void drawWedges(QPainter *painter, const QwtScaleMap &xMap, const QwtScaleMap &yMap) const;
    void drawSpokes(QPainter *painter, const QwtScaleMap &xMap, const QwtScaleMap &yMap) const;

    double m_angleStep = 0.0;
    double m_offsetStep = 0.0;
    QMap<QPair<int, int>, int> m_counts;
    QFont m_font;
    Palette m_palette;
    double m_radius = 0.0;
    int m_maximumCount = 0;
};

#endif // MVROUNDHISTOGRAMITEM_H
