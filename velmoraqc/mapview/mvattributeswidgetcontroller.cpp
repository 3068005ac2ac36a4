/*
 * Ties a settings page to the active map object: a change of a control writes the page's values
 * into that object's settings, then tells the MVApplyToObjects helper. Loading goes the other way
 * through setSettings(), with signals blocked so that showing a record does not apply it.
 */
#include "mvattributeswidgetcontroller.h"

#include "mvapplytoobjects.h"
#include "mvattributessettings.h"
#include "mvobject.h"
#include "mvobjectmanager.h"
#include "mvpointsymbol.h"
#include "ui_mvattributessettingswidget.h"

#include <QPointer>
#include <QStackedWidget>

namespace {

// The cast is unchecked: the object must be of the kind whose settings are MVAttributesSettings.
MVAttributesSettings *attributesOf(const MVObject *object)
{
    return static_cast<MVAttributesSettings *>(object->settings());
}

} // namespace

struct MVAttributesWidgetControllerPrivate
{
    // Becomes null when the stack that took the page deletes it, which the destructor relies on.
    QPointer<QWidget> page;
    Ui::MVAttributesSettingsWidget form;
    MVApplyToObjects *applyTo = nullptr;
};

MVAttributesWidgetController::MVAttributesWidgetController(QObject *parent)
    : MVObjectWidgetController(parent)
    , d(new MVAttributesWidgetControllerPrivate)
{
    d->page = new QWidget;
    // The custom policy without a handler: the page shows no context menu.
    d->page->setContextMenuPolicy(Qt::CustomContextMenu);
    d->form.setupUi(d->page);
    Ui::MVAttributesSettingsWidget &f = d->form;
    f.pWidgetSize->setRange(1, 1000, 1);
    f.pWidgetSize->setDecimals(0);
    // The helper deals in plain MVObject pointers. The copy goes through setSettings(), so a
    // target keeps its own record and takes only the values.
    d->applyTo = new MVApplyToObjects(
        f.pCheckBoxApplyToAll, f.pPushButtonApplyTo,
        [](const MVObject *from, MVObject *to) {
            attributesOf(to)->setSettings(*attributesOf(from));
        },
        this);

    connect(f.pComboBoxImage, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &MVAttributesWidgetController::applySettings);
    connect(f.pWidgetSize, &DoubleValueWidget::valueChanged, this,
            &MVAttributesWidgetController::applySettings);
    connect(f.pPushButtonReset, &QPushButton::clicked, this,
            &MVAttributesWidgetController::buttonResetClicked);
    connect(f.pCheckBoxApplyToAll, &QCheckBox::toggled, this,
            &MVAttributesWidgetController::checkBoxApplyToAllToggled);
    connect(f.pPushButtonApplyTo, &QPushButton::clicked, this,
            &MVAttributesWidgetController::buttonApplyToClicked);
    // Objects coming or going may change whether there is one to apply to.
    if (MVObjectManager *manager = MVObjectManager::instance()) {
        connect(manager, &MVObjectManager::objectCreated, this,
                &MVAttributesWidgetController::updateButtonApplyToState);
        connect(manager, &MVObjectManager::objectRemoved, this,
                &MVAttributesWidgetController::updateButtonApplyToState);
    }
    initImages();
}

MVAttributesWidgetController::~MVAttributesWidgetController()
{
    // A page never shown has no parent to delete it.
    if (d->page && !d->page->parent())
        delete d->page;
}

QWidget *MVAttributesWidgetController::page() const
{
    return d->page;
}

// The page keeps its former values when no object is active.
void MVAttributesWidgetController::showSettings(QStackedWidget *stack)
{
    showPage(stack, d->page);
    if (const MVObject *active = MVApplyToObjects::activeObject())
        setSettings(*attributesOf(active));
    updateButtonApplyToState();
}

void MVAttributesWidgetController::setSettings(const MVAttributesSettings &settings)
{
    Ui::MVAttributesSettingsWidget &f = d->form;
    {
        // Without the blockers the new image would trigger applySettings() while the size still
        // showed the previous object's value, and that size would be written into the active
        // object.
        const QSignalBlocker blocker(f.pComboBoxImage);
        // An image type missing from the list gives index -1 and an empty selection, whose
        // currentData() reads as 0.
        f.pComboBoxImage->setCurrentIndex(f.pComboBoxImage->findData(settings.imageType()));
    }
    const QSignalBlocker blocker(f.pWidgetSize);
    f.pWidgetSize->setValue(settings.pointSize());
}

void MVAttributesWidgetController::initImages()
{
    MVPointSymbol::fillImageList(d->form.pComboBoxImage, Qt::black);
}

void MVAttributesWidgetController::applySettings()
{
    const MVObject *active = MVApplyToObjects::activeObject();
    if (!active)
        return;
    Ui::MVAttributesSettingsWidget &f = d->form;
    MVAttributesSettings *settings = attributesOf(active);
    settings->setImageType(f.pComboBoxImage->currentData().toInt());
    settings->setPointSize(f.pWidgetSize->value());
    d->applyTo->applied();
}

void MVAttributesWidgetController::resetSettings()
{
    setSettings(MVAttributesSettings());
}

void MVAttributesWidgetController::buttonResetClicked()
{
    // Loading the defaults emits no signal from the controls, so they have to be applied
    // explicitly.
    resetSettings();
    applySettings();
}

void MVAttributesWidgetController::checkBoxApplyToAllToggled(bool on)
{
    // Switching on applies the page at once; switching off leaves what was applied.
    if (on)
        applySettings();
}

void MVAttributesWidgetController::buttonApplyToClicked()
{
    d->applyTo->applyToChosen(d->page);
}

void MVAttributesWidgetController::updateButtonApplyToState()
{
    d->applyTo->updateApplyToState();
}

void MVAttributesWidgetController::readWidgetSettings(const QDomElement &element)
{
    d->applyTo->readState(element);
}

void MVAttributesWidgetController::writeWidgetSettings(QDomElement &element)
{
    d->applyTo->writeState(element);
}
