/*
 * Stores, resets and copies the display settings of a binning grid, and moves them to and from
 * XML. The marker's colour has no field of its own: it lives in the pen of the marker shape, so
 * each change of colour builds a new shape.
 */
#include "mvgeometryattributessettings.h"

#include <settingsxml.h>

#include <QDomElement>

namespace {

// read() and write() share these names; changing one leaves the value in saved settings unread.
const QString ShowGrid = QStringLiteral("showGrid");
const QString GridColor = QStringLiteral("gridColor");
const QString ShowBorder = QStringLiteral("showBorder");
const QString BorderColor = QStringLiteral("borderColor");
const QString ShowBindingPoint = QStringLiteral("showBindingPoint");
const QString BindingPointShapeColor = QStringLiteral("bindingPointShapeColor");

} // namespace

MVGeometryAttributesSettings::MVGeometryAttributesSettings()
{
    // The flags have no initializers, so this gives them their first values.
    reset();
}

Shape MVGeometryAttributesSettings::bindingPointShape(const QColor &color)
{
    const QPen pen(QBrush(color), 2.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    return Shape(14, 3, Qt::transparent, pen);
}

void MVGeometryAttributesSettings::setBindingPointColor(const QColor &color)
{
    m_bindingPointShape = bindingPointShape(color);
}

void MVGeometryAttributesSettings::read(const QDomElement &element)
{
    using namespace SettingsXml;
    m_showGrid = flag(element, ShowGrid);
    m_gridColor = color(element, GridColor);
    m_showBorder = flag(element, ShowBorder);
    m_borderColor = color(element, BorderColor);
    m_showBindingPoint = flag(element, ShowBindingPoint);
    // Only the colour is stored; size and pen width come from bindingPointShape().
    setBindingPointColor(color(element, BindingPointShapeColor));
}

void MVGeometryAttributesSettings::write(QDomElement &element) const
{
    using namespace SettingsXml;
    setFlag(element, ShowGrid, m_showGrid);
    setColor(element, GridColor, m_gridColor);
    setFlag(element, ShowBorder, m_showBorder);
    setColor(element, BorderColor, m_borderColor);
    setFlag(element, ShowBindingPoint, m_showBindingPoint);
    setColor(element, BindingPointShapeColor, bindingPointColor());
}

void MVGeometryAttributesSettings::reset()
{
    m_showGrid = false;
    m_gridColor = Qt::green;
    m_showBorder = true;
    m_borderColor = Qt::black;
    m_showBindingPoint = true;
    setBindingPointColor(Qt::red);
}

// Copies field by field and leaves the MVObjectSettings base untouched, so a new field must be
// added here too.
void MVGeometryAttributesSettings::copyFrom(const MVGeometryAttributesSettings &other)
{
    m_showGrid = other.m_showGrid;
    m_gridColor = other.m_gridColor;
    m_showBorder = other.m_showBorder;
    m_borderColor = other.m_borderColor;
    m_showBindingPoint = other.m_showBindingPoint;
    m_bindingPointShape = other.m_bindingPointShape;
}
