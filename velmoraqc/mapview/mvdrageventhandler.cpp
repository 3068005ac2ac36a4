/*
 * Notes the button pressed in the scene and, while it is the left one, schedules a repaint of the
 * scene's views for each mouse move seen on a watched viewport.
 */
#include "mvdrageventhandler.h"

#include <graphicsscene.h>

#include <QEvent>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>
#include <QTimer>

MVDragEventHandler::MVDragEventHandler(GraphicsScene *scene)
    : MVSceneEventHandler(scene)
{
    for (QGraphicsView *view : scene->views())
        view->viewport()->installEventFilter(this);
}

MVDragEventHandler::~MVDragEventHandler() = default;

void MVDragEventHandler::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    m_pressedButton = event->button();
}

void MVDragEventHandler::mouseReleaseEvent(QGraphicsSceneMouseEvent *)
{
    m_pressedButton = Qt::NoButton;
}

bool MVDragEventHandler::eventFilter(QObject *watched, QEvent *event)
{
    const bool answer = QObject::eventFilter(watched, event);
    // The filter sees the move before the viewport handles it, so the update waits a millisecond
    // to let the view scroll first.
    if (event->type() == QEvent::MouseMove && m_pressedButton == Qt::LeftButton && scene()) {
        for (QGraphicsView *view : scene()->views())
            QTimer::singleShot(1, view->viewport(), SLOT(update()));
    }
    return answer;
}
