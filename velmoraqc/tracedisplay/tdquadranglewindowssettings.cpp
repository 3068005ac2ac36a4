#include "tdquadranglewindowssettings.h"

// A blue filled square for a vertex, a white one outlined in blue for the selected vertex.
TDQuadrangleWindowsSettings::TDQuadrangleWindowsSettings()
    : TDWindowsSettings(QColor(139, 0, 255, 78))
    , m_vertexShape(10, 0, Qt::blue, QPen())
    , m_selectedVertexShape(10, 2, Qt::white, QPen(Qt::blue))
{ }

TDQuadrangleWindowsSettings::~TDQuadrangleWindowsSettings() = default;
