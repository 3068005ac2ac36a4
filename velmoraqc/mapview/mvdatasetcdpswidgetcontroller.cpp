/*
 * Edits the symbol and palette of the active CDP object. Loading goes from a record through
 * setSettings into the widgets, with the signals of image and size blocked; applying goes back
 * from the widgets through applySettings into the active object's record and then on to
 * MVApplyToObjects. The palette strip holds the page's own copy of the palette, so the palette
 * dialog and the reset button change the widgets first and apply afterwards.
 */
#include "mvdatasetcdpswidgetcontroller.h"

#include "mvapplytoobjects.h"
#include "mvdatasetcdpslayer.h"
#include "mvdatasetcdpssettings.h"
#include "mvdialogrunner.h"
#include "mvnamespace.h"
#include "mvobject.h"
#include "mvobjectmanager.h"
#include "mvpointsymbol.h"
#include "ui_mvdatasetcdpssettingswidget.h"

#include <discretepalettedialog.h>

#include <QPointer>
#include <QStackedWidget>

namespace {

const int Marks = 10;
const int Decimals = 3;

// The cast is unchecked: the object must be a CDP object, whose constructor sets up this type of
// record.
MVDatasetCdpsSettings *cdpsOf(const MVObject *object)
{
    return static_cast<MVDatasetCdpsSettings *>(object->settings());
}

// Unchecked as well, and valid for the same objects, which are built with this layer.
MVDatasetCdpsLayer *layerOf(const MVObject *object)
{
    return static_cast<MVDatasetCdpsLayer *>(object->layer());
}

} // namespace

struct MVDatasetCdpsWidgetControllerPrivate
{
    // Becomes null when a parent widget deletes the page first, so the destructor does not delete
    // it a second time.
    QPointer<QWidget> page;
    Ui::MVDatasetCdpsSettingsWidget form;
    MVApplyToObjects *applyTo = nullptr;
};

MVDatasetCdpsWidgetController::MVDatasetCdpsWidgetController(QObject *parent)
    : MVObjectWidgetController(parent)
    , d(new MVDatasetCdpsWidgetControllerPrivate)
{
    d->page = new QWidget;
    // The custom policy without a handler: the page shows no context menu.
    d->page->setContextMenuPolicy(Qt::CustomContextMenu);
    d->form.setupUi(d->page);
    Ui::MVDatasetCdpsSettingsWidget &f = d->form;
    f.pWidgetSize->setRange(1, 1000, 1);
    f.pWidgetSize->setDecimals(0);
    f.pWidgetPalette->setContextMenuPolicy(Qt::CustomContextMenu);
    // The copy function takes over the whole record, palette included, and its casts need CDP
    // objects on both sides.
    d->applyTo = new MVApplyToObjects(
        f.pCheckBoxApplyToAll, f.pPushButtonApplyTo,
        [](const MVObject *from, MVObject *to) { cdpsOf(to)->setSettings(*cdpsOf(from)); }, this);

    connect(f.pComboBoxImage, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &MVDatasetCdpsWidgetController::applySettings);
    connect(f.pWidgetSize, &DoubleValueWidget::valueChanged, this,
            &MVDatasetCdpsWidgetController::applySettings);
    connect(f.pWidgetPalette, &MarkedPaletteLineWidget::paletteWidgetDoubleClicked, this,
            &MVDatasetCdpsWidgetController::pushButtonEditPaletteClicked);
    connect(f.pPushButtonEditPalette, &QPushButton::clicked, this,
            &MVDatasetCdpsWidgetController::pushButtonEditPaletteClicked);
    connect(f.pushButtonReset, &QPushButton::clicked, this,
            &MVDatasetCdpsWidgetController::pushButtonResetClicked);
    connect(f.pCheckBoxApplyToAll, &QCheckBox::toggled, this,
            &MVDatasetCdpsWidgetController::checkBoxApplyToAllToggled);
    connect(f.pPushButtonApplyTo, &QPushButton::clicked, this,
            &MVDatasetCdpsWidgetController::pushButtonApplyToClicked);
    // The set of possible targets changes as objects come and go. Without a manager these
    // refreshes are left out, and the button's state is renewed when the page is shown.
    if (MVObjectManager *manager = MVObjectManager::instance()) {
        connect(manager, &MVObjectManager::objectCreated, this,
                &MVDatasetCdpsWidgetController::updatePushButtonApplyToState);
        connect(manager, &MVObjectManager::objectRemoved, this,
                &MVDatasetCdpsWidgetController::updatePushButtonApplyToState);
    }
    initImages();
}

MVDatasetCdpsWidgetController::~MVDatasetCdpsWidgetController()
{
    // A page never shown has no parent to delete it.
    if (d->page && !d->page->parent())
        delete d->page;
}

QWidget *MVDatasetCdpsWidgetController::page() const
{
    return d->page;
}

void MVDatasetCdpsWidgetController::showSettings(QStackedWidget *stack)
{
    showPage(stack, d->page);
    // Without an active object the widgets keep what they showed last.
    if (const MVObject *active = MVApplyToObjects::activeObject())
        setSettings(*cdpsOf(active));
    updatePushButtonApplyToState();
}

void MVDatasetCdpsWidgetController::setSettings(const MVDatasetCdpsSettings &settings)
{
    Ui::MVDatasetCdpsSettingsWidget &f = d->form;
    // The strip and the message depend on a layer's range, so without an active object they stay
    // as they are, while image and size are still loaded below.
    if (const MVObject *active = MVApplyToObjects::activeObject()) {
        // The range is taken here when the layer was never painted (a hidden layer), so that
        // the page shows what the layer will draw.
        MVDatasetCdpsLayer *layer = layerOf(active);
        layer->updateRange();
        // Values from 1500 to 3000 show the strip; a file where every value is 2500 shows the
        // message with that value, and one without points the message that the layer is empty.
        const bool usable = layer->hasRange();
        f.pWidget->setVisible(usable);
        f.pWidgetText->setVisible(!usable);
        if (layer->isEmpty())
            f.pWidgetText->setText(tr("CDP layer is empty"));
        else if (!usable)
            f.pWidgetText->setText(tr("All values of CDP are equivalent '%L1'")
                                       .arg(layer->maximum(), 0, 'f', Decimals));
        // The strip keeps the record's palette also while a message hides it.
        f.pWidgetPalette->setDecimals(Decimals);
        f.pWidgetPalette->setPalette(settings.palette());
        if (usable)
            f.pWidgetPalette->setRange(layer->minimum(), layer->maximum(), Marks);
    }
    {
        // Unblocked, the new index would call applySettings halfway through loading, and the size
        // still on the page from the previous record would be written into the active one.
        const QSignalBlocker blocker(f.pComboBoxImage);
        f.pComboBoxImage->setCurrentIndex(f.pComboBoxImage->findData(settings.imageType()));
    }
    // This blocker lasts to the end of the method, so setting the size does not apply the page
    // either.
    const QSignalBlocker blocker(f.pWidgetSize);
    f.pWidgetSize->setValue(settings.pointSize());
}

void MVDatasetCdpsWidgetController::initImages()
{
    MVPointSymbol::fillImageList(d->form.pComboBoxImage, Qt::black);
}

void MVDatasetCdpsWidgetController::applySettings()
{
    const MVObject *active = MVApplyToObjects::activeObject();
    if (!active)
        return;
    Ui::MVDatasetCdpsSettingsWidget &f = d->form;
    MVDatasetCdpsSettings *settings = cdpsOf(active);
    // All three values are taken from the page, whichever widget changed, so the page must already
    // hold the active object's record or the untouched values would be overwritten with stale
    // ones.
    settings->setImageType(f.pComboBoxImage->currentData().toInt());
    settings->setPointSize(f.pWidgetSize->value());
    settings->setPalette(f.pWidgetPalette->palette());
    d->applyTo->applied();
}

void MVDatasetCdpsWidgetController::pushButtonEditPaletteClicked()
{
    const MVObject *active = MVApplyToObjects::activeObject();
    if (!active)
        return;
    MarkedPaletteLineWidget *strip = d->form.pWidgetPalette;
    DiscretePaletteDialog dialog(strip);
    // The dialog starts from the stored palette and works on its own copy, so cancelling leaves
    // both strip and record unchanged.
    dialog.setPalette(cdpsOf(active)->palette());
    dialog.setRange(layerOf(active)->minimum(), layerOf(active)->maximum());
    dialog.setPaletteFileFilter(
        tr("Map View (Velmora QC) palette files (*.mpl);;Text files (*.txt);;All files (*)"));
    dialog.setPaletteHeaderString(MVNameSpace::paletteHeader());
    dialog.setWindowTitle(tr("Edit Palette"));
    if (mvRunDialog(&dialog) != QDialog::Accepted)
        return;
    // The strip has to take the new palette before applySettings, which reads the palette back
    // from it.
    strip->setPalette(dialog.palette());
    strip->setRange(strip->minimum(), strip->maximum(), Marks);
    applySettings();
}

void MVDatasetCdpsWidgetController::resetSettings()
{
    // A newly constructed record already holds the defaults. They reach only the widgets here; the
    // active object's record is left alone.
    setSettings(MVDatasetCdpsSettings());
}

void MVDatasetCdpsWidgetController::pushButtonResetClicked()
{
    resetSettings();
    // Loading the defaults blocks the widgets' signals, so nothing has been applied yet and it
    // must be done explicitly.
    applySettings();
}

void MVDatasetCdpsWidgetController::checkBoxApplyToAllToggled(bool on)
{
    // Switching on applies the page at once; switching off changes no record.
    if (on)
        applySettings();
}

void MVDatasetCdpsWidgetController::pushButtonApplyToClicked()
{
    d->applyTo->applyToChosen(d->page);
}

void MVDatasetCdpsWidgetController::updatePushButtonApplyToState()
{
    d->applyTo->updateApplyToState();
}

void MVDatasetCdpsWidgetController::readWidgetSettings(const QDomElement &element)
{
    // Only the state of the apply controls passes here; symbol and palette are stored by the
    // settings record itself.
    d->applyTo->readState(element);
}

void MVDatasetCdpsWidgetController::writeWidgetSettings(QDomElement &element)
{
    d->applyTo->writeState(element);
}
