#ifndef TDSCENECOMPOSER_H
#define TDSCENECOMPOSER_H

#include <QFont>
#include <QHash>
#include <QList>
#include <QRectF>

class GraphicsScene;
class QGraphicsItem;
class QGraphicsRectItem;
class QGraphicsSimpleTextItem;
class TDDatasetHeaderWidget;
class TickMarker;
class TicksLayer;

// Lays the rulers of the trace display around its scene for a saved image or a printout: a
// header band with one row of ticks and a bold name per visible header ruler, and a left band
// with the time ticks. While it lives the scene is enlarged by the bands and its items draw
// uncached (a device cache would be drawn at screen resolution and, zoomed, take seconds);
// its destruction removes the bands and gives back the scene rectangle and the cache modes,
// on every path.
class TDSceneComposer
{
public:
    // header may be null (no header rulers); timeMarker labels the time axis.
    TDSceneComposer(GraphicsScene *scene, const TDDatasetHeaderWidget *header,
                    TickMarker *timeMarker, const QFont &font);
    ~TDSceneComposer();

    // The left band in pixels: the wider of the trace length's label and the rulers' names,
    // plus 5.
    static double leftBandPixels(const TDDatasetHeaderWidget *header, const QFont &font,
                                 int sampleRate, int sampleCount);

    // Enlarges the scene by the bands (in scene units) and places the rulers in them.
    void enlarge(double headerScene, double leftScene);
    QRectF enlargedRect() const { return m_enlarged; }
    // For one printed tile: the header band only on the top row, the time axis only on the
    // left column.
    void showTile(const QRectF &tile, bool top, bool left);

private:
    Q_DISABLE_COPY(TDSceneComposer)

    GraphicsScene *m_scene;
    QRectF m_sceneRect;
    QRectF m_enlarged;
    double m_headerScene = 0.0;
    double m_leftScene = 0.0;
    QHash<QGraphicsItem *, int> m_cacheModes;
    QGraphicsRectItem *m_headerBand;
    QGraphicsRectItem *m_leftBand;
    TicksLayer *m_timeTicks;
    // Of the visible rulers, with their ruler index.
    QList<QPair<int, TicksLayer *>> m_rulerTicks;
    QList<QPair<int, QGraphicsSimpleTextItem *>> m_rulerNames;
    int m_rowCount = 0;
};

#endif // TDSCENECOMPOSER_H
