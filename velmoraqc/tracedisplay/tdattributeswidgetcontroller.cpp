/*
 * Hosts the attributes widget in a floating dock panel and keeps it current. A changed trace
 * manager refreshes the values, and a changed attribute format drops names that no longer exist.
 * The panel is created at once but belongs to the controller only until addToWindow() hands it to
 * a window.
 */
#include "tdattributeswidgetcontroller.h"

#include "dockwidget.h"
#include "ssattributesmanager.h"
#include "tdattributeswidget.h"
#include "tdtracemanager.h"

#include <QMainWindow>
#include <QPointer>
#include <algorithm>

struct TDAttributesWidgetController::Private
{
    // Guarded: once docked, the window may delete it first.
    QPointer<DockWidget> dock;
    // A child of the dock, deleted with it, so it may be used only while the dock exists.
    TDAttributesWidget *widget = nullptr;
};

TDAttributesWidgetController::TDAttributesWidgetController(QObject *parent)
    : QObject(parent)
    , d(new Private)
{
    d->dock = new DockWidget;
    d->dock->setWindowTitle(tr("Attributes"));
    d->dock->setObjectName(QStringLiteral("AttributesToolBar"));
    // The panel cannot be docked by dragging; addToWindow() still registers it with the window,
    // which makes the window its parent.
    d->dock->setAllowedAreas(Qt::NoDockWidgetArea);
    d->dock->resize(250, 150);
    d->widget = new TDAttributesWidget(d->dock);
    d->dock->setWidget(d->widget);
    connect(TDTraceManager::instance(), &TDTraceManager::changed, this,
            &TDAttributesWidgetController::seismogramActivated);
    connect(SSAttributesManager::instance(QString()), &SSAttributesManager::formatChanged, this,
            &TDAttributesWidgetController::attributesFormatChaged);
}

// A dock never docked has no owner but the controller.
TDAttributesWidgetController::~TDAttributesWidgetController()
{
    if (d->dock && !d->dock->parentWidget())
        delete d->dock;
}

void TDAttributesWidgetController::addToWindow(QMainWindow *window, bool visible)
{
    // Only the first call attaches and connects the dock; later calls just set its visibility, so
    // closed() is not connected twice.
    if (!d->dock->parentWidget()) {
        window->addDockWidget(Qt::RightDockWidgetArea, d->dock);
        d->dock->hide();
        d->dock->setFloating(true);
        // Both windows have this slot; without an argument it means off.
        connect(d->dock, SIGNAL(closed()), window, SLOT(attributesModeTriggered()));
    }
    d->dock->setVisible(visible);
}

void TDAttributesWidgetController::setVisible(bool visible)
{
    d->dock->setVisible(visible);
}

QStringList TDAttributesWidgetController::attributeNames() const
{
    return d->widget->attributeNames();
}

void TDAttributesWidgetController::setAttributeNames(const QStringList &names)
{
    d->widget->setAttributeNames(names);
}

DockWidget *TDAttributesWidgetController::dockWidget() const
{
    return d->dock;
}

TDAttributesWidget *TDAttributesWidgetController::widget() const
{
    return d->widget;
}

void TDAttributesWidgetController::seismogramActivated()
{
    // Values are refreshed only while the manager is open; otherwise the rows keep their last
    // text.
    if (SSAttributesManager::instance(QString())->isOpen())
        d->widget->update();
}

void TDAttributesWidgetController::attributesFormatChaged()
{
    const AttributesFormat format = TDAttributesWidget::attributesFormat();
    QStringList names = d->widget->attributeNames();
    // Keeps the remaining names in their order: A, B, C without B becomes A, C.
    names.erase(std::remove_if(names.begin(), names.end(),
                               [&](const QString &name) { return !format.contains(name); }),
                names.end());
    // Set even when no name was dropped, so that the rows take on the new format's display names.
    d->widget->setAttributeNames(names);
}
