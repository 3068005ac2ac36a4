#ifndef MVBASEMAPSETTINGS_H
#define MVBASEMAPSETTINGS_H

#include "mvobjectsettings.h"

#include <shape.h>

#include <QColor>

// The markers of one basemap: its vertexes and edge middles (manual binding) and its anchor
// points (fine binding), each in a normal and a selected form. The user chooses three colours;
// the shapes' geometry is fixed and built from them by the recipes below.
class MVBasemapSettings : public MVObjectSettings
{
public:
    MVBasemapSettings();
    // Copies all six shapes: the settings page gives one basemap's markers to others.
    MVBasemapSettings &operator=(const MVBasemapSettings &other);

    // A missing or unreadable colour reads as an invalid colour, which paints black; the anchor
    // point colour comes back at alpha 127 and the selected one as stored (opaque).
    void read(const QDomElement &element) override;
    void write(QDomElement &element) const override;
    void reset() override;

    // The recipes, one per shape.
    static Shape makeVertexShape(const QColor &color);
    static Shape makeSelectedVertexShape(const QColor &color);
    static Shape makeAnchorPointShape(const QColor &color);
    // The colour's alpha is kept (the normal anchor marker is half transparent).
    static Shape makeSelectedAnchorPointShape(const QColor &color);

    Shape vertexShape() const { return m_vertexShape; }
    void setVertexShape(const Shape &shape) { m_vertexShape = shape; }
    Shape selectedVertexShape() const { return m_selectedVertexShape; }
    void setSelectedVertexShape(const Shape &shape) { m_selectedVertexShape = shape; }
    Shape edgeVertexShape() const { return m_edgeVertexShape; }
    void setEdgeVertexShape(const Shape &shape) { m_edgeVertexShape = shape; }
    Shape selectedEdgeVertexShape() const { return m_selectedEdgeVertexShape; }
    void setSelectedEdgeVertexShape(const Shape &shape) { m_selectedEdgeVertexShape = shape; }
    Shape anchorPointShape() const { return m_anchorPointShape; }
    void setAnchorPointShape(const Shape &shape) { m_anchorPointShape = shape; }
    Shape selectedAnchorPointShape() const { return m_selectedAnchorPointShape; }
    void setSelectedAnchorPointShape(const Shape &shape) { m_selectedAnchorPointShape = shape; }

    // Rebuilds all six shapes from the three colours, as the settings page does.
    void setColors(const QColor &vertex, const QColor &edgeVertex, const QColor &anchorPoint);

private:
    Shape m_vertexShape;
    Shape m_selectedVertexShape;
    Shape m_edgeVertexShape;
    Shape m_selectedEdgeVertexShape;
    Shape m_anchorPointShape;
    Shape m_selectedAnchorPointShape;
};

#endif // MVBASEMAPSETTINGS_H
