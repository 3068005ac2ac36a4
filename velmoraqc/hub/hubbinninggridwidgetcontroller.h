/*
 * Declares a pane controller whose widgets sit behind a pointer to a struct defined in the source
 * file, so that users of this header need no widget headers for them.
 */
#ifndef HUBBINNINGGRIDWIDGETCONTROLLER_H
#define HUBBINNINGGRIDWIDGETCONTROLLER_H

#include "hubobjectwidgetcontroller.h"

struct HubBinningGridWidgetControllerPrivate;

// The binning grid pane: the object's information only.
class HubBinningGridWidgetController : public HubObjectWidgetController
{
    Q_OBJECT
public:
    explicit HubBinningGridWidgetController(QObject *parent);
    ~HubBinningGridWidgetController() override;

    void show(int id, QStackedWidget *stack) override;

private:
    HubBinningGridWidgetControllerPrivate *d;
};

#endif // HUBBINNINGGRIDWIDGETCONTROLLER_H
