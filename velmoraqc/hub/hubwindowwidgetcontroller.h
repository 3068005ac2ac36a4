/*
 * Presents a window object's information through the pane helpers of the base class, with the
 * widgets kept behind a private pointer.
 */
#ifndef HUBWINDOWWIDGETCONTROLLER_H
#define HUBWINDOWWIDGETCONTROLLER_H

#include "hubobjectwidgetcontroller.h"

struct HubWindowWidgetControllerPrivate;

// The window pane: the object's information only.
class HubWindowWidgetController : public HubObjectWidgetController
{
    Q_OBJECT
public:
    explicit HubWindowWidgetController(QObject *parent);
    ~HubWindowWidgetController() override;

    void show(int id, QStackedWidget *stack) override;

private:
    // Owned: created in the constructor, deleted in the destructor.
    HubWindowWidgetControllerPrivate *d;
};

#endif // HUBWINDOWWIDGETCONTROLLER_H
