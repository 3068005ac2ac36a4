#ifndef TDINTERACTIVETOOLSREGIONLAYER_H
#define TDINTERACTIVETOOLSREGIONLAYER_H

#include "graphicslayer.h"

#include <QPen>
#include <QVector>

class TDInteractiveToolsSettings;
class TDTracesLayer;

// A tool region drawn over the traces layer, its parent. The vertices are in data coordinates:
// x the trace position from 0, y the time in microseconds.
class TDInteractiveToolsRegionLayer : public GraphicsLayer
{
public:
    static constexpr double ZValue = 20.0;

    TDInteractiveToolsRegionLayer();
    ~TDInteractiveToolsRegionLayer() override;

    QVector<QPointF> vertices() const { return m_vertices; }
    void setVertices(const QVector<QPointF> &vertices) { m_vertices = vertices; }
    // Not owned; the window binds its record. Without it nothing is drawn.
    const TDInteractiveToolsSettings *regionSettings() const { return m_settings; }

    QRectF boundingRect() const override;

    TDTracesLayer *tracesLayer() const;
    // x in [0, trace count - 1], y in [0, sample rate * (sample count - 1)] of the traces layer;
    // null without traces.
    QRectF clampRect() const;
    // Every vertex moved into the rectangle, x and y separately.
    static QVector<QPointF> clampToRect(QVector<QPointF> vertices, const QRectF &rect);
    static QPointF scenePoint(const QPointF &vertex);
    // The outline pen: the colour opaque, 2 pixels, square cap, bevel join.
    static QPen toolPen(QColor color);

protected:
    void setRegionSettings(const TDInteractiveToolsSettings *settings) { m_settings = settings; }

private:
    const TDInteractiveToolsSettings *m_settings = nullptr;
    QVector<QPointF> m_vertices;
};

#endif // TDINTERACTIVETOOLSREGIONLAYER_H
