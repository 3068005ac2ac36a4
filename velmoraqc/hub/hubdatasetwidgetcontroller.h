#ifndef HUBDATASETWIDGETCONTROLLER_H
#define HUBDATASETWIDGETCONTROLLER_H

#include "hubobjectwidgetcontroller.h"

struct HubDatasetWidgetControllerPrivate;

// The pane of a 2D line or a 3D survey (one controller per type): the dataset's information and,
// on the "Geometry" tab, a preview of its sources and receivers.
class HubDatasetWidgetController : public HubObjectWidgetController
{
    Q_OBJECT
public:
    explicit HubDatasetWidgetController(QObject *parent);
    ~HubDatasetWidgetController() override;

    // A closed dataset shows its point files as they are.
    void show(int id, QStackedWidget *stack) override;

private:
    HubDatasetWidgetControllerPrivate *d;
};

#endif // HUBDATASETWIDGETCONTROLLER_H
