/*
 * Keeps one velocity in step between a tool bar's number box, a bound parameters record and the
 * drawn first-break line. An edit in the box reaches the record through parametersChanged, a drag
 * arrives through velocityChanged, and Reset puts the default back; each then asks the layer to
 * repaint. The record holds metres per microsecond, the box metres per second. Until setParameters
 * has bound a record, updateWidgets leaves the box alone and edits are stored nowhere.
 */
#include "tdfirstbreakswidgetcontroller.h"

#include "doublevaluewidget.h"
#include "graphicslayer.h"
#include "statusbar.h"
#include "tdfirstbreaksparameters.h"
#include "tdobject.h"
#include "tdobjectmanager.h"

#include <QAction>
#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QToolBar>

namespace {
// The record's 0.0025 times this is the 2500 shown; dividing by it takes the box's number back.
const double VelocityScale = 1e6; // metres per microsecond to metres per second
const int SpacerWidth = 6;

TDObject *firstBreaksObject()
{
    TDObjectManager *objects = TDObjectManager::instance();
    return objects ? objects->firstBreaksObject() : nullptr;
}

void repaintLayer()
{
    // The manager, its object or the layer can each be absent; then there is nothing to repaint.
    TDObject *object = firstBreaksObject();
    if (object && object->layer())
        object->layer()->modify();
}

QWidget *spacer()
{
    auto *widget = new QWidget;
    widget->setFixedWidth(SpacerWidth);
    return widget;
}
} // namespace

struct TDFirstBreaksWidgetController::Private
{
    // The window that installs the bar becomes its parent and may delete it before this controller
    // goes; the pointer then reads null and the destructor leaves it alone.
    QPointer<QToolBar> toolBar;
    DoubleValueWidget *valueWidget = nullptr;
    QAction *resetAction = nullptr;
    TDFirstBreaksParameters *parameters = nullptr;
};

TDFirstBreaksWidgetController::TDFirstBreaksWidgetController(QObject *parent)
    : TDObjectWidgetController(parent)
    , d(new Private)
{
    d->toolBar = new QToolBar(tr("First Breaks"));
    d->toolBar->setObjectName(QStringLiteral("FirstBreaksToolBar"));
    d->toolBar->setIconSize(QSize(16, 16));
    d->toolBar->setAllowedAreas(Qt::TopToolBarArea | Qt::BottomToolBarArea);
    d->toolBar->setFloatable(false);

    d->valueWidget = new DoubleValueWidget;
    d->valueWidget->setFixedWidth(200);
    d->valueWidget->setDecimals(1);
    d->valueWidget->setRange(100.0, 50000.0, 1.0);

    d->toolBar->addWidget(new QLabel(tr("Velocity:")));
    d->toolBar->addWidget(spacer());
    d->toolBar->addWidget(d->valueWidget);
    d->toolBar->addWidget(spacer());
    d->toolBar->addWidget(new QLabel(tr("m/sec")));
    d->toolBar->addSeparator();
    d->resetAction = d->toolBar->addAction(QIcon(QStringLiteral(":/reset.svg")), tr("Reset"));
    d->resetAction->setToolTip(tr("Reset Settings"));
    d->resetAction->setStatusTip(tr("Reset Settings"));

    connect(d->valueWidget, &DoubleValueWidget::valueChanged, this,
            &TDFirstBreaksWidgetController::parametersChanged);
    connect(d->resetAction, &QAction::triggered, this,
            &TDFirstBreaksWidgetController::actionResetTriggered);
}

TDFirstBreaksWidgetController::~TDFirstBreaksWidgetController()
{
    // A tool bar never installed in a window is still ours.
    if (d->toolBar && !d->toolBar->parent())
        delete d->toolBar.data();
}

void TDFirstBreaksWidgetController::setParameters(TDFirstBreaksParameters *parameters)
{
    d->parameters = parameters;
}

void TDFirstBreaksWidgetController::install(QMainWindow *window, bool visible)
{
    window->addToolBar(d->toolBar);
    setVisible(visible);
}

void TDFirstBreaksWidgetController::setVisible(bool visible)
{
    d->toolBar->setVisible(visible);
    // The record may have changed while the bar was hidden, so the box is filled from it afresh.
    if (visible)
        updateWidgets();
}

void TDFirstBreaksWidgetController::showHint(bool show)
{
    TDObjectWidgetController::showHint(show);
    if (show && statusBar())
        statusBar()->showMessage(tr("Press and drag slider/MB1 to move first breaks"));
}

void TDFirstBreaksWidgetController::setLayerVisible(bool visible)
{
    TDObject *object = firstBreaksObject();
    if (!object)
        return;
    object->setVisible(visible);
    if (object->layer())
        object->layer()->setVisible(visible);
}

void TDFirstBreaksWidgetController::updateWidgets()
{
    if (!d->parameters)
        return;
    // Without the blocker the new value would come back through parametersChanged, which writes
    // the record and repaints the layer.
    const QSignalBlocker blocker(d->valueWidget);
    d->valueWidget->setValue(d->parameters->velocity() * VelocityScale);
}

void TDFirstBreaksWidgetController::velocityChanged(double value)
{
    // The dragged value is already in the record's unit and is stored unscaled; only the box gets
    // it scaled, so 0.002 shows as 2000. Storing comes before the repaint because the layer draws
    // from the record.
    if (d->parameters)
        d->parameters->setVelocity(value);
    repaintLayer();
    const QSignalBlocker blocker(d->valueWidget);
    d->valueWidget->setValue(value * VelocityScale);
}

void TDFirstBreaksWidgetController::parametersChanged()
{
    if (d->parameters)
        d->parameters->setVelocity(d->valueWidget->value() / VelocityScale);
    repaintLayer();
}

void TDFirstBreaksWidgetController::actionResetTriggered()
{
    // The default is copied into the bound record rather than replacing the pointer, so other
    // holders of that record see 0.0025 too.
    if (d->parameters)
        *d->parameters = TDFirstBreaksParameters();
    repaintLayer();
    updateWidgets();
}

QToolBar *TDFirstBreaksWidgetController::toolBar() const
{
    return d->toolBar;
}

DoubleValueWidget *TDFirstBreaksWidgetController::valueWidget() const
{
    return d->valueWidget;
}

QAction *TDFirstBreaksWidgetController::resetAction() const
{
    return d->resetAction;
}
