/*
 * Draws a gather's attribute values as coloured symbols on the map, with a symbol and a label at
 * its centre. The setters store the data, and setPoints() also derives the automatic colour range;
 * modify() then brings the label up to date, and paint() reads the settings afresh on each pass.
 * Positions are map units, but the symbols are pixmaps drawn in device pixels, so paint() switches
 * the painter's transform off and passes it to the helpers. The blank value marks points without a
 * result, an empty range and an unset clip.
 */
#include "mvactivepatternattributeslayer.h"

#include "mvactivepatternattributessettings.h"
#include "mvnamespace.h"

#include <attributesdata.h>
#include <fuzzycompare.h>
#include <hubpointpictures.h>
#include <labellayer.h>

#include <QLineF>
#include <QPainter>

#include <algorithm>

namespace {

// The type the layer hands to its graphics base.
constexpr int LayerType = 65536;
// How far the layer's rectangle reaches beyond its points, in map units.
constexpr double Margin = 1000.0;

const double Blank = AttributesData::blankValue().toDouble();

bool isBlank(double value)
{
    // Point values have passed through float and Blank has not, hence no plain ==.
    return fuzzyCompare(value, Blank);
}

// The pixels of a symbol of that many map units under the transform.
int pixelSize(double size, const QTransform &toDevice)
{
    // The difference of two mapped points drops the translation and keeps the scale. The length is
    // truncated: at 0.5 pixels per unit, size 25 gives 12, and size 1 gives 0, which symbol()
    // turns into a single pixel.
    return int(QLineF(toDevice.map(QPointF(0, 0)), toDevice.map(QPointF(size, 0))).length());
}

// A symbol of the pixel size, or one pixel of the colour where the size maps to none.
QPixmap symbol(int imageType, int size, const QColor &color)
{
    if (size > 0)
        return MVNameSpace::drawPoint(imageType, size, color);
    QPixmap pixel(1, 1);
    pixel.fill(color);
    return pixel;
}

} // namespace

MVActivePatternAttributesLayer::MVActivePatternAttributesLayer(
    MVActivePatternAttributesSettings *settings)
    : GraphicsLayer(nullptr, LayerType)
    , m_settings(settings)
    , m_label(new LabelLayer(this))
{
    // Hidden until modify() has given it text, pens and a position.
    m_label->hide();
}

MVActivePatternAttributesLayer::~MVActivePatternAttributesLayer() = default;

QRectF MVActivePatternAttributesLayer::boundingRect() const
{
    // By hand: QRectF's union drops the empty rectangle of a single point.
    double left = m_centrePoint.x(), right = left, top = m_centrePoint.y(), bottom = top;
    for (const AttributePoint &p : m_points) {
        left = std::min(left, double(p.x));
        right = std::max(right, double(p.x));
        top = std::min(top, double(p.y));
        bottom = std::max(bottom, double(p.y));
    }
    // The centre is always inside, so a layer without points still has a 2000 by 2000 rectangle.
    // With the centre at (0, 0) and one point at (500, 200) it starts at (-1000, -1000) and
    // measures 2500 by 2200.
    return QRectF(left - Margin, top - Margin, right - left + 2 * Margin,
                  bottom - top + 2 * Margin);
}

void MVActivePatternAttributesLayer::setCentrePoint(const QPointF &point)
{
    // Must come before the change: the scene indexes the item by boundingRect(), which depends on
    // the centre and the points.
    prepareGeometryChange();
    m_centrePoint = point;
}

void MVActivePatternAttributesLayer::setPoints(const QVector<AttributePoint> &points)
{
    prepareGeometryChange();
    m_points = points;
    // Both stay blank when no point has a value, and paintPattern() then has no automatic range to
    // draw with.
    m_minimumValue = Blank;
    m_maximumValue = Blank;
    bool first = true;
    for (const AttributePoint &p : m_points) {
        if (isBlank(p.value))
            continue;
        // The first real value seeds both ends, so Blank never enters the comparison: blank, 3, 7,
        // 5 gives 3 to 7.
        if (first) {
            m_minimumValue = m_maximumValue = p.value;
            first = false;
        } else {
            m_minimumValue = std::min(m_minimumValue, double(p.value));
            m_maximumValue = std::max(m_maximumValue, double(p.value));
        }
    }
}

QVector<float> MVActivePatternAttributesLayer::values() const
{
    QVector<float> values;
    values.reserve(m_points.size());
    // Blank values are included, so entry i belongs to point i.
    for (const AttributePoint &p : m_points)
        values.append(p.value);
    return values;
}

void MVActivePatternAttributesLayer::modify()
{
    // The setters for centre and points leave the label alone, so it follows a new centre only
    // after this call.
    m_label->setText(m_labelText);
    const QPen pen(m_settings->labelColor());
    m_label->setPen(pen);
    m_label->setTextPen(pen);
    m_label->setPos(m_centrePoint);
    m_label->setVisible(m_settings->showLabel() && m_hasPoints);
    GraphicsLayer::modify();
}

void MVActivePatternAttributesLayer::paint(QPainter *painter, const QStyleOptionGraphicsItem *,
                                           QWidget *)
{
    if (!m_hasPoints)
        return;
    // Taken before the matrix is switched off; from then on the helpers map the positions
    // themselves, and zooming does not stretch the pixmaps.
    const QTransform toDevice = painter->worldTransform();
    painter->save();
    painter->setWorldMatrixEnabled(false);
    paintPattern(painter, toDevice);
    // After the pattern, so that the centre symbol lies on top.
    paintCentre(painter, toDevice);
    painter->restore();
}

void MVActivePatternAttributesLayer::paintPattern(QPainter *painter,
                                                  const QTransform &toDevice) const
{
    const QString name = m_settings->currentAttributeName();
    // Only the pattern is skipped; paint() still draws the centre.
    if (!m_settings->hasAttribute(name))
        return;
    const bool custom = m_settings->applyCustomRange(name);
    const double min = custom ? m_settings->minimum(name) : m_minimumValue;
    const double max = custom ? m_settings->maximum(name) : m_maximumValue;
    // Equal ends would make the scale below divide by zero.
    if (isBlank(max) || fuzzyCompare(min, max))
        return;
    const double clipMinimum = m_settings->clipMinimum(name);
    const double clipMaximum = m_settings->clipMaximum(name);
    // The minimum alone tells whether clipping is on. Both limits are inclusive: 10 to 20 keeps 20
    // and drops 20.5.
    const bool clipped = !isBlank(clipMinimum);
    const double scale = 1.0 / (max - min);
    const Palette palette = m_settings->palette(name);
    const int size = pixelSize(m_settings->attributePointSize(), toDevice);
    const int imageType = m_settings->attributeImageType();
    // One picture per colour, for this pass only.
    HubPointPictures pictures(
        [imageType, size](const QColor &color) { return symbol(imageType, size, color); });
    // Parallel lists: a skipped point enters neither, so index i is always the picture for
    // coordinate i.
    QVector<QPointF> coordinates;
    QVector<int> indexes;
    coordinates.reserve(m_points.size());
    indexes.reserve(m_points.size());
    for (const AttributePoint &p : m_points) {
        const double v = p.value;
        if (isBlank(v) || (clipped && (v < clipMinimum || v > clipMaximum)))
            continue;
        // Values outside the range take the end colours, whereas clipped ones are not drawn. For a
        // range of 10 to 30, 15 gives 0.25 and 40 gives 1.5, bounded to 1.
        const double t = qBound(0.0, (v - min) * scale, 1.0);
        coordinates.append(QPointF(p.x, p.y));
        indexes.append(pictures.indexOf(palette.colorAt(t)));
    }
    pictures.draw(painter, coordinates, indexes, toDevice);
}

void MVActivePatternAttributesLayer::paintCentre(QPainter *painter,
                                                 const QTransform &toDevice) const
{
    const QPixmap pixmap =
        symbol(m_settings->shotImageType(), pixelSize(m_settings->shotPointSize(), toDevice),
               m_settings->shotColor());
    // drawPixmap() takes the top left corner, so half the size is subtracted to centre the symbol:
    // 12 pixels wide at x = 100 starts at 94.
    const QPointF device = toDevice.map(m_centrePoint);
    painter->drawPixmap(
        QPointF(device.x() - pixmap.width() * 0.5, device.y() - pixmap.height() * 0.5), pixmap);
}
