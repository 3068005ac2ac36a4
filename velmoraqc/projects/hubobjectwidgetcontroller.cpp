#include "hubobjectwidgetcontroller.h"

#include "hubbasemapwidgetcontroller.h"
#include "hubbinninggridwidgetcontroller.h"
#include "hubdatasetwidgetcontroller.h"
#include "hubobject.h"
#include "hubobjectmanager.h"
#include "hubprojectwidgetcontroller.h"
#include "hubspswidgetcontroller.h"
#include "hubwindowwidgetcontroller.h"

#include <QMap>
#include <QPointer>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextBrowser>

namespace {

// Controllers by object type. A controller goes with the stack it was first given; the entry of
// one that went is made anew rather than left pointing at nothing.
QMap<int, QPointer<HubObjectWidgetController>> &registry()
{
    static QMap<int, QPointer<HubObjectWidgetController>> controllers;
    return controllers;
}

} // namespace

struct HubObjectWidgetControllerPrivate
{
    int typeMask = 0;
    QPointer<QTabWidget> tabWidget;
    QTextBrowser *browser = nullptr;
};

HubObjectWidgetController::HubObjectWidgetController(int typeMask, QObject *parent)
    : QObject(parent)
    , d(new HubObjectWidgetControllerPrivate)
{
    d->typeMask = typeMask;
    d->tabWidget = new QTabWidget;
    d->browser = new QTextBrowser(d->tabWidget);
    d->browser->setLineWrapMode(QTextEdit::NoWrap);
    d->tabWidget->addTab(d->browser, tr("Information"));
}

HubObjectWidgetController::~HubObjectWidgetController()
{
    // The pointer is null when the pane went with a stack it was shown in.
    if (d->tabWidget && !d->tabWidget->parent())
        delete d->tabWidget;
    delete d;
}

void HubObjectWidgetController::show(int id, QStackedWidget *stack)
{
    // Adding the pane again would take it out of the stack and put it back at the end, switching
    // the current page twice on the way.
    if (stack->indexOf(d->tabWidget) < 0)
        stack->addWidget(d->tabWidget);
    stack->setCurrentWidget(d->tabWidget);
    HubObject *object = HubObjectManager::instance()->object(id);
    if (!object || !(object->typeId() & d->typeMask))
        return;
    d->browser->setHtml(information(object));
    fillTabs(object);
}

HubObjectWidgetController *HubObjectWidgetController::createController(int type, QObject *parent)
{
    switch (type) {
    case DBNameSpace::Project:
        return new HubProjectWidgetController(parent);
    case DBNameSpace::Line:
    case DBNameSpace::Survey:
        return new HubDatasetWidgetController(parent);
    case DBNameSpace::Sps:
        return new HubSpsWidgetController(parent);
    case DBNameSpace::Basemap:
        return new HubBasemapWidgetController(parent);
    case DBNameSpace::BinningGrid:
        return new HubBinningGridWidgetController(parent);
    case DBNameSpace::Window:
        return new HubWindowWidgetController(parent);
    default:
        return nullptr;
    }
}

bool HubObjectWidgetController::showObject(int type, int id, QStackedWidget *stack)
{
    QPointer<HubObjectWidgetController> &controller = registry()[type];
    if (!controller)
        controller = createController(type, stack);
    if (!controller) {
        registry().remove(type);
        return false;
    }
    controller->show(id, stack);
    return true;
}

QTabWidget *HubObjectWidgetController::tabWidget() const
{
    return d->tabWidget;
}

QString HubObjectWidgetController::information(HubObject *object) const
{
    return object->objectInfo();
}

void HubObjectWidgetController::fillTabs(HubObject *) { }
