/*
 * Recentres the map's view on a point that is out of sight, and returns false without a manager or
 * a view.
 */
#include "mvcentreview.h"

#include "mvobjectmanager.h"

#include <graphicsview.h>

bool mvCentreViewOn(const QPointF &point)
{
    MVObjectManager *manager = MVObjectManager::instance();
    GraphicsView *view = manager ? manager->view() : nullptr;
    if (!view)
        return false;
    QRectF rect = view->viewRect();
    if (rect.contains(point))
        return false;
    // A 100 by 50 view centred on (0, 0) and asked for (80, 10) shifts by (80, 10), its size
    // unchanged.
    rect.translate(point - rect.center());
    view->setViewRect(rect, Qt::IgnoreAspectRatio, true);
    return true;
}
