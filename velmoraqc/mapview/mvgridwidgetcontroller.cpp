/*
 * Binds the form to the grid object's settings in both directions. Showing the page copies the
 * record into the form with the signals blocked; a user's change copies the whole form back into
 * the record and then on to the map view. The grid is looked up through the object manager at each
 * use, so no pointer to it is held between calls.
 */
#include "mvgridwidgetcontroller.h"

#include "mvgridobject.h"
#include "mvgridsettings.h"
#include "mvmapwindow.h"
#include "mvobjectmanager.h"
#include "mvview.h"
#include "ui_mvgridsettingswidget.h"

#include <QPointer>
#include <QSignalBlocker>

namespace {

MVGridObject *gridObject()
{
    MVObjectManager *manager = MVObjectManager::instance();
    return manager ? dynamic_cast<MVGridObject *>(manager->gridObject()) : nullptr;
}

} // namespace

struct MVGridWidgetControllerPrivate
{
    // The stack it is shown in takes it as a child and may go first.
    QPointer<QWidget> page;
    Ui::MVGridSettingsWidget *form = nullptr;
};

MVGridWidgetController::MVGridWidgetController(QObject *parent)
    : MVObjectWidgetController(parent)
    , d(new MVGridWidgetControllerPrivate)
{
    // Made without a parent, so the destructor has to delete it unless a stack has become its
    // parent and deleted it first.
    d->page = new QWidget;
    d->page->setContextMenuPolicy(Qt::CustomContextMenu);
    d->form = new Ui::MVGridSettingsWidget;
    d->form->setupUi(d->page);
    d->form->comboBoxColor->setCustomColorItemText(tr("Custom Color..."));
    for (QRadioButton *button : { d->form->radioButtonAutomatical, d->form->radioButtonCustom })
        connect(button, &QRadioButton::toggled, this, &MVGridWidgetController::applySettings);
    // Connected separately from the settings, since only the custom button decides whether the
    // step fields can be edited.
    connect(d->form->radioButtonCustom, &QRadioButton::toggled, this,
            &MVGridWidgetController::enableSteps);
    for (QDoubleSpinBox *box :
         { d->form->doubleSpinBoxOXAxisStep, d->form->doubleSpinBoxOYAxisStep })
        connect(box, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
                &MVGridWidgetController::applySettings);
    connect(d->form->comboBoxColor, &ComboColorBox::currentColorChanged, this,
            &MVGridWidgetController::applySettings);
    connect(d->form->pushButtonReset, &QPushButton::clicked, this,
            &MVGridWidgetController::buttonResetClicked);
}

MVGridWidgetController::~MVGridWidgetController()
{
    // The form struct only points to the widgets; the widgets themselves go with the page. If the
    // stack has already deleted the page, the guarded pointer is null and the second delete does
    // nothing.
    delete d->form;
    delete d->page;
}

void MVGridWidgetController::showSettings(QStackedWidget *stack)
{
    showPage(stack, d->page);
    // Reloaded at each showing, so the page follows changes made to the record elsewhere.
    if (MVGridObject *grid = gridObject())
        setSettings(*grid->gridSettings());
}

void MVGridWidgetController::resetSettings()
{
    setSettings(MVGridSettings());
}

void MVGridWidgetController::setSettings(const MVGridSettings &settings)
{
    Ui::MVGridSettingsWidget *form = d->form;
    // Without the blockers the first field set here would run applySettings(), which would write
    // the remaining old fields of the form over the grid's record.
    const QSignalBlocker automatic(form->radioButtonAutomatical);
    const QSignalBlocker custom(form->radioButtonCustom);
    const QSignalBlocker ox(form->doubleSpinBoxOXAxisStep);
    const QSignalBlocker oy(form->doubleSpinBoxOYAxisStep);
    const QSignalBlocker color(form->comboBoxColor);
    if (settings.stepMode() == 1 || settings.stepMode() == 2) {
        const bool customSteps = settings.stepMode() == 2;
        (customSteps ? form->radioButtonCustom : form->radioButtonAutomatical)->setChecked(true);
        // The blocked toggled signal cannot reach enableSteps(), so it is called directly.
        enableSteps(customSteps);
    }
    form->doubleSpinBoxOXAxisStep->setValue(settings.oxAxisStep());
    form->doubleSpinBoxOYAxisStep->setValue(settings.oyAxisStep());
    form->comboBoxColor->setColor(settings.color());
}

void MVGridWidgetController::applySettings()
{
    MVGridObject *grid = gridObject();
    if (!grid)
        return;
    Ui::MVGridSettingsWidget *form = d->form;
    MVGridSettings *settings = grid->gridSettings();
    // With neither button checked the mode becomes 0, which setSettings() does not turn into a
    // choice.
    settings->setStepMode(form->radioButtonAutomatical->isChecked()  ? 1
                              : form->radioButtonCustom->isChecked() ? 2
                                                                     : 0);
    settings->setOXAxisStep(form->doubleSpinBoxOXAxisStep->value());
    settings->setOYAxisStep(form->doubleSpinBoxOYAxisStep->value());
    settings->setColor(form->comboBoxColor->color());
    // The record is complete by this point, so without a view the change is still kept.
    auto *view = dynamic_cast<MVView *>(MVMapWindow::ofParent(this));
    if (!view)
        return;
    view->updateRulerMarkers(settings->stepMode());
    view->setOXAxisStep(settings->oxAxisStep());
    view->setOYAxisStep(settings->oyAxisStep());
}

void MVGridWidgetController::buttonResetClicked()
{
    // Loading the defaults emits nothing from the form, so they reach the grid only through the
    // explicit apply that follows.
    resetSettings();
    applySettings();
}

void MVGridWidgetController::enableSteps(bool on)
{
    Ui::MVGridSettingsWidget *form = d->form;
    for (QWidget *widget : std::initializer_list<QWidget *> {
             form->labelOXAxisStep, form->doubleSpinBoxOXAxisStep, form->labelOXAxisStep2,
             form->labelOYAxisStep, form->doubleSpinBoxOYAxisStep, form->labelOYAxisStep2 })
        widget->setEnabled(on);
}
