#ifndef HUBBASEMAPWIDGETCONTROLLER_H
#define HUBBASEMAPWIDGETCONTROLLER_H

#include "hubobjectwidgetcontroller.h"

struct HubBasemapWidgetControllerPrivate;

// The basemap pane: the basemap's information and, on the "Image" tab, its picture fitted into
// 300 x 300 pixels.
class HubBasemapWidgetController : public HubObjectWidgetController
{
    Q_OBJECT
public:
    explicit HubBasemapWidgetController(QObject *parent);
    ~HubBasemapWidgetController() override;

    void show(int id, QStackedWidget *stack) override;

    // The box the picture is scaled into, aspect ratio kept.
    static QSize imageBox();

private:
    HubBasemapWidgetControllerPrivate *d;
};

#endif // HUBBASEMAPWIDGETCONTROLLER_H
