/*
 * Ties the drag handler to an edit mode and switches hand scrolling on or off in the scene's
 * current views as the mode is activated or left.
 */
#include "mvdragmode.h"

#include "mvdrageventhandler.h"

#include <graphicsscene.h>

#include <QGraphicsView>

MVDragMode::MVDragMode(GraphicsScene *scene)
    : MVEditMode(scene)
{
    setHandler(new MVDragEventHandler(scene));
}

MVDragMode::~MVDragMode() = default;

void MVDragMode::activate(bool on)
{
    MVEditMode::activate(on);
    for (QGraphicsView *view : scene()->views())
        view->setDragMode(on ? QGraphicsView::ScrollHandDrag : QGraphicsView::NoDrag);
}
