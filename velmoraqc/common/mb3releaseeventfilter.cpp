/*
 * Judges a release by the button that caused it, not by those still held.
 */
#include "mb3releaseeventfilter.h"

#include <QGraphicsSceneMouseEvent>

bool MB3ReleaseEventFilter::acceptMouseRelease(QGraphicsSceneMouseEvent *event)
{
    return event->button() == Qt::RightButton || event->button() == Qt::MiddleButton;
}
