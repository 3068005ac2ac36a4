#ifndef TDINTERACTIVETOOLSQUADRANGLESETTINGS_H
#define TDINTERACTIVETOOLSQUADRANGLESETTINGS_H

#include "shape.h"
#include "tdinteractivetoolssettings.h"

// Settings of the quadrangle region: its colour, whether it is filled, and the markers of its
// corners and of the midpoints of its edges.
class TDInteractiveToolsQuadrangleSettings : public TDInteractiveToolsSettings
{
public:
    TDInteractiveToolsQuadrangleSettings();
    ~TDInteractiveToolsQuadrangleSettings() override;

    bool fillQuadrangle() const { return m_fillQuadrangle; }
    void setFillQuadrangle(bool fill) { m_fillQuadrangle = fill; }
    Shape vertexShape() const { return m_vertexShape; }
    void setVertexShape(const Shape &shape) { m_vertexShape = shape; }
    Shape edgeVertexShape() const { return m_edgeVertexShape; }
    void setEdgeVertexShape(const Shape &shape) { m_edgeVertexShape = shape; }

private:
    bool m_fillQuadrangle = true;
    Shape m_vertexShape;
    Shape m_edgeVertexShape;
};

#endif // TDINTERACTIVETOOLSQUADRANGLESETTINGS_H
