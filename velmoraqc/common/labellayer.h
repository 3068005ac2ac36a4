#ifndef LABELLAYER_H
#define LABELLAYER_H

#include "graphicslayer.h"

#include <QColor>
#include <QFont>
#include <QPen>
#include <QStaticText>

// A short text in a white box at the end of a 45-degree leader line from the layer's origin.
// Drawn in device pixels whatever the view's scale.
class LabelLayer : public GraphicsLayer
{
public:
    explicit LabelLayer(GraphicsLayer *parent = nullptr, int type = QGraphicsItem::UserType);
    ~LabelLayer() override;

    void setText(const QString &text);
    QString text() const;
    void setFont(const QFont &font);
    // Pen of the leader line and of the box outline.
    void setPen(const QPen &pen);
    QPen framePen() const;
    void setTextPen(const QPen &pen);
    QPen textPen() const;
    void setBackground(const QColor &color);
    void setOffset(int offset);
    int offset() const;
    void setMargin(int margin);
    int margin() const;

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget = nullptr) override;

private:
    struct Cache;

    QStaticText m_text;
    QFont m_font;
    QPen m_textPen;
    QPen m_framePen;
    QColor m_background;
    int m_offset;
    int m_margin;
    Cache *m_cache;
};

#endif // LABELLAYER_H
