#ifndef MVSPSCURRENTSHOTPOINTWIDGETCONTROLLER_H
#define MVSPSCURRENTSHOTPOINTWIDGETCONTROLLER_H

#include "mvspscurrentpointwidgetcontroller.h"

// The controller of the current SPS shot point's marker.
class MVSpsCurrentShotPointWidgetController : public MVSpsCurrentPointWidgetController
{
    Q_OBJECT

public:
    explicit MVSpsCurrentShotPointWidgetController(QObject *parent);
};

#endif // MVSPSCURRENTSHOTPOINTWIDGETCONTROLLER_H
