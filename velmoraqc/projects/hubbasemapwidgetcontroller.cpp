/*
 * Adds an image page to the object pane, with a label framed by spacers, and refills that label
 * for the basemap passed to fillTabs(). A null picture clears the label, so the image of the
 * basemap shown before does not linger.
 */
#include "hubbasemapwidgetcontroller.h"

#include "hubbasemap.h"

#include <QBoxLayout>
#include <QLabel>
#include <QTabWidget>

namespace {

// Spacers that centre the picture on the page.
QSpacerItem *spacer()
{
    return new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum);
}

} // namespace

HubBasemapWidgetController::HubBasemapWidgetController(QObject *parent)
    : HubObjectWidgetController(DBNameSpace::Basemap, parent)
{
    auto *page = new QWidget(tabWidget());
    m_imageLabel = new QLabel(page);
    auto *row = new QHBoxLayout;
    row->addItem(spacer());
    row->addWidget(m_imageLabel);
    row->addItem(spacer());
    auto *column = new QVBoxLayout(page);
    column->addItem(spacer());
    column->addLayout(row);
    column->addItem(spacer());
    tabWidget()->addTab(page, tr("Image"));
}

QSize HubBasemapWidgetController::imageBox()
{
    return QSize(300, 300);
}

void HubBasemapWidgetController::fillTabs(HubObject *object)
{
    // A picture of 600 x 400 is shown as 300 x 200; a smaller one is enlarged, 150 x 100 becoming
    // 300 x 200 too.
    const QPixmap pixmap = static_cast<HubBasemap *>(object)->pixmap();
    if (pixmap.isNull())
        m_imageLabel->clear();
    else
        m_imageLabel->setPixmap(
            pixmap.scaled(imageBox(), Qt::KeepAspectRatio, Qt::FastTransformation));
}
