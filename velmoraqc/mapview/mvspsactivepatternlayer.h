#ifndef MVSPSACTIVEPATTERNLAYER_H
#define MVSPSACTIVEPATTERNLAYER_H

#include "mvshownlayer.h"

#include <graphicslayer.h>

#include <QVector>

class MVSpsActivePatternSettings;

// One shot of an SPS set with the receivers of its relation records: the receivers' symbol at
// each receiver, the shot's symbol on top. Painted only while shown.
class MVSpsActivePatternLayer : public GraphicsLayer, public MVShownLayer
{
public:
    // The settings are the object's.
    explicit MVSpsActivePatternLayer(const MVSpsActivePatternSettings *settings);
    ~MVSpsActivePatternLayer() override;

    QPointF shotPoint() const { return m_shotPoint; }
    QVector<QPointF> receiverPoints() const { return m_receiverPoints; }
    void setPattern(const QPointF &shotPoint, const QVector<QPointF> &receiverPoints);
    void setShown(bool shown) override { m_shown = shown; }
    bool isShown() const override { return m_shown; }

    // The shot and receivers grown by 1000 on each side.
    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget = nullptr) override;

private:
    const MVSpsActivePatternSettings *m_settings;
    QPointF m_shotPoint;
    QVector<QPointF> m_receiverPoints;
    bool m_shown = false;
};

#endif // MVSPSACTIVEPATTERNLAYER_H
