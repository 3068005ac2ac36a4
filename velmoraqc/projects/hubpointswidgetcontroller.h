#ifndef HUBPOINTSWIDGETCONTROLLER_H
#define HUBPOINTSWIDGETCONTROLLER_H

#include "hubobjectwidgetcontroller.h"
#include "hubpointspreview.h"

// The pane of an object with two point files (datasets and SPS sets): its information and, on
// the "Geometry" tab, a preview of the points that the classes of the types refill.
class HubPointsWidgetController : public HubObjectWidgetController
{
    Q_OBJECT
protected:
    HubPointsWidgetController(HubPointsPreview::Kind kind, int typeMask, QObject *parent);

    HubPointsPreview *preview() const;

private:
    // Owned by the pane.
    HubPointsPreview *m_preview;
};

#endif // HUBPOINTSWIDGETCONTROLLER_H
