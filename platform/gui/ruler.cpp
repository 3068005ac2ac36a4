/*
 * Draws a scale along one edge: a base line, major and optional minor ticks, labels and a cursor
 * line. Each paint asks marks() for first tick, count and step, which come from the marker, or
 * from the marker fed with another ruler's step when synchronised. position() turns values into
 * pixels for everything drawn. The setters just store a value and schedule a repaint; no ticks are
 * cached, so tickValues() and step() compute them anew as well.
 */
#include "ruler.h"

#include "rulermarker.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <cmath>

namespace {

const int majorTickSize = 6;
const int minorTickSize = 3;
const int minorPerStep = 5; // 4 minor ticks between two major ones
// Minor ticks closer together than this many pixels are left out altogether.
const double minorMinimumSpacing = 4.0;
const int labelGap = 4;

} // namespace

struct Ruler::Private
{
    Qt::Orientation orientation;
    RulerMarker ownMarker;
    // Not deleted here: a marker that is set must outlive its use by the ruler. Null selects
    // ownMarker.
    TickMarker *marker = nullptr;
    TickFormat format = MajorTicks;
    bool revert = false;
    // Becomes null by itself when the leading ruler is destroyed, which ends the synchronisation.
    QPointer<Ruler> leader;
    bool synchronize = false;
    double minimum = 0.0;
    double maximum = 1.0;
    // NaN stands for no cursor.
    double cursor = std::nan("");
};

Ruler::Ruler(Qt::Orientation orientation, QWidget *parent)
    : QWidget(parent)
    , d(new Private)
{
    d->orientation = orientation;
    // Room across the ruler for one line of text, a gap and a major tick.
    const int thickness = fontMetrics().height() + majorTickSize + labelGap;
    if (orientation == Qt::Horizontal) {
        setFixedHeight(thickness);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    } else {
        setFixedWidth(thickness);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    }
    setAutoFillBackground(true);
}

Ruler::~Ruler() = default;

Qt::Orientation Ruler::orientation() const
{
    return d->orientation;
}

void Ruler::setMarker(TickMarker *marker)
{
    d->marker = marker;
    update();
}

TickMarker *Ruler::marker() const
{
    // Never null, so the drawing code can use the result without a test.
    return d->marker ? d->marker : &d->ownMarker;
}

void Ruler::setTickFormat(TickFormat format)
{
    d->format = format;
    update();
}

Ruler::TickFormat Ruler::tickFormat() const
{
    return d->format;
}

void Ruler::setRevertMode(bool on)
{
    d->revert = on;
    update();
}

bool Ruler::isRevertMode() const
{
    return d->revert;
}

void Ruler::setRulerToSynchronize(Ruler *leader)
{
    d->leader = leader;
    update();
}

Ruler *Ruler::rulerToSynchronize() const
{
    return d->leader;
}

void Ruler::setSynchronizeWithRuler(bool on)
{
    d->synchronize = on;
    update();
}

bool Ruler::isSynchronizeWithRuler() const
{
    return d->synchronize;
}

double Ruler::minimum() const
{
    return d->minimum;
}

double Ruler::maximum() const
{
    return d->maximum;
}

void Ruler::modify()
{
    // For changes the ruler can't notice, such as new settings inside the marker; the repaint asks
    // the marker again.
    update();
}

void Ruler::setRange(const QRectF &rect)
{
    // A rectangle with negative width or height would otherwise give a minimum above the maximum,
    // and no ticks.
    const QRectF r = rect.normalized();
    if (d->orientation == Qt::Horizontal) {
        d->minimum = r.left();
        d->maximum = r.right();
    } else {
        d->minimum = r.top();
        d->maximum = r.bottom();
    }
    update();
}

void Ruler::setCursor(const QPointF &scenePos)
{
    // Only the coordinate along the ruler is kept. A NaN coordinate hides the cursor.
    d->cursor = d->orientation == Qt::Horizontal ? scenePos.x() : scenePos.y();
    update();
}

double Ruler::length() const
{
    return d->orientation == Qt::Horizontal ? width() : height();
}

double Ruler::position(double value) const
{
    const double span = d->maximum - d->minimum;
    // Written as a negation so that a NaN span is caught along with zero and negative ones.
    if (!(span > 0))
        return 0.0;
    const double along = (value - d->minimum) / span * length();
    // Vertical rulers grow upwards unless reverted; horizontal ones ignore the revert flag. On a
    // vertical ruler 200 pixels high with range 0 to 100, value 25 is at 150, or at 50 when
    // reverted.
    const bool downwards = d->orientation == Qt::Horizontal || d->revert;
    return downwards ? along : length() - along;
}

// The marker's ticks, or the leader's step when synchronised. False for none: a marker
// that gives no count, a step that is not a positive number or too many ticks.
bool Ruler::marks(double &first, int &count, double &step) const
{
    first = d->minimum;
    double last = d->maximum;
    // Starts negative so that a count the marker leaves unset fails the final test.
    count = -1;
    step = 0.0;
    if (!(d->maximum > d->minimum) || !std::isfinite(d->minimum) || !std::isfinite(d->maximum))
        return false;
    const Ruler *leader = d->leader;
    // The leader may itself follow another ruler, as step() goes through marks() again. The
    // comparison with this stops a ruler set as its own leader from calling itself without end.
    const double leaderStep = d->synchronize && leader && leader != this ? leader->step() : 0.0;
    // A leader without ticks returns 0, and the ruler then falls back to its own tick count.
    if (leaderStep > 0) {
        step = leaderStep;
        marker()->markByStep(first, last, count, step);
    } else {
        count = marker()->tickCountHint(d->orientation, length());
        if (count <= 0)
            return false;
        marker()->markByCount(first, last, count, step);
    }
    // The marker's results are checked before use, because the callers loop up to count and
    // multiply by step. A NaN step fails the comparison with 0.
    return count >= 0 && count <= TickMarker::maximumTickCount() && step > 0 && std::isfinite(step)
        && std::isfinite(first);
}

double Ruler::step() const
{
    double first = 0.0, step = 0.0;
    int count = -1;
    // Zero means there are no ticks, which marks() of a following ruler relies on.
    return marks(first, count, step) ? step : 0.0;
}

QVector<double> Ruler::tickValues() const
{
    double first = 0.0, step = 0.0;
    int count = -1;
    QVector<double> values;
    if (!marks(first, count, step))
        return values;
    values.reserve(count + 1);
    // count is the number of steps, so there is one more tick: first 0, step 0.25 and count 4 give
    // 0 to 1 in five values. Multiplying instead of adding up keeps rounding errors from growing.
    for (int k = 0; k <= count; ++k)
        values.append(first + k * step);
    return values;
}

void Ruler::drawTick(QPainter &painter, double pos, int size) const
{
    // Ticks start at the bottom edge, or at the right edge of a vertical ruler, and reach inwards
    // by size.
    if (d->orientation == Qt::Horizontal)
        painter.drawLine(QPointF(pos, height() - size), QPointF(pos, height()));
    else
        painter.drawLine(QPointF(width() - size, pos), QPointF(width(), pos));
}

// Whether a label at pos may keep clear of the last one drawn, whatever its text: drawLabel puts
// its start no further along than pos + 2 (its end no further back than pos - 2 when the values
// run upwards) and keeps it inside the ruler. A ruler with a tick on each of thousands of traces
// draws a few hundred labels: the others are neither formatted nor measured.
bool Ruler::labelMayFit(double pos, double lastEnd) const
{
    // No label has been drawn yet, so there is nothing to overlap.
    if (!std::isfinite(lastEnd))
        return true;
    // Compares the best case only; drawLabel() decides with the real width. With the last label
    // ending at 40, a tick at 42 or beyond is worth measuring.
    if (d->orientation == Qt::Horizontal || d->revert)
        return qMax(0.0, pos + 2) >= lastEnd + labelGap;
    return qMin(pos - 2, length()) <= lastEnd - labelGap;
}

// Labels run along the ruler (rotated when vertical); one that would overlap the previous
// is skipped.
void Ruler::drawLabel(QPainter &painter, double pos, const QString &text, double &lastEnd) const
{
    // An empty text leaves lastEnd alone and so takes no room from the labels after it.
    if (text.isEmpty())
        return;
    const double w = fontMetrics().horizontalAdvance(text);
    const double h = fontMetrics().height();
    const bool horizontal = d->orientation == Qt::Horizontal;
    // Along-ruler start of the text, kept inside the ruler.
    const double along = horizontal || d->revert ? pos + 2 : pos - 2 - w;
    const double start = qBound(0.0, along, qMax(0.0, length() - w));
    const bool forward = horizontal || d->revert;
    if (std::isfinite(lastEnd)
        && (forward ? start < lastEnd + labelGap : start + w > lastEnd - labelGap))
        return;
    // Keeps the edge that the next label approaches. On an upward ruler a text 30 long at position
    // 150 covers 118 to 148, so lastEnd is 118 and the next label must end at 114 or lower.
    lastEnd = forward ? start + w : start;
    if (horizontal) {
        painter.drawText(QRectF(start, 0, w, h), Qt::AlignLeft | Qt::AlignTop, text);
        return;
    }
    painter.save();
    // After the turn by -90 degrees the text runs upwards from the origin, so the origin goes to
    // the lower end and the text covers start to start + w. Saving and restoring the painter keeps
    // later ticks unrotated.
    painter.translate(0, start + w);
    painter.rotate(-90);
    painter.drawText(QRectF(0, 0, w, h), Qt::AlignLeft | Qt::AlignTop, text);
    painter.restore();
}

void Ruler::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    if (d->orientation == Qt::Horizontal)
        painter.drawLine(0, height() - 1, width(), height() - 1);
    else
        painter.drawLine(width() - 1, 0, width() - 1, height());

    double first = 0.0, step = 0.0;
    int count = -1;
    if (marks(first, count, step)) {
        const double pixelsPerStep = std::abs(position(first + step) - position(first));
        // With 5 parts per step, major ticks must be at least 20 pixels apart for minor ones to
        // appear.
        if (d->format == MajorAndMinorTicks
            && pixelsPerStep / minorPerStep >= minorMinimumSpacing) {
            // Starts one step before the first major tick and goes one past the last to fill both
            // ends of the range. With minimum 5, first 10 and step 10, k = -1 gives 2, 4, 6 and 8,
            // of which 6 and 8 are drawn.
            for (int k = -1; k <= count; ++k) {
                for (int m = 1; m < minorPerStep; ++m) {
                    const double value = first + (k + double(m) / minorPerStep) * step;
                    if (value >= d->minimum && value <= d->maximum)
                        drawTick(painter, position(value), minorTickSize);
                }
            }
        }
        // Carried from label to label by drawLabel(); this needs the ticks visited in ascending
        // order of value.
        double lastEnd = std::nan("");
        for (int k = 0; k <= count; ++k) {
            const double value = first + k * step;
            const double pos = position(value);
            drawTick(painter, pos, majorTickSize);
            if (labelMayFit(pos, lastEnd))
                drawLabel(painter, pos, marker()->valueText(value), lastEnd);
        }
    }
    // Drawn last, so the cursor line lies over ticks and labels. It spans the whole thickness, and
    // a cursor outside the range is not shown.
    if (std::isfinite(d->cursor) && d->cursor >= d->minimum && d->cursor <= d->maximum) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), 1));
        drawTick(painter, position(d->cursor),
                 d->orientation == Qt::Horizontal ? height() : width());
    }
}

void Ruler::mouseDoubleClickEvent(QMouseEvent *)
{
    emit doubleClicked();
}
