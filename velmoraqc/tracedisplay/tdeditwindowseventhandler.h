#ifndef TDEDITWINDOWSEVENTHANDLER_H
#define TDEDITWINDOWSEVENTHANDLER_H

#include "sceneeventhandler.h"

#include <QScopedPointer>

class DatasetTrace;
class QGraphicsView;
class QPointF;
class TDTraceSet;
class TDWindowsObject;

// The mouse and the keys of the window editing mode: drag a quadrangle's vertex or the whole
// quadrangle, a moveout curve's ends (its limitations) or the curve itself (its velocity, with
// Shift its time zero); Ctrl+Q/Ctrl+A change a moveout window's size, Down/Up step the
// selection, Delete removes the selected window. The grabbed window is kept by its scene id and
// looked up at every move, so a window removed during a drag simply ends it.
class TDEditWindowsEventHandler : public SceneEventHandler
{
    Q_OBJECT

public:
    explicit TDEditWindowsEventHandler(GraphicsScene *scene);
    ~TDEditWindowsEventHandler() override;

    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void leaveEvent() override;
    void windowDeactivateEvent() override;

    // The whole limitation value under scene x, interpolated between the traces around it and
    // kept within their two values.
    static double limitationAt(double x, const TDTraceSet &traces, int limitationType);

signals:
    void selectObject(TDWindowsObject *window);
    void removeObject(TDWindowsObject *window);
    void currentVertexChanged(TDWindowsObject *window, int index);
    void objectMoved(TDWindowsObject *window);

private:
    struct Private;
    QScopedPointer<Private> d;

    void setCursor(Qt::CursorShape shape);
    void clearCurrentVertex();
    void dragQuadrangle(TDWindowsObject *window, const QPointF &position);
    void dragMoveoutCurve(TDWindowsObject *window, const QPointF &position, bool shift);
    void changeTimeWindowSize(double step);
    void stepSelection(int step);
};

#endif // TDEDITWINDOWSEVENTHANDLER_H
