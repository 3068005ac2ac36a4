#ifndef TDFIRSTBREAKSEVENTHANDLER_H
#define TDFIRSTBREAKSEVENTHANDLER_H

#include "sceneeventhandler.h"

#include <QPointF>

// Drags the first-break line with the left button: the velocity that puts the marker of the
// trace under the pointer at the pointer's time.
class TDFirstBreaksEventHandler : public SceneEventHandler
{
    Q_OBJECT

public:
    explicit TDFirstBreaksEventHandler(GraphicsScene *scene);
    ~TDFirstBreaksEventHandler() override;

    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;

    // Emits the velocity of a pointer at this scene position, clamped to 100..50000 m/s;
    // nothing without traces or for 0 / 0 (offset 0 at time 0), which keeps the previous one.
    void dragTo(const QPointF &scenePosition);

signals:
    void velocityChanged(double velocity);

private:
    Qt::MouseButton m_pressedButton = Qt::NoButton;
};

#endif // TDFIRSTBREAKSEVENTHANDLER_H
