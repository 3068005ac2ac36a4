/*
 * Shows a binning grid's information as HTML in a pane built once by the constructor and reused by
 * each show().
 */
#include "hubbinninggridwidgetcontroller.h"

#include "hubobject.h"

#include <QPointer>
#include <QTabWidget>
#include <QTextBrowser>

struct HubBinningGridWidgetControllerPrivate
{
    QPointer<QTabWidget> tabWidget;
    QTextBrowser *browser = nullptr;
};

HubBinningGridWidgetController::HubBinningGridWidgetController(QObject *parent)
    : HubObjectWidgetController(parent)
    , d(new HubBinningGridWidgetControllerPrivate)
{
    d->tabWidget = createPane(tr("Information"), &d->browser);
}

HubBinningGridWidgetController::~HubBinningGridWidgetController()
{
    deleteUnshownPane(d->tabWidget);
    delete d;
}

void HubBinningGridWidgetController::show(int id, QStackedWidget *stack)
{
    // raisePane() may return null; the browser then keeps its former text.
    if (HubObject *object = raisePane(d->tabWidget, stack, id, DBNameSpace::BinningGrid))
        d->browser->setHtml(object->objectInfo());
}
