/*
 * Shows an object in a stacked widget through a controller chosen by the object's type. showObject
 * takes the controller from a shared registry, or has createController make one, and passes the id
 * to its show(). The remaining functions handle a pane's life: it is built without a parent,
 * adopted by the stack when raised, or deleted if it was never adopted.
 */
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

HubObjectWidgetController::HubObjectWidgetController(QObject *parent)
    : QObject(parent)
{ }

HubObjectWidgetController::~HubObjectWidgetController() = default;

void HubObjectWidgetController::show(int, QStackedWidget *) { }

HubObjectWidgetController *HubObjectWidgetController::createController(int type, QObject *parent)
{
    switch (type) {
    case DBNameSpace::Project:
        return new HubProjectWidgetController(parent);
    // Both types use one class, but the registry is keyed by type, so each gets its own instance.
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
    // Body, for example, has no case here, so showObject() returns false for it.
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
        // The lookup by operator[] has added an empty entry for this type. Removing it ends the
        // life of what the controller reference names, so it must not be used afterwards.
        registry().remove(type);
        return false;
    }
    controller->show(id, stack);
    return true;
}

QTabWidget *HubObjectWidgetController::createPane(const QString &informationTitle,
                                                  QTextBrowser **browser)
{
    // Without a parent the pane belongs to the caller until a stack takes it; the browser goes
    // with the pane.
    auto *pane = new QTabWidget;
    *browser = new QTextBrowser(pane);
    (*browser)->setLineWrapMode(QTextEdit::NoWrap);
    pane->addTab(*browser, informationTitle);
    return pane;
}

HubObject *HubObjectWidgetController::raisePane(QTabWidget *pane, QStackedWidget *stack, int id,
                                                int typeMask)
{
    // The stack becomes the pane's parent before the id is looked up, so the pane is shown even
    // when the result is null.
    stack->addWidget(pane);
    stack->setCurrentWidget(pane);
    HubObject *object = HubObjectManager::instance()->object(id);
    // The mask may join several types; an object sharing no bit with it gives null, just as an
    // unknown id does.
    return object && (object->typeId() & typeMask) ? object : nullptr;
}

void HubObjectWidgetController::deleteUnshownPane(QTabWidget *pane)
{
    // A pane with a parent is left to that parent, and null is accepted.
    if (pane && !pane->parent())
        delete pane;
}
