/*
 * Draws the traces of one TDTraceSet in item units, traces side by side along x and samples down
 * y. A paint must pass drawable(), then goes to drawWiggle() or drawColor() by the visualization
 * method; both limit themselves to drawArea(), thin the traces through thinningStep() and apply
 * the moveout that offsetOf() feeds. Wiggles go through the painter's transform as vectors, while
 * colours are computed per device pixel into image bands.
 */
#include "tdtraceslayer.h"

#include "datasetnamespace.h"
#include "fuzzycompare.h"
#include "tdnamespace.h"
#include "tdtraceslayerparameters.h"
#include "tdtracesrange.h"
#include "tracedrawing.h"

#include <QPainter>
#include <QStyleOptionGraphicsItem>
#include <cmath>

namespace {
using TDNameSpace::TraceSpacing;
const int ColorTableSize = 4096;
// Pixels of one image of the colour drawing, so no buffer of the whole device is needed: 256
// rows of a screen, fewer of a wide saved image.
const int BandPixels = 1920 * 256;

// Trace 0 stands one spacing in from the left edge, at x = 100 for a spacing of 100, which leaves
// its wiggle room to swing left.
double traceX(int i)
{
    return (i + 1) * TraceSpacing;
}

// The device rows and columns of the colour cells and the samples at their corners, mapped
// and moved out once per paint.
struct ColorGrid
{
    QVector<int> traces; // drawn traces left to right; the last closes the last cell
    QVector<int> xs;
    QVector<int> ys; // device y of rows rows.first..rows.last
    TDIndexRange rows;
    QVector<QVector<float>> values; // per drawn trace, rows.first..rows.last as shown
};

// The rows of a trace as the colour image shows them: moved out, zero outside the band.
QVector<float> shownValues(const DatasetTrace *trace, const TraceMoveout &moveout,
                           const TDIndexRange &rows, int count)
{
    QVector<float> values(rows.last - rows.first + 1, 0.0f);
    for (qint64 row = rows.first; row <= rows.last; ++row) {
        if (row >= moveout.windowFirst && row <= moveout.windowLast)
            values[int(row - rows.first)] = traceSampleAt(trace->data(), row + moveout.shift, count);
    }
    return values;
}
} // namespace

TDTracesLayer::TDTracesLayer()
    : GraphicsLayer(nullptr, LayerType)
{
    setFlag(QGraphicsItem::ItemClipsToShape);
    // Without this flag Qt passes the whole bounding rectangle as exposedRect, and drawArea()
    // could narrow a paint only to the viewport.
    setFlag(QGraphicsItem::ItemUsesExtendedStyleOption);
    setCacheMode(QGraphicsItem::DeviceCoordinateCache);
    setZValue(10);
}

TDTracesLayer::~TDTracesLayer() = default;

void TDTracesLayer::modify()
{
    const bool color = m_parameters && m_parameters->visualizationMethod() == 2;
    const CacheMode mode = color ? QGraphicsItem::NoCache : QGraphicsItem::DeviceCoordinateCache;
    // Setting the mode it has would drop the wiggles' pixmap, which the base keeps when it can.
    if (cacheMode() != mode)
        setCacheMode(mode);
    GraphicsLayer::modify();
}

void TDTracesLayer::setAmplitudeRange(float minimum, float maximum)
{
    m_minimumAmplitude = minimum;
    m_maximumAmplitude = maximum;
}

QRectF TDTracesLayer::boundingRect() const
{
    // Colour fills the gaps between traces, so n traces span n - 1 spacings; wiggles get a spare
    // spacing on either side. Five traces at spacing 100 give x 100..500 in colour and 0..600 as
    // wiggles.
    const int n = m_traces.count();
    const double height = double(qMax(0, m_sampleCount - 1)) * m_sampleRate;
    if (m_parameters && m_parameters->visualizationMethod() == 2)
        return QRectF(TraceSpacing, 0, qMax(0, n - 1) * TraceSpacing, height);
    return QRectF(0, 0, (n + 1) * TraceSpacing, height);
}

void TDTracesLayer::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *)
{
    if (!m_parameters || !drawable())
        return;
    if (m_parameters->visualizationMethod() == 1)
        drawWiggle(painter, option);
    else if (m_parameters->visualizationMethod() == 2)
        drawColor(painter, option);
}

bool TDTracesLayer::drawable() const
{
    if (m_traces.isEmpty() || m_sampleRate <= 0 || m_sampleCount <= 0)
        return false;
    // The drawing code works with m_sampleCount, not each trace's own count, so one short or null
    // trace anywhere stops the whole paint.
    for (const DatasetTrace *trace : m_traces.list()) {
        if (!trace || !trace->data() || trace->dataCount() < m_sampleCount)
            return false;
    }
    return true;
}

QRectF TDTracesLayer::drawArea(QPainter *painter, const QStyleOptionGraphicsItem *option) const
{
    const QRectF viewport = painter->transform().inverted().mapRect(QRectF(painter->viewport()));
    return option ? option->exposedRect.intersected(viewport) : viewport;
}

int TDTracesLayer::thinningStep(QPainter *painter) const
{
    if (!m_fitToView)
        return 1;
    // Taking the distance between two mapped points drops the translation. If 3 pixels cover 450
    // units at a spacing of 100, every fourth trace is drawn.
    const QTransform inverse = painter->transform().inverted();
    return tdThinningStep(QLineF(inverse.map(QPointF(0, 0)), inverse.map(QPointF(3, 0))).length());
}

double TDTracesLayer::offsetOf(const DatasetTrace *trace) const
{
    if (!m_parameters->applyLmo())
        return 0.0;
    return trace->headerValue(DatasetNameSpace::toString(DatasetNameSpace::OffsetWord));
}

void TDTracesLayer::drawWiggle(QPainter *painter, const QStyleOptionGraphicsItem *option)
{
    const QRectF area = drawArea(painter, option);
    const TDIndexRange traces = tdVisibleTraces(area, m_traces.count(), thinningStep(painter));
    const TraceRowRange rows = traceVisibleRows(area.toAlignedRect(), m_sampleRate, m_sampleCount);
    if (traces.isEmpty() || rows.isEmpty())
        return;
    painter->save();
    // Width 0 is a cosmetic pen: one pixel wide at any zoom.
    painter->setPen(QPen(Qt::black, 0));
    painter->setBrush(Qt::NoBrush);
    const bool antialias = m_parameters->applyAntialiasing();
    for (int i = traces.first; i <= traces.last; i += traces.step) {
        const DatasetTrace *trace = m_traces.at(i);
        const QPolygonF points =
            traceWigglePoints(trace->data(), traceX(i), m_amplitude, m_sampleRate, m_sampleCount,
                              m_parameters, offsetOf(trace), rows);
        painter->fillPath(traceWiggleArea(points, traceX(i), m_sampleRate, m_sampleCount),
                          QBrush(Qt::black));
        // Antialiasing for the line only: the fill stays crisp.
        painter->setRenderHint(QPainter::Antialiasing, antialias);
        painter->drawPolyline(points);
        painter->setRenderHint(QPainter::Antialiasing, false);
    }
    painter->restore();
}

void TDTracesLayer::drawColor(QPainter *painter, const QStyleOptionGraphicsItem *option)
{
    const QRectF area = drawArea(painter, option);
    const QTransform transform = painter->transform();
    const QRect device = transform.mapRect(area).toAlignedRect();
    ColorGrid grid;
    grid.rows = tdColorRows(area, m_sampleRate, m_sampleCount);
    const TDIndexRange traces = tdVisibleTraces(area, m_traces.count(), thinningStep(painter));
    // A cell needs two traces and two rows, so a single trace or sample paints nothing in colour.
    if (device.isEmpty() || traces.first >= traces.last || grid.rows.first >= grid.rows.last)
        return;
    // The right edge of a thinned cell runs to the next drawn trace, or to the last one.
    for (int i = traces.first; i < traces.last; i += traces.step)
        grid.traces.append(i);
    // For 0..9 in steps of 4 the list becomes 0, 4, 8, 9, so the last cell is narrower; the strict
    // < above keeps the last trace from entering twice.
    grid.traces.append(traces.last);
    for (int i : grid.traces) {
        const DatasetTrace *trace = m_traces.at(i);
        // Rounded once per trace, so neighbouring cells share an edge without gaps. Only x is kept
        // here and only y below, which presumes a transform without rotation or shear.
        grid.xs.append(qRound(transform.map(QPointF(traceX(i), 0)).x()));
        const TraceMoveout moveout =
            traceMoveout(m_parameters, offsetOf(trace), m_sampleRate, m_sampleCount);
        grid.values.append(shownValues(trace, moveout, grid.rows, m_sampleCount));
    }
    for (int j = grid.rows.first; j <= grid.rows.last; ++j)
        grid.ys.append(qRound(transform.map(QPointF(0, double(j) * m_sampleRate)).y()));

    // Dividing by the gain narrows the range spread over the table. With -2..2 and gain 2, low is
    // -1, range 2, scale and shift both 2047.5: value 0 goes to entry 2048 and value 1 to 4095.
    const double gain = m_parameters->gain();
    const double low = m_minimumAmplitude / gain;
    const double range = (double(m_maximumAmplitude) - m_minimumAmplitude) / gain;
    // A zero gain or equal limits would make the scale infinite or NaN; flat sends finite samples
    // to entry 0 instead.
    const bool flat = !qIsFinite(low) || !qIsFinite(range) || fuzzyIsNull(range, 1e-20);
    // Table index = (value - low) / range * (size - 1), clipped.
    const double scale = flat ? 0.0 : (ColorTableSize - 1) / range;
    const double shift = flat ? 0.0 : -low * scale;
    QVector<QRgb> table = m_parameters->palette().colorTable(ColorTableSize);
    // The pixels are written raw into a premultiplied image, so the table must be premultiplied as
    // well.
    for (QRgb &color : table)
        color = qPremultiply(color);
    const QRgb *colors = table.constData();

    painter->save();
    // The image is placed in device pixels that are already mapped; with the matrix on it would be
    // transformed a second time.
    painter->setWorldMatrixEnabled(false);
    // A device 1920 wide gets 256 rows a band, one 7680 wide gets 64; the floor of 16 takes over
    // beyond 30720.
    const int bandRows = qMax(16, BandPixels / device.width());
    for (int bandTop = device.top(); bandTop <= device.bottom(); bandTop += bandRows) {
        const int bandBottom = qMin(device.bottom(), bandTop + bandRows - 1);
        QImage image(device.width(), bandBottom - bandTop + 1, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds undefined pixels, and those no cell covers must let the background
        // through.
        image.fill(Qt::transparent);
        for (int r = 0; r + 1 < grid.ys.size(); ++r) {
            const int y0 = grid.ys.at(r);
            const int y1 = grid.ys.at(r + 1);
            const int top = qMax(qMax(qMin(y0, y1), bandTop), device.top());
            const int bottom = qMin(qMin(qMax(y0, y1), bandBottom), device.bottom());
            // Rows that fall on the same pixel row are skipped, which also keeps the division by
            // y1 - y0 below from hitting zero.
            if (y0 == y1 || top > bottom)
                continue;
            for (int c = 0; c + 1 < grid.traces.size(); ++c) {
                const int x0 = grid.xs.at(c);
                const int x1 = grid.xs.at(c + 1);
                const int left = qMax(qMin(x0, x1), device.left());
                const int right = qMin(qMax(x0, x1), device.right());
                if (x0 == x1 || left > right)
                    continue;
                const float *a = grid.values.at(c).constData() + r;
                const float *b = grid.values.at(c + 1).constData() + r;
                for (int py = top; py <= bottom; ++py) {
                    // Bilinear: down both edges, then across, in table units.
                    const double fy = double(py - y0) / (y1 - y0);
                    const double l = (a[0] + (a[1] - a[0]) * fy) * scale + shift;
                    const double rr = (b[0] + (b[1] - b[0]) * fy) * scale + shift;
                    const double dx = (rr - l) / (x1 - x0);
                    // Shifting by device.left() lets px index the line as a device column.
                    QRgb *line =
                        reinterpret_cast<QRgb *>(image.scanLine(py - bandTop)) - device.left();
                    for (int px = left; px <= right; ++px) {
                        // Clipping comes after the interpolation, so a cell running past the
                        // table's ends keeps its slope up to the limit.
                        const double t = qBound(0.0, l + dx * (px - x0), ColorTableSize - 1.0);
                        line[px] = colors[qRound(t)];
                    }
                }
            }
        }
        painter->drawImage(QPoint(device.left(), bandTop), image);
    }
    painter->restore();
}
