/*
 * Draws part of one trace: x of the vertices is the trace index, y of the first the start time and
 * y of the second the end time. modify dresses and places a marker at each end, while paint fills
 * a band or redraws the wiggle, as the visualisation method of the traces layer asks. Both need
 * the settings and two vertices before they show anything.
 */
#include "tdinteractivetoolstracesegmentlayer.h"

#include "controlnodelayer.h"
#include "datasetnamespace.h"
#include "datasettrace.h"
#include "tdinteractivetoolstracesegmentsettings.h"
#include "tdnamespace.h"
#include "tdtraceslayer.h"
#include "tdtraceslayerparameters.h"
#include "tracedrawing.h"

#include <QPainter>
#include <cmath>

namespace {
const int WiggleMethod = 1;
const int ColorMethod = 2;
} // namespace

TDInteractiveToolsTraceSegmentLayer::TDInteractiveToolsTraceSegmentLayer()
{
    for (ControlNodeLayer *&marker : m_markers)
        marker = new ControlNodeLayer(this);
}

TDInteractiveToolsTraceSegmentLayer::~TDInteractiveToolsTraceSegmentLayer() = default;

void TDInteractiveToolsTraceSegmentLayer::setSettings(
    const TDInteractiveToolsTraceSegmentSettings *settings)
{
    // Kept with its own type because modify takes the marker shape from it; the base class is
    // given the same settings.
    m_settings = settings;
    setRegionSettings(settings);
}

QPolygonF TDInteractiveToolsTraceSegmentLayer::band(double x, double start, double end)
{
    const double spacing = TDNameSpace::TraceSpacing;
    // One spacing wide around the trace, which stands at x + 1 spacings: for x = 4 the band runs
    // from 4.5 to 5.5.
    return QPolygonF({ QPointF((x + 0.5) * spacing, start), QPointF((x + 1.5) * spacing, start),
                       QPointF((x + 1.5) * spacing, end), QPointF((x + 0.5) * spacing, end) });
}

void TDInteractiveToolsTraceSegmentLayer::modify()
{
    GraphicsLayer::modify();
    const QVector<QPointF> ends = vertices();
    if (!m_settings || ends.size() < 2)
        return;
    // The markers get their shape and position only here, so changed settings or vertices show on
    // them after the next modify.
    for (int i = 0; i < 2; ++i) {
        m_markers[i]->setPixmap(m_settings->vertexShape().pixmap());
        m_markers[i]->setPos(scenePoint(ends.at(i)));
    }
}

void TDInteractiveToolsTraceSegmentLayer::paint(QPainter *painter, const QStyleOptionGraphicsItem *,
                                                QWidget *)
{
    const TDTracesLayer *traces = tracesLayer();
    const QVector<QPointF> ends = vertices();
    if (!traces || !traces->parameters() || !m_settings || ends.size() < 2)
        return;
    const QColor color = m_settings->color();
    const QPen pen = toolPen(color);
    const double x = ends.at(0).x();
    const double start = ends.at(0).y();
    const double end = ends.at(1).y();
    const int method = traces->parameters()->visualizationMethod();
    painter->save();
    if (method == ColorMethod) {
        QPainterPath path;
        path.addPolygon(band(x, start, end));
        path.closeSubpath();
        painter->fillPath(path, QBrush(color));
        painter->setPen(pen);
        painter->drawPath(path);
    } else if (method == WiggleMethod) {
        const int t = int(x);
        const TDTraceSet shown = traces->traces();
        const int interval = traces->sampleRate();
        const int count = traces->sampleCount();
        DatasetTrace *trace = t >= 0 && t < shown.count() ? shown.at(t) : nullptr;
        // Skips a trace with fewer samples than the count passed to the drawing functions below.
        // The interval must be positive because the row limits are divided by it.
        if (trace && trace->data() && trace->dataCount() >= count && interval > 0) {
            // Only the segment's rows, and of those only the visible ones.
            TraceRowRange rows = traceVisibleRows(
                painter->transform().inverted().mapRect(painter->viewport()), interval, count);
            // Rounds inwards to rows inside the segment: with interval 4, start 10 and end 21 the
            // limits are rows 3 and 5, at 12 and 20. A segment lying between two rows leaves the
            // range empty, and nothing is drawn.
            rows.first = qMax(rows.first, int(std::ceil(start / interval)));
            rows.last = qMin(rows.last, int(std::floor(end / interval)));
            if (!rows.isEmpty()) {
                const double sceneX = (t + 1) * TDNameSpace::TraceSpacing;
                const double offset =
                    trace->headerValue(DatasetNameSpace::toString(DatasetNameSpace::OffsetWord));
                const QPolygonF points =
                    traceWigglePoints(trace->data(), sceneX, traces->amplitude(), interval, count,
                                      traces->parameters(), offset, rows);
                // The area is filled first so that the outline lies on top of it.
                painter->fillPath(traceWiggleArea(points, sceneX, interval, count), QBrush(color));
                painter->setRenderHint(QPainter::Antialiasing,
                                       traces->parameters()->applyAntialiasing());
                painter->setPen(pen);
                painter->drawPolyline(points);
            }
        }
    }
    painter->restore();
}
