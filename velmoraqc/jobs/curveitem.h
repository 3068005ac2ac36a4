#ifndef CURVEITEM_H
#define CURVEITEM_H

#include <QVector>
#include <qwt_plot_curve.h>

// The band of the band-pass filter on its editor's plot. Its samples are the band's vertices,
// shown as symbols; the line drawn is the filter's computed response, so that the curve seen is
// the filter that runs.
class CurveItem : public QwtPlotCurve
{
public:
    CurveItem();
    ~CurveItem() override;

    double maximumFrequency() const { return m_maximumFrequency; }
    void setMaximumFrequency(double frequency) { m_maximumFrequency = frequency; }

    QVector<QPointF> vertices() const;
    QVector<QPointF> response() const { return m_response; }
    // Recomputes the response from the vertices and tells the plot.
    void updateResponse();

protected:
    void drawCurve(QPainter *painter, int style, const QwtScaleMap &xMap, const QwtScaleMap &yMap,
                   const QRectF &canvasRect, int from, int to) const override;

private:
    int responseIndex(double frequency) const;

    double m_maximumFrequency;
    QVector<QPointF> m_response;
};

#endif // CURVEITEM_H
