/*
 * Base for handlers of scene events: the empty bodies let a subclass override just the events it
 * needs. The scene, as QObject parent, deletes its handlers. The pointer scene() returns is fixed
 * at construction, so a later setParent does not change it.
 */
#include "sceneeventhandler.h"

#include "graphicsscene.h"

SceneEventHandler::SceneEventHandler(GraphicsScene *scene)
    : QObject(scene)
    , m_scene(scene)
{ }

SceneEventHandler::~SceneEventHandler() = default;

GraphicsScene *SceneEventHandler::scene() const
{
    return m_scene;
}

void SceneEventHandler::reset() { }
void SceneEventHandler::mousePressEvent(QGraphicsSceneMouseEvent *) { }
void SceneEventHandler::mouseDoubleClickEvent(QGraphicsSceneMouseEvent *) { }
void SceneEventHandler::mouseMoveEvent(QGraphicsSceneMouseEvent *) { }
void SceneEventHandler::mouseReleaseEvent(QGraphicsSceneMouseEvent *) { }
void SceneEventHandler::keyPressEvent(QKeyEvent *) { }
void SceneEventHandler::keyReleaseEvent(QKeyEvent *) { }
void SceneEventHandler::enterEvent() { }
void SceneEventHandler::leaveEvent() { }
void SceneEventHandler::windowActivateEvent() { }
void SceneEventHandler::windowDeactivateEvent() { }
