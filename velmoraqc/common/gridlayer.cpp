/*
 * Paints grid lines over the visible area at positions chosen by two tick markers. Painting maps
 * the device viewport back to item coordinates, has the markers work out ticks for that range, and
 * then draws lines by index or fills the area when they would be too dense. With the uniform step,
 * the horizontal marker chooses the step and the vertical marker places its ticks with it. The
 * layer keeps plain pointers to the markers and does not delete them, so they must outlive its
 * painting.
 */
#include "gridlayer.h"

#include "fuzzycompare.h"
#include "tickmarker.h"

#include <QPainter>

namespace {

// Ticks of one axis: first + i * step for i in 0..count.
struct Axis
{
    double first = 0.0;
    double last = 0.0;
    int count = -1;
    double step = 0.0;
};

// False when the marker wants no ticks along that length.
bool markByCount(const TickMarker *marker, Qt::Orientation orientation, double length, Axis &axis)
{
    const int hint = marker->tickCountHint(orientation, length);
    if (hint == 0)
        return false;
    // The count goes in as the marker's hint, and the drawing loops run over whatever count the
    // marker leaves here.
    axis.count = hint;
    marker->markByCount(axis.first, axis.last, axis.count, axis.step);
    return true;
}

// The length of one device pixel in item coordinates, along the given direction. Measuring between
// two mapped points cancels the translation and stays right under rotation. At a zoom of 4 a pixel
// is 0.25 units long.
double pixelSize(const QTransform &inverse, const QPointF &unit)
{
    return QLineF(inverse.map(QPointF(0, 0)), inverse.map(unit)).length();
}

} // namespace

GridLayer::GridLayer(TickMarker *verticalMarker, TickMarker *horizontalMarker)
    : GraphicsLayer(nullptr, QGraphicsItem::UserType)
    , m_verticalMarker(verticalMarker)
    , m_horizontalMarker(horizontalMarker)
    , m_horizontalLinesVisible(true)
    , m_verticalLinesVisible(true)
    , m_uniformStep(false)
{
    // Sibling items with a lower Z value are painted beneath the grid.
    setZValue(50);
}

GridLayer::~GridLayer() = default;

void GridLayer::setVerticalMarker(TickMarker *marker)
{
    m_verticalMarker = marker;
}

void GridLayer::setHorizontalMarker(TickMarker *marker)
{
    m_horizontalMarker = marker;
}

void GridLayer::setHorizontalLinesVisible(bool visible)
{
    m_horizontalLinesVisible = visible;
}

bool GridLayer::horizontalLinesVisible() const
{
    return m_horizontalLinesVisible;
}

void GridLayer::setVerticalLinesVisible(bool visible)
{
    m_verticalLinesVisible = visible;
}

bool GridLayer::verticalLinesVisible() const
{
    return m_verticalLinesVisible;
}

void GridLayer::setUniformStep(bool uniform)
{
    m_uniformStep = uniform;
}

bool GridLayer::uniformStep() const
{
    return m_uniformStep;
}

void GridLayer::setDeviceMode(bool on)
{
    setUniformStep(on);
}

void GridLayer::setPen(const QPen &pen)
{
    m_pen = pen;
}

QPen GridLayer::pen() const
{
    return m_pen;
}

void GridLayer::setRect(const QRectF &rect)
{
    // Must come before the rectangle changes, because the scene still has the item filed under the
    // old one.
    prepareGeometryChange();
    m_rect = rect;
}

QRectF GridLayer::boundingRect() const
{
    return m_rect;
}

void GridLayer::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    // Both markers are needed even if one direction is hidden: the uniform step uses the two
    // together.
    if (!m_verticalMarker || !m_horizontalMarker)
        return;
    // The painter's transform leads from item to device coordinates, so its inverse tells which
    // part of the item is on screen. At a zoom of 2, a viewport 800 pixels wide covers 400 units.
    const QTransform inverse = painter->transform().inverted();
    const QRectF viewport(painter->viewport());
    const QRectF V = inverse.mapRect(viewport);
    painter->setPen(m_pen);

    Axis x;
    x.first = V.left();
    x.last = V.left() + V.width();
    Axis y;
    y.first = V.top();
    y.last = V.top() + V.height();

    if (m_uniformStep) {
        // Asked even when the vertical lines are hidden, since the horizontal lines take their
        // step from here.
        if (!markByCount(m_horizontalMarker, Qt::Horizontal, viewport.width(), x))
            return;
        m_verticalMarker->markByStep(y.first, y.last, y.count, x.step);
        y.step = x.step;
    } else {
        // A hidden direction is not marked at all. A hint of 0 for a visible one ends the painting
        // before a line is drawn.
        if (m_verticalLinesVisible
            && !markByCount(m_horizontalMarker, Qt::Horizontal, viewport.width(), x))
            return;
        if (m_horizontalLinesVisible
            && !markByCount(m_verticalMarker, Qt::Vertical, viewport.height(), y))
            return;
    }

    // Lines one step before the first tick to one step after the last, by index: adding a
    // step below the spacing of doubles would never end.
    if (m_verticalLinesVisible) {
        // The negated comparison also catches a NaN step. At a zoom of 0.1 a pixel is 10 units
        // wide, so a step of 5 fills the area while a step of 20 draws lines. The fill covers
        // everything, so the horizontal lines need no drawing after it.
        if (!(x.step >= 0) || fuzzyLess(x.step, pixelSize(inverse, QPointF(1, 0)), 1e-20)) {
            painter->fillRect(V, m_pen.color());
            return;
        }
        // With first 10, step 5 and count 3 the lines run from 5 to 30.
        for (int i = -1; i <= x.count + 1; ++i) {
            const double at = x.first + i * x.step;
            painter->drawLine(QPointF(at, V.top()), QPointF(at, V.top() + V.height()));
        }
    }
    if (m_horizontalLinesVisible) {
        // Tested against the pixel's height, which differs from its width when the view scales the
        // two axes differently.
        if (!(y.step >= 0) || fuzzyLess(y.step, pixelSize(inverse, QPointF(0, 1)), 1e-20)) {
            painter->fillRect(V, m_pen.color());
            return;
        }
        for (int i = -1; i <= y.count + 1; ++i) {
            const double at = y.first + i * y.step;
            painter->drawLine(QPointF(V.left(), at), QPointF(V.left() + V.width(), at));
        }
    }
}
