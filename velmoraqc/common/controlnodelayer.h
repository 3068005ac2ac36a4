#ifndef CONTROLNODELAYER_H
#define CONTROLNODELAYER_H

#include "graphicslayer.h"

#include <QPixmap>

// A pixmap (typically a Shape marker) centred on the layer's origin that keeps its pixel size
// whatever the view's zoom. While selected it shows the selected-state pixmap, if any.
class ControlNodeLayer : public GraphicsLayer
{
public:
    explicit ControlNodeLayer(GraphicsLayer *parent = nullptr, int type = QGraphicsItem::UserType);
    ~ControlNodeLayer() override;

    void setPixmap(const QPixmap &pixmap);
    QPixmap pixmap() const;

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget = nullptr) override;

protected:
    // Selection swaps the pixmap, and with it the bounding rectangle.
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;

private:
    const QPixmap &currentPixmap() const;

    QPixmap m_pixmap;
    QPixmap m_selectedPixmap;
};

#endif // CONTROLNODELAYER_H
