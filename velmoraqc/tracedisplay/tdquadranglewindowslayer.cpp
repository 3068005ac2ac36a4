#include "tdquadranglewindowslayer.h"

#include "controlnodelayer.h"
#include "tdquadranglewindowssettings.h"

TDQuadrangleWindowsLayer::TDQuadrangleWindowsLayer() = default;

TDQuadrangleWindowsLayer::~TDQuadrangleWindowsLayer() = default;

void TDQuadrangleWindowsLayer::setEditing(bool on)
{
    TDWindowsLayer::setEditing(on);
    const auto *settings = static_cast<const TDQuadrangleWindowsSettings *>(windowsSettings());
    if (!settings)
        return;
    if (!on) {
        for (ControlNodeLayer *node : qAsConst(m_nodes))
            node->setVisible(false);
        return;
    }
    const QPixmap vertexPixmap = settings->vertexShape().pixmap();
    const QPixmap selectedPixmap = settings->selectedVertexShape().pixmap();
    while (m_nodes.size() < m_vertexMarkers.size())
        m_nodes.append(new ControlNodeLayer(this));
    for (int i = 0; i < m_vertexMarkers.size(); ++i) {
        ControlNodeLayer *node = m_nodes.at(i);
        const bool current = m_vertexMarkers.at(i).vertexIndex == m_currentVertex;
        node->setPixmap(current ? selectedPixmap : vertexPixmap);
        node->setZValue(current ? 1.0 : 0.0);
        node->setPos(m_vertexMarkers.at(i).position);
        node->setVisible(true);
    }
    for (int i = m_vertexMarkers.size(); i < m_nodes.size(); ++i)
        m_nodes.at(i)->setVisible(false);
}
