#ifndef HUBSPSWIDGETCONTROLLER_H
#define HUBSPSWIDGETCONTROLLER_H

#include "hubpointswidgetcontroller.h"

// The SPS pane: the set's information and, on the "Geometry" tab, a preview of its receiver (R)
// and source (S) points.
class HubSpsWidgetController : public HubPointsWidgetController
{
    Q_OBJECT
public:
    explicit HubSpsWidgetController(QObject *parent);

protected:
    // A closed set shows its information over an empty preview: its files are not read then.
    void fillTabs(HubObject *object) override;
};

#endif // HUBSPSWIDGETCONTROLLER_H
