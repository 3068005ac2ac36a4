/*
 * Drives the settings page of the binning grids, the bar histogram and the round histogram, and
 * keeps them in step with the common settings object that the grids share. An edit in a widget
 * reaches a slot, which stores it in the settings, passes it to the other widgets that show it
 * and, where the grids are affected, has their layers updated. updateAttributeInfo is the way
 * back: it fills the widgets from the settings of one attribute and makes that attribute the
 * current one. Value ranges come from the layers through attributeRange and are stored for
 * attributes without a custom range. The settings are looked up at each use and can be null, so
 * the lookup is tested before widgets are touched.
 */
#include "mvcommongeometryattributeswidgetcontroller.h"

#include "mvattributeshistogramwidget.h"
#include "mvcommongeometryattributessettings.h"
#include "mvdialogrunner.h"
#include "mveditrangedialog.h"
#include "mvgeometryattributeslayer.h"
#include "mvgeometryattributesmanager.h"
#include "mvnamespace.h"
#include "mvobject.h"
#include "mvobjectmanager.h"
#include "mvoffsetrosesroundhistogramwidget.h"
#include "mvview.h"
#include "ui_mvcommongeometryattributessettingswidget.h"

#include <discretepalettedialog.h>
#include <dockwidget.h>
#include <fuzzycompare.h>

#include <QPixmap>
#include <QPointer>
#include <QStackedWidget>
#include <QTimer>

#include <algorithm>

namespace {

// Used both for recognising the missing value and for deciding that a range holds one value, so
// changing it moves both tests.
constexpr double Tolerance = 1e-20;

// An absent range or clip end is stored as a marker number, not as a flag, so an end has to pass
// this test before it is compared or shown as a value.
bool isMissing(double value)
{
    return fuzzyCompare(value, MVCommonGeometryAttributesSettings::missingValue(), Tolerance);
}

// Gives an empty list without a manager, so callers can loop without a test. The cast also drops
// objects that have no layer or a layer of another kind.
QList<MVGeometryAttributesLayer *> gridLayers()
{
    QList<MVGeometryAttributesLayer *> layers;
    if (MVObjectManager *manager = MVObjectManager::instance()) {
        for (MVObject *object : manager->objects(MVNameSpace::GeometryAttributesObject)) {
            if (auto *layer = dynamic_cast<MVGeometryAttributesLayer *>(object->layer()))
                layers.append(layer);
        }
    }
    return layers;
}

// A word that the current format does not hold has a negative index and is shown under its own
// name.
QString displayName(const QString &name)
{
    const GeoFormat format = MVGeometryAttributesManager::instance()->format();
    const int index = format.index(name);
    return index < 0 ? name : format.at(index).realName();
}

// A 20 by 10 pixel block of one colour, for the infinity rows in updateBorders.
QPixmap swatch(const QColor &color)
{
    QPixmap pixmap(20, 10);
    pixmap.fill(color);
    return pixmap;
}

} // namespace

// The page and the two histograms are made without a parent and may later be owned and deleted by
// a stack. QPointer turns null when that happens, which the destructor relies on.
struct MVCommonGeometryAttributesWidgetControllerPrivate
{
    QPointer<QWidget> page;
    // Holds plain pointers to children of the page, so it may be used just as long as the page
    // lives.
    Ui::MVCommonGeometryAttributesSettingsWidget form;
    QPointer<MVAttributesHistogramWidget> histogram;
    QPointer<MVOffsetRosesRoundHistogramWidget> roundHistogram;
    // Grids come and go in bursts (a project opening): their ranges are read once after it.
    QTimer rangesTimer;
};

// Builds the widgets first, then connects them, and fills the page last, because the filling works
// through the connections made here.
MVCommonGeometryAttributesWidgetController::MVCommonGeometryAttributesWidgetController(
    QObject *parent)
    : MVObjectWidgetController(parent)
    , d(new MVCommonGeometryAttributesWidgetControllerPrivate)
{
    d->page = new QWidget;
    d->page->setContextMenuPolicy(Qt::CustomContextMenu);
    // The page stays disabled until settingsLoaded enables it; settingsSaved disables it again.
    d->page->setEnabled(false);
    d->form.setupUi(d->page);
    Ui::MVCommonGeometryAttributesSettingsWidget &f = d->form;
    f.widgetPalette->setDecimals(3);
    f.widgetText->setOrientation(Qt::Vertical);
    f.comboBoxOffsetRoseColor->setCustomColorItemText(tr("Custom Color..."));
    f.comboBoxBinColor->setCustomColorItemText(tr("Custom Color..."));
    d->histogram = new MVAttributesHistogramWidget;
    d->histogram->setSourceType(1);
    d->roundHistogram = new MVOffsetRosesRoundHistogramWidget;
    d->rangesTimer.setSingleShot(true);
    // With no interval the timer fires when control returns to the event loop. Ten grids created
    // in one go restart it ten times but cause one updateRanges.
    d->rangesTimer.setInterval(0);
    connect(&d->rangesTimer, &QTimer::timeout, this,
            &MVCommonGeometryAttributesWidgetController::updateRanges);

    using C = MVCommonGeometryAttributesWidgetController;
    // In Qt 5 this signal also has a QString form, so the int form is picked by name.
    connect(f.comboBoxAttributeName, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &C::comboBoxAttributeNameChanged);
    connect(f.widgetPalette, &MarkedPaletteLineWidget::paletteWidgetDoubleClicked, this,
            &C::buttonEditPaletteClicked);
    connect(f.widgetPalette, &MarkedPaletteLineWidget::marksWidgetDoubleClicked, this,
            &C::buttonEditRangeClicked);
    connect(f.pushButtonEditPalette, &QPushButton::clicked, this, &C::buttonEditPaletteClicked);
    connect(f.pushButtonEditRange, &QPushButton::clicked, this, &C::buttonEditRangeClicked);
    connect(f.pushButtonShowHistogram, &QPushButton::clicked, this, &C::buttonShowHistogramClicked);
    connect(f.comboBoxOffsetRoseColor, &ComboColorBox::currentColorChanged, this,
            &C::comboBoxOffsetRoseColorChanged);
    connect(f.comboBoxBinColor, &ComboColorBox::currentColorChanged, this,
            &C::comboBoxBinColorChanged);
    connect(f.pushButtonReset, &QPushButton::clicked, this, &C::buttonResetClicked);
    connect(d->histogram, &MVAttributesHistogramWidget::showRoundHistogram, this,
            &C::histogramWidgetShowRoundHistogram);
    connect(d->histogram, &MVAttributesHistogramWidget::columnCountChanged, this,
            &C::histogramWidgetColumnCountChanged);
    connect(d->histogram, &MVAttributesHistogramWidget::clipRangeChanged, this,
            &C::histogramWidgetClipRangeChanged);
    connect(d->histogram, &MVAttributesHistogramWidget::attributeNameChanged, this,
            &C::histogramWidgetAttributeNameChanged);
    connect(d->roundHistogram, &MVOffsetRosesRoundHistogramWidget::paletteChanged, this,
            &C::offsetRosesRoundHistogramWidgetPaletteChanged);
    connect(d->roundHistogram, &MVOffsetRosesRoundHistogramWidget::angleStepChanged, this,
            &C::offsetRosesRoundHistogramWidgetAngleStepChanged);
    connect(d->roundHistogram, &MVOffsetRosesRoundHistogramWidget::offsetStepChanged, this,
            &C::offsetRosesRoundHistogramWidgetOffsetStepChanged);
    MVGeometryAttributesManager *store = MVGeometryAttributesManager::instance();
    // Opening the store and changing its format need the same work: the attribute list is rebuilt
    // from the format.
    connect(store, &MVGeometryAttributesManager::started, this, &C::attributesFormatChanged);
    connect(store, &MVGeometryAttributesManager::formatChanged, this, &C::attributesFormatChanged);
    if (MVObjectManager *manager = MVObjectManager::instance()) {
        connect(manager, &MVObjectManager::objectCreated, this, &C::objectCreated);
        connect(manager, &MVObjectManager::aboutToRemoveObject, this, &C::aboutToRemoveObject);
        connect(manager, &MVObjectManager::objectUpdated, this, &C::objectUpdated);
    }
    // With a parent that is not a map view the cast gives null, and the page works without docks
    // and without the load and save signals.
    if (auto *view = qobject_cast<MVView *>(parent)) {
        // The round histogram is opened from the bar histogram, so closing the bar histogram's
        // dock hides the other one as well.
        if (view->geometryAttributesHistogramDock() && view->offsetRosesRoundHistogramDock())
            connect(view->geometryAttributesHistogramDock(), &DockWidget::closed,
                    view->offsetRosesRoundHistogramDock(), &QWidget::hide);
        connect(view, &MVView::dbSettingsLoaded, this, &C::settingsLoaded);
        connect(view, &MVView::dbSettingsSaved, this, &C::settingsSaved);
    }
    // A store opened earlier sent its signal before the connections above existed, so the list is
    // filled directly. This has to stay after the connections, as attributesFormatChanged ends by
    // letting the combo box signal its new index.
    if (store->isOpen())
        attributesFormatChanged();
}

MVCommonGeometryAttributesWidgetController::~MVCommonGeometryAttributesWidgetController()
{
    // Page and windows belong to the stacks they were put in; never shown, they are ours.
    if (d->page && !d->page->parent())
        delete d->page;
    // The pointer is null if a former owner has already deleted the widget, so nothing is deleted
    // twice.
    if (d->histogram && !d->histogram->parent())
        delete d->histogram;
    if (d->roundHistogram && !d->roundHistogram->parent())
        delete d->roundHistogram;
}

QWidget *MVCommonGeometryAttributesWidgetController::page() const
{
    return d->page;
}

// Null without an object manager. The static cast is not checked at run time: it relies on the
// manager keeping this settings class under the geometry-attributes type.
MVCommonGeometryAttributesSettings *MVCommonGeometryAttributesWidgetController::settings() const
{
    MVObjectManager *manager = MVObjectManager::instance();
    return manager ? static_cast<MVCommonGeometryAttributesSettings *>(
               manager->commonSettings(MVNameSpace::GeometryAttributesObject))
                   : nullptr;
}

int MVCommonGeometryAttributesWidgetController::paletteMidPick(const Palette &palette)
{
    // The fraction is cut off: 5 picks give 2, 4 picks also give 2, and an empty palette gives 0.
    return int(palette.picks().size() * 0.5);
}

// An unknown id and a missing manager both answer false, so the object slots can pass on whatever
// id they receive.
bool MVCommonGeometryAttributesWidgetController::isGrid(int id)
{
    MVObjectManager *manager = MVObjectManager::instance();
    MVObject *object = manager ? manager->object(id) : nullptr;
    return object && object->type() == MVNameSpace::GeometryAttributesObject;
}

void MVCommonGeometryAttributesWidgetController::attributeRange(const QString &name,
                                                                double *minimum, double *maximum)
{
    *minimum = *maximum = MVCommonGeometryAttributesSettings::missingValue();
    // Tells whether the outputs already hold a real range. They start as the missing value, which
    // must not take part in the minimum and maximum below.
    bool found = false;
    MVObjectManager *manager = MVObjectManager::instance();
    if (!manager)
        return;
    for (MVObject *object : manager->objects(MVNameSpace::GeometryAttributesObject)) {
        auto *layer = dynamic_cast<MVGeometryAttributesLayer *>(object->layer());
        // A grid being edited is left out, so its unfinished values do not move the common range.
        if (!layer || !object->hasData() || layer->isEditing())
            continue;
        // Layers keep their ranges by attribute name, and the calculation runs just for a name
        // absent from either map. Changed data therefore shows up after the ranges have been
        // cleared, as resetGridCaches does.
        if (!layer->attributeMinimums().contains(name)
            || !layer->attributeMaximums().contains(name))
            layer->calculateRange(name);
        const double low = layer->attributeMinimums().value(name);
        const double high = layer->attributeMaximums().value(name);
        // A grid with no value for this attribute is skipped; otherwise the marker number would
        // stretch the range.
        if (isMissing(low) || isMissing(high))
            continue;
        // The first usable grid sets both ends and later ones can only widen them: grids with 2 to
        // 5 and 3 to 9 give 2 to 9.
        if (!found) {
            *minimum = low;
            *maximum = high;
            found = true;
        } else {
            *minimum = qMin(*minimum, low);
            *maximum = qMax(*maximum, high);
        }
    }
}

// After this the next attributeRange has to calculate each layer's range anew.
void MVCommonGeometryAttributesWidgetController::resetGridCaches()
{
    for (MVGeometryAttributesLayer *layer : gridLayers()) {
        layer->resetPaintCache();
        layer->clearRanges();
    }
}

void MVCommonGeometryAttributesWidgetController::calculateRanges()
{
    MVCommonGeometryAttributesSettings *common = settings();
    if (!common)
        return;
    // Comes before the loop, because attributeRange would otherwise answer from the ranges the
    // layers still hold.
    resetGridCaches();
    for (const GeoWord &word : MVGeometryAttributesManager::instance()->format()) {
        // A range the user set stays, with its clip limits.
        if (common->entry(word.name()).applyCustomRange)
            continue;
        double minimum, maximum;
        attributeRange(word.name(), &minimum, &maximum);
        // When no grid has a value, both ends are stored as missing, and updateAttributeInfo then
        // reports the attribute as not calculated.
        common->setRange(word.name(), minimum, maximum);
    }
}

// Serves the timer and direct calls. Stopping the timer first drops a pending run that would
// repeat the same calculation.
void MVCommonGeometryAttributesWidgetController::updateRanges()
{
    d->rangesTimer.stop();
    calculateRanges();
    if (MVCommonGeometryAttributesSettings *common = settings())
        updateAttributeInfo(common->currentAttributeName());
}

// Uses settings() without a test, so a caller must have found it non-null, as updateAttributeInfo
// and buttonEditRangeClicked do. It reads the stored entry, so changed flags have to be stored
// before the call.
void MVCommonGeometryAttributesWidgetController::updateBorders(const QString &name)
{
    Ui::MVCommonGeometryAttributesSettingsWidget &f = d->form;
    const MVAttributeColorSettings::Entry entry = settings()->entry(name);
    // The unlimited-borders flag counts just together with a custom range; it may stay set in the
    // entry while the rows are hidden.
    const bool unlimited = entry.applyCustomRange && entry.applyUnlimitedBorders;
    f.widgetPlusInfin->setVisible(unlimited);
    f.widgetMinusInfin->setVisible(unlimited);
    if (!unlimited)
        return;
    const QString infinity(QChar(0x221E));
    // The plus row shows the colour at the upper end of the palette, position 1.0, and the minus
    // row the one at position 0.0.
    f.labelPlusInfinPixmap->setPixmap(swatch(entry.palette.colorAt(1.0)));
    f.labelPlusInfinText->setText(tr("<font size='+1'><b>+%1</b></font>").arg(infinity));
    f.labelMinusInfinText->setText(tr("<font size='+1'><b>-%1</b></font>").arg(infinity));
    f.labelMinusInfinPixmap->setPixmap(swatch(entry.palette.colorAt(0.0)));
}

// Fills the page and both histograms from the stored entry and makes the attribute current. It
// neither reads ranges from the grids nor updates the layers; callers that need this do it
// themselves.
void MVCommonGeometryAttributesWidgetController::updateAttributeInfo(const QString &name)
{
    MVCommonGeometryAttributesSettings *common = settings();
    if (!common)
        return;
    Ui::MVCommonGeometryAttributesSettingsWidget &f = d->form;
    {
        // Without the blocker the new index would call comboBoxAttributeNameChanged, which comes
        // back to this method. A name not in the box gives index -1 and clears the selection.
        const QSignalBlocker blocker(f.comboBoxAttributeName);
        f.comboBoxAttributeName->setCurrentIndex(f.comboBoxAttributeName->findData(name));
    }
    // Stored before the round histogram is filled, because its handlers save under the current
    // attribute name.
    common->setCurrentAttributeName(name);
    const MVAttributeColorSettings::Entry entry = common->entry(name);
    const QString shown = displayName(name);
    const bool rose = MVCommonGeometryAttributesSettings::isRoseWord(name);
    // attributeRange sets both ends or neither, so testing one end is enough.
    const bool calculated = !isMissing(entry.maximum);
    // Stays empty when there is a range to show. An ordinary attribute running from 2.5 to 2.5
    // gets the one-value message with three decimals, while an offset-rose word with equal ends
    // gets none.
    QString text;
    if (!calculated)
        text = tr("Attribute '%1' is not calculated").arg(shown);
    else if (!rose && fuzzyCompare(entry.minimum, entry.maximum, Tolerance))
        text = tr("All values of attribute '%1' are equivalent '%L2'")
                   .arg(shown)
                   .arg(entry.minimum, 0, 'f', 3);
    f.widgetText->setText(text);
    f.widgetText->setVisible(!text.isEmpty());
    // Exactly one of the three parts is switched on: the message, the rose colours or the ordinary
    // palette settings. A rose word without a range shows the message.
    f.widgetAttributeOffsetRoseSettings->setVisible(rose && calculated);
    f.widgetAttributeSettings->setVisible(!rose && text.isEmpty());
    if (rose && calculated) {
        // Showing a stored colour must not count as the user's choice: the rose colour's slot
        // would replace the attribute's palette and update the layers.
        const QSignalBlocker roseBlocker(f.comboBoxOffsetRoseColor);
        const QSignalBlocker binBlocker(f.comboBoxBinColor);
        f.comboBoxOffsetRoseColor->setColor(common->offsetRoseColor(name));
        f.comboBoxBinColor->setColor(common->binColor(name));
    }
    if (!rose) {
        // The round histogram has nothing to show for an ordinary attribute, so its dock is closed
        // when one is chosen.
        if (auto *view = qobject_cast<MVView *>(parent()))
            if (view->offsetRosesRoundHistogramDock())
                view->offsetRosesRoundHistogramDock()->hide();
        if (text.isEmpty()) {
            f.widgetPalette->setPalette(entry.palette);
            f.widgetPalette->setRange(entry.minimum, entry.maximum, paletteMidPick(entry.palette));
        }
    }
    updateBorders(name);

    // The name goes first because the column-count and clip-range slots save under the histogram's
    // own attribute name. A signal from a later setter is then stored for the new attribute, not
    // the previous one.
    d->histogram->setAttributeName(name);
    d->histogram->setPalette(entry.palette);
    d->histogram->setColumnCount(entry.histogramColumnCount);
    d->histogram->setDecimals(3);
    d->histogram->setRange(entry.minimum, entry.maximum);
    // Each missing clip end falls back to the range end on its side: a range of 0 to 10 with just
    // a clip maximum of 8 is shown as 0 to 8.
    d->histogram->setClipRange(isMissing(entry.clipMinimum) ? entry.minimum : entry.clipMinimum,
                               isMissing(entry.clipMaximum) ? entry.maximum : entry.clipMaximum);
    d->histogram->update();
    const MVCommonGeometryAttributesSettings::RoseEntry roseEntry = common->roseEntry(name);
    // For ordinary attributes the name is withheld, but the palette and steps are still set, since
    // roseEntry answers with defaults for a name it has no entry for.
    d->roundHistogram->setAttributeName(rose ? name : QString());
    d->roundHistogram->setPalette(roseEntry.tracePalette);
    d->roundHistogram->setAngleStep(roseEntry.angleStep);
    d->roundHistogram->setOffsetStep(roseEntry.offsetStep);
    d->roundHistogram->update();
}

// Call it after the new values are stored, since the grids share the settings object.
void MVCommonGeometryAttributesWidgetController::refreshLayers()
{
    updateLayers(MVNameSpace::GeometryAttributesObject, MVNameSpace::Modify);
}

void MVCommonGeometryAttributesWidgetController::showSettings(QStackedWidget *stack)
{
    showPage(stack, d->page);
}

// Changes the stored settings alone; the widgets keep their old contents until updateAttributeInfo
// runs, as buttonResetClicked arranges.
void MVCommonGeometryAttributesWidgetController::resetSettings()
{
    if (MVCommonGeometryAttributesSettings *common = settings())
        common->reset();
}

void MVCommonGeometryAttributesWidgetController::showCommonSettings()
{
    auto *view = qobject_cast<MVView *>(parent());
    if (!view)
        return;
    QStackedWidget *stack = view->geometryAttributesHistogramStack();
    // Added on the first call. The stack then becomes the histogram's parent, which tells the
    // destructor to leave it alone.
    if (stack->indexOf(d->histogram) < 0)
        stack->addWidget(d->histogram);
    stack->setCurrentWidget(d->histogram);
}

void MVCommonGeometryAttributesWidgetController::attributesFormatChanged()
{
    MVCommonGeometryAttributesSettings *common = settings();
    if (!common)
        return;
    const GeoFormat format = MVGeometryAttributesManager::instance()->format();
    // Known names keep their order and their settings, new ones go to the end and vanished ones
    // are dropped: stored A, B with a format of B, C gives B, C.
    QStringList names = common->attributeNames();
    for (const GeoWord &word : format) {
        if (!names.contains(word.name()))
            names.append(word.name());
    }
    names.erase(std::remove_if(names.begin(), names.end(),
                               [&format](const QString &name) { return !format.contains(name); }),
                names.end());
    common->setAttributeNames(names);
    QStringList texts;
    QComboBox *box = d->form.comboBoxAttributeName;
    {
        const QSignalBlocker blocker(box);
        box->clear();
        for (const QString &name : qAsConst(names)) {
            texts.append(displayName(name));
            box->addItem(texts.last(), name);
        }
        // Adding the first item to an empty box selects it. Going back to -1 while signals are
        // blocked makes the selection at the end a real change, so that its signal is sent even
        // for the first item.
        box->setCurrentIndex(-1);
    }
    d->histogram->setItems(names, texts);
    // When the format no longer holds the current attribute, the first one takes its place; with
    // no attributes at all the stored name is left as it is.
    if (!names.isEmpty() && !names.contains(common->currentAttributeName()))
        common->setCurrentAttributeName(names.first());
    resetGridCaches();
    // Signals are on again, so this runs comboBoxAttributeNameChanged, which reads the range,
    // fills the widgets and updates the layers. With an empty list the index stays -1 and nothing
    // follows.
    box->setCurrentIndex(box->findData(common->currentAttributeName()));
}

void MVCommonGeometryAttributesWidgetController::comboBoxAttributeNameChanged(int index)
{
    MVCommonGeometryAttributesSettings *common = settings();
    if (!common || index < 0)
        return;
    const QString name = d->form.comboBoxAttributeName->itemData(index).toString();
    // Read again at each choice, so grids that have gained data or left editing since the last
    // calculation are counted. A custom range is left alone.
    if (!common->entry(name).applyCustomRange) {
        double minimum, maximum;
        attributeRange(name, &minimum, &maximum);
        common->setRange(name, minimum, maximum);
    }
    updateAttributeInfo(name);
    refreshLayers();
}

void MVCommonGeometryAttributesWidgetController::buttonEditPaletteClicked()
{
    MVCommonGeometryAttributesSettings *common = settings();
    if (!common)
        return;
    // Taken before the dialog runs, so the palette is stored for the attribute the dialog was
    // opened on.
    const QString name = common->currentAttributeName();
    MarkedPaletteLineWidget *line = d->form.widgetPalette;
    DiscretePaletteDialog dialog(line);
    dialog.setPalette(common->palette(name));
    dialog.setPaletteFileFilter(
        tr("Map View (Velmora QC) palette files (*.mpl);;Text files (*.txt);;All files (*)"));
    dialog.setPaletteHeaderString(MVNameSpace::paletteHeader());
    dialog.setWindowTitle(tr("Edit Palette"));
    if (mvRunDialog(&dialog) != QDialog::Accepted)
        return;
    common->setPalette(name, dialog.palette());
    line->setPalette(dialog.palette());
    // The ends stay the same, but the middle pick depends on the number of picks: going from 5 to
    // 9 moves it from 2 to 4.
    line->setRange(line->minimum(), line->maximum(), paletteMidPick(dialog.palette()));
    d->histogram->setPalette(dialog.palette());
    d->histogram->update();
    refreshLayers();
}

void MVCommonGeometryAttributesWidgetController::buttonEditRangeClicked()
{
    MVCommonGeometryAttributesSettings *common = settings();
    if (!common)
        return;
    const QString name = common->currentAttributeName();
    double dataMinimum, dataMaximum;
    // The data range is needed even when a custom one is in use, because the user may switch the
    // custom range off in the dialog.
    attributeRange(name, &dataMinimum, &dataMaximum);
    const MVAttributeColorSettings::Entry entry = common->entry(name);
    MVEditRangeDialog dialog(d->form.widgetPalette);
    dialog.setWindowTitle(tr("Edit Minimum/Maximum"));
    dialog.setCustomRange(entry.applyCustomRange);
    dialog.setUnlimitedBorders(entry.applyUnlimitedBorders);
    dialog.setDecimals(3);
    dialog.setRange(entry.minimum, entry.maximum);
    if (mvRunDialog(&dialog) != QDialog::Accepted)
        return;
    const bool custom = dialog.isCustomRange();
    common->setApplyCustomRange(name, custom);
    common->setApplyUnlimitedBorders(name, dialog.isUnlimitedBorders());
    // With grids running from 2 to 9 and 0 to 5 entered, a custom range stores 0 to 5; with the
    // option off, 2 to 9 is stored and the entered numbers are ignored.
    const double minimum = custom ? dialog.minimum() : dataMinimum;
    const double maximum = custom ? dialog.maximum() : dataMaximum;
    common->setRange(name, minimum, maximum);
    // Clipping starts over at the full range, since the earlier limits could lie outside the new
    // one.
    common->setClipRange(name, minimum, maximum);
    updateBorders(name);
    d->form.widgetPalette->setRange(minimum, maximum, paletteMidPick(common->palette(name)));
    d->histogram->setRange(minimum, maximum);
    d->histogram->setClipRange(minimum, maximum);
    d->histogram->update();
    refreshLayers();
}

void MVCommonGeometryAttributesWidgetController::buttonShowHistogramClicked()
{
    auto *view = qobject_cast<MVView *>(parent());
    if (view && view->geometryAttributesHistogramDock())
        view->geometryAttributesHistogramDock()->show();
}

void MVCommonGeometryAttributesWidgetController::comboBoxOffsetRoseColorChanged(const QColor &color)
{
    MVCommonGeometryAttributesSettings *common = settings();
    if (!common)
        return;
    const QString name = common->currentAttributeName();
    common->setOffsetRoseColor(name, color);
    // An offset-rose word has no palette editor of its own; its histogram palette is made from the
    // spoke colour, so the two are stored together.
    common->setPalette(name, MVCommonGeometryAttributesSettings::rosePalette(color));
    d->histogram->setPalette(common->palette(name));
    d->histogram->update();
    refreshLayers();
}

// Neither histogram takes the bin colour, so storing it and updating the layers is enough.
void MVCommonGeometryAttributesWidgetController::comboBoxBinColorChanged(const QColor &color)
{
    if (MVCommonGeometryAttributesSettings *common = settings()) {
        common->setBinColor(common->currentAttributeName(), color);
        refreshLayers();
    }
}

void MVCommonGeometryAttributesWidgetController::buttonResetClicked()
{
    resetSettings();
    if (MVCommonGeometryAttributesSettings *common = settings())
        updateAttributeInfo(common->currentAttributeName());
}

void MVCommonGeometryAttributesWidgetController::histogramWidgetShowRoundHistogram()
{
    auto *view = qobject_cast<MVView *>(parent());
    if (!view)
        return;
    if (view->offsetRosesRoundHistogramDock())
        view->offsetRosesRoundHistogramDock()->show();
    QStackedWidget *stack = view->offsetRosesRoundHistogramStack();
    // Joins the stack at the first request, and the stack owns it from then on.
    if (stack->indexOf(d->roundHistogram) < 0)
        stack->addWidget(d->roundHistogram);
    stack->setCurrentWidget(d->roundHistogram);
}

// The column count concerns the histogram alone, so the layers are not updated.
void MVCommonGeometryAttributesWidgetController::histogramWidgetColumnCountChanged(int count)
{
    if (MVCommonGeometryAttributesSettings *common = settings())
        common->setHistogramColumnCount(d->histogram->attributeName(), count);
}

// Stores the clip limits without touching the value range. Unlike the column count, they affect
// the grids, so the layers follow.
void MVCommonGeometryAttributesWidgetController::histogramWidgetClipRangeChanged(double minimum,
                                                                                 double maximum)
{
    if (MVCommonGeometryAttributesSettings *common = settings()) {
        common->setClipRange(d->histogram->attributeName(), minimum, maximum);
        refreshLayers();
    }
}

// The page's combo box is moved with its signals blocked, so comboBoxAttributeNameChanged does not
// run and the stored range is shown without reading the grids again.
void MVCommonGeometryAttributesWidgetController::histogramWidgetAttributeNameChanged(
    const QString &name)
{
    updateAttributeInfo(name);
    refreshLayers();
}

// This palette and the two steps below are passed just to the round histogram, which shows the
// current attribute, so these three slots store the value and leave the layers alone.
void MVCommonGeometryAttributesWidgetController::offsetRosesRoundHistogramWidgetPaletteChanged(
    const Palette &palette)
{
    if (MVCommonGeometryAttributesSettings *common = settings())
        common->setTracePalette(common->currentAttributeName(), palette);
}

void MVCommonGeometryAttributesWidgetController::offsetRosesRoundHistogramWidgetAngleStepChanged(
    double step)
{
    if (MVCommonGeometryAttributesSettings *common = settings())
        common->setAngleStep(common->currentAttributeName(), step);
}

void MVCommonGeometryAttributesWidgetController::offsetRosesRoundHistogramWidgetOffsetStepChanged(
    double step)
{
    if (MVCommonGeometryAttributesSettings *common = settings())
        common->setOffsetStep(common->currentAttributeName(), step);
}

void MVCommonGeometryAttributesWidgetController::objectCreated(int id)
{
    if (isGrid(id))
        d->rangesTimer.start();
}

void MVCommonGeometryAttributesWidgetController::aboutToRemoveObject(int id)
{
    // Runs once the object is gone, so the removed grid no longer counts.
    if (isGrid(id))
        d->rangesTimer.start();
}

// Fills the widgets again from the stored settings; the ranges themselves are not recalculated
// here.
void MVCommonGeometryAttributesWidgetController::objectUpdated(int id)
{
    if (!isGrid(id))
        return;
    if (MVCommonGeometryAttributesSettings *common = settings())
        updateAttributeInfo(common->currentAttributeName());
}

// Loading can replace every entry and the current attribute, so the widgets are filled again once
// the page is enabled.
void MVCommonGeometryAttributesWidgetController::settingsLoaded()
{
    d->page->setEnabled(true);
    if (MVCommonGeometryAttributesSettings *common = settings())
        updateAttributeInfo(common->currentAttributeName());
}

// From here until the next load the page takes no input, and the round histogram's dock is put
// away.
void MVCommonGeometryAttributesWidgetController::settingsSaved()
{
    d->page->setEnabled(false);
    d->histogram->update();
    auto *view = qobject_cast<MVView *>(parent());
    if (view && view->offsetRosesRoundHistogramDock())
        view->offsetRosesRoundHistogramDock()->hide();
}
