/*
 * Supplies a mouse release test that passes the right and middle buttons and turns down the
 * others, the left included.
 */
#include "tdzoomreleasefilter.h"

#include <QGraphicsSceneMouseEvent>

namespace {
class ReleaseFilter : public SceneEventFilter::EventFilter
{
public:
    bool acceptMouseRelease(QGraphicsSceneMouseEvent *event) override
    {
        return event->button() == Qt::RightButton || event->button() == Qt::MiddleButton;
    }
};
} // namespace

SceneEventFilter::EventFilter *tdCreateZoomReleaseFilter()
{
    return new ReleaseFilter;
}
