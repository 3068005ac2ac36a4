/*
 * Keeps a list of handlers and, for each one, a switch and an optional test per event type.
 * Settings are reached through Private::find, so a handler must be added first; otherwise setters
 * change nothing and getters answer false or null. Handlers are not owned and may die at any time,
 * while tests belong to their registration and are deleted with it.
 */
#include "sceneeventfilter.h"

#include "sceneeventhandler.h"

#include <QPointer>
#include <array>
#include <memory>

SceneEventFilter::EventFilter::~EventFilter() = default;
bool SceneEventFilter::EventFilter::acceptMousePress(QGraphicsSceneMouseEvent *)
{
    return true;
}
bool SceneEventFilter::EventFilter::acceptMouseDoubleClick(QGraphicsSceneMouseEvent *)
{
    return true;
}
bool SceneEventFilter::EventFilter::acceptMouseMove(QGraphicsSceneMouseEvent *)
{
    return true;
}
bool SceneEventFilter::EventFilter::acceptMouseRelease(QGraphicsSceneMouseEvent *)
{
    return true;
}
bool SceneEventFilter::EventFilter::acceptKeyPress(QKeyEvent *)
{
    return true;
}
bool SceneEventFilter::EventFilter::acceptKeyRelease(QKeyEvent *)
{
    return true;
}
bool SceneEventFilter::EventFilter::acceptEnter()
{
    return true;
}
bool SceneEventFilter::EventFilter::acceptLeave()
{
    return true;
}
bool SceneEventFilter::EventFilter::acceptWindowActivate()
{
    return true;
}
bool SceneEventFilter::EventFilter::acceptWindowDeactivate()
{
    return true;
}

namespace {

// The arrays are indexed by EventType. Switches start off and tests start null, so a new handler
// has no type applied until setApplyEventHandling turns it on.
struct Registration
{
    // Turns null when the handler is destroyed; the entry itself stays until removeHandler runs.
    QPointer<SceneEventHandler> handler;
    std::array<bool, SceneEventFilter::EventTypeCount> apply {};
    std::array<std::unique_ptr<SceneEventFilter::EventFilter>, SceneEventFilter::EventTypeCount>
        filters;
};

// EventTypeCount is the array size, not a type: 9 passes, 10 and -1 do not.
bool validType(int type)
{
    return type >= 0 && type < SceneEventFilter::EventTypeCount;
}

} // namespace

struct SceneEventFilter::Private
{
    std::vector<std::unique_ptr<Registration>> registrations;

    Registration *find(SceneEventHandler *handler) const
    {
        for (const auto &r : registrations) {
            // The null test keeps a null argument from matching an entry whose handler has died.
            if (r->handler && r->handler == handler)
                return r.get();
        }
        return nullptr;
    }
};

SceneEventFilter::SceneEventFilter(QObject *parent)
    : QObject(parent)
    , d(new Private)
{ }

SceneEventFilter::~SceneEventFilter() = default;

void SceneEventFilter::addHandler(SceneEventHandler *handler)
{
    if (!handler || d->find(handler))
        return;
    auto registration = std::make_unique<Registration>();
    registration->handler = handler;
    d->registrations.push_back(std::move(registration));
}

void SceneEventFilter::removeHandler(SceneEventHandler *handler)
{
    auto &list = d->registrations;
    for (auto it = list.begin(); it != list.end();) {
        // Dead entries are dropped too, whichever handler was asked for.
        if (!(*it)->handler || (*it)->handler == handler)
            it = list.erase(it);
        else
            ++it;
    }
}

bool SceneEventFilter::containsHandler(SceneEventHandler *handler) const
{
    return handler && d->find(handler);
}

QList<SceneEventHandler *> SceneEventFilter::handlers() const
{
    QList<SceneEventHandler *> result;
    for (const auto &r : d->registrations) {
        if (r->handler)
            result.append(r->handler);
    }
    return result;
}

void SceneEventFilter::setApplyEventHandling(SceneEventHandler *handler, int type, bool apply)
{
    if (Registration *r = d->find(handler); r && validType(type))
        r->apply[type] = apply;
}

bool SceneEventFilter::isApplyEventHandling(SceneEventHandler *handler, int type) const
{
    const Registration *r = d->find(handler);
    return r && validType(type) && r->apply[type];
}

void SceneEventFilter::setEventHandlingFilter(SceneEventHandler *handler, int type,
                                              EventFilter *filter)
{
    // Owned before any check, so the test is deleted on return if the handler is unknown or the
    // type invalid. Storing it deletes the previous test, and pointers to that one dangle.
    std::unique_ptr<EventFilter> owned(filter);
    if (Registration *r = d->find(handler); r && validType(type))
        r->filters[type] = std::move(owned);
}

SceneEventFilter::EventFilter *SceneEventFilter::eventHandlingFilter(SceneEventHandler *handler,
                                                                     int type) const
{
    const Registration *r = d->find(handler);
    return r && validType(type) ? r->filters[type].get() : nullptr;
}
