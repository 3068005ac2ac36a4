/*
 * Builds the information pane once, in the constructor, and refills its browser with the object's
 * HTML on each successful show().
 */
#include "hubwindowwidgetcontroller.h"

#include "hubobject.h"

#include <QPointer>
#include <QTabWidget>
#include <QTextBrowser>

struct HubWindowWidgetControllerPrivate
{
    // Turns null by itself if the tab widget is deleted elsewhere.
    QPointer<QTabWidget> tabWidget;
    QTextBrowser *browser = nullptr;
};

HubWindowWidgetController::HubWindowWidgetController(QObject *parent)
    : HubObjectWidgetController(parent)
    , d(new HubWindowWidgetControllerPrivate)
{
    d->tabWidget = createPane(tr("Information"), &d->browser);
}

HubWindowWidgetController::~HubWindowWidgetController()
{
    deleteUnshownPane(d->tabWidget);
    delete d;
}

void HubWindowWidgetController::show(int id, QStackedWidget *stack)
{
    // With no object returned, the browser keeps its earlier text.
    if (HubObject *object = raisePane(d->tabWidget, stack, id, DBNameSpace::Window))
        d->browser->setHtml(object->objectInfo());
}
