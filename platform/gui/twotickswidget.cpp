/*
 * Draws a strip with two markers and lets the user move them with the mouse or the arrow keys.
 * Values are kept in data units and converted to pixels through the transformation whenever they
 * are needed, so a resize needs no bookkeeping. Mouse moves and the left and right keys go through
 * userMove(), which clamps, mirrors, checks the order, repaints and emits tickMoved. The setters
 * store what they are given and emit nothing, so a program that sets values gets no signal back
 * and must itself keep left below right.
 */
#include "twotickswidget.h"

#include "guinamespace.h"
#include "tickstransformation.h"

#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <memory>

namespace {

// LeftTick and RightTick index Private::ticks, and 1 - tick gives the other one, so they must stay
// 0 and 1. NoTick is no index and may stand only in Private::dragged.
enum Tick { NoTick = -1, LeftTick = 0, RightTick = 1 };
// How far from a tick a press still grabs it, in pixels.
const int grabDistance = 6;
// Half the marker's width; its height is twice this. paintEvent() and sizeHint() both count on
// that proportion.
const int tickHalfWidth = 5;

} // namespace

struct TwoTicksWidget::Private
{
    double minimum = 0.0;
    double maximum = 1.0;
    double ticks[2] = { 0.0, 1.0 };
    int decimals = 2;
    bool symmetry = false;
    std::unique_ptr<TicksTransformation> transformation = std::make_unique<TicksTransformation>();
    // The tick under the mouse between a press that grabbed it and the next release, otherwise
    // NoTick.
    int dragged = NoTick;
    // The tick the left and right keys move, highlighted while the widget has focus. It outlives a
    // drag and is a valid index at all times.
    int current = LeftTick;
};

TwoTicksWidget::TwoTicksWidget(QWidget *parent)
    : QWidget(parent)
    , d(new Private)
{
    // A plain QWidget takes no focus, and keyPressEvent() would then get no keys.
    setFocusPolicy(Qt::WheelFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// Defined here, where Private is complete: QScopedPointer cannot delete a type that the header
// only declares.
TwoTicksWidget::~TwoTicksWidget() = default;

void TwoTicksWidget::setMinimum(double minimum)
{
    d->minimum = minimum;
    update();
}

double TwoTicksWidget::minimum() const
{
    return d->minimum;
}

void TwoTicksWidget::setMaximum(double maximum)
{
    d->maximum = maximum;
    update();
}

double TwoTicksWidget::maximum() const
{
    return d->maximum;
}

void TwoTicksWidget::setLeftTickValue(double value)
{
    d->ticks[LeftTick] = value;
    update();
}

double TwoTicksWidget::leftTickValue() const
{
    return d->ticks[LeftTick];
}

void TwoTicksWidget::setRightTickValue(double value)
{
    d->ticks[RightTick] = value;
    update();
}

double TwoTicksWidget::rightTickValue() const
{
    return d->ticks[RightTick];
}

void TwoTicksWidget::setDecimals(int decimals)
{
    // Keeps the precision within 0 to 15 digits, so -1 becomes 0 and 20 becomes 15.
    d->decimals = qBound(0, decimals, 15);
    update();
}

int TwoTicksWidget::decimals() const
{
    return d->decimals;
}

void TwoTicksWidget::setSymmetryMode(bool on)
{
    d->symmetry = on;
}

bool TwoTicksWidget::isSymmetryMode() const
{
    return d->symmetry;
}

void TwoTicksWidget::setTransformation(TicksTransformation *transformation)
{
    // Deletes the previous transformation, so a pointer obtained earlier from transformation()
    // must not be used after this call.
    d->transformation.reset(transformation ? transformation : new TicksTransformation);
    update();
}

const TicksTransformation *TwoTicksWidget::transformation() const
{
    return d->transformation.get();
}

double TwoTicksWidget::valueToPosition(double value) const
{
    // Uses the current width, so a position is valid only until the next resize or change of
    // range.
    return d->transformation->toPosition(value, d->minimum, d->maximum, 0, width());
}

double TwoTicksWidget::positionToValue(double position) const
{
    return d->transformation->toValue(position, d->minimum, d->maximum, 0, width());
}

QSize TwoTicksWidget::sizeHint() const
{
    // Label height, marker height and 4 spare pixels: a font 16 pixels high gives 16 + 10 + 4 =
    // 30.
    return QSize(200, fontMetrics().height() + 2 * tickHalfWidth + 4);
}

QString TwoTicksWidget::valueText(double value) const
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return GuiNameSpace::adjustDoubleDecimals(locale.toString(value, 'f', d->decimals));
}

// Clamps to the range and keeps left < right (also for the mirrored tick); a move that
// cannot keep them apart is dropped.
void TwoTicksWidget::userMove(int tick, double value)
{
    // The bounds are sorted first because qBound needs them in order, while the minimum may have
    // been set above the maximum.
    value = qBound(qMin(d->minimum, d->maximum), value, qMax(d->minimum, d->maximum));
    double next[2] = { d->ticks[0], d->ticks[1] };
    next[tick] = value;
    // In a range of 0 to 10, moving the left tick to 3 puts the right one at 7. Moving it to 6
    // would put the right one at 4, and the check below drops that move.
    if (d->symmetry)
        next[1 - tick] = d->minimum + d->maximum - value;
    if (!(next[LeftTick] < next[RightTick]))
        return;
    // Dragging on past an end yields the same clamped value again, which must not emit another
    // signal.
    if (next[0] == d->ticks[0] && next[1] == d->ticks[1])
        return;
    d->ticks[0] = next[0];
    d->ticks[1] = next[1];
    update();
    emit tickMoved(d->ticks[LeftTick], d->ticks[RightTick]);
}

void TwoTicksWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const int baseline = height() - 1;
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawLine(0, baseline, width(), baseline);
    for (int tick : { LeftTick, RightTick }) {
        const double x = valueToPosition(d->ticks[tick]);
        const QPolygonF marker({ QPointF(x, baseline),
                                 QPointF(x - tickHalfWidth, baseline - 2 * tickHalfWidth),
                                 QPointF(x + tickHalfWidth, baseline - 2 * tickHalfWidth) });
        painter.setPen(palette().color(QPalette::WindowText));
        painter.setBrush(tick == d->current && hasFocus() ? palette().color(QPalette::Highlight)
                                                          : palette().color(QPalette::Button));
        painter.drawPolygon(marker);
        const QString text = valueText(d->ticks[tick]);
        const int w = fontMetrics().horizontalAdvance(text);
        // Left label ends at its tick, right label starts at it, so they rarely collide.
        const int left = tick == LeftTick ? qRound(x) - w : qRound(x);
        // Shifts a label that would stick out back inside: a left tick at x = 5 with a text 40
        // wide starts at 0, not -35. The inner qMax keeps the bounds in order when the text is
        // wider than the widget.
        const QRect box(qBound(0, left, qMax(0, width() - w)), 0, w, baseline - 2 * tickHalfWidth);
        painter.drawText(box, Qt::AlignBottom | Qt::AlignHCenter, text);
    }
}

void TwoTicksWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const double x = event->localPos().x();
    const double dl = qAbs(x - valueToPosition(d->ticks[LeftTick]));
    const double dr = qAbs(x - valueToPosition(d->ticks[RightTick]));
    // When both ticks share a position, the side of the press decides: with both at 100, a press
    // at 98 takes the left and one at 103 the right, so each can be pulled outwards. A press
    // exactly on them takes the right.
    const int nearest =
        dl < dr || (dl == dr && x < valueToPosition(d->ticks[LeftTick])) ? LeftTick : RightTick;
    if (qMin(dl, dr) > grabDistance)
        return;
    d->dragged = nearest;
    d->current = nearest;
    update();
}

void TwoTicksWidget::mouseMoveEvent(QMouseEvent *event)
{
    // The tick goes to the cursor itself; the offset between press and tick is not kept.
    if (d->dragged != NoTick)
        userMove(d->dragged, positionToValue(event->localPos().x()));
}

void TwoTicksWidget::mouseReleaseEvent(QMouseEvent *)
{
    d->dragged = NoTick;
}

void TwoTicksWidget::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        QWidget::keyPressEvent(event);
        return;
    case Qt::Key_Up:
    case Qt::Key_Down:
        d->current = 1 - d->current;
        update();
        return;
    case Qt::Key_Left:
    case Qt::Key_Right: {
        // One pixel per key press.
        const double step = event->key() == Qt::Key_Left ? -1.0 : 1.0;
        // The step is taken in pixels, so its size in values follows the transformation and the
        // width. A linear range of 0 to 1 over 200 pixels moves by 0.005.
        userMove(d->current, positionToValue(valueToPosition(d->ticks[d->current]) + step));
        return;
    }
    default:
        // The base class ignores keys it does not use, which lets the parent widget handle them.
        QWidget::keyPressEvent(event);
    }
}
