/*
 * Draws a filter's computed response in place of straight lines between the curve's samples.
 * updateResponse() turns the samples into a dense list of points, and drawCurve() maps the part it
 * is asked for to pixels. The response is cached, so updateResponse() must be called after the
 * samples or the maximum frequency change, or the old curve is drawn.
 */
#include "curveitem.h"

#include "polygonfilter.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <algorithm>
#include <qwt_scale_map.h>

namespace {

// Two response points for every pixel of the whole desktop.
int responsePointCount()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    const int width = screen ? screen->virtualGeometry().width() : 0;
    // A desktop 1920 pixels wide gives 3840 points; without a screen 2048 are used.
    return width > 0 ? 2 * width : 2048;
}

} // namespace

CurveItem::CurveItem()
    : m_maximumFrequency(1000.0)
{ }

CurveItem::~CurveItem() = default;

QVector<QPointF> CurveItem::vertices() const
{
    QVector<QPointF> points;
    points.reserve(int(dataSize()));
    for (size_t i = 0; i < dataSize(); ++i)
        points.append(sample(int(i)));
    return points;
}

void CurveItem::updateResponse()
{
    m_response.clear();
    const QVector<QPointF> points = vertices();
    const int n = points.size();
    // A single vertex is its own response and no vertices give an empty one; the filter runs from
    // two up.
    if (n == 1)
        m_response = points;
    if (n >= 2) {
        QVector<float> freqs(n), amps(n);
        for (int i = 0; i < n; ++i) {
            freqs[i] = float(points[i].x());
            amps[i] = float(points[i].y());
        }
        const int m = responsePointCount();
        QVector<float> outFreqs(m), outAmps(m);
        polygonalFilter(freqs.constData(), amps.constData(), n, outFreqs.data(), outAmps.data(), m,
                        float(2.0 * m_maximumFrequency));
        m_response.resize(m);
        for (int j = 0; j < m; ++j)
            m_response[j] = QPointF(outFreqs[j], outAmps[j]);
    }
    itemChanged();
}

// Index of the first response point at or above the frequency. The binary search needs the points
// in ascending frequency; if all lie below, the result is the size, one past the end, so callers
// clamp it.
int CurveItem::responseIndex(double frequency) const
{
    const auto it = std::lower_bound(m_response.begin(), m_response.end(), frequency,
                                     [](const QPointF &p, double f) { return p.x() < f; });
    return int(it - m_response.begin());
}

void CurveItem::drawCurve(QPainter *painter, int, const QwtScaleMap &xMap, const QwtScaleMap &yMap,
                          const QRectF &, int from, int to) const
{
    if (m_response.isEmpty() || from > to)
        return;
    const int last = m_response.size() - 1;
    // The range counts vertices, not response points, so its ends are looked up by frequency. The
    // first and last vertex stand for the ends of the response, which keeps the parts outside the
    // band in the drawing.
    const int first = from == 0 ? 0 : qMin(responseIndex(sample(from).x()), last);
    const int end = to >= int(dataSize()) - 1 ? last : qMin(responseIndex(sample(to).x()), last);
    if (first > end)
        return;

    QPolygonF line;
    line.reserve(end - first + 3);
    for (int j = first; j <= end; ++j)
        line.append(QPointF(qRound(xMap.transform(m_response[j].x())),
                            qRound(yMap.transform(m_response[j].y()))));

    painter->save();
    if (brush().style() != Qt::NoBrush) {
        // Two corners on the baseline, under the last and the first point, close the area. It is
        // filled without a pen so that only the response itself gets an outline.
        const double base = qRound(yMap.transform(baseline()));
        QPolygonF area = line;
        area.append(QPointF(line.last().x(), base));
        area.append(QPointF(line.first().x(), base));
        painter->setPen(Qt::NoPen);
        painter->setBrush(brush());
        painter->drawPolygon(area);
    }
    painter->setPen(pen());
    painter->setBrush(Qt::NoBrush);
    painter->drawPolyline(line);
    painter->restore();
}
