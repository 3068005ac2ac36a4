#ifndef GRAPHICSLAYER_H
#define GRAPHICSLAYER_H

#include "graphics_global.h"

#include <QGraphicsItem>

// One item of a GraphicsScene. Subclasses paint; layers take no mouse buttons,
// the scene's event handlers do the interaction.
class GRAPHICS_EXPORT GraphicsLayer : public QGraphicsItem
{
public:
    explicit GraphicsLayer(GraphicsLayer *parent = nullptr, int type = QGraphicsItem::UserType);
    ~GraphicsLayer() override;

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget = nullptr) override;
    int type() const override;
    // The layer's data or settings changed: drops a device cache and repaints once.
    virtual void modify();

private:
    int m_type;
};

#endif // GRAPHICSLAYER_H
