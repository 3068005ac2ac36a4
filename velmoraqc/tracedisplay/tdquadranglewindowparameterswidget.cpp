/*
 * Lets the user edit a quadrangle window on a plot, by dragging or through two number fields.
 * setWindow copies the window's vertices into the plot curve, which holds the working copy; edits
 * change that copy and emit signals, and the window changes when applyToWindow writes the points
 * back. Vertices run 0 low limitation and early time, 1 high and early, 2 high and late, 3 low and
 * late; edge i joins vertex i to the next. An event filter on the canvas feeds the mouse in, and a
 * press picks the edit state that later moves follow.
 */
#include "tdquadranglewindowparameterswidget.h"
#include "ui_tdquadranglewindowparameterswidget.h"

#include "polygonfunctions.h"
#include "scaledraw.h"
#include "ssattributesthread.h"
#include "tdinvertscaleengine.h"
#include "tdquadranglewindowitem.h"
#include "tdquadranglewindowslayer.h"
#include "tdtimescaledraw.h"
#include "tdwindowsobject.h"

#include <qwt_plot.h>
#include <qwt_plot_grid.h>
#include <qwt_scale_div.h>
#include <qwt_symbol.h>

#include <QMouseEvent>
#include <QSignalBlocker>

namespace {

// A press or hover nearer than this (in pixels) hits a vertex or an edge midpoint.
constexpr double HitDistance = 10.0;
// Vertex times divided by this give the time field's value: 1500000 shows as 1500.0.
constexpr double TimeScale = 1000.0;
constexpr int BoldWeight = 75;

enum EditState { NoEdit = 0, VertexDrag = 1, EdgeDrag = 2, WindowDrag = 3 };

QwtSymbol *squareSymbol(const QBrush &brush, const QPen &pen)
{
    // The curve that receives the symbol owns and deletes it, so every curve needs its own.
    return new QwtSymbol(QwtSymbol::Rect, brush, pen, QSize(10, 10));
}

QwtText boldText(const QString &text, QFont font)
{
    QwtText title(text);
    font.setWeight(BoldWeight);
    title.setFont(font);
    return title;
}

QwtInterval axisInterval(const QwtPlot *plot, int axis)
{
    // Normalizing swaps the ends of a reversed interval, so the minimum is the smaller value
    // whichever way the axis runs.
    return plot->axisScaleDiv(axis).interval().normalized();
}

// One shift that brings every coordinate back into [low, high], set by the one that overshoots
// most; zero when none does.
double axisCorrection(const QVector<double> &coordinates, double low, double high)
{
    bool corrected = false;
    // With the range 0 to 100, values 110 and 130 ask for -10 and -30; the larger move, -30, wins
    // and brings them to 80 and 100.
    double correction = 0.0;
    for (double value : coordinates) {
        if (value < low) {
            if (!corrected || low - value > correction)
                correction = low - value;
            corrected = true;
        } else if (value > high) {
            if (!corrected || high - value < correction)
                correction = high - value;
            corrected = true;
        }
    }
    return correction;
}

// The index of the curve's point nearer than the hit distance, -1 for none.
int hitPoint(const QwtPlotCurve *curve, const QPoint &pixel)
{
    // closestPoint overwrites this with the distance of the nearest point, however far away it is,
    // so the limit is tested again below: 9.9 pixels hits, 10 misses.
    double distance = HitDistance;
    const int index = curve->dataSize() > 0 ? curve->closestPoint(pixel, &distance) : -1;
    return index >= 0 && distance < HitDistance ? index : -1;
}

} // namespace

struct TDQuadrangleWindowParametersWidget::Private
{
    int currentVertex = -1;
    // Valid during an edge drag only; 3 is the edge from vertex 3 back to vertex 0.
    int grabbedEdge = -1;
    int editState = NoEdit;
    // Where the pointer was at the last drag step, in plot coordinates; dragOutline moves by the
    // difference from it.
    QPointF lastPosition;
    Ui::TDQuadrangleWindowParametersWidget *ui = new Ui::TDQuadrangleWindowParametersWidget;
    QwtPlotGrid *grid = nullptr;
    TDQuadrangleWindowItem *quadrangle = nullptr;
    // Point i is the midpoint of edge i, so a hit index here is also the edge number.
    QwtPlotCurve *edgeMarkers = nullptr;
    // Marks the selected vertex or, during an edge drag, the midpoint of the grabbed edge.
    QwtPlotCurve *currentMarker = nullptr;
};

TDQuadrangleWindowParametersWidget::TDQuadrangleWindowParametersWidget(QWidget *parent)
    : QWidget(parent)
    , d(new Private)
{
    d->ui->setupUi(this);
    composePlot();
    d->ui->widgetLimitation->setDecimals(0);
    d->ui->widgetLimitation->setRange(0, 1, 1);
    d->ui->widgetTime->setDecimals(1);
    d->ui->widgetTime->setRange(0, 1, 1);
    // Connected after the first ranges are set, so that this setup cannot run the slots.
    connect(d->ui->widgetLimitation, &DoubleValueWidget::valueChanged, this,
            &TDQuadrangleWindowParametersWidget::widgetLimitationChanged);
    connect(d->ui->widgetTime, &DoubleValueWidget::valueChanged, this,
            &TDQuadrangleWindowParametersWidget::widgetTimeChanged);
}

TDQuadrangleWindowParametersWidget::~TDQuadrangleWindowParametersWidget()
{
    // Deleting an item detaches it from the plot. The plot outlives this body as a child widget
    // and would otherwise delete the items still attached to it a second time.
    delete d->grid;
    delete d->quadrangle;
    delete d->edgeMarkers;
    delete d->currentMarker;
    delete d->ui;
}

void TDQuadrangleWindowParametersWidget::composePlot()
{
    QwtPlot *plot = d->ui->widgetPlot;
    plot->setCanvasBackground(palette().color(QPalette::Base));
    plot->canvas()->setCursor(Qt::ArrowCursor);
    // Without tracking, moves would arrive only while a button is down, and hover() could not
    // adapt the cursor.
    plot->canvas()->setMouseTracking(true);
    plot->canvas()->installEventFilter(this);

    plot->setAxisTitle(QwtPlot::yLeft, boldText(tr("Time [msec]"), font()));
    plot->setAxisFont(QwtPlot::yLeft, font());
    plot->setAxisScaleDraw(QwtPlot::yLeft, new TDTimeScaleDraw);
    plot->setAxisScaleEngine(QwtPlot::yLeft, new TDInvertScaleEngine);
    plot->setAxisFont(QwtPlot::xBottom, font());
    plot->setAxisScaleDraw(QwtPlot::xBottom, new ScaleDraw);

    d->grid = new QwtPlotGrid;
    d->grid->setMajorPen(Qt::gray, 1, Qt::DashLine);
    d->grid->setZ(0);
    d->grid->attach(plot);

    d->quadrangle = new TDQuadrangleWindowItem;
    d->quadrangle->setRenderHint(QwtPlotItem::RenderAntialiased);
    d->quadrangle->setBrush(QColor(0, 0, 0, 27));
    d->quadrangle->setSymbol(squareSymbol(Qt::black, QPen(Qt::transparent)));
    d->quadrangle->setZ(1);
    d->quadrangle->attach(plot);

    d->edgeMarkers = new QwtPlotCurve;
    // Hides the line that the curve would draw from midpoint to midpoint; just the squares show.
    d->edgeMarkers->setPen(QPen(Qt::transparent));
    d->edgeMarkers->setSymbol(squareSymbol(QColor(100, 100, 100), QPen(Qt::transparent)));
    d->edgeMarkers->setZ(1);
    d->edgeMarkers->attach(plot);

    d->currentMarker = new QwtPlotCurve;
    d->currentMarker->setSymbol(squareSymbol(Qt::white, QPen(Qt::black)));
    // Above the outline and the edge markers, so the white square covers the one beneath it.
    d->currentMarker->setZ(2);
    d->currentMarker->setVisible(false);
    d->currentMarker->attach(plot);
}

QwtPlot *TDQuadrangleWindowParametersWidget::plot() const
{
    return d->ui->widgetPlot;
}

QVector<QPointF> TDQuadrangleWindowParametersWidget::vertices() const
{
    return d->quadrangle->points();
}

void TDQuadrangleWindowParametersWidget::setWindow(TDWindowsObject *window)
{
    auto *layer = window ? static_cast<TDQuadrangleWindowsLayer *>(window->layer()) : nullptr;
    if (!layer)
        return;
    const QString word = SSAttributesThread::headerWordLabel(window->limitationType());
    plot()->setAxisTitle(QwtPlot::xBottom, boldText(word, font()));
    d->quadrangle->readWindow(window);
    d->quadrangle->itemChanged();
    updateEdgeMarkers();
    plot()->replot();
    d->ui->labelLimitation->setText(tr("%1:").arg(word));
    // Comes last, because it checks the index against the vertices just read and fills the fields
    // from them.
    setCurrentVertex(layer->currentVertex());
}

void TDQuadrangleWindowParametersWidget::applyToWindow(TDWindowsObject *window)
{
    d->quadrangle->writeWindow(window);
}

void TDQuadrangleWindowParametersWidget::setLimitationRange(double minimum, double maximum)
{
    // The replot rebuilds the axis scale that limitationMinimum() and limitationMaximum() read.
    // The limits of the fields follow at the next setCurrentVertex, so set the axis ranges before
    // choosing a vertex.
    plot()->setAxisScale(QwtPlot::xBottom, minimum, maximum);
    plot()->replot();
}

void TDQuadrangleWindowParametersWidget::setTimeRange(double minimum, double maximum)
{
    plot()->setAxisScale(QwtPlot::yLeft, minimum, maximum);
    plot()->replot();
}

double TDQuadrangleWindowParametersWidget::limitationMinimum() const
{
    return axisInterval(plot(), QwtPlot::xBottom).minValue();
}

double TDQuadrangleWindowParametersWidget::limitationMaximum() const
{
    return axisInterval(plot(), QwtPlot::xBottom).maxValue();
}

double TDQuadrangleWindowParametersWidget::timeMinimum() const
{
    return axisInterval(plot(), QwtPlot::yLeft).minValue();
}

double TDQuadrangleWindowParametersWidget::timeMaximum() const
{
    return axisInterval(plot(), QwtPlot::yLeft).maxValue();
}

int TDQuadrangleWindowParametersWidget::currentVertex() const
{
    return d->currentVertex;
}

void TDQuadrangleWindowParametersWidget::setCurrentVertex(int index)
{
    // Emits no signal itself; the mouse code emits currentVertexChanged next to its calls. An
    // index past the end, or an outline without exactly four vertices, counts as no vertex.
    const QVector<QPointF> p = vertices();
    if (index >= p.size() || p.size() != 4)
        index = -1;
    d->currentVertex = index;
    d->currentMarker->setVisible(index >= 0);
    if (index >= 0)
        d->currentMarker->setSamples(QVector<QPointF>{ p[index] });
    d->currentMarker->itemChanged();
    plot()->replot();
    d->ui->widgetSlidersGroup->setEnabled(index >= 0);
    if (index < 0) {
        // No vertex: the fields show nothing rather than another vertex's or window's place.
        d->ui->widgetLimitation->clear();
        d->ui->widgetTime->clear();
        return;
    }
    // Where the vertex may lie without passing its neighbours or the axes.
    double limitationFrom = limitationMinimum(), limitationTo = limitationMaximum();
    double timeFrom = timeMinimum(), timeTo = timeMaximum();
    // Each vertex is bounded by one neighbour in limitation and the other in time. If vertex 1
    // lies at limitation 20 and vertex 3 at time 2000000, vertex 0 may go from the axis minimum up
    // to 20 and up to 2000.0 in the time field.
    switch (index) {
    case 0:
        limitationTo = p[1].x();
        timeTo = p[3].y();
        break;
    case 1:
        limitationFrom = p[0].x();
        timeTo = p[2].y();
        break;
    case 2:
        limitationFrom = p[3].x();
        timeFrom = p[1].y();
        break;
    default:
        limitationTo = p[2].x();
        timeFrom = p[0].y();
        break;
    }
    {
        // Filling the field must not look like a user's edit: a valueChanged from here would run
        // widgetLimitationChanged, which rewrites the vertex and emits limitationChanged.
        const QSignalBlocker blocker(d->ui->widgetLimitation);
        d->ui->widgetLimitation->setRange(limitationFrom, limitationTo, 1);
        d->ui->widgetLimitation->setValue(p[index].x());
    }
    const QSignalBlocker blocker(d->ui->widgetTime);
    d->ui->widgetTime->setRange(timeFrom / TimeScale, timeTo / TimeScale, 1);
    d->ui->widgetTime->setValue(p[index].y() / TimeScale);
}

void TDQuadrangleWindowParametersWidget::setVertices(const QVector<QPointF> &vertices)
{
    // Changes the curve alone; callers then update the edge markers and the current marker and
    // replot.
    d->quadrangle->setSamples(vertices);
    d->quadrangle->itemChanged();
}

// One marker halfway along every edge, the last edge closing back to the first vertex.
void TDQuadrangleWindowParametersWidget::updateEdgeMarkers()
{
    QVector<QPointF> p = vertices();
    const int count = p.size();
    QVector<QPointF> midpoints;
    if (count > 0) {
        // The copy at the end lets the loop read p[i + 1] for the last edge: with four vertices, i
        // = 3 pairs p[3] with p[4].
        p.append(p.first());
        for (int i = 0; i < count; ++i)
            midpoints.append((p[i] + p[i + 1]) / 2.0);
    }
    d->edgeMarkers->setSamples(midpoints);
    d->edgeMarkers->itemChanged();
}

void TDQuadrangleWindowParametersWidget::widgetLimitationChanged(double value)
{
    const int c = d->currentVertex;
    QVector<QPointF> p = vertices();
    if (c < 0 || c >= p.size())
        return;
    // Nothing is clamped here; the limits are the range setCurrentVertex gave the field. They
    // depend on the neighbours and the axes, not on this vertex, so they still hold after the
    // change.
    p[c].setX(value);
    setVertices(p);
    updateEdgeMarkers();
    d->currentMarker->setSamples(QVector<QPointF>{ p[c] });
    plot()->replot();
    emit limitationChanged(c, value);
}

void TDQuadrangleWindowParametersWidget::widgetTimeChanged(double value)
{
    const int c = d->currentVertex;
    QVector<QPointF> p = vertices();
    if (c < 0 || c >= p.size())
        return;
    // The field's value goes back to vertex units, 1500.0 to 1500000, and the signal carries the
    // converted time as well.
    p[c].setY(value * TimeScale);
    setVertices(p);
    updateEdgeMarkers();
    d->currentMarker->setSamples(QVector<QPointF>{ p[c] });
    plot()->replot();
    emit timeChanged(c, value * TimeScale);
}

bool TDQuadrangleWindowParametersWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == plot()->canvas()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto *mouse = static_cast<QMouseEvent *>(event);
            mousePressed(mouse->pos(), mouse->button());
            // Returning true keeps the press from the canvas's own handling; moves and releases
            // are consumed likewise, and other events pass on.
            return true;
        }
        case QEvent::MouseMove:
            mouseMoved(static_cast<QMouseEvent *>(event)->pos());
            return true;
        case QEvent::MouseButtonRelease:
            mouseReleased();
            return true;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

QPointF TDQuadrangleWindowParametersWidget::plotPosition(const QPoint &pixel) const
{
    return QPointF(plot()->invTransform(QwtPlot::xBottom, pixel.x()),
                   plot()->invTransform(QwtPlot::yLeft, pixel.y()));
}

void TDQuadrangleWindowParametersWidget::releaseCurrentVertex()
{
    setCurrentVertex(-1);
    emit currentVertexChanged(-1);
}

void TDQuadrangleWindowParametersWidget::mousePressed(const QPoint &pixel, Qt::MouseButton button)
{
    if (button != Qt::LeftButton)
        return;
    QWidget *canvas = plot()->canvas();
    // Vertices are tried first, then edge midpoints, then the inside. These targets overlap, so
    // another order would let a window drag take presses meant for a corner.
    const int vertex = hitPoint(d->quadrangle, pixel);
    if (vertex >= 0) {
        // No start position is needed, since dragVertex puts the vertex at the pointer itself.
        d->editState = VertexDrag;
        setCurrentVertex(vertex);
        emit currentVertexChanged(vertex);
        canvas->setCursor(Qt::ClosedHandCursor);
        return;
    }
    const int edge = hitPoint(d->edgeMarkers, pixel);
    if (edge >= 0) {
        d->editState = EdgeDrag;
        d->lastPosition = plotPosition(pixel);
        // Must come before the marker is placed on the edge, because clearing the vertex hides
        // that same marker.
        releaseCurrentVertex();
        d->grabbedEdge = edge;
        d->currentMarker->setSamples(QVector<QPointF>{ d->edgeMarkers->sample(edge) });
        d->currentMarker->setVisible(true);
        plot()->replot();
        canvas->setCursor(Qt::ClosedHandCursor);
        return;
    }
    const QPointF position = plotPosition(pixel);
    if (polygonContainsPoint(vertices(), position)) {
        d->editState = WindowDrag;
        d->lastPosition = position;
        releaseCurrentVertex();
    }
}

void TDQuadrangleWindowParametersWidget::mouseMoved(const QPoint &pixel)
{
    switch (d->editState) {
    case VertexDrag:
        dragVertex(plotPosition(pixel));
        break;
    case EdgeDrag:
    case WindowDrag:
        dragOutline(plotPosition(pixel));
        break;
    default:
        hover(pixel);
        break;
    }
}

void TDQuadrangleWindowParametersWidget::mouseReleased()
{
    // A window drag leaves the cursor as hover() set it, so there is nothing to restore. The next
    // move without a drag picks the cursor again.
    if (d->editState == VertexDrag || d->editState == EdgeDrag)
        plot()->canvas()->setCursor(Qt::OpenHandCursor);
    d->editState = NoEdit;
}

void TDQuadrangleWindowParametersWidget::hover(const QPoint &pixel)
{
    Qt::CursorShape shape = Qt::ArrowCursor;
    // Tests in the same order as mousePressed, so the cursor announces what a press would grab.
    if (hitPoint(d->quadrangle, pixel) >= 0 || hitPoint(d->edgeMarkers, pixel) >= 0)
        shape = Qt::OpenHandCursor;
    else if (polygonContainsPoint(vertices(), plotPosition(pixel)))
        shape = Qt::SizeAllCursor;
    plot()->canvas()->setCursor(shape);
}

void TDQuadrangleWindowParametersWidget::dragVertex(const QPointF &position)
{
    const int c = d->currentVertex;
    QVector<QPointF> p = vertices();
    // The vertex may have been cleared from outside during the drag, in which case the move is
    // dropped.
    if (c < 0 || p.size() != 4)
        return;
    p[c] = position;
    // A crossing coordinate stops at the neighbour's.
    switch (c) {
    case 0:
        // With vertex 1 at limitation 20, a drag of vertex 0 to 25 stops at 20.
        p[0].setX(qMin(p[0].x(), p[1].x()));
        p[0].setY(qMin(p[0].y(), p[3].y()));
        break;
    case 1:
        p[1].setX(qMax(p[1].x(), p[0].x()));
        p[1].setY(qMin(p[1].y(), p[2].y()));
        break;
    case 2:
        p[2].setX(qMax(p[2].x(), p[3].x()));
        p[2].setY(qMax(p[2].y(), p[1].y()));
        break;
    default:
        p[3].setX(qMin(p[3].x(), p[2].x()));
        p[3].setY(qMax(p[3].y(), p[0].y()));
        break;
    }
    // The axes win over the neighbours.
    p[c].setX(qBound(limitationMinimum(), p[c].x(), limitationMaximum()));
    p[c].setY(qBound(timeMinimum(), p[c].y(), timeMaximum()));
    setVertices(p);
    updateEdgeMarkers();
    // Moves the marker, refreshes the fields and their limits with signals blocked, and replots,
    // so vertexMoved is the one signal of this step.
    setCurrentVertex(c);
    emit vertexMoved(c);
}

void TDQuadrangleWindowParametersWidget::dragOutline(const QPointF &position)
{
    QVector<QPointF> p = vertices();
    if (p.size() != 4)
        return;
    // With the first vertex repeated as p[4], edge e is the points e and e + 1 for e = 3 too.
    p.append(p.first());
    const bool edgeDrag = d->editState == EdgeDrag;
    const int e = d->grabbedEdge;
    QVector<int> moved;
    if (edgeDrag)
        moved = { e, e + 1 };
    else
        moved = { 0, 1, 2, 3, 4 };
    const QPointF delta = position - d->lastPosition;
    QVector<double> xs, ys;
    for (int i : moved) {
        p[i] += delta;
        xs.append(p[i].x());
        ys.append(p[i].y());
    }
    // One correction for all moved points keeps their shape. On an axis from 0 to 100, an edge at
    // 95 and 80 moved by 10 reaches 105 and 90; the correction of -5 leaves it at 100 and 85.
    const QPointF correction(axisCorrection(xs, limitationMinimum(), limitationMaximum()),
                             axisCorrection(ys, timeMinimum(), timeMaximum()));
    for (int i : moved)
        p[i] += correction;
    if (edgeDrag) {
        // The edge stops where it would cross the opposite side; up is towards smaller times.
        auto shift = [&p](int a, int b, const QPointF &by) {
            p[a] += by;
            p[b] += by;
        };
        // Each case checks both ends, the second after the first shift. If edge 0 is too late by
        // 500 at vertex 0 and by 800 at vertex 1, it moves by 500 and then by the remaining 300.
        switch (e) {
        case 0:
            if (p[3].y() < p[0].y())
                shift(0, 1, QPointF(0, -(p[0].y() - p[3].y())));
            if (p[2].y() < p[1].y())
                shift(0, 1, QPointF(0, -(p[1].y() - p[2].y())));
            break;
        case 1:
            if (p[1].x() < p[0].x())
                shift(1, 2, QPointF(p[0].x() - p[1].x(), 0));
            if (p[2].x() < p[3].x())
                shift(1, 2, QPointF(p[3].x() - p[2].x(), 0));
            break;
        case 2:
            if (p[3].y() < p[0].y())
                shift(2, 3, QPointF(0, p[0].y() - p[3].y()));
            if (p[2].y() < p[1].y())
                shift(2, 3, QPointF(0, p[1].y() - p[2].y()));
            break;
        default:
            // Edge 3 moved the copy p[4], not p[0]. Without this line vertex 0 would stay behind
            // when the copy is dropped.
            p[0] = p[4];
            if (p[1].x() < p[0].x())
                shift(3, 0, QPointF(-(p[0].x() - p[1].x()), 0));
            if (p[2].x() < p[3].x())
                shift(3, 0, QPointF(-(p[3].x() - p[2].x()), 0));
            break;
        }
    }
    // From here p[0] alone stands for the first vertex; after a drag of edge 0 the copy still
    // holds its old place.
    p.removeLast();
    setVertices(p);
    updateEdgeMarkers();
    // Reads the midpoint that updateEdgeMarkers has just recomputed, so the marker stays on the
    // edge.
    if (edgeDrag)
        d->currentMarker->setSamples(QVector<QPointF>{ d->edgeMarkers->sample(e) });
    plot()->replot();
    emit windowMoved();
    // The pointer's own position is kept even where the outline was held back. After an overshoot
    // of 50, moving back by 10 moves the outline by 10 at once.
    d->lastPosition = position;
}
