/*
 * Draws the quadrangle and keeps its eight markers on it. modify() places the markers from the
 * current vertices and settings, and paint() draws the outline; both convert through scenePoint()
 * and do nothing until settings have been given.
 */
#include "tdinteractivetoolsquadranglelayer.h"

#include "controlnodelayer.h"
#include "tdinteractivetoolsquadranglesettings.h"

#include <QPainter>

TDInteractiveToolsQuadrangleLayer::TDInteractiveToolsQuadrangleLayer()
{
    for (int i = 0; i < 4; ++i) {
        m_vertexMarkers[i] = new ControlNodeLayer(this);
        m_edgeMarkers[i] = new ControlNodeLayer(this);
    }
}

TDInteractiveToolsQuadrangleLayer::~TDInteractiveToolsQuadrangleLayer() = default;

void TDInteractiveToolsQuadrangleLayer::setSettings(
    const TDInteractiveToolsQuadrangleSettings *settings)
{
    // The pointer is kept, not a copy, so the settings must outlive their use here.
    m_settings = settings;
    setRegionSettings(settings);
}

void TDInteractiveToolsQuadrangleLayer::modify()
{
    GraphicsLayer::modify();
    const QVector<QPointF> corners = vertices();
    // Markers exist for exactly four corners; with any other number they stay where they were.
    if (!m_settings || corners.size() != 4)
        return;
    for (int i = 0; i < 4; ++i) {
        const QPointF from = scenePoint(corners.at(i));
        const QPointF to = scenePoint(corners.at((i + 1) % 4));
        m_vertexMarkers[i]->setPixmap(m_settings->vertexShape().pixmap());
        m_vertexMarkers[i]->setPos(from);
        m_edgeMarkers[i]->setPixmap(m_settings->edgeVertexShape().pixmap());
        // The event handler tests the same midpoints, so both must change together.
        m_edgeMarkers[i]->setPos((from + to) / 2.0);
    }
}

void TDInteractiveToolsQuadrangleLayer::paint(QPainter *painter, const QStyleOptionGraphicsItem *,
                                              QWidget *)
{
    const QVector<QPointF> corners = vertices();
    if (!m_settings || corners.isEmpty())
        return;
    QPolygonF outline;
    for (const QPointF &corner : corners)
        outline.append(scenePoint(corner));
    QPainterPath path;
    path.addPolygon(outline);
    // addPolygon() leaves the path open; this adds the edge from the last corner to the first.
    path.closeSubpath();
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    // Filled first, so that the outline is drawn over the fill.
    if (m_settings->fillQuadrangle())
        painter->fillPath(path, QBrush(m_settings->color()));
    painter->setPen(toolPen(m_settings->color()));
    painter->drawPath(path);
    painter->restore();
}
