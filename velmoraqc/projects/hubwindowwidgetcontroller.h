#ifndef HUBWINDOWWIDGETCONTROLLER_H
#define HUBWINDOWWIDGETCONTROLLER_H

#include "hubobjectwidgetcontroller.h"

// The window pane: the object's information only.
class HubWindowWidgetController : public HubObjectWidgetController
{
    Q_OBJECT
public:
    explicit HubWindowWidgetController(QObject *parent);
};

#endif // HUBWINDOWWIDGETCONTROLLER_H
