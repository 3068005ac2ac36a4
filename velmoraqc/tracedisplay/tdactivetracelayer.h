#ifndef TDACTIVETRACELAYER_H
#define TDACTIVETRACELAYER_H

#include "graphicslayer.h"
#include "tdtraceset.h"

class DatasetTrace;
class TDActiveTraceStatusBarSettings;

// Highlights the active trace over the traces layer, its parent: the wiggle drawn again in the
// highlight colour, or a translucent band over the colour image. The layer keeps the trace list
// it chose from, so its trace stays valid; a dropped list keeps only the index.
class TDActiveTraceLayer : public GraphicsLayer
{
public:
    TDActiveTraceLayer();
    ~TDActiveTraceLayer() override;

    // Not owned; the window binds its record. Without it nothing is drawn.
    void setSettings(const TDActiveTraceStatusBarSettings *settings) { m_settings = settings; }
    const TDActiveTraceStatusBarSettings *settings() const { return m_settings; }

    // Trace index of the list; the trace is none for an index outside it.
    void setTrace(const TDTraceSet &traces, int index);
    // Forgets the list (it was replaced) but keeps the index for the next one.
    void dropTraces();
    DatasetTrace *trace() const;
    int index() const { return m_index; }

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget = nullptr) override;

    // The index clamped to a list of count traces (0 when empty).
    static int clampedIndex(int index, int count);
    // The index of the trace at scene x, clamped likewise.
    static int traceIndexAt(double x, int count);

private:
    const TDActiveTraceStatusBarSettings *m_settings = nullptr;
    TDTraceSet m_traces;
    int m_index = 0;
};

#endif // TDACTIVETRACELAYER_H
