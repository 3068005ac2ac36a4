#ifndef MVMAPWINDOW_H
#define MVMAPWINDOW_H

#include <QRectF>

class GraphicsScene;
class GraphicsView;
class QObject;
class QStackedWidget;

// What the map view's object manager and settings-page controllers need of their window. The
// window is their QObject parent and implements this beside its QMainWindow base.
class MVMapWindow
{
public:
    virtual ~MVMapWindow();

    virtual GraphicsScene *scene() const = 0;
    virtual GraphicsView *graphicsView() const = 0;
    virtual QRectF viewRect() const = 0;
    // Shows at least the rectangle and forgets the zoom history.
    virtual void setViewRect(const QRectF &rect) = 0;
    // The "Settings" dock's stack of pages.
    virtual QStackedWidget *settingsStack() const = 0;

    // The window that is the object's parent; null when the parent is none.
    static MVMapWindow *ofParent(const QObject *object);
};

#endif // MVMAPWINDOW_H
