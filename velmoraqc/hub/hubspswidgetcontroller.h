#ifndef HUBSPSWIDGETCONTROLLER_H
#define HUBSPSWIDGETCONTROLLER_H

#include "hubobjectwidgetcontroller.h"

struct HubSpsWidgetControllerPrivate;

// The SPS pane: the set's information and, on the "Geometry" tab, a preview of its receiver (R)
// and source (S) points.
class HubSpsWidgetController : public HubObjectWidgetController
{
    Q_OBJECT
public:
    explicit HubSpsWidgetController(QObject *parent);
    ~HubSpsWidgetController() override;

    // A closed set shows its information over an empty preview: its files are not read then.
    void show(int id, QStackedWidget *stack) override;

private:
    HubSpsWidgetControllerPrivate *d;
};

#endif // HUBSPSWIDGETCONTROLLER_H
