#ifndef TDACTIVETRACEEVENTHANDLER_H
#define TDACTIVETRACEEVENTHANDLER_H

#include "tdinteractivetoolsregioneventhandler.h"

// The active trace follows the mouse until a left click fixes it; another left click follows
// again from the clicked trace.
class TDActiveTraceEventHandler : public TDInteractiveToolsRegionEventHandler
{
    Q_OBJECT

public:
    explicit TDActiveTraceEventHandler(GraphicsScene *scene);
    ~TDActiveTraceEventHandler() override;

    bool isFollowing() const { return m_following; }
    void setFollowing(bool following) { m_following = following; }

    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;

    // Makes the shown trace at scene x active.
    void selectTraceAt(double x);

private:
    bool m_following = true;
};

#endif // TDACTIVETRACEEVENTHANDLER_H
