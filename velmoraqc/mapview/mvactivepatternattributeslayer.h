#ifndef MVACTIVEPATTERNATTRIBUTESLAYER_H
#define MVACTIVEPATTERNATTRIBUTESLAYER_H

#include "attributepoint.h"
#include "mvpatternvalues.h"

#include <graphicslayer.h>

#include <QPointF>
#include <QVector>

class LabelLayer;
class MVActivePatternAttributesSettings;

// The seismogram on display as coloured points, one per trace, with its centre point and a
// framed label. Each point takes the palette colour of its value within the current attribute's
// range (the custom one when set, else the values' own); blank values and values outside the
// clip limits are not drawn. Symbols are pictures in device pixels, so their size follows the
// map scale while each is drawn unscaled. Nothing is drawn until a calculation produced points.
class MVActivePatternAttributesLayer : public GraphicsLayer, public MVPatternValues
{
public:
    // The settings stay the object's.
    explicit MVActivePatternAttributesLayer(MVActivePatternAttributesSettings *settings);
    ~MVActivePatternAttributesLayer() override;

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget = nullptr) override;
    // Takes the label's text, colour, place and visibility, then repaints.
    void modify() override;

    // Also takes the range of the values that are not blank (both blank when none is).
    void setPoints(const QVector<AttributePoint> &points);
    QVector<AttributePoint> points() const { return m_points; }
    // The points' values, for the histogram.
    QVector<float> values() const override;
    double minimumValue() const { return m_minimumValue; }
    double maximumValue() const { return m_maximumValue; }
    QPointF centrePoint() const { return m_centrePoint; }
    void setCentrePoint(const QPointF &point);
    QString labelText() const { return m_labelText; }
    void setLabelText(const QString &text) { m_labelText = text; }
    bool hasPoints() const { return m_hasPoints; }
    void setHasPoints(bool has) { m_hasPoints = has; }
    LabelLayer *labelLayer() const { return m_label; }

private:
    void paintPattern(QPainter *painter, const QTransform &toDevice) const;
    void paintCentre(QPainter *painter, const QTransform &toDevice) const;

    MVActivePatternAttributesSettings *m_settings;
    QPointF m_centrePoint;
    QVector<AttributePoint> m_points;
    double m_minimumValue = 0.0;
    double m_maximumValue = 0.0;
    QString m_labelText;
    bool m_hasPoints = false;
    LabelLayer *m_label;
};

#endif // MVACTIVEPATTERNATTRIBUTESLAYER_H
