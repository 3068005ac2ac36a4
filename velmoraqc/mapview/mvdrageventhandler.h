#ifndef MVDRAGEVENTHANDLER_H
#define MVDRAGEVENTHANDLER_H

#include "mvsceneeventhandler.h"

// The drag mode's handler. The view drags itself (ScrollHandDrag); this only keeps the pressed
// button and, watching the views' viewports, has them repainted shortly after each move with
// the left button held, so layers that draw in device pixels follow the drag.
class MVDragEventHandler : public MVSceneEventHandler
{
    Q_OBJECT

public:
    // Watches the viewports of the views the scene has now.
    explicit MVDragEventHandler(GraphicsScene *scene);
    ~MVDragEventHandler() override;

    int pressedButton() const { return m_pressedButton; }

    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    // Passes every event on.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int m_pressedButton = Qt::NoButton;
};

#endif // MVDRAGEVENTHANDLER_H
