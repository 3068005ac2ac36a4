#ifndef TDINTERACTIVETOOLSQUADRANGLELAYER_H
#define TDINTERACTIVETOOLSQUADRANGLELAYER_H

#include "tdinteractivetoolsregionlayer.h"

class ControlNodeLayer;
class TDInteractiveToolsQuadrangleSettings;

// The quadrangle region: its outline, filled when the settings say so, with markers at the four
// corners and the four edge midpoints (edge i runs from vertex i to vertex i + 1).
class TDInteractiveToolsQuadrangleLayer : public TDInteractiveToolsRegionLayer
{
public:
    TDInteractiveToolsQuadrangleLayer();
    ~TDInteractiveToolsQuadrangleLayer() override;

    void setSettings(const TDInteractiveToolsQuadrangleSettings *settings);
    ControlNodeLayer *vertexMarker(int index) const { return m_vertexMarkers[index]; }
    ControlNodeLayer *edgeMarker(int index) const { return m_edgeMarkers[index]; }

    void modify() override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget = nullptr) override;

private:
    const TDInteractiveToolsQuadrangleSettings *m_settings = nullptr;
    ControlNodeLayer *m_vertexMarkers[4];
    ControlNodeLayer *m_edgeMarkers[4];
};

#endif // TDINTERACTIVETOOLSQUADRANGLELAYER_H
