#ifndef MVSPSCURRENTPOINTLAYER_H
#define MVSPSCURRENTPOINTLAYER_H

#include "mvshownlayer.h"

#include <graphicslayer.h>

class MVSpsCurrentPointSettings;

// The marker of the SPS spreadsheet's current receiver or shot point: one symbol at the point,
// painted only while shown.
class MVSpsCurrentPointLayer : public GraphicsLayer, public MVShownLayer
{
public:
    // The settings are the object's.
    explicit MVSpsCurrentPointLayer(const MVSpsCurrentPointSettings *settings);
    ~MVSpsCurrentPointLayer() override;

    QPointF point() const { return m_point; }
    void setPoint(const QPointF &point);
    void setShown(bool shown) override { m_shown = shown; }
    bool isShown() const override { return m_shown; }

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget = nullptr) override;

private:
    const MVSpsCurrentPointSettings *m_settings;
    QPointF m_point;
    bool m_shown = false;
};

#endif // MVSPSCURRENTPOINTLAYER_H
