/*
 * Keeps a trace list with an index into it and paints the chosen trace in the highlight colour,
 * taking geometry and drawing method from the parent traces layer. The static helpers turn scene
 * positions into indexes by the same spacing that paint() uses.
 */
#include "tdactivetracelayer.h"

#include "tdactivetracestatusbarsettings.h"
#include "tdnamespace.h"
#include "tdtraceslayer.h"
#include "tdtraceslayerparameters.h"
#include "tracedrawing.h"

#include <QPainter>

namespace {
const int WiggleMethod = 1;
const int ColorMethod = 2;

QPen highlightPen(QColor color)
{
    // Only the outline is made opaque; the fill colour passed on by paint() keeps its own alpha.
    color.setAlpha(255);
    QPen pen(QBrush(color), 2.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    // A cosmetic pen stays 2 pixels wide at any zoom.
    pen.setCosmetic(true);
    return pen;
}
} // namespace

TDActiveTraceLayer::TDActiveTraceLayer() = default;

TDActiveTraceLayer::~TDActiveTraceLayer() = default;

void TDActiveTraceLayer::setTrace(const TDTraceSet &traces, int index)
{
    m_traces = traces;
    m_index = index;
}

void TDActiveTraceLayer::dropTraces()
{
    m_traces = TDTraceSet();
}

DatasetTrace *TDActiveTraceLayer::trace() const
{
    return m_index >= 0 && m_index < m_traces.count() ? m_traces.at(m_index) : nullptr;
}

int TDActiveTraceLayer::clampedIndex(int index, int count)
{
    // qMax keeps the upper bound from falling to -1 for an empty list, as qBound needs a minimum
    // not above the maximum.
    return qBound(0, index, qMax(0, count - 1));
}

int TDActiveTraceLayer::traceIndexAt(double x, int count)
{
    // Trace i stands at (i + 1) spacings, hence the -1: x at 2.4 spacings rounds to 2 and gives
    // index 1.
    return clampedIndex(qRound(x / TDNameSpace::TraceSpacing) - 1, count);
}

QRectF TDActiveTraceLayer::boundingRect() const
{
    const QGraphicsItem *traces = parentItem();
    return traces ? traces->boundingRect() : QRectF();
}

void TDActiveTraceLayer::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    // Null without a parent or with one of another type; nothing is drawn then.
    const auto *traces = dynamic_cast<const TDTracesLayer *>(parentItem());
    DatasetTrace *active = trace();
    if (!traces || !active || !m_settings || !traces->parameters())
        return;
    const QColor color = m_settings->color();
    const QPen pen = highlightPen(color);
    const double x = (m_index + 1) * TDNameSpace::TraceSpacing;
    const int method = traces->parameters()->visualizationMethod();
    if (method == WiggleMethod)
        drawTraceWiggle(painter, active, x, traces->amplitude(), traces->sampleRate(),
                        traces->sampleCount(), traces->parameters(), pen, color);
    else if (method == ColorMethod)
        drawFilledPolygon(painter, x, traces->sampleRate(), traces->sampleCount(), pen, color);
}
