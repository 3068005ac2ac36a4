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
    // The layer's data or settings changed: repaints once, dropping a device cache that may hold
    // only part of the layer.
    virtual void modify();
    // A view is about to paint the layer at SCENETODEVICE over a viewport of PORT pixels.
    void notePaint(const QTransform &sceneToDevice, const QSize &port);

private:
    // Larger than PORT at SCENETODEVICE, along either axis.
    bool largerThan(const QTransform &sceneToDevice, const QSize &port) const;
    bool largerThanAView() const;

    int m_type;
    // Painted device-cached larger than a viewport since the cache was last dropped.
    bool m_cachedInPart = false;
};

#endif // GRAPHICSLAYER_H
