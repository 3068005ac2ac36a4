#ifndef TDINTERACTIVETOOLSQUADRANGLEDATAFITTER_H
#define TDINTERACTIVETOOLSQUADRANGLEDATAFITTER_H

#include "tdinteractivetoolsdatafitter.h"
#include "tdinteractivetoolssamples.h"

#include <QPointF>
#include <QStringList>
#include <QVector>
#include <vector>

class SSTraceWindowTable;

// The fitter of the drawn regions: a trace, a trace segment or a quadrangle, given by its
// vertices in data coordinates (x the trace position from 0, y the time in microseconds).
// Each covered trace gives the samples between its lowest and highest crossing of the outline.
class TDInteractiveToolsQuadrangleDataFitter : public TDInteractiveToolsDataFitter
{
public:
    TDInteractiveToolsQuadrangleDataFitter();
    ~TDInteractiveToolsQuadrangleDataFitter() override;

    TDInteractiveToolsResult fit() override;
    // The header words and samples of the trace under the first vertex.
    TDInteractiveToolsTraceData traceData() override;

    void setVertices(const QVector<QPointF> &vertices) { m_vertices = vertices; }
    QVector<QPointF> vertices() const { return m_vertices; }
    void setHeaderWordNames(const QStringList &names) { m_headerWordNames = names; }
    QStringList headerWordNames() const { return m_headerWordNames; }

    // The id under which the region's ranges enter a window table.
    static constexpr int RegionId = 0;
    // The region's range on every covered trace into the table, each cut to its trace;
    // returns the covered trace positions, ascending.
    QList<int> regionSamples(SSTraceWindowTable *table) const;

private:
    // The first and last sample between the outline's lowest and highest crossing of the
    // trace at the position; false when it crosses no sample.
    bool crossings(int position, const QVector<QPointF> &outline, int *first, int *last) const;
    void appendSignalNoise(const SSTraceWindowTable &table, const QList<int> &positions,
                           TDInteractiveToolsResult *result) const;

    QVector<QPointF> m_vertices;
    QStringList m_headerWordNames;
    // The spectra of the last fit's traces, one per covered trace at most; their arrays serve
    // the next fit.
    std::vector<TDInteractiveToolsSamples> m_spectra;
};

#endif // TDINTERACTIVETOOLSQUADRANGLEDATAFITTER_H
