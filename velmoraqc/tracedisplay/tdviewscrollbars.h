#ifndef TDVIEWSCROLLBARS_H
#define TDVIEWSCROLLBARS_H

#include <QObject>
#include <QPointF>

class GraphicsView;
class QRectF;
class QScrollBar;
class QWidget;

// The trace display's scroll bars, shown when the view holds less than the scene (or than the
// scene and the view together) in their direction. The view shows its scene through its
// transform alone, so they move its visible rectangle instead of scrolling it; whatever follows
// that rectangle (the rulers, the header widget) keeps in step. A step is a pixel at the current
// scale, coarser only where the scene holds more than an int counts. The wheel over the view
// scrolls down and up, with Shift (or a sideways wheel) left and right.
class TDViewScrollBars : public QObject
{
    Q_OBJECT

public:
    // The bars are children of parent, for its layout to place.
    TDViewScrollBars(GraphicsView *view, QWidget *parent);
    ~TDViewScrollBars() override;

    QScrollBar *horizontalBar() const { return m_bars[0]; }
    QScrollBar *verticalBar() const { return m_bars[1]; }

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Once the event loop runs again: a bar shown or hidden lays its parent out at once, and a
    // print or an export enlarges the scene for a moment while it draws the view's viewport.
    void scheduleUpdate();
    // Range, page and position of both bars from the view's and the scene's rectangles.
    void update();
    void scrolled(int axis);

    GraphicsView *m_view;
    // Compared by address alone: the view, going first, may still pass its viewport's last events.
    QWidget *m_viewport;
    QScrollBar *m_bars[2];
    // Per axis: the scene coordinate of value 0, the scene length of one step and the last
    // coordinate the view may start at.
    QPointF m_origin;
    QPointF m_unit;
    QPointF m_last;
    bool m_updatePending = false;
};

#endif // TDVIEWSCROLLBARS_H
