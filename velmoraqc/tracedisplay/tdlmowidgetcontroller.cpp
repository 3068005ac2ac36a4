/*
 * Turns edits in the tool bar into settings of the current traces layer, and those settings back
 * into editor values. No copy of the settings is kept: each load or store looks the layer up
 * again, and does nothing when there is none. The editors show metres per second and milliseconds,
 * the settings hold metres per microsecond and microseconds. A machine of two states shows or
 * hides the advanced actions; it stands still until the first call of
 * setAdvancedParametersVisible().
 */
#include "tdlmowidgetcontroller.h"

#include "doublevaluewidget.h"
#include "statusbar.h"
#include "tdlmosettings.h"
#include "tdobjectmanager.h"
#include "tdtraceslayer.h"
#include "tdtraceslayerparameters.h"
#include "tdtracesobject.h"

#include <QAction>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QState>
#include <QStateMachine>
#include <QToolBar>

namespace {
const double VelocityScale = 1e6; // metres per microsecond to metres per second
const double TimeScale = 1000.0; // microseconds to milliseconds

// Asked for on each use and not remembered, because the current layer can change or be null
// between two calls.
TDTracesLayer *tracesLayer()
{
    return TDTracesObject::currentTracesLayer();
}

TDTracesLayerParameters *layerParameters()
{
    TDTracesLayer *layer = tracesLayer();
    return layer ? layer->parameters() : nullptr;
}

// Null when there is no current layer, no parameters or no settings, so callers have to check
// before they read or write.
TDLmoSettings *lmoSettings()
{
    TDTracesLayerParameters *parameters = layerParameters();
    return parameters ? parameters->lmoSettings() : nullptr;
}

void redraw()
{
    if (TDTracesLayer *layer = tracesLayer())
        layer->modify();
}

// A label, the editor and a unit label in one fixed-size row.
QWidget *group(const QString &label, QWidget *editor, const QString &unit)
{
    // Created without a parent: adding the editor to the layout makes it a child of this row, and
    // the tool bar takes the row over in addWidget().
    auto *widget = new QWidget;
    auto *layout = new QHBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(new QLabel(label));
    layout->addWidget(editor);
    layout->addWidget(new QLabel(unit));
    return widget;
}

// The range starts at zero, so a negative time cannot be entered. One decimal in milliseconds
// makes the finest step 100 microseconds.
QDoubleSpinBox *timeEditor(double maximum)
{
    auto *editor = new QDoubleSpinBox;
    editor->setDecimals(1);
    editor->setRange(0, maximum);
    return editor;
}
} // namespace

// The tool bar is held by a QPointer because a main window that owns it may delete it before the
// controller goes. The editors and actions live inside the tool bar, so their plain pointers are
// good only as long as it exists. The machine belongs to the controller and its states to the
// machine.
struct TDLmoWidgetController::Private
{
    QPointer<QToolBar> toolBar;
    DoubleValueWidget *velocity = nullptr;
    QDoubleSpinBox *timeShift = nullptr;
    QDoubleSpinBox *overLine = nullptr;
    QDoubleSpinBox *underLine = nullptr;
    QAction *reset = nullptr;
    QAction *advanced = nullptr;
    QStateMachine *machine = nullptr;
    QState *collapsed = nullptr;
    QState *expanded = nullptr;
};

TDLmoWidgetController::TDLmoWidgetController(QObject *parent)
    : TDObjectWidgetController(parent)
    , d(new Private)
{
    d->toolBar = new QToolBar;
    d->toolBar->setObjectName(QStringLiteral("lmoToolBar"));
    d->toolBar->setIconSize(QSize(16, 16));
    d->toolBar->setAllowedAreas(Qt::TopToolBarArea | Qt::BottomToolBarArea);
    d->toolBar->setFloatable(false);

    d->velocity = new DoubleValueWidget;
    d->velocity->setFixedWidth(200);
    d->velocity->setEmitMode(DoubleValueWidget::EmitWhileSliding);
    d->velocity->setDecimals(1);
    // In stored units this is 0.0001 to 0.05 metres per microsecond; the lower bound keeps an edit
    // from storing a zero velocity.
    d->velocity->setRange(100, 50000, 1);
    d->timeShift = timeEditor(1000);
    d->overLine = timeEditor(1000);
    d->underLine = timeEditor(100000);

    const QString msec = tr("msec");
    d->toolBar->addWidget(group(tr("Velocity:"), d->velocity, tr("m/sec")));
    // Everything after the velocity is advanced: hidden while collapsed.
    QList<QAction *> advanced;
    // The actions are collected, not the widgets, since a widget in a QToolBar is shown and hidden
    // through the action that addWidget() returns.
    advanced << d->toolBar->addSeparator()
             << d->toolBar->addWidget(group(tr("Constant time shift:"), d->timeShift, msec))
             << d->toolBar->addSeparator()
             << d->toolBar->addWidget(group(tr("Over line interval:"), d->overLine, msec))
             << d->toolBar->addSeparator()
             << d->toolBar->addWidget(group(tr("Under line interval:"), d->underLine, msec))
             << d->toolBar->addSeparator();
    d->reset = d->toolBar->addAction(QIcon(QStringLiteral(":/reset.svg")), tr("Reset"));
    d->reset->setToolTip(tr("Reset Settings"));
    d->reset->setStatusTip(tr("Reset Settings"));
    advanced << d->reset;
    // Has no text, icon or tip of its own: they come from the state entered, so the action stays
    // blank until the machine runs.
    d->advanced = d->toolBar->addAction(QString());

    // Connected after the ranges are set, so building the editors does not write their starting
    // values into the settings.
    connect(d->velocity, &DoubleValueWidget::valueChanged, this,
            &TDLmoWidgetController::parametersChanged);
    for (QDoubleSpinBox *editor : { d->timeShift, d->overLine, d->underLine })
        connect(editor, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
                &TDLmoWidgetController::parametersChanged);
    connect(d->reset, &QAction::triggered, this, &TDLmoWidgetController::actionResetTriggered);

    // Only built here. The initial state is left open, because setAdvancedParametersVisible()
    // chooses it before it starts the machine.
    d->machine = new QStateMachine(this);
    d->collapsed = new QState(d->machine);
    d->expanded = new QState(d->machine);
    for (QAction *action : qAsConst(advanced)) {
        // A state applies its assigned properties when it is entered, so a new advanced action
        // needs a value in both states or it would not follow the toggle.
        d->collapsed->assignProperty(action, "visible", false);
        d->expanded->assignProperty(action, "visible", true);
    }
    const QString show = tr("Show Advanced Parameters");
    const QString hide = tr("Hide Advanced Parameters");
    d->collapsed->assignProperty(d->advanced, "icon", QIcon(QStringLiteral(":/wide.svg")));
    d->collapsed->assignProperty(d->advanced, "toolTip", show);
    d->collapsed->assignProperty(d->advanced, "statusTip", show);
    d->expanded->assignProperty(d->advanced, "icon", QIcon(QStringLiteral(":/small.svg")));
    d->expanded->assignProperty(d->advanced, "toolTip", hide);
    d->expanded->assignProperty(d->advanced, "statusTip", hide);
    // The same action drives both transitions; the active state decides which one a click takes.
    d->collapsed->addTransition(d->advanced, &QAction::triggered, d->expanded);
    d->expanded->addTransition(d->advanced, &QAction::triggered, d->collapsed);
}

// The QPointer is null if a window has already deleted the tool bar, so it is not deleted twice.
TDLmoWidgetController::~TDLmoWidgetController()
{
    // A tool bar never installed in a window is still ours.
    if (d->toolBar && !d->toolBar->parent())
        delete d->toolBar.data();
}

void TDLmoWidgetController::install(QMainWindow *window, bool visible)
{
    // The window becomes the parent of the tool bar here, and with that its owner.
    window->addToolBar(d->toolBar);
    setVisible(visible);
}

void TDLmoWidgetController::setVisible(bool visible)
{
    d->toolBar->setVisible(visible);
    // The layer or its settings may have changed while the bar was hidden, so the editors are
    // loaded again on showing.
    if (visible)
        updateWidgets();
}

void TDLmoWidgetController::showHint(bool show)
{
    TDObjectWidgetController::showHint(show);
    if (show && statusBar())
        statusBar()->showMessage(tr("Press and drag slider to change velocity"));
}

void TDLmoWidgetController::setApplyLmo(bool apply)
{
    if (TDTracesLayerParameters *parameters = layerParameters())
        parameters->setApplyLmo(apply);
    redraw();
}

// Before the first start the wanted state simply becomes the initial one. Later the call acts like
// a click, and only if the wanted state is not active: asking for true while expanded does
// nothing, asking for false triggers the action and collapses.
void TDLmoWidgetController::setAdvancedParametersVisible(bool visible)
{
    QState *wanted = visible ? d->expanded : d->collapsed;
    if (!d->machine->isRunning()) {
        d->machine->setInitialState(wanted);
        d->machine->start();
    } else if (!d->machine->configuration().contains(wanted)) {
        d->advanced->trigger();
    }
}

// The machine starts through the event loop, so this answers false until the expanded state has
// really been entered.
bool TDLmoWidgetController::isAdvancedParametersVisible() const
{
    return d->machine->configuration().contains(d->expanded);
}

void TDLmoWidgetController::updateWidgets()
{
    const TDLmoSettings *settings = lmoSettings();
    if (!settings)
        return;
    // All four are blocked before the first is set. Otherwise the new velocity would run
    // parametersChanged(), which stores all four editors and would overwrite the three settings
    // not loaded yet.
    const QSignalBlocker velocity(d->velocity);
    const QSignalBlocker timeShift(d->timeShift);
    const QSignalBlocker overLine(d->overLine);
    const QSignalBlocker underLine(d->underLine);
    // A stored 0.002 shows as 2000 m/sec, and a stored shift of 250000 as 250 msec.
    d->velocity->setValue(settings->velocity() * VelocityScale);
    d->timeShift->setValue(settings->timeShift() / TimeScale);
    d->overLine->setValue(settings->overLineInterval() / TimeScale);
    d->underLine->setValue(settings->underLineInterval() / TimeScale);
}

// Whichever editor changed, all four values are stored, so each editor must already hold its
// setting; updateWidgets() sees to that.
void TDLmoWidgetController::parametersChanged()
{
    if (TDLmoSettings *settings = lmoSettings()) {
        settings->setVelocity(d->velocity->value() / VelocityScale);
        settings->setTimeShift(d->timeShift->value() * TimeScale);
        settings->setOverLineInterval(d->overLine->value() * TimeScale);
        settings->setUnderLineInterval(d->underLine->value() * TimeScale);
    }
    redraw();
}

void TDLmoWidgetController::actionResetTriggered()
{
    // The defaults are assigned into the existing object, so the layer's parameters go on pointing
    // at the same settings. The editors are loaded with signals blocked, which keeps the reset at
    // one redraw.
    if (TDLmoSettings *settings = lmoSettings())
        *settings = TDLmoSettings();
    redraw();
    updateWidgets();
}

// Null once a window has deleted the tool bar.
QToolBar *TDLmoWidgetController::toolBar() const
{
    return d->toolBar;
}

DoubleValueWidget *TDLmoWidgetController::velocityEditor() const
{
    return d->velocity;
}

QDoubleSpinBox *TDLmoWidgetController::timeShiftEditor() const
{
    return d->timeShift;
}

QDoubleSpinBox *TDLmoWidgetController::overLineEditor() const
{
    return d->overLine;
}

QDoubleSpinBox *TDLmoWidgetController::underLineEditor() const
{
    return d->underLine;
}

QAction *TDLmoWidgetController::resetAction() const
{
    return d->reset;
}

QAction *TDLmoWidgetController::advancedParametersAction() const
{
    return d->advanced;
}
