#ifndef MVSPSCURRENTRECEIVERPOINTWIDGETCONTROLLER_H
#define MVSPSCURRENTRECEIVERPOINTWIDGETCONTROLLER_H

#include "mvspscurrentpointwidgetcontroller.h"

// The controller of the current SPS receiver point's marker.
class MVSpsCurrentReceiverPointWidgetController : public MVSpsCurrentPointWidgetController
{
    Q_OBJECT

public:
    explicit MVSpsCurrentReceiverPointWidgetController(QObject *parent);
};

#endif // MVSPSCURRENTRECEIVERPOINTWIDGETCONTROLLER_H
