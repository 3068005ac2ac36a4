#ifndef MVBINATTRIBUTESLAYER_H
#define MVBINATTRIBUTESLAYER_H

#include "mvshownlayer.h"

#include <graphicslayer.h>

#include <QPolygonF>

class MVBinAttributesSettings;

// The outline of the chosen bin: 4 device pixels wide at every zoom, in the settings' colour,
// painted only while shown.
class MVBinAttributesLayer : public GraphicsLayer, public MVShownLayer
{
public:
    // The settings are the object's.
    explicit MVBinAttributesLayer(const MVBinAttributesSettings *settings);
    ~MVBinAttributesLayer() override;

    QPolygonF binPolygon() const { return m_polygon; }
    void setBinPolygon(const QPolygonF &polygon);
    void setShown(bool shown) override { m_shown = shown; }
    bool isShown() const override { return m_shown; }

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget = nullptr) override;

private:
    const MVBinAttributesSettings *m_settings;
    QPolygonF m_polygon;
    bool m_shown = false;
};

#endif // MVBINATTRIBUTESLAYER_H
