#ifndef HUBBINNINGGRIDWIDGETCONTROLLER_H
#define HUBBINNINGGRIDWIDGETCONTROLLER_H

#include "hubobjectwidgetcontroller.h"

// The binning grid pane: the object's information only.
class HubBinningGridWidgetController : public HubObjectWidgetController
{
    Q_OBJECT
public:
    explicit HubBinningGridWidgetController(QObject *parent);
};

#endif // HUBBINNINGGRIDWIDGETCONTROLLER_H
