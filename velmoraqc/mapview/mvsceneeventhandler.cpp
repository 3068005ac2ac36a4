/*
 * Gives the map's event handlers two lookups: the objects a click may hit, in front-to-back order,
 * and the view an event came from. Both are static and keep no state, reading the object manager
 * and the scene at each call.
 */
#include "mvsceneeventhandler.h"

#include "mvobject.h"
#include "mvobjectmanager.h"

#include <graphicslayer.h>

#include <QGraphicsSceneMouseEvent>
#include <QGraphicsView>

#include <algorithm>
#include <cmath>

MVSceneEventHandler::MVSceneEventHandler(GraphicsScene *scene)
    : SceneEventHandler(scene)
{ }

MVSceneEventHandler::~MVSceneEventHandler() = default;

QList<MVObject *> MVSceneEventHandler::objectsByZOrder(int mask, bool visibleOnly)
{
    MVObjectManager *manager = MVObjectManager::instance();
    if (!manager)
        return {};
    QList<QPair<double, MVObject *>> ranked;
    for (MVObject *object : manager->objects(mask)) {
        GraphicsLayer *layer = object->layer();
        // An object without a layer is left out even when hidden ones are wanted, since it has no
        // z value to rank by.
        if (!layer || (visibleOnly && !layer->isVisible()))
            continue;
        ranked.append({ std::trunc(layer->zValue()), object });
    }
    // The sort is stable, so layers at 5.7 and 5.2, both cut to 5, keep the manager's order, while
    // one at 6.0 comes before them.
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto &a, const auto &b) { return a.first > b.first; });
    QList<MVObject *> list;
    for (const auto &item : ranked)
        list.append(item.second);
    return list;
}

QGraphicsView *MVSceneEventHandler::eventView(QGraphicsSceneMouseEvent *event,
                                              QGraphicsScene *scene)
{
    QWidget *viewport = event->widget();
    if (auto *view = viewport ? qobject_cast<QGraphicsView *>(viewport->parentWidget()) : nullptr)
        return view;
    // value(0) yields null for a scene without views, so the caller has to allow for that.
    return scene->views().value(0);
}
