#ifndef MB3RELEASEEVENTFILTER_H
#define MB3RELEASEEVENTFILTER_H

#include <sceneeventfilter.h>

// Lets a mouse release through only for the right or the middle button: the buttons with which
// a zoom handler steps back or resets while another mode owns the left button. Serves the map's
// and the trace display's zoom.
class MB3ReleaseEventFilter : public SceneEventFilter::EventFilter
{
public:
    bool acceptMouseRelease(QGraphicsSceneMouseEvent *event) override;
};

#endif // MB3RELEASEEVENTFILTER_H
