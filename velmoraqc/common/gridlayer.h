#ifndef GRIDLAYER_H
#define GRIDLAYER_H

#include "graphicslayer.h"

#include <QPen>

class TickMarker;

// Grid lines at the ticks of two markers: the vertical marker gives the horizontal lines, the
// horizontal marker the vertical ones. Where the lines would be denser than one per device
// pixel the visible area is filled with the pen's colour instead.
class GridLayer : public GraphicsLayer
{
public:
    GridLayer(TickMarker *verticalMarker, TickMarker *horizontalMarker);
    ~GridLayer() override;

    void setVerticalMarker(TickMarker *marker);
    void setHorizontalMarker(TickMarker *marker);
    void setHorizontalLinesVisible(bool visible);
    bool horizontalLinesVisible() const;
    void setVerticalLinesVisible(bool visible);
    bool verticalLinesVisible() const;
    // Horizontal lines use the step chosen for the vertical lines.
    void setUniformStep(bool uniform);
    bool uniformStep() const;
    // One step in device units for both directions: the uniform step.
    void setDeviceMode(bool on);
    void setPen(const QPen &pen);
    QPen pen() const;
    void setRect(const QRectF &rect);

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget = nullptr) override;

private:
    TickMarker *m_verticalMarker;
    TickMarker *m_horizontalMarker;
    bool m_horizontalLinesVisible;
    bool m_verticalLinesVisible;
    bool m_uniformStep;
    QPen m_pen;
    QRectF m_rect;
};

#endif // GRIDLAYER_H
