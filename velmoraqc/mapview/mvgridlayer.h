#ifndef MVGRIDLAYER_H
#define MVGRIDLAYER_H

#include <gridlayer.h>

class MVGridSettings;

// The map's coordinate grid over any extent, in the colour of its settings; the map window
// gives it the markers of its rulers.
class MVGridLayer : public GridLayer
{
public:
    // The settings are the object's.
    explicit MVGridLayer(const MVGridSettings *settings);
    ~MVGridLayer() override;

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget = nullptr) override;

private:
    const MVGridSettings *m_settings;
};

#endif // MVGRIDLAYER_H
