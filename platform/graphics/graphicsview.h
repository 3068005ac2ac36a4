#ifndef GRAPHICSVIEW_H
#define GRAPHICSVIEW_H

#include "graphics_global.h"

#include <QGraphicsView>
#include <QScopedPointer>

class GraphicsScene;

// A view whose state is the visible scene rectangle. It is shown through the view's
// transform alone, never through scroll bars, whose int range cannot hold a map scene
// at close zoom and cannot pan past the scene rectangle.
class GRAPHICS_EXPORT GraphicsView : public QGraphicsView
{
    Q_OBJECT
public:
    // yUp: scene y grows upwards on screen (maps); false: downwards (traces).
    explicit GraphicsView(bool yUp = true, QWidget *parent = nullptr);
    ~GraphicsView() override;

    bool isYUp() const;

    void setScene(GraphicsScene *scene);
    GraphicsScene *scene() const;

    // The scene's rectangle (the view's own follows the visible rectangle).
    QRectF sceneRect() const;
    void setSceneRect(const QRectF &rect);
    void setSceneRect(qreal x, qreal y, qreal w, qreal h);

    QRectF viewRect() const;
    // Empty or non-finite rectangles are ignored. The flag has no effect.
    void setViewRect(const QRectF &rect, Qt::AspectRatioMode mode = Qt::KeepAspectRatio,
                     bool unused = false);

    // On: a resize shows the last requested rectangle again; off: it keeps the scale.
    void setResizeFit(bool on);
    bool isResizeFit() const;

    // Exact scene position of a viewport position.
    QPointF mapToSceneF(const QPointF &viewportPos) const;

    // The scene as this view orients it; null target = the painter's device, null source =
    // the visible rectangle.
    void renderScene(QPainter *painter, const QRectF &target = QRectF(),
                     const QRectF &source = QRectF(),
                     Qt::AspectRatioMode mode = Qt::IgnoreAspectRatio);

signals:
    void viewRectChanged(const QRectF &rect);
    void mouseCursorChanged(const QPointF &scenePos);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    struct Private;
    QScopedPointer<Private> d;

    void showRect(const QRectF &rect, Qt::AspectRatioMode mode);
    void applyRect(const QRectF &rect);
    void keepScaleOnResize();
    template<typename Call> void withoutBaseDrag(Call call);
};

#endif // GRAPHICSVIEW_H
