#ifndef TDINTERACTIVETOOLSREGIONEVENTHANDLER_H
#define TDINTERACTIVETOOLSREGIONEVENTHANDLER_H

#include "sceneeventhandler.h"

#include <QPointF>
#include <QScopedPointer>
#include <QVector>

class QGraphicsSceneMouseEvent;
class TDInteractiveToolsRegionLayer;

// Base of the handlers that move a tool's region. Region changes of a drag are coalesced:
// every fifth change is announced at once, and one more 100 ms after a burst began.
class TDInteractiveToolsRegionEventHandler : public SceneEventHandler
{
    Q_OBJECT

public:
    explicit TDInteractiveToolsRegionEventHandler(GraphicsScene *scene);
    ~TDInteractiveToolsRegionEventHandler() override;

    // Called by the derived handler whenever the user changed the region.
    void notifyRegionChanged();

    // The trace position a scene x snaps to (halves upward).
    static int tracePosition(double sceneX);
    // Whether the event lies within 8 view pixels of the scene point, in the event's view.
    static bool handleHit(QGraphicsSceneMouseEvent *event, const QPointF &scenePoint);
    static void setViewCursor(QGraphicsSceneMouseEvent *event, Qt::CursorShape shape);
    void setAllViewsCursor(Qt::CursorShape shape);
    // Clamps the vertices into the traces, stores them in the layer, repaints it and notifies.
    void acceptRegion(TDInteractiveToolsRegionLayer *layer, const QVector<QPointF> &vertices);

public slots:
    void onTimer();

signals:
    void regionChanged();

private:
    struct Private;
    QScopedPointer<Private> d;
};

#endif // TDINTERACTIVETOOLSREGIONEVENTHANDLER_H
