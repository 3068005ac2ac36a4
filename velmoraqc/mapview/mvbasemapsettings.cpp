/*
 * Builds the six marker shapes of a basemap from colours and carries them to and from XML
 * attributes. The geometry is fixed in the make functions, so only colours are stored. read and
 * setColors go through the same functions, which keeps loaded and newly chosen markers alike.
 * Construction goes through reset, so the shapes are set before anything reads them.
 */
#include "mvbasemapsettings.h"

#include <QDomElement>

namespace {

constexpr int VertexSize = 10;
constexpr int AnchorPointSize = 20;
constexpr int AnchorPointAlpha = 127;

const char VertexTag[] = "vertexShapeColor";
const char SelectedVertexTag[] = "selectedVertexShapeColor";
const char EdgeVertexTag[] = "edgeVertexShapeColor";
const char SelectedEdgeVertexTag[] = "selectedEdgeVertexShapeColor";
const char AnchorPointTag[] = "anchorPointShapeColor";
const char SelectedAnchorPointTag[] = "selectedAnchorPointShapeColor";

QColor readColor(const QDomElement &element, const char *tag)
{
    QColor color;
    color.setNamedColor(element.attribute(QLatin1String(tag)));
    return color;
}

QColor withAlpha(QColor color, int alpha)
{
    color.setAlpha(alpha);
    return color;
}

} // namespace

MVBasemapSettings::MVBasemapSettings()
{
    reset();
}

MVBasemapSettings &MVBasemapSettings::operator=(const MVBasemapSettings &other)
{
    m_vertexShape = other.m_vertexShape;
    m_selectedVertexShape = other.m_selectedVertexShape;
    m_edgeVertexShape = other.m_edgeVertexShape;
    m_selectedEdgeVertexShape = other.m_selectedEdgeVertexShape;
    m_anchorPointShape = other.m_anchorPointShape;
    m_selectedAnchorPointShape = other.m_selectedAnchorPointShape;
    return *this;
}

Shape MVBasemapSettings::makeVertexShape(const QColor &color)
{
    // The colour goes into the fill, which is where write looks for it with color().
    return Shape(VertexSize, 0, color, QPen());
}

Shape MVBasemapSettings::makeSelectedVertexShape(const QColor &color)
{
    // Here the fill is white and the colour sits in the pen, so write must take it from
    // pen().color(). Pen width 0 is cosmetic in Qt: one pixel wide at whatever zoom.
    return Shape(VertexSize, 2, Qt::white, QPen(color, 0));
}

Shape MVBasemapSettings::makeAnchorPointShape(const QColor &color)
{
    return makeSelectedAnchorPointShape(withAlpha(color, AnchorPointAlpha));
}

Shape MVBasemapSettings::makeSelectedAnchorPointShape(const QColor &color)
{
    return Shape(AnchorPointSize, 4, Qt::transparent,
                 QPen(QBrush(color), 2.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
}

void MVBasemapSettings::setColors(const QColor &vertex, const QColor &edgeVertex,
                                  const QColor &anchorPoint)
{
    // One colour feeds both forms of a marker, so the two match after this call. After read they
    // can differ, because each form has its own attribute.
    m_vertexShape = makeVertexShape(vertex);
    m_selectedVertexShape = makeSelectedVertexShape(vertex);
    m_edgeVertexShape = makeVertexShape(edgeVertex);
    m_selectedEdgeVertexShape = makeSelectedVertexShape(edgeVertex);
    m_anchorPointShape = makeAnchorPointShape(anchorPoint);
    m_selectedAnchorPointShape = makeSelectedAnchorPointShape(anchorPoint);
}

void MVBasemapSettings::read(const QDomElement &element)
{
    m_vertexShape = makeVertexShape(readColor(element, VertexTag));
    m_selectedVertexShape = makeSelectedVertexShape(readColor(element, SelectedVertexTag));
    m_edgeVertexShape = makeVertexShape(readColor(element, EdgeVertexTag));
    m_selectedEdgeVertexShape = makeSelectedVertexShape(readColor(element, SelectedEdgeVertexTag));
    m_anchorPointShape = makeAnchorPointShape(readColor(element, AnchorPointTag));
    m_selectedAnchorPointShape =
        makeSelectedAnchorPointShape(readColor(element, SelectedAnchorPointTag));
}

void MVBasemapSettings::write(QDomElement &element) const
{
    element.setAttribute(QLatin1String(VertexTag), m_vertexShape.color().name());
    element.setAttribute(QLatin1String(SelectedVertexTag),
                         m_selectedVertexShape.pen().color().name());
    element.setAttribute(QLatin1String(EdgeVertexTag), m_edgeVertexShape.color().name());
    element.setAttribute(QLatin1String(SelectedEdgeVertexTag),
                         m_selectedEdgeVertexShape.pen().color().name());
    // name() gives "#rrggbb" without alpha: red at alpha 127 is stored as "#ff0000", and read gets
    // the 127 back from makeAnchorPointShape.
    element.setAttribute(QLatin1String(AnchorPointTag), m_anchorPointShape.pen().color().name());
    element.setAttribute(QLatin1String(SelectedAnchorPointTag),
                         m_selectedAnchorPointShape.pen().color().name());
}

void MVBasemapSettings::reset()
{
    // Arguments in order: vertex, edge middle, anchor point.
    setColors(Qt::blue, QColor(0, 127, 255), Qt::red);
}
