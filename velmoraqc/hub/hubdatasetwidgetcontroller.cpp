#include "hubdatasetwidgetcontroller.h"

#include "hubdataset.h"
#include "hubpointspreview.h"

#include <QPointer>
#include <QTabWidget>
#include <QTextBrowser>

struct HubDatasetWidgetControllerPrivate
{
    QPointer<QTabWidget> tabWidget;
    QTextBrowser *browser = nullptr;
    HubPointsPreview *preview = nullptr;
};

HubDatasetWidgetController::HubDatasetWidgetController(QObject *parent)
    : HubObjectWidgetController(parent)
    , d(new HubDatasetWidgetControllerPrivate)
{
    d->tabWidget = createPane(tr("Information"), &d->browser);
    d->preview = new HubPointsPreview(HubPointsPreview::DatasetPreview, d->tabWidget);
    d->tabWidget->addTab(d->preview->page(), tr("Geometry"));
}

HubDatasetWidgetController::~HubDatasetWidgetController()
{
    deleteUnshownPane(d->tabWidget);
    delete d;
}

void HubDatasetWidgetController::show(int id, QStackedWidget *stack)
{
    HubObject *object = raisePane(d->tabWidget, stack, id, DBNameSpace::Line | DBNameSpace::Survey);
    if (!object)
        return;
    d->browser->setHtml(object->objectInfo());
    auto *dataset = static_cast<HubDataset *>(object);
    d->preview->refill(dataset->sourcesFile(), dataset->receiversFile());
}
