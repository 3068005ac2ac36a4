#ifndef TDWINDOWSLAYER_H
#define TDWINDOWSLAYER_H

#include "graphicslayer.h"

#include <QList>
#include <QPen>
#include <QPainterPath>
#include <QPointF>
#include <QVector>

class LabelLayer;
class TDWindowsSettings;

// The scene layer of one attribute time window: it holds the window's geometry and the fitted
// outlines, draws them over the traces with a translucent fill (denser while selected) and hangs
// the window's name once at the top of its outlines. It spans its parent traces layer, so the
// windows are clipped to the traces' area and a label anchored outside it is not used.
class TDWindowsLayer : public GraphicsLayer
{
public:
    TDWindowsLayer();
    ~TDWindowsLayer() override;

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option,
               QWidget *widget = nullptr) override;
    // Rebuilds the label (and nodes) from the current data; follows every change of the window.
    void modify() override;
    virtual void setEditing(bool on);
    bool isEditing() const { return m_editing; }

    // Not owned; a layer without settings draws nothing.
    TDWindowsSettings *windowsSettings() const { return m_settings; }
    void setWindowsSettings(TDWindowsSettings *settings) { m_settings = settings; }

    // None of these setters redraws; modify() does.
    QList<QVector<QPointF>> polygons() const { return m_polygons; }
    void setPolygons(const QList<QVector<QPointF>> &polygons);
    // The outlines as drawn: lines along a run of neighbouring traces over one time span (a
    // window whose limitation value every trace of the run has) joined into the rectangle they
    // span, one outline instead of a bar per trace; the others as they are.
    QList<QVector<QPointF>> drawnOutlines() const { return m_drawnOutlines; }
    QVector<QPointF> labelPoints() const { return m_labelPoints; }
    void setLabelPoints(const QVector<QPointF> &points) { m_labelPoints = points; }
    QString name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }

    // The name's label item, null until a fit first gives an anchor on the traces; hidden
    // without one, and kept for the next refit.
    LabelLayer *label() const { return m_label; }

protected:
    // The 2-pixel pen of outlines, label frames and moveout centre lines.
    static QPen windowPen(const QColor &color, Qt::PenStyle style);
    // Draws the open polylines with the pen, antialiased, keeping the painter's state.
    static void strokePolylines(QPainter *painter, const QList<QVector<QPointF>> &lines,
                                const QPen &pen);

private:
    // Some of the drawn outlines as one path; whether any of them has an area to fill.
    struct OutlinePath
    {
        QPainterPath path;
        bool filled = false;
    };

    TDWindowsSettings *m_settings = nullptr;
    QList<QVector<QPointF>> m_polygons;
    QList<QVector<QPointF>> m_drawnOutlines;
    // The drawn outlines in paths, made when the polygons are set.
    QVector<OutlinePath> m_paths;
    QVector<QPointF> m_labelPoints;
    QString m_name;
    bool m_editing = true;
    LabelLayer *m_label = nullptr;
};

#endif // TDWINDOWSLAYER_H
