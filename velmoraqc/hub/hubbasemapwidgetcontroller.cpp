/*
 * Builds a pane with two tabs once, in the constructor, and refills it for whichever basemap
 * show() is given. The text comes from the object's information, the picture from the pixmap it
 * has already loaded.
 */
#include "hubbasemapwidgetcontroller.h"

#include "hubbasemap.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QTabWidget>
#include <QTextBrowser>

struct HubBasemapWidgetControllerPrivate
{
    // A QPointer turns null by itself if the tab widget is deleted elsewhere, for instance by a
    // parent.
    QPointer<QTabWidget> tabWidget;
    QTextBrowser *browser = nullptr;
    QLabel *imageLabel = nullptr;
};

namespace {

// Spacers that centre the picture on the page.
QSpacerItem *spacer()
{
    return new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum);
}

} // namespace

HubBasemapWidgetController::HubBasemapWidgetController(QObject *parent)
    : HubObjectWidgetController(parent)
    , d(new HubBasemapWidgetControllerPrivate)
{
    d->tabWidget = createPane(tr("Information"), &d->browser);
    auto *page = new QWidget(d->tabWidget);
    d->imageLabel = new QLabel(page);
    auto *row = new QHBoxLayout;
    row->addItem(spacer());
    row->addWidget(d->imageLabel);
    row->addItem(spacer());
    auto *column = new QVBoxLayout(page);
    column->addItem(spacer());
    column->addLayout(row);
    column->addItem(spacer());
    d->tabWidget->addTab(page, tr("Image"));
}

HubBasemapWidgetController::~HubBasemapWidgetController()
{
    deleteUnshownPane(d->tabWidget);
    delete d;
}

QSize HubBasemapWidgetController::imageBox()
{
    return QSize(300, 300);
}

void HubBasemapWidgetController::show(int id, QStackedWidget *stack)
{
    HubObject *object = raisePane(d->tabWidget, stack, id, DBNameSpace::Basemap);
    if (!object)
        return;
    d->browser->setHtml(object->objectInfo());
    const QPixmap pixmap = static_cast<HubBasemap *>(object)->pixmap();
    // Without a loaded image the label is cleared, or the previous basemap's picture would remain.
    // Scaling works both ways: 600 x 200 becomes 300 x 100, and 30 x 60 grows to 150 x 300.
    if (pixmap.isNull())
        d->imageLabel->clear();
    else
        d->imageLabel->setPixmap(
            pixmap.scaled(imageBox(), Qt::KeepAspectRatio, Qt::FastTransformation));
}
