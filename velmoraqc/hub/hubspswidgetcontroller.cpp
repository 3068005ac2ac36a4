/*
 * Builds a two-tab pane once, then on each show() raises it and rewrites both tabs from the object
 * with the given id.
 */
#include "hubspswidgetcontroller.h"

#include "hubpointspreview.h"
#include "hubsps.h"

#include <QPointer>
#include <QTabWidget>
#include <QTextBrowser>

struct HubSpsWidgetControllerPrivate
{
    // Becomes null if the widget is deleted elsewhere, so the destructor never hands on a dangling
    // pointer.
    QPointer<QTabWidget> tabWidget;
    QTextBrowser *browser = nullptr;
    HubPointsPreview *preview = nullptr;
};

HubSpsWidgetController::HubSpsWidgetController(QObject *parent)
    : HubObjectWidgetController(parent)
    , d(new HubSpsWidgetControllerPrivate)
{
    d->tabWidget = createPane(tr("Information"), &d->browser);
    d->preview = new HubPointsPreview(HubPointsPreview::SpsPreview, d->tabWidget);
    d->tabWidget->addTab(d->preview->page(), tr("Geometry"));
}

HubSpsWidgetController::~HubSpsWidgetController()
{
    deleteUnshownPane(d->tabWidget);
    delete d;
}

void HubSpsWidgetController::show(int id, QStackedWidget *stack)
{
    HubObject *object = raisePane(d->tabWidget, stack, id, DBNameSpace::Sps);
    if (!object)
        return;
    d->browser->setHtml(object->objectInfo());
    // Unchecked cast: it relies on the Sps type passed to raisePane().
    auto *sps = static_cast<HubSps *>(object);
    // Both branches refill, or the previously shown set's points would stay beside the new
    // information.
    if (sps->isOpen())
        d->preview->refill(sps->rFile(), sps->sFile());
    else
        d->preview->refill(nullptr, nullptr);
}
