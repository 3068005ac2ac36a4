#ifndef HUBBASEMAPWIDGETCONTROLLER_H
#define HUBBASEMAPWIDGETCONTROLLER_H

#include "hubobjectwidgetcontroller.h"

class QLabel;

// The basemap pane: the basemap's information and, on the "Image" tab, its picture fitted into
// 300 x 300 pixels.
class HubBasemapWidgetController : public HubObjectWidgetController
{
    Q_OBJECT
public:
    explicit HubBasemapWidgetController(QObject *parent);

    // The box the picture is scaled into, aspect ratio kept.
    static QSize imageBox();

protected:
    void fillTabs(HubObject *object) override;

private:
    // Owned by the pane.
    QLabel *m_imageLabel;
};

#endif // HUBBASEMAPWIDGETCONTROLLER_H
