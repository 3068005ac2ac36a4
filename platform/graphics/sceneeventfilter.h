#ifndef SCENEEVENTFILTER_H
#define SCENEEVENTFILTER_H

#include "graphics_global.h"

#include <QObject>
#include <QScopedPointer>

class QGraphicsSceneMouseEvent;
class QKeyEvent;
class SceneEventHandler;

// Routes chosen event types to registered handlers whether or not they are installed in
// the scene, each type optionally behind a test (EventFilter).
class GRAPHICS_EXPORT SceneEventFilter : public QObject
{
    Q_OBJECT
public:
    enum EventType {
        MousePress = 0,
        MouseDoubleClick = 1,
        MouseMove = 2,
        MouseRelease = 3,
        KeyPress = 4,
        KeyRelease = 5,
        Enter = 6,
        Leave = 7,
        WindowActivate = 8,
        WindowDeactivate = 9,
        EventTypeCount = 10
    };

    // A per-event test; every event passes by default.
    class GRAPHICS_EXPORT EventFilter
    {
    public:
        virtual ~EventFilter();
        virtual bool acceptMousePress(QGraphicsSceneMouseEvent *event);
        virtual bool acceptMouseDoubleClick(QGraphicsSceneMouseEvent *event);
        virtual bool acceptMouseMove(QGraphicsSceneMouseEvent *event);
        virtual bool acceptMouseRelease(QGraphicsSceneMouseEvent *event);
        virtual bool acceptKeyPress(QKeyEvent *event);
        virtual bool acceptKeyRelease(QKeyEvent *event);
        virtual bool acceptEnter();
        virtual bool acceptLeave();
        virtual bool acceptWindowActivate();
        virtual bool acceptWindowDeactivate();
    };

    explicit SceneEventFilter(QObject *parent = nullptr);
    ~SceneEventFilter() override;

    void addHandler(SceneEventHandler *handler);
    void removeHandler(SceneEventHandler *handler);
    bool containsHandler(SceneEventHandler *handler) const;
    // Registered handlers still alive, in registration order.
    QList<SceneEventHandler *> handlers() const;

    void setApplyEventHandling(SceneEventHandler *handler, int type, bool apply);
    bool isApplyEventHandling(SceneEventHandler *handler, int type) const;
    // Takes ownership of the test; null removes it.
    void setEventHandlingFilter(SceneEventHandler *handler, int type, EventFilter *filter);
    EventFilter *eventHandlingFilter(SceneEventHandler *handler, int type) const;

private:
    struct Private;
    QScopedPointer<Private> d;
};

#endif // SCENEEVENTFILTER_H
