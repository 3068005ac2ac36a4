/*
 * Gives a new quadrangle region its corner and edge markers; the fill flag keeps its in-class
 * default, on.
 */
#include "tdinteractivetoolsquadranglesettings.h"

// Blue corners, light blue edge midpoints.
TDInteractiveToolsQuadrangleSettings::TDInteractiveToolsQuadrangleSettings()
    : m_vertexShape(10, 0, Qt::blue, QPen())
    , m_edgeVertexShape(10, 0, QColor(0, 127, 255, 255), QPen())
{ }

TDInteractiveToolsQuadrangleSettings::~TDInteractiveToolsQuadrangleSettings() = default;
