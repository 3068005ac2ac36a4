#ifndef TICKSLAYER_H
#define TICKSLAYER_H

#include "graphicslayer.h"

#include <QFont>
#include <QPen>

class TickMarker;

// Tick labels of one axis written onto a saved or printed picture: orientation 1 along the
// horizontal axis, 2 along the vertical one. Labels that would overlap the last one drawn are
// left out.
class TicksLayer : public GraphicsLayer
{
public:
    TicksLayer(int orientation, TickMarker *marker);
    ~TicksLayer() override;

    int orientation() const;
    // The marker whose step is used in uniform-step mode, and the axis it measures.
    void setExtraMarker(TickMarker *marker, int orientation);
    // Vertical axis: values grow downwards from the top edge.
    void setTopDown(bool topDown);
    // Horizontal axis: no label begins left of the rectangle's left edge, where something else
    // (a ruler's name) stands; a label whose tick is nearer the edge than half its width starts
    // at the edge.
    void setClearLeft(bool clear);
    void setUniformStep(bool uniform);
    void setPen(const QPen &pen);
    void setFont(const QFont &font);
    void setRect(const QRectF &rect);

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget = nullptr) override;

private:
    int m_orientation;
    bool m_topDown;
    bool m_clearLeft;
    TickMarker *m_marker;
    bool m_uniformStep;
    TickMarker *m_extraMarker;
    int m_extraOrientation;
    QPen m_pen;
    QFont m_font;
    QRectF m_rect;
};

#endif // TICKSLAYER_H
