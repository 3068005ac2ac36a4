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
    // only part of the layer or that is not the only one.
    virtual void modify();
    // A view is about to paint the layer at SCENETODEVICE over a viewport of PORT pixels.
    void notePaint(const QTransform &sceneToDevice, const QSize &port);
    // The layer is about to be painted off the screen (an image, a print).
    void noteOffScreenPaint();

private:
    // Larger than PORT at SCENETODEVICE, along either axis.
    bool largerThan(const QTransform &sceneToDevice, const QSize &port) const;
    bool cachedWholeInOneView() const;

    int m_type;
    // Painted device-cached larger than a viewport or off the screen since the cache was last
    // dropped.
    bool m_cacheDropDue = false;
};

#endif // GRAPHICSLAYER_H
