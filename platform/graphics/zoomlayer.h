#ifndef ZOOMLAYER_H
#define ZOOMLAYER_H

#include "graphicslayer.h"

// The rubber band of a zoom; hidden while no band is drawn.
class GRAPHICS_EXPORT ZoomLayer : public GraphicsLayer
{
public:
    explicit ZoomLayer(GraphicsLayer *parent = nullptr);

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget = nullptr) override;

    void setBand(const QRectF &band);
    QRectF band() const;
    void clearBand();

private:
    QRectF m_band;
};

#endif // ZOOMLAYER_H
