#include "tdquadranglewindowslayer.h"

#include "tdquadranglewindowssettings.h"
#include "tdwindowvertexnodeslayer.h"

namespace {

// The current vertex's nodes stand above the others.
constexpr qreal CurrentVertexZValue = 1.0;

void showNodes(TDWindowVertexNodesLayer *nodes, const QVector<QPointF> &positions,
               const QPixmap &pixmap)
{
    nodes->setNodes(positions, pixmap);
    nodes->setVisible(!positions.isEmpty());
}

} // namespace

TDQuadrangleWindowsLayer::TDQuadrangleWindowsLayer() = default;

TDQuadrangleWindowsLayer::~TDQuadrangleWindowsLayer() = default;

void TDQuadrangleWindowsLayer::setEditing(bool on)
{
    TDWindowsLayer::setEditing(on);
    const auto *settings = static_cast<const TDQuadrangleWindowsSettings *>(windowsSettings());
    if (!settings)
        return;
    if (!on) {
        for (TDWindowVertexNodesLayer *nodes : { m_vertexNodes, m_currentVertexNodes })
            if (nodes)
                nodes->setVisible(false);
        return;
    }
    if (!m_vertexNodes && !m_vertexMarkers.isEmpty()) {
        m_vertexNodes = new TDWindowVertexNodesLayer(this);
        m_currentVertexNodes = new TDWindowVertexNodesLayer(this);
        m_currentVertexNodes->setZValue(CurrentVertexZValue);
    }
    if (!m_vertexNodes)
        return;
    QVector<QPointF> others;
    QVector<QPointF> current;
    others.reserve(m_vertexMarkers.size());
    for (const TDWindowVertexMarker &marker : qAsConst(m_vertexMarkers))
        (marker.vertexIndex == m_currentVertex ? current : others).append(marker.position);
    showNodes(m_vertexNodes, others, settings->vertexShape().pixmap());
    showNodes(m_currentVertexNodes, current, settings->selectedVertexShape().pixmap());
}
