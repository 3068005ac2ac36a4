#ifndef TDTRACESLAYER_H
#define TDTRACESLAYER_H

#include "graphicslayer.h"
#include "tdtraceset.h"

class TDTracesLayerParameters;

// Draws the active seismogram as wiggles with a filled positive lobe or as a colour image,
// with the linear moveout when the parameters ask for it. Only the exposed part is drawn, and
// with fit-to-view traces closer than 3 device pixels are thinned out. The setters do not
// repaint: callers call modify() afterwards.
class TDTracesLayer : public GraphicsLayer
{
public:
    static constexpr int LayerType = QGraphicsItem::UserType; // 0x10000

    TDTracesLayer();
    ~TDTracesLayer() override;

    // Not owned; null draws nothing.
    void setParameters(TDTracesLayerParameters *parameters) { m_parameters = parameters; }
    TDTracesLayerParameters *parameters() const { return m_parameters; }
    // The layer keeps the traces alive while it may draw them.
    void setTraces(const TDTraceSet &traces) { m_traces = traces; }
    TDTraceSet traces() const { return m_traces; }
    void setAmplitude(float amplitude) { m_amplitude = amplitude; }
    float amplitude() const { return m_amplitude; }
    void setAmplitudeRange(float minimum, float maximum);
    float minimumAmplitude() const { return m_minimumAmplitude; }
    float maximumAmplitude() const { return m_maximumAmplitude; }
    void setSampleRate(int rate) { m_sampleRate = rate; }
    int sampleRate() const { return m_sampleRate; }
    void setSampleCount(int count) { m_sampleCount = count; }
    int sampleCount() const { return m_sampleCount; }
    void setFitToView(bool fit) { m_fitToView = fit; }
    bool isFitToView() const { return m_fitToView; }

    // Also picks the cache for the method: the colour image is put together in device pixels
    // with the world matrix off, which the item's device cache does not refresh, so it is
    // drawn uncached.
    void modify() override;
    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget = nullptr) override;

    virtual void drawWiggle(QPainter *painter, const QStyleOptionGraphicsItem *option);
    virtual void drawColor(QPainter *painter, const QStyleOptionGraphicsItem *option);

private:
    bool drawable() const;
    QRectF drawArea(QPainter *painter, const QStyleOptionGraphicsItem *option) const;
    int thinningStep(QPainter *painter) const;
    double offsetOf(const DatasetTrace *trace) const;

    TDTracesLayerParameters *m_parameters = nullptr;
    TDTraceSet m_traces;
    float m_amplitude = 0;
    float m_minimumAmplitude = 0;
    float m_maximumAmplitude = 0;
    int m_sampleRate = 0;
    int m_sampleCount = 0;
    bool m_fitToView = true;
};

#endif // TDTRACESLAYER_H
