#ifndef MVACTIVEPATTERNLAYER_H
#define MVACTIVEPATTERNLAYER_H

#include <graphicslayer.h>

#include <QPointF>
#include <QVector>

class LabelLayer;
class MVActivePatternSettings;

// The seismogram on display on the map: its pattern points (one per trace, in trace order) and
// its centre point on top, with a label of the activated record's attribute values beside the
// centre. Painting reads nothing: the points are held here, the label text is built by modify().
class MVActivePatternLayer : public GraphicsLayer
{
public:
    explicit MVActivePatternLayer(MVActivePatternSettings *settings);
    ~MVActivePatternLayer() override;

    QPointF centrePoint() const { return m_centrePoint; }
    // Both move the bounding rectangle.
    void setCentrePoint(const QPointF &point);
    QVector<QPointF> patternPoints() const { return m_patternPoints; }
    void setPatternPoints(const QVector<QPointF> &points);
    bool isShown() const { return m_shown; }
    // While not shown nothing is painted and the label stays hidden.
    void setShown(bool shown) { m_shown = shown; }
    LabelLayer *label() const { return m_label; }

    // The header words (X, Y) of the centre or of the pattern points: the shot and the receivers
    // of a shot gather, the receiver and the shots of a receiver gather.
    static QStringList positionWords(bool centre);
    // The label text of the activated record; empty without one.
    static QString labelText(const QStringList &names);

    // The points and the centre grown by 1000 on each side, shown or not.
    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget = nullptr) override;
    // Rebuilds the label from the settings and the activated record.
    void modify() override;

private:
    MVActivePatternSettings *m_settings;
    QPointF m_centrePoint;
    QVector<QPointF> m_patternPoints;
    bool m_shown = false;
    LabelLayer *m_label;
};

#endif // MVACTIVEPATTERNLAYER_H
