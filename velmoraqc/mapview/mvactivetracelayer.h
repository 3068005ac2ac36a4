#ifndef MVACTIVETRACELAYER_H
#define MVACTIVETRACELAYER_H

#include "mvshownlayer.h"

#include <graphicslayer.h>

#include <QPointF>

class MVActiveTraceSettings;

// Where the trace display's active trace lies on the map: one point symbol at the trace's
// receiver (its source in a receiver-keyed project), drawn only while the marker is visible.
class MVActiveTraceLayer : public GraphicsLayer, public MVShownLayer
{
public:
    explicit MVActiveTraceLayer(MVActiveTraceSettings *settings);
    ~MVActiveTraceLayer() override;

    // In scene coordinates: the trace's scaled header values.
    QPointF coordinate() const { return m_coordinate; }
    // The same place as the trace's unscaled header values.
    QPointF originalCoordinate() const { return m_originalCoordinate; }
    void setCoordinates(const QPointF &coordinate, const QPointF &originalCoordinate);
    bool isMarkerVisible() const { return m_markerVisible; }
    void setMarkerVisible(bool visible) { m_markerVisible = visible; }

    void setShown(bool shown) override { setMarkerVisible(shown); }
    bool isShown() const override { return m_markerVisible; }

    // The square of side 2000 round the coordinate.
    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget = nullptr) override;

private:
    MVActiveTraceSettings *m_settings;
    QPointF m_coordinate;
    QPointF m_originalCoordinate;
    bool m_markerVisible = false;
};

#endif // MVACTIVETRACELAYER_H
