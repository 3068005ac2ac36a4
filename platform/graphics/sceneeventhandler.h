#ifndef SCENEEVENTHANDLER_H
#define SCENEEVENTHANDLER_H

#include "graphics_global.h"

#include <QObject>

class GraphicsScene;
class QGraphicsSceneMouseEvent;
class QKeyEvent;

// Receives the events of a GraphicsScene while installed there (or registered with its
// SceneEventFilter). The scene is the QObject parent; the defaults do nothing.
class GRAPHICS_EXPORT SceneEventHandler : public QObject
{
    Q_OBJECT
public:
    explicit SceneEventHandler(GraphicsScene *scene);
    ~SceneEventHandler() override;

    GraphicsScene *scene() const;

    virtual void reset();
    virtual void mousePressEvent(QGraphicsSceneMouseEvent *event);
    virtual void mouseDoubleClickEvent(QGraphicsSceneMouseEvent *event);
    virtual void mouseMoveEvent(QGraphicsSceneMouseEvent *event);
    virtual void mouseReleaseEvent(QGraphicsSceneMouseEvent *event);
    virtual void keyPressEvent(QKeyEvent *event);
    virtual void keyReleaseEvent(QKeyEvent *event);
    virtual void enterEvent();
    virtual void leaveEvent();
    virtual void windowActivateEvent();
    virtual void windowDeactivateEvent();

private:
    GraphicsScene *m_scene;
};

#endif // SCENEEVENTHANDLER_H
