#include "tdquadranglewindowslayer.h"

#include "tdnamespace.h"
#include "tdquadranglewindowssettings.h"
#include "tdwindowvertexnodeslayer.h"

#include <algorithm>
#include <cmath>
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
    return x >= TDNameSpace::TraceSpacing && std::fmod(x, TDNameSpace::TraceSpacing) == 0.0;
}

// Markers of one vertex at one time on neighbouring traces: one place of the window's plane.
struct Run
{
    int vertexIndex;
    double y;
    double lastX;
    int id;
};

// Of each run the middle marker; the markers keep their order. They come in the fit's order, by
// position, so a run's markers come trace by trace and few runs are open at a time: a gather of
// tens of thousands of traces is gone through once.
TDWindowVertexMarkers oneMarkerPerRun(const TDWindowVertexMarkers &markers)
{
    const int n = markers.size();
    std::vector<int> runOf(size_t(n), -1);
    std::vector<int> rank(size_t(n), 0);
    std::vector<int> runLength;
    std::vector<Run> open;
    for (int i = 0; i < n; ++i) {
        const TDWindowVertexMarker &marker = markers.at(i);
        const double x = marker.position.x();
        if (!onTrace(x))
            continue;
        // Runs that ended a trace or more before this one stay closed.
        open.erase(std::remove_if(open.begin(), open.end(),
                                  [x](const Run &run) {
                                      return run.lastX != x
                                          && !TDNameSpace::isNextTrace(run.lastX, x);
                                  }),
                   open.end());
        const auto same = std::find_if(open.begin(), open.end(), [&marker](const Run &run) {
            return run.vertexIndex == marker.vertexIndex && run.y == marker.position.y();
        });
        if (same != open.end() && TDNameSpace::isNextTrace(same->lastX, x)) {
            same->lastX = x;
            runOf[i] = same->id;
            rank[i] = runLength[same->id]++;
            continue;
        }
        if (same != open.end())
            open.erase(same);
        runOf[i] = int(runLength.size());
        runLength.push_back(1);
        open.push_back({ marker.vertexIndex, marker.position.y(), x, runOf[i] });
    }
    TDWindowVertexMarkers result;
    for (int i = 0; i < n; ++i)
        if (runOf[i] < 0 || rank[i] == (runLength[runOf[i]] - 1) / 2)
            result.append(markers.at(i));
    return result;
}

} // namespace

TDQuadrangleWindowsLayer::TDQuadrangleWindowsLayer() = default;

TDQuadrangleWindowsLayer::~TDQuadrangleWindowsLayer() = default;

// On a one-OFFSET gather the fit marks every vertex on every trace: tens of thousands of nodes
// made two solid bands over the data, where the outline is drawn once. The fit's markers of a
// refit that changed nothing (the next seismogram of such a gather) keep the markers made of them.
void TDQuadrangleWindowsLayer::setVertexMarkers(const TDWindowVertexMarkers &markers)
{
    if (markers == m_fitMarkers)
        return;
    m_fitMarkers = markers;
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
