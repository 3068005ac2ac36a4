/*
 * Shows a filter band as a curve on a frequency plot and lets the mouse change it. setParameters
 * loads the band and maximum frequency into the curve item, which holds the working copy until
 * getParameters reads it back. Mouse events on the plot canvas arrive through eventFilter, which
 * hands them to the handlers: a left press starts a vertex drag or a zoom, moves update it and the
 * release ends it. Each edit sets the samples, updates the response and replots. The vertices must
 * stay sorted by frequency, since dragging compares a vertex with its neighbours by index.
 */
#include "jbpfprocedureparameterswidget.h"

#include "curveitem.h"
#include "fuzzycompare.h"
#include "jbpfprocedureparameters.h"
#include "pointorder.h"
#include "polygonitem.h"
#include "scaledraw.h"
#include "xdialog.h"
#include "xydialog.h"

#include <QContextMenuEvent>
#include <QGridLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpacerItem>
#include <algorithm>
#include <cmath>
#include <qwt_plot.h>
#include <qwt_plot_canvas.h>
#include <qwt_plot_grid.h>
#include <qwt_symbol.h>

namespace {

// Closer than this (in pixels) to a vertex counts as on it.
const double nearDistance = 10.0;
// A zoom band narrower than this (in Hz) is refused.
const double minimumZoomWidth = 10.0;

} // namespace

// Widgets, plot items and the state of the current mouse gesture. The band itself has no field
// here, because the curve keeps it.
struct JBpfProcedureParametersWidget::Private
{
    QPushButton *buttonMaximumFrequency = nullptr;
    QwtPlot *plot = nullptr;
    QwtPlotGrid *grid = nullptr;
    CurveItem *curve = nullptr;
    PolygonItem *zoomBand = nullptr;
    // Index into the curve's vertices during a drag, -1 otherwise. It is valid only while no
    // vertex is added or removed.
    int draggedVertex = -1;
    bool zooming = false;
    DialogRunner runDialog = [](QDialog *dialog) { return dialog->exec(); };
    MenuRunner runMenu = [](QMenu *menu, const QPoint &pos) { return menu->exec(pos); };
};

JBpfProcedureParametersWidget::JBpfProcedureParametersWidget(QWidget *parent)
    : JProcedureParametersWidget(parent)
    , d(new Private)
{
    setMinimumSize(200, 200);
    d->buttonMaximumFrequency = new QPushButton(tr("Edit Maximum Frequency"), this);
    d->buttonMaximumFrequency->setObjectName(QStringLiteral("pushButtonMaximumFrequency"));
    d->plot = new QwtPlot(this);
    d->plot->setObjectName(QStringLiteral("plot"));

    auto *layout = new QGridLayout(this);
    layout->addWidget(d->buttonMaximumFrequency, 0, 0);
    layout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 1);
    layout->addWidget(d->plot, 1, 0, 1, 2);

    setupPlot();
    connect(d->buttonMaximumFrequency, &QPushButton::clicked, this,
            &JBpfProcedureParametersWidget::buttonMaximumFrequencyClicked);
}

JBpfProcedureParametersWidget::~JBpfProcedureParametersWidget()
{
    // Frees only the struct. The button and plot are children of this widget, and the attached
    // plot items go with the plot.
    delete d;
}

void JBpfProcedureParametersWidget::setupPlot()
{
    QwtPlot *plot = d->plot;
    plot->setCanvasBackground(palette().color(QPalette::Base));
    QFont bold = font();
    bold.setWeight(75);
    const QString titles[] = { tr("Amplitude"), tr("Frequency [Hz]") };
    const int axes[] = { QwtPlot::yLeft, QwtPlot::xBottom };
    for (int i = 0; i < 2; ++i) {
        plot->setAxisFont(axes[i], font());
        QwtText title(titles[i]);
        title.setFont(bold);
        plot->setAxisTitle(axes[i], title);
        // The plot takes ownership of a scale draw, so each axis needs its own object.
        plot->setAxisScaleDraw(axes[i], new ScaleDraw);
    }

    QWidget *canvas = plot->canvas();
    canvas->setCursor(Qt::ArrowCursor);
    // Without tracking, moves arrive only while a button is down, and the cursor could not change
    // over a vertex.
    canvas->setMouseTracking(true);
    canvas->installEventFilter(this);

    d->grid = new QwtPlotGrid;
    d->grid->setMajorPen(QPen(Qt::gray, 1, Qt::DashLine));
    // The z values stack the items: grid at 0, curve at 1, zoom band at 2 on top.
    d->grid->setZ(0);
    d->grid->attach(plot);

    d->curve = new CurveItem;
    d->curve->setRenderHint(QwtPlotItem::RenderAntialiased);
    d->curve->setSymbol(
        new QwtSymbol(QwtSymbol::Rect, QBrush(Qt::blue), QPen(Qt::transparent), QSize(10, 10)));
    d->curve->setBrush(QColor(127, 0, 255, 127));
    d->curve->setZ(1);
    d->curve->attach(plot);

    d->zoomBand = new PolygonItem;
    d->zoomBand->setZ(2);
    // Stays hidden until the first move of a zoom drag, so a plain click shows no band.
    d->zoomBand->hide();
    d->zoomBand->attach(plot);
}

QwtPlot *JBpfProcedureParametersWidget::plot() const
{
    return d->plot;
}

void JBpfProcedureParametersWidget::setDialogRunner(const DialogRunner &runner)
{
    d->runDialog = runner;
}

void JBpfProcedureParametersWidget::setMenuRunner(const MenuRunner &runner)
{
    d->runMenu = runner;
}

void JBpfProcedureParametersWidget::setParameters(const JProcedureParameters *parameters)
{
    // Parameters of another type, or null, leave the editor unchanged.
    const auto *p = dynamic_cast<const JBpfProcedureParameters *>(parameters);
    if (!p)
        return;
    d->curve->setMaximumFrequency(p->maximumFrequency());
    d->curve->setSamples(p->polygon());
    d->curve->updateResponse();
    d->plot->setAxisScale(QwtPlot::yLeft, 0.0, 1.0);
    // Loading also undoes a zoom, and this call does the replot for the changes above.
    setFrequencyAxis(0.0, p->maximumFrequency());
}

void JBpfProcedureParametersWidget::getParameters(JProcedureParameters *parameters) const
{
    auto *p = dynamic_cast<JBpfProcedureParameters *>(parameters);
    if (!p)
        return;
    p->setMaximumFrequency(d->curve->maximumFrequency());
    p->setPolygon(d->curve->vertices());
}

void JBpfProcedureParametersWidget::reset()
{
    // Default-constructed parameters bring back the default maximum frequency as well as the
    // default band.
    const JBpfProcedureParameters defaults;
    setParameters(&defaults);
}

void JBpfProcedureParametersWidget::setVertices(const QVector<QPointF> &vertices)
{
    d->curve->setSamples(vertices);
    d->curve->updateResponse();
    d->plot->replot();
}

void JBpfProcedureParametersWidget::setFrequencyAxis(double from, double to)
{
    d->plot->setAxisScale(QwtPlot::xBottom, from, to);
    d->plot->replot();
}

// Asks for a new maximum and drops the vertices that are not below it. With the default band and a
// maximum of 100, the vertex at 100 goes and those at 4, 8 and 80 stay. Cancelling changes
// nothing.
void JBpfProcedureParametersWidget::buttonMaximumFrequencyClicked()
{
    XDialog dialog(d->plot->canvas());
    dialog.setWindowTitle(tr("Edit Maximum Frequency"));
    dialog.setLabelX(tr("Value:"));
    dialog.setLabelAfterX(tr("Hz"));
    dialog.setRange(100.0, 1000.0);
    dialog.setDecimals(3);
    dialog.setValue(d->curve->maximumFrequency());
    if (d->runDialog(&dialog) != QDialog::Accepted)
        return;

    const double maximum = dialog.value();
    QVector<QPointF> kept;
    for (const QPointF &vertex : d->curve->vertices())
        if (fuzzyLess(vertex.x(), maximum))
            kept.append(vertex);
    d->curve->setMaximumFrequency(maximum);
    d->curve->setSamples(kept);
    d->curve->updateResponse();
    setFrequencyAxis(0.0, maximum);
}

QPointF JBpfProcedureParametersWidget::plotPoint(const QPoint &pos) const
{
    // The conversion uses the current axis scale, so the same pixel gives another frequency when
    // zoomed in. Clamping keeps a drag that leaves the canvas inside the legal range.
    const double x = d->plot->invTransform(QwtPlot::xBottom, pos.x());
    const double y = d->plot->invTransform(QwtPlot::yLeft, pos.y());
    return QPointF(qBound(0.0, x, d->curve->maximumFrequency()), qBound(0.0, y, 1.0));
}

int JBpfProcedureParametersWidget::vertexNear(const QPoint &pos) const
{
    double distance = 0.0;
    const int index = d->curve->closestPoint(pos, &distance);
    // A negative index from the curve means that it found no vertex, so the distance is checked
    // only after the index.
    return index >= 0 && distance < nearDistance ? index : -1;
}

// Returning true keeps an event from the canvas, and false lets the canvas handle it too. Events
// of other objects and of other types go to the base class.
bool JBpfProcedureParametersWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != d->plot->canvas())
        return JProcedureParametersWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        return mousePress(static_cast<QMouseEvent *>(event));
    case QEvent::MouseButtonDblClick:
        return mouseDoubleClick(static_cast<QMouseEvent *>(event));
    case QEvent::MouseMove:
        return mouseMove(static_cast<QMouseEvent *>(event));
    case QEvent::MouseButtonRelease:
        return mouseRelease();
    case QEvent::ContextMenu: {
        auto *menuEvent = static_cast<QContextMenuEvent *>(event);
        return contextMenu(menuEvent->pos(), menuEvent->globalPos());
    }
    case QEvent::Leave:
        // Resets the cursor, as no more hover moves come once the mouse has left.
        d->plot->canvas()->setCursor(Qt::ArrowCursor);
        return true;
    default:
        return JProcedureParametersWidget::eventFilter(watched, event);
    }
}

// Decides what a left press means, in this order: Ctrl removes the vertex under the mouse, a press
// on a vertex starts a drag, and a press elsewhere starts a zoom.
bool JBpfProcedureParametersWidget::mousePress(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return false;
    QWidget *canvas = d->plot->canvas();
    const int vertex = vertexNear(event->pos());
    // Ctrl must be the only modifier. With Ctrl and Shift together the press counts as a plain
    // one.
    if (event->modifiers() == Qt::ControlModifier) {
        if (vertex < 0)
            return false;
        QVector<QPointF> vertices = d->curve->vertices();
        vertices.remove(vertex);
        setVertices(vertices);
        canvas->setCursor(Qt::ArrowCursor);
        return true;
    }
    if (vertex >= 0) {
        d->draggedVertex = vertex;
        canvas->setCursor(Qt::ClosedHandCursor);
        return true;
    }
    const double x0 = plotPoint(event->pos()).x();
    // The band starts with zero width. Corners 0 and 1 stay at the start, while updateZoomBand
    // moves corners 2 and 3 with the mouse.
    d->zoomBand->setPolygon({ { x0, 0 }, { x0, 1 }, { x0, 1 }, { x0, 0 } });
    d->zooming = true;
    d->plot->replot();
    return true;
}

bool JBpfProcedureParametersWidget::mouseDoubleClick(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return false;
    const QPointF point = plotPoint(event->pos());
    QVector<QPointF> vertices = d->curve->vertices();
    // A point equal to an existing vertex is not added again.
    if (vertices.contains(point))
        return false;
    // Inserted at its place in point order, so the vertices stay sorted by frequency.
    vertices.insert(std::upper_bound(vertices.begin(), vertices.end(), point), point);
    setVertices(vertices);
    // The new vertex lies under the mouse, ready to be dragged.
    d->plot->canvas()->setCursor(Qt::OpenHandCursor);
    return true;
}

// Serves the running gesture, drag before zoom. With neither running, it only sets the hover
// cursor.
bool JBpfProcedureParametersWidget::mouseMove(QMouseEvent *event)
{
    QWidget *canvas = d->plot->canvas();
    if (d->draggedVertex >= 0) {
        QVector<QPointF> vertices = d->curve->vertices();
        const int i = d->draggedVertex;
        const QPointF point = plotPoint(event->pos());
        // The vertex keeps its place in frequency order: it stops at its neighbours.
        const bool afterPrevious = i == 0 || point.x() > vertices[i - 1].x();
        const bool beforeNext = i == vertices.size() - 1 || point.x() < vertices[i + 1].x();
        // A position at or past a neighbour is ignored as a whole, amplitude included. With
        // vertices at 4, 8 and 80, dragging the middle one to 3 leaves it at its last accepted
        // place. The end vertices have a neighbour on one side only.
        if (i < vertices.size() && afterPrevious && beforeNext) {
            vertices[i] = point;
            d->curve->setSamples(vertices);
            d->curve->updateResponse();
        }
        d->plot->replot();
        return true;
    }
    if (d->zooming) {
        updateZoomBand(plotPoint(event->pos()).x());
        d->plot->replot();
        return true;
    }
    canvas->setCursor(vertexNear(event->pos()) >= 0 ? Qt::OpenHandCursor : Qt::ArrowCursor);
    return true;
}

// Needs the four corners set by mousePress, since it writes to them by index.
void JBpfProcedureParametersWidget::updateZoomBand(double x)
{
    QVector<QPointF> band = d->zoomBand->polygon();
    band[2] = QPointF(x, 1);
    band[3] = QPointF(x, 0);
    d->zoomBand->setPolygon(band);
    // Red tells the user that the release will not zoom: from 20 to 28 is 8 Hz and too narrow,
    // while 20 to 50 shows green.
    const bool tooNarrow = fuzzyLess(std::fabs(x - band[0].x()), minimumZoomWidth);
    d->zoomBand->setPen(QPen(tooNarrow ? Qt::red : Qt::green, 2, Qt::SolidLine));
    d->zoomBand->setColor(tooNarrow ? QColor(127, 0, 0, 127) : QColor(127, 127, 127, 127));
    d->zoomBand->show();
}

// Ends the drag or zoom that mousePress began. A dragged vertex needs no further change, because
// mouseMove has already stored it in the curve.
bool JBpfProcedureParametersWidget::mouseRelease()
{
    if (d->draggedVertex >= 0) {
        d->draggedVertex = -1;
        d->plot->replot();
        d->plot->canvas()->setCursor(Qt::OpenHandCursor);
        return true;
    }
    if (d->zooming) {
        d->zooming = false;
        d->zoomBand->hide();
        // Hiding the item does not clear its polygon, so the edges can still be read.
        const QVector<QPointF> band = d->zoomBand->polygon();
        const double x0 = band[0].x();
        const double x1 = band[2].x();
        if (!fuzzyCompare(x0, x1) && fuzzyMore(std::fabs(x1 - x0), minimumZoomWidth)) {
            // The drag may run leftwards: from 50 to 20 still gives an axis from 20 to 50.
            setFrequencyAxis(qMin(x0, x1), qMax(x0, x1));
            return true;
        }
    }
    d->plot->replot();
    return true;
}

bool JBpfProcedureParametersWidget::contextMenu(const QPoint &pos, const QPoint &globalPos)
{
    d->plot->canvas()->setCursor(Qt::ArrowCursor);
    const int vertex = vertexNear(pos);
    if (vertex < 0) {
        // Away from a vertex there is no menu; the plot returns to the full frequency range.
        setFrequencyAxis(0.0, d->curve->maximumFrequency());
        return true;
    }
    QMenu menu(this);
    QAction *edit = menu.addAction(tr("Edit..."));
    QAction *remove = menu.addAction(tr("Remove"));
    // The actions belong to the menu, so the result must be compared while the menu is still in
    // scope. Closing it without a choice gives null, which matches neither action.
    QAction *chosen = d->runMenu(&menu, globalPos);
    if (chosen == remove) {
        QVector<QPointF> vertices = d->curve->vertices();
        vertices.remove(vertex);
        setVertices(vertices);
        return true;
    }
    return chosen == edit && editVertex(vertex);
}

// Changes one vertex by typed values. The index must be a valid one, as vertexNear gives it; a
// cancelled dialog returns false and leaves the band as it was.
bool JBpfProcedureParametersWidget::editVertex(int index)
{
    QVector<QPointF> vertices = d->curve->vertices();
    XYDialog dialog(d->plot->canvas());
    dialog.setWindowTitle(tr("Edit"));
    dialog.setLabelX(tr("Frequency:"));
    dialog.setLabelAfterX(tr("Hz"));
    dialog.setLabelY(tr("Amplitude:"));
    dialog.setRangeX(0.0, d->curve->maximumFrequency());
    dialog.setRangeY(0.0, 1.0);
    dialog.setDecimalsX(3);
    dialog.setDecimalsY(3);
    dialog.setValueX(vertices[index].x());
    dialog.setValueY(vertices[index].y());
    if (d->runDialog(&dialog) != QDialog::Accepted)
        return false;
    vertices[index] = QPointF(dialog.valueX(), dialog.valueY());
    // A typed frequency may pass its neighbours: in the default band, changing 8 to 90 moves that
    // vertex behind the one at 80.
    std::sort(vertices.begin(), vertices.end());
    setVertices(vertices);
    return true;
}
