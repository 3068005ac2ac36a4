#ifndef TDDATASETHEADERRULERMARKER_H
#define TDDATASETHEADERRULERMARKER_H

#include "fixedrulermarker.h"
#include "tdtraceset.h"

#include <QString>

// Labels the ticks of a header ruler with a trace-header word: trace i lies at scene
// x = 100 (i + 1), and a tick is labelled with the scaled value of the word in the trace
// nearest to it. Ticks off the traces, and all ticks while there are none, have no label.
class TDDatasetHeaderRulerMarker : public FixedRulerMarker
{
public:
    explicit TDDatasetHeaderRulerMarker(const QString &headerWordName);
    ~TDDatasetHeaderRulerMarker() override;

    QString headerWordName() const { return m_headerWordName; }
    void setHeaderWordName(const QString &name) { m_headerWordName = name; }
    // The marker keeps its own copy, so the traces live as long as it labels them.
    TDTraceSet traces() const { return m_traces; }
    void setTraces(const TDTraceSet &traces) { m_traces = traces; }

    QString valueText(double position) const override;

private:
    QString m_headerWordName;
    TDTraceSet m_traces;
};

#endif // TDDATASETHEADERRULERMARKER_H
