#ifndef HUBDATASETWIDGETCONTROLLER_H
#define HUBDATASETWIDGETCONTROLLER_H

#include "hubpointswidgetcontroller.h"

// The pane of a 2D line or a 3D survey (one controller per type): the dataset's information and,
// on the "Geometry" tab, a preview of its sources and receivers.
class HubDatasetWidgetController : public HubPointsWidgetController
{
    Q_OBJECT
public:
    explicit HubDatasetWidgetController(QObject *parent);

protected:
    // A closed dataset shows its point files as they are.
    void fillTabs(HubObject *object) override;
};

#endif // HUBDATASETWIDGETCONTROLLER_H
