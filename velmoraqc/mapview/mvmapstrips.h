#ifndef MVMAPSTRIPS_H
#define MVMAPSTRIPS_H

#include <QFont>
#include <QRectF>
#include <QSize>

class GraphicsScene;
class QGraphicsRectItem;
class TickMarker;
class TicksLayer;

// The markers of the map window's rulers that label a saved or printed map.
struct MVStripMarkers
{
    // The rulers' automatic marker and whether the horizontal ruler uses it now.
    TickMarker *automatic = nullptr;
    bool automaticInUse = true;
    // The fixed-step markers of the grid's OX and OY axes.
    TickMarker *horizontalFixed = nullptr;
    TickMarker *verticalFixed = nullptr;
};

// The two white coordinate bands of a saved or printed map, the bottom one with the horizontal
// ticks and the left one with the vertical ticks, put into the scene for one painting and taken
// out again when this goes, so the scene keeps none of them.
class MVMapStrips
{
public:
    MVMapStrips(GraphicsScene *scene, const QFont &font, const MVStripMarkers &markers);
    ~MVMapStrips();

    MVMapStrips(const MVMapStrips &) = delete;
    MVMapStrips &operator=(const MVMapStrips &) = delete;

    // Band width and height in pixels for the labels of the area's edges, in the font.
    static QSize bandPixels(const QRectF &area, const QFont &font);

    void setBottom(const QRectF &rect, bool visible = true);
    void setLeft(const QRectF &bandRect, const QRectF &ticksRect, bool visible = true);

private:
    GraphicsScene *m_scene;
    QGraphicsRectItem *m_bottomBand;
    TicksLayer *m_bottomTicks;
    QGraphicsRectItem *m_leftBand;
    TicksLayer *m_leftTicks;
};

#endif // MVMAPSTRIPS_H
