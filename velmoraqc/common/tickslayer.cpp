/*
 * Writes the labels of one axis for the part of the layer's rectangle that the painter's viewport
 * shows. paint() takes the axis range in scene units and its length in device pixels, gets a step
 * from the marker, or from the extra marker in uniform-step mode, and then places each text in
 * device pixels. Both markers are plain pointers that the layer does not delete, so they must
 * outlive its painting. Apart from setRect, the setters only store their value and ask for no
 * repaint.
 */
#include "tickslayer.h"

#include "fuzzycompare.h"
#include "guinamespace.h"
#include "tickmarker.h"

#include <QApplication>
#include <QPainter>
#include <algorithm>

namespace {

// Pixels of room added to a horizontal label's rectangle on the sides facing its neighbours. The
// overlap test sees this room too, so a label with less than 10 pixels between its text and the
// last one drawn is left out.
const double Widening = 5.0;

// The range of one axis of I and its length in device pixels of D.
void axisOf(int orientation, const QRectF &I, const QRectF &D, double &first, double &last,
            double &length)
{
    if (orientation == 1) {
        first = I.left();
        last = I.left() + I.width();
        length = D.width();
    } else {
        first = I.top();
        last = I.top() + I.height();
        length = D.height();
    }
}

} // namespace

TicksLayer::TicksLayer(int orientation, TickMarker *marker)
    : GraphicsLayer(nullptr, QGraphicsItem::UserType)
    , m_orientation(orientation)
    , m_topDown(false)
    , m_clearLeft(false)
    , m_marker(marker)
    , m_uniformStep(false)
    , m_extraMarker(nullptr)
    , m_extraOrientation(1)
    , m_font(QApplication::font())
{ }

TicksLayer::~TicksLayer() = default;

int TicksLayer::orientation() const
{
    return m_orientation;
}

void TicksLayer::setExtraMarker(TickMarker *marker, int orientation)
{
    m_extraMarker = marker;
    m_extraOrientation = orientation;
}

void TicksLayer::setTopDown(bool topDown)
{
    m_topDown = topDown;
}

void TicksLayer::setClearLeft(bool clear)
{
    m_clearLeft = clear;
}

void TicksLayer::setUniformStep(bool uniform)
{
    m_uniformStep = uniform;
}

void TicksLayer::setPen(const QPen &pen)
{
    m_pen = pen;
}

void TicksLayer::setFont(const QFont &font)
{
    m_font = font;
}

void TicksLayer::setRect(const QRectF &rect)
{
    // Qt requires this call before the value behind boundingRect() changes, or the scene's index
    // keeps the old rectangle.
    prepareGeometryChange();
    m_rect = rect;
}

QRectF TicksLayer::boundingRect() const
{
    return m_rect;
}

void TicksLayer::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    if ((m_orientation != 1 && m_orientation != 2) || !m_marker)
        return;
    if (m_uniformStep && !m_extraMarker)
        return;
    const QTransform transform = painter->transform();
    const QRectF I = transform.inverted().mapRect(QRectF(painter->viewport())) & m_rect;
    const QRectF D = transform.mapRect(I);

    double first = 0.0;
    double last = 0.0;
    double length = 0.0;
    axisOf(m_orientation, I, D, first, last, length);
    // Pixels per scene unit: 500 pixels for a range of 2000 give 0.25, so a value 400 past the
    // origin lies 100 pixels from the edge.
    const double scale = length / (last - first);

    int count = -1;
    double step = 0.0;
    if (m_uniformStep) {
        double extraFirst = 0.0;
        double extraLast = 0.0;
        double extraLength = 0.0;
        axisOf(m_extraOrientation, I, D, extraFirst, extraLast, extraLength);
        int extraCount =
            m_extraMarker->tickCountHint(Qt::Orientation(m_extraOrientation), extraLength);
        if (extraCount == 0)
            return;
        // The extra marker works out the step over its own axis, and the main marker then applies
        // that step to this one, so both axes are labelled at the same interval.
        m_extraMarker->markByCount(extraFirst, extraLast, extraCount, step);
        m_marker->markByStep(first, last, count, step);
    } else {
        count = m_marker->tickCountHint(Qt::Orientation(m_orientation), length);
        if (count == 0)
            return;
        m_marker->markByCount(first, last, count, step);
    }

    painter->save();
    // The positions below are already device pixels. With the matrix left on they would be
    // transformed twice, and the text scaled along with the picture.
    painter->setWorldMatrixEnabled(false);
    painter->setPen(m_pen);
    painter->setFont(m_font);
    const double origin = m_orientation == 1 ? I.left() : I.top();
    // The edge of the whole rectangle, not of its visible part, is the limit for setClearLeft.
    const double leftEdge = transform.mapRect(m_rect).left();
    double textHeight = 0.0;
    QRectF lastDrawn;
    bool drawn = false;
    for (int i = 0; i <= count; ++i) {
        const double value = first + i * step;
        const QString text = m_marker->valueText(value);
        if (text.isEmpty())
            continue;
        const double width = GuiNameSpace::textWidth(text, m_font);
        // Measured once, on the first label that has a text, and used for them all.
        if (fuzzyIsNull(textHeight))
            textHeight = GuiNameSpace::textHeight(text, m_font);

        QRectF rect;
        Qt::Alignment alignment;
        if (m_orientation == 1) {
            const double x = D.left() + qRound((value - origin) * scale);
            rect = QRectF(x - width / 2, D.top(), width, textHeight);
            if (count == 0) {
                alignment = Qt::AlignRight;
            } else if (i == 0) {
                rect.adjust(0, 0, Widening, 0);
                alignment = Qt::AlignLeft;
            } else if (i == count) {
                rect.adjust(-Widening, 0, 0, 0);
                alignment = Qt::AlignRight;
            } else {
                rect.adjust(-Widening, 0, Widening, 0);
                alignment = Qt::AlignHCenter | Qt::AlignVCenter;
            }
            alignment |= Qt::AlignBottom;
            // Whatever the alignment, the text itself begins half its width left of the tick.
            if (m_clearLeft)
                rect.translate(std::max(0.0, leftEdge - (x - width / 2)), 0);
        } else {
            const double along = (value - origin) * scale;
            // Without m_topDown values grow upwards: with D from 0 to 400, a label 100 pixels
            // along stands at y = 300, with it at y = 100.
            const int y =
                m_topDown ? qRound(D.top() + along) : qRound(D.top() + D.height() - along);
            rect = QRectF(D.left(), y - textHeight / 2, width, textHeight);
            alignment = Qt::AlignLeft | Qt::AlignVCenter;
        }
        // Compared with the last label drawn, not the last one tried, so a label left out does not
        // push out the next.
        if (drawn && rect.intersects(lastDrawn))
            continue;
        painter->drawText(rect, int(alignment), text);
        lastDrawn = rect;
        drawn = true;
    }
    painter->restore();
}
