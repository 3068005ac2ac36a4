#ifndef ZOOMEVENTHANDLER_H
#define ZOOMEVENTHANDLER_H

#include "sceneeventhandler.h"

#include <QRectF>
#include <QStack>

class GraphicsView;
class ZoomLayer;
class ZoomValidator;

// Left drag zooms in to an accepted band; right release goes back one step, middle
// release back to the first rectangle of the history.
class GRAPHICS_EXPORT ZoomEventHandler : public SceneEventHandler
{
    Q_OBJECT
public:
    ZoomEventHandler(ZoomLayer *layer, ZoomValidator *validator, GraphicsScene *scene);
    ~ZoomEventHandler() override;

    void setEnabledProportionalScale(bool on);
    bool isEnabledProportionalScale() const;

    QStack<QRectF> zoomRects() const;
    void setZoomRects(const QStack<QRectF> &rects);

    void reset() override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;

signals:
    void changed();

private:
    ZoomLayer *m_layer;
    ZoomValidator *m_validator;
    bool m_proportional = false;
    bool m_banding = false;
    QPointF m_start;
    QStack<QRectF> m_rects;

    GraphicsView *viewOf(QGraphicsSceneMouseEvent *event) const;
    void show(GraphicsView *view, const QRectF &rect);
    void zoomIn(GraphicsView *view, const QRectF &band);
};

#endif // ZOOMEVENTHANDLER_H
