#ifndef MVSCENEEVENTHANDLER_H
#define MVSCENEEVENTHANDLER_H

#include <sceneeventhandler.h>

#include <QList>

class MVObject;
class QGraphicsScene;
class QGraphicsSceneMouseEvent;
class QGraphicsView;

// Base of the map view's scene event handlers.
class MVSceneEventHandler : public SceneEventHandler
{
    Q_OBJECT

public:
    explicit MVSceneEventHandler(GraphicsScene *scene);
    ~MVSceneEventHandler() override;

    // The objects of the mask that a click can hit, the one drawn on top first: by the whole
    // part of their layers' z values from the highest down, equal values in id order.
    static QList<MVObject *> objectsByZOrder(int mask, bool visibleOnly);
    // The view whose viewport delivered the event; the scene's first view for events made
    // without one.
    static QGraphicsView *eventView(QGraphicsSceneMouseEvent *event, QGraphicsScene *scene);
};

#endif // MVSCENEEVENTHANDLER_H
