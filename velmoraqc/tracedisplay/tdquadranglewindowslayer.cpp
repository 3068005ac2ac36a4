#include "tdquadranglewindowslayer.h"

#include "tdnamespace.h"
#include "tdquadranglewindowssettings.h"
#include "tdwindowvertexnodeslayer.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <tuple>
#include <vector>

namespace {

// The current vertex's nodes stand above the others.
constexpr qreal CurrentVertexZValue = 1.0;

void showNodes(TDWindowVertexNodesLayer *nodes, const QVector<QPointF> &positions,
               const QPixmap &pixmap)
{
    nodes->setNodes(positions, pixmap);
    nodes->setVisible(!positions.isEmpty());
}

// The fit marks a vertex at a trace's own x only when the trace has the vertex's limitation
// value; a vertex between two traces' values lies strictly between them.
bool onTrace(double x)
{
    return x >= TDNameSpace::TraceSpacing
        && std::fmod(x, TDNameSpace::TraceSpacing) == 0.0;
}

// Whether the next marker stands for the same place of the window's plane: the same vertex at
// the same time on the next trace, both traces having its limitation value.
bool continuesRun(const TDWindowVertexMarker &last, const TDWindowVertexMarker &next)
{
    return next.vertexIndex == last.vertexIndex && next.position.y() == last.position.y()
        && onTrace(last.position.x()) && onTrace(next.position.x())
        && TDNameSpace::isNextTrace(last.position.x(), next.position.x());
}

// Of each run the middle marker; the markers keep their order.
TDWindowVertexMarkers oneMarkerPerRun(const TDWindowVertexMarkers &markers)
{
    const int n = markers.size();
    std::vector<int> order(size_t(n), 0);
    std::iota(order.begin(), order.end(), 0);
    const auto key = [&markers](int i) {
        const TDWindowVertexMarker &marker = markers.at(i);
        return std::make_tuple(marker.vertexIndex, marker.position.y(), marker.position.x());
    };
    std::sort(order.begin(), order.end(), [&key](int a, int b) { return key(a) < key(b); });
    std::vector<bool> kept(size_t(n), true);
    for (int first = 0, last = 0; first < n; first = ++last) {
        while (last + 1 < n && continuesRun(markers.at(order[last]), markers.at(order[last + 1])))
            ++last;
        const int middle = first + (last - first) / 2;
        for (int k = first; k <= last; ++k)
            kept[order[k]] = k == middle;
    }
    TDWindowVertexMarkers result;
    for (int i = 0; i < n; ++i)
        if (kept[i])
            result.append(markers.at(i));
    return result;
}

} // namespace

TDQuadrangleWindowsLayer::TDQuadrangleWindowsLayer() = default;

TDQuadrangleWindowsLayer::~TDQuadrangleWindowsLayer() = default;

// On a one-OFFSET gather the fit marks every vertex on every trace: tens of thousands of nodes
// made two solid bands over the data, where the outline is drawn once.
void TDQuadrangleWindowsLayer::setVertexMarkers(const TDWindowVertexMarkers &markers)
{
    m_vertexMarkers = oneMarkerPerRun(markers);
}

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
