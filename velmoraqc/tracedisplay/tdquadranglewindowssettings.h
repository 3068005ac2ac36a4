#ifndef TDQUADRANGLEWINDOWSSETTINGS_H
#define TDQUADRANGLEWINDOWSSETTINGS_H

#include "shape.h"
#include "tdwindowssettings.h"

// How quadrangle windows are drawn: the window colour and the markers of their vertices.
class TDQuadrangleWindowsSettings : public TDWindowsSettings
{
public:
    TDQuadrangleWindowsSettings();
    ~TDQuadrangleWindowsSettings() override;

    Shape vertexShape() const { return m_vertexShape; }
    void setVertexShape(const Shape &shape) { m_vertexShape = shape; }
    Shape selectedVertexShape() const { return m_selectedVertexShape; }
    void setSelectedVertexShape(const Shape &shape) { m_selectedVertexShape = shape; }

private:
    Shape m_vertexShape;
    Shape m_selectedVertexShape;
};

#endif // TDQUADRANGLEWINDOWSSETTINGS_H
