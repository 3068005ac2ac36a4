/*
 * Couples a pair of scroll bars to a view's visible rectangle in both directions. Changes to the
 * view's rectangle, the scene's rectangle or the viewport's size queue one update, which sets each
 * bar's range and value and stores, per axis, the numbers that turn a value back into a scene
 * coordinate. A bar that moves goes through those numbers to a new view rectangle. Wheel events
 * over the viewport are handed to a bar and so take the same path. Axis 0 is horizontal and axis 1
 * vertical throughout.
 */
#include "tdviewscrollbars.h"

#include "graphicsscene.h"
#include "graphicsview.h"

#include <QCoreApplication>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

// Steps a bar may count without nearing the int limit.
constexpr double MaximumSteps = 1 << 30;
// Pixels the arrows move.
constexpr int ArrowStep = 20;

double from(const QRectF &rect, int axis)
{
    return axis == 0 ? rect.left() : rect.top();
}

double length(const QRectF &rect, int axis)
{
    return axis == 0 ? rect.width() : rect.height();
}

double &at(QPointF &point, int axis)
{
    return axis == 0 ? point.rx() : point.ry();
}

} // namespace

TDViewScrollBars::TDViewScrollBars(GraphicsView *view, QWidget *parent)
    : QObject(parent)
    , m_view(view)
    , m_viewport(view->viewport())
    , m_bars { new QScrollBar(Qt::Horizontal, parent), new QScrollBar(Qt::Vertical, parent) }
{
    for (int axis = 0; axis < 2; ++axis) {
        m_bars[axis]->hide();
        connect(m_bars[axis], &QScrollBar::valueChanged, this, [this, axis] { scrolled(axis); });
    }
    connect(view, &GraphicsView::viewRectChanged, this, &TDViewScrollBars::scheduleUpdate);
    if (GraphicsScene *scene = view->scene())
        connect(scene, &QGraphicsScene::sceneRectChanged, this, &TDViewScrollBars::scheduleUpdate);
    m_viewport->installEventFilter(this);
}

TDViewScrollBars::~TDViewScrollBars() = default;

void TDViewScrollBars::scheduleUpdate()
{
    if (m_updatePending)
        return;
    m_updatePending = true;
    QMetaObject::invokeMethod(this, &TDViewScrollBars::update, Qt::QueuedConnection);
}

void TDViewScrollBars::update()
{
    // Cleared first, so a change that this pass itself causes, such as a resize when a bar
    // appears, can queue another pass.
    m_updatePending = false;
    const QRectF view = m_view->viewRect();
    const QRectF scene = m_view->sceneRect();
    const QSize port = m_view->viewport()->size();
    for (int axis = 0; axis < 2; ++axis) {
        QScrollBar *bar = m_bars[axis];
        const double viewFrom = from(view, axis);
        const double viewLength = length(view, axis);
        const int pixels = axis == 0 ? port.width() : port.height();
        // The view may reach past the scene (zoomed out at its end): the range holds both.
        const double start = std::min(from(scene, axis), viewFrom);
        const double end = std::max(from(scene, axis) + length(scene, axis), viewFrom + viewLength);
        // A step is normally one pixel: 500 scene units over 1000 pixels give 0.5, and a scene of
        // 2000 then needs (2000 - 500) / 0.5 = 3000 steps. The second term makes the step coarser
        // where the count would outgrow an int.
        const double unit =
            std::max(viewLength / std::max(pixels, 1), (end - start) / MaximumSteps);
        // The last step may be short: it ends the view at the end.
        const int maximum = int(std::ceil((end - start - viewLength) / unit - 1e-6));
        const bool needed = scene.isValid() && viewLength > 0 && maximum > 0;
        at(m_origin, axis) = start;
        at(m_unit, axis) = unit;
        at(m_last, axis) = end - viewLength;
        {
            // Without the blocker the new range and the rounded value would come back through
            // scrolled() and shift the view.
            const QSignalBlocker blocker(bar);
            bar->setRange(0, needed ? maximum : 0);
            bar->setPageStep(std::max(1, int(viewLength / unit)));
            bar->setSingleStep(ArrowStep);
            bar->setValue(int(std::lround((viewFrom - start) / unit)));
        }
        bar->setVisible(needed);
    }
}

void TDViewScrollBars::scrolled(int axis)
{
    QRectF rect = m_view->viewRect();
    // The cap serves the short last step: with origin 0, step 0.3, a view of 1 and an end at 2,
    // value 4 would give 1.2 and is held at 1.
    const double position =
        std::min(at(m_origin, axis) + m_bars[axis]->value() * at(m_unit, axis), at(m_last, axis));
    if (axis == 0)
        rect.moveLeft(position);
    else
        rect.moveTop(position);
    m_view->setViewRect(rect, Qt::IgnoreAspectRatio);
}

bool TDViewScrollBars::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_viewport)
        return QObject::eventFilter(watched, event);
    // A resize that keeps the rectangle (fitted to the view) changes the pixels of a step.
    if (event->type() == QEvent::Resize)
        scheduleUpdate();
    if (event->type() != QEvent::Wheel)
        return false;
    auto *wheel = static_cast<QWheelEvent *>(event);
    const QPoint delta = wheel->angleDelta();
    const bool across = std::abs(delta.x()) > std::abs(delta.y());
    QScrollBar *bar = m_bars[across || (wheel->modifiers() & Qt::ShiftModifier) ? 0 : 1];
    // A wheel with Ctrl, or one whose bar is hidden, is left to the view.
    if (!bar->isVisible() || (wheel->modifiers() & Qt::ControlModifier))
        return false;
    // Shift only chooses the bar: to the bar itself it would mean a page per notch.
    QWheelEvent plain(wheel->position(), wheel->globalPosition(), QPoint(),
                      QPoint(0, across ? delta.x() : delta.y()), wheel->buttons(), Qt::NoModifier,
                      wheel->phase(), wheel->inverted());
    // Delivered before the call returns, so the event can live on the stack.
    QCoreApplication::sendEvent(bar, &plain);
    return true;
}
