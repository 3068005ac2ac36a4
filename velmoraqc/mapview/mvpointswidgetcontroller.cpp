/*
 * Shows the symbol of the active object on a settings page and writes edits straight back into
 * that object's record. Data flows in through showSettings and setSettings, which blocks the
 * widgets' signals, and out through applySettings, which those signals call; the blocking keeps a
 * load from being taken for an edit. MVApplyToObjects supplies the active object and carries the
 * symbol on to other objects. A derived kind brings its defaults by overriding defaultSettings.
 */
#include "mvpointswidgetcontroller.h"

#include "mvapplytoobjects.h"
#include "mvnamespace.h"
#include "mvobject.h"
#include "mvobjectmanager.h"
#include "mvpointsymbol.h"
#include "mvpointsymbolsettings.h"
#include "ui_mvpointssettingswidget.h"

#include <QPointer>
#include <QStackedWidget>

namespace {

MVPointSymbolSettings *symbolOf(const MVObject *object)
{
    // The cast is unchecked: the page may only serve kinds whose record derives from
    // MVPointSymbolSettings.
    return static_cast<MVPointSymbolSettings *>(object->settings());
}

} // namespace

struct MVPointsWidgetControllerPrivate
{
    // Once the stack owns the page it may delete it before this controller goes; the QPointer then
    // turns null, which the destructor tests.
    QPointer<QWidget> page;
    Ui::MVPointsSettingsWidget form;
    MVApplyToObjects *applyTo = nullptr;
};

MVPointsWidgetController::MVPointsWidgetController(QObject *parent)
    : MVObjectWidgetController(parent)
    , d(new MVPointsWidgetControllerPrivate)
{
    d->page = new QWidget;
    // The custom policy without a handler: the page shows no context menu.
    d->page->setContextMenuPolicy(Qt::CustomContextMenu);
    d->form.setupUi(d->page);
    Ui::MVPointsSettingsWidget &f = d->form;
    // Range, decimals and text are set before the signals are connected, so preparing the form
    // applies nothing to the active object.
    f.widgetSize->setRange(1, 1000, 1);
    f.widgetSize->setDecimals(0);
    f.comboBoxColor->setCustomColorItemText(tr("Custom Color..."));
    d->applyTo = new MVApplyToObjects(
        f.checkBoxApplyToAll, f.pushButtonApplyTo,
        [](const MVObject *from, MVObject *to) { symbolOf(to)->setSymbol(*symbolOf(from)); }, this);

    connect(f.comboBoxImage, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &MVPointsWidgetController::applySettings);
    // Two slots follow a colour change, in connection order: the icons are redrawn first, then the
    // record is written. The refill keeps the selected index, so applySettings still reads the
    // same image type.
    connect(f.comboBoxColor, &ComboColorBox::currentColorChanged, this,
            &MVPointsWidgetController::initImages);
    connect(f.comboBoxColor, &ComboColorBox::currentColorChanged, this,
            &MVPointsWidgetController::applySettings);
    connect(f.widgetSize, &DoubleValueWidget::valueChanged, this,
            &MVPointsWidgetController::applySettings);
    connect(f.pushButtonReset, &QPushButton::clicked, this,
            &MVPointsWidgetController::buttonResetClicked);
    connect(f.checkBoxApplyToAll, &QCheckBox::toggled, this,
            &MVPointsWidgetController::checkBoxApplyToAllToggled);
    connect(f.pushButtonApplyTo, &QPushButton::clicked, this,
            &MVPointsWidgetController::buttonApplyToClicked);
    MVObjectManager *manager = MVObjectManager::instance();
    if (manager) {
        connect(manager, &MVObjectManager::objectCreated, this,
                &MVPointsWidgetController::updateButtonApplyToState);
        connect(manager, &MVObjectManager::objectRemoved, this,
                &MVPointsWidgetController::updateButtonApplyToState);
    }
}

MVPointsWidgetController::~MVPointsWidgetController()
{
    // A page never shown has no parent to delete it.
    if (d->page && !d->page->parent())
        delete d->page;
}

QWidget *MVPointsWidgetController::page() const
{
    return d->page;
}

std::unique_ptr<MVPointSymbolSettings> MVPointsWidgetController::defaultSettings() const
{
    return nullptr;
}

void MVPointsWidgetController::showSettings(QStackedWidget *stack)
{
    showPage(stack, d->page);
    if (const MVObject *active = MVApplyToObjects::activeObject())
        setSettings(*symbolOf(active));
    updateButtonApplyToState();
}

void MVPointsWidgetController::setSettings(const MVPointSymbolSettings &settings)
{
    Ui::MVPointsSettingsWidget &f = d->form;
    // The icons come first, because the refill clears the box and findData needs its items. The
    // colour box is blocked below, so its signal would not redraw them.
    initImages(settings.color());
    {
        const QSignalBlocker blocker(f.comboBoxImage);
        // A type the list lacks, such as the 0 of an absent attribute, gives index -1: nothing is
        // selected, and applySettings would then read 0 from the empty item data.
        f.comboBoxImage->setCurrentIndex(f.comboBoxImage->findData(settings.imageType()));
    }
    {
        const QSignalBlocker blocker(f.comboBoxColor);
        f.comboBoxColor->setColor(settings.color());
    }
    const QSignalBlocker blocker(f.widgetSize);
    f.widgetSize->setValue(settings.pointSize());
}

void MVPointsWidgetController::initImages(QColor color)
{
    MVPointSymbol::fillImageList(d->form.comboBoxImage, color);
}

void MVPointsWidgetController::applySettings()
{
    const MVObject *active = MVApplyToObjects::activeObject();
    if (!active)
        return;
    Ui::MVPointsSettingsWidget &f = d->form;
    MVPointSymbolSettings *settings = symbolOf(active);
    settings->setImageType(f.comboBoxImage->currentData().toInt());
    settings->setColor(f.comboBoxColor->color());
    settings->setPointSize(f.widgetSize->value());
    d->applyTo->applied();
}

void MVPointsWidgetController::resetSettings()
{
    if (const std::unique_ptr<MVPointSymbolSettings> defaults = defaultSettings())
        setSettings(*defaults);
}

void MVPointsWidgetController::buttonResetClicked()
{
    // setSettings blocks the signals, so the loaded defaults reach the active object only through
    // the applySettings call. Without defaults the page keeps its values and those are applied.
    resetSettings();
    applySettings();
}

void MVPointsWidgetController::checkBoxApplyToAllToggled(bool on)
{
    // Ticking the box applies the page at once instead of waiting for the next edit; clearing it
    // writes nothing.
    if (on)
        applySettings();
}

void MVPointsWidgetController::buttonApplyToClicked()
{
    d->applyTo->applyToChosen(d->page);
}

void MVPointsWidgetController::updateButtonApplyToState()
{
    d->applyTo->updateApplyToState();
}

void MVPointsWidgetController::readWidgetSettings(const QDomElement &element)
{
    d->applyTo->readState(element);
}

void MVPointsWidgetController::writeWidgetSettings(QDomElement &element)
{
    d->applyTo->writeState(element);
}
