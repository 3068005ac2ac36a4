#ifndef GRAPHICSSCENE_H
#define GRAPHICSSCENE_H

#include "graphics_global.h"

#include <QGraphicsScene>
#include <QScopedPointer>

class GraphicsLayer;
class SceneEventFilter;
class SceneEventHandler;

// A scene of layers whose mouse, key and window events go to event handlers instead of
// items. Layers added here are deleted with the scene; handlers are never deleted by it.
class GRAPHICS_EXPORT GraphicsScene : public QGraphicsScene
{
    Q_OBJECT
public:
    explicit GraphicsScene(QObject *parent = nullptr);
    ~GraphicsScene() override;

    void addLayer(GraphicsLayer *layer);
    // Takes the layer out of the scene; the caller owns it again.
    void removeLayer(GraphicsLayer *layer);
    QList<GraphicsLayer *> layers() const;

    void addEventHandler(SceneEventHandler *handler);
    void removeEventHandler(SceneEventHandler *handler);
    bool containsEventHandler(SceneEventHandler *handler) const;
    void clearEventHandlers();

    SceneEventFilter *eventFilter() const;
    // Null removes the filter; the old one is never deleted here.
    void setEventFilter(SceneEventFilter *filter);
    // Installed on views' viewports by callers: lets everything pass.
    bool eventFilter(QObject *watched, QEvent *event) override;

protected:
    bool event(QEvent *event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    // Called by render() alone, without a widget: the views draw their items themselves.
    void drawItems(QPainter *painter, int numItems, QGraphicsItem *items[],
                   const QStyleOptionGraphicsItem options[], QWidget *widget = nullptr) override;

private:
    struct Private;
    QScopedPointer<Private> d;
};

#endif // GRAPHICSSCENE_H
