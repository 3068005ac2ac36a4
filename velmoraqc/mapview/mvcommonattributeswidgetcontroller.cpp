/*
 * Keeps a settings page, a histogram widget and the shared attribute colour record in step with
 * each other and with the attribute store. Events enter through the slots wired in
 * connectSources(): store signals, page buttons, histogram edits, the view's load and save, and
 * map objects coming or going. A user's edit is written to the record first, then shown in the
 * palette strip or histogram where needed, and the map layers are asked to update when it affects
 * them. The record is fetched from the object manager at each use, because it can be null. The
 * combo box and the histogram both choose the attribute, and updatePage() brings the two back
 * together.
 */
#include "mvcommonattributeswidgetcontroller.h"

#include "mvattributeshistogramwidget.h"
#include "mvattributeslayer.h"
#include "mvattributesobject.h"
#include "mvcommonattributessettings.h"
#include "mvdialogrunner.h"
#include "mveditrangedialog.h"
#include "mvnamespace.h"
#include "mvobjectmanager.h"
#include "mvview.h"
#include "ui_mvcommonattributessettingswidget.h"

#include <attributewordparameters.h>
#include <discretepalettedialog.h>
#include <fuzzycompare.h>
#include <ssattributesmanager.h>

#include <QPointer>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QTimer>

namespace {

// Serves both the missing value test and the test for a range that has collapsed to a single
// value.
const double Tolerance = 1e-20;
const int DefaultDecimals = 3;
const QSize InfinitySwatch(20, 10);

SSAttributesManager *store()
{
    return SSAttributesManager::instance(QString());
}

// The marker comes from the colour settings, so stored limits and ranges reported by the layer are
// tested against the same value.
double blank()
{
    return MVAttributeColorSettings::missingValue();
}

bool isBlank(double value)
{
    return fuzzyCompare(value, blank(), Tolerance);
}

// The decimals the attribute's parameters give its numbers, geophysical ones first.
int decimalsOf(const QString &name)
{
    // The first list that knows the name wins. A name in neither list falls through to 3 decimals,
    // so 1.5 is written as 1.500.
    for (auto type :
         { AttributesNameSpace::GeophysicalFormat, AttributesNameSpace::TechnicalFormat }) {
        if (AttributeWordParameters *parameters = store()->parameters(type).value(name))
            return parameters->decimals();
    }
    return DefaultDecimals;
}

// The attribute's display name; a name the current format lacks is shown as it is.
QString shownName(const QString &name)
{
    const AttributesFormat words = store()->tableFormat(store()->formatType());
    return words.contains(name) ? words[name].realName() : name;
}

QPixmap swatch(const QColor &color)
{
    QPixmap pixmap(InfinitySwatch);
    pixmap.fill(color);
    return pixmap;
}

// The range the palette and range dialogs start from: the custom limits where set, else the
// data's.
void dialogRange(const MVAttributeColorSettings::Entry &e, const QString &name, double *minimum,
                 double *maximum)
{
    // Each limit is decided separately, so a half-set custom range mixes its sources: with the
    // flag on, a minimum of 5 and a missing maximum, the dialog opens from 5 to the data's
    // maximum. With the flag off, stored limits are ignored.
    const bool customMinimum = e.applyCustomRange && !isBlank(e.minimum);
    const bool customMaximum = e.applyCustomRange && !isBlank(e.maximum);
    *minimum = customMinimum ? e.minimum : MVAttributesLayer::dataMinimum(name);
    *maximum = customMaximum ? e.maximum : MVAttributesLayer::dataMaximum(name);
}

void updateAttributeLayers()
{
    MVObjectWidgetController::updateLayers(MVNameSpace::AttributesObject, MVNameSpace::Modify);
}

} // namespace

// The widgets sit in QPointers because a stack that has adopted them may delete them first. The
// pointers then read null, and the controller's destructor leaves them alone.
struct MVCommonAttributesWidgetControllerPrivate
{
    QPointer<QWidget> page;
    Ui::MVCommonAttributesSettingsWidget form;
    QPointer<MVAttributesHistogramWidget> histogram;
};

// The connections come last: connectSources() needs the controls that setupUi() creates and the
// histogram widget.
MVCommonAttributesWidgetController::MVCommonAttributesWidgetController(QObject *parent)
    : MVObjectWidgetController(parent)
    , d(new MVCommonAttributesWidgetControllerPrivate)
{
    d->page = new QWidget;
    // The custom policy without a handler: the page shows no context menu.
    d->page->setContextMenuPolicy(Qt::CustomContextMenu);
    // The page stays disabled until settingsLoaded() enables it; settingsSaved() disables it
    // again.
    d->page->setEnabled(false);
    d->form.setupUi(d->page);
    d->form.widgetText->setOrientation(Qt::Vertical);
    d->form.widgetText->hide();
    d->form.widgetPlusInfin->hide();
    d->form.widgetMinusInfin->hide();
    d->histogram = new MVAttributesHistogramWidget;
    connectSources();
}

MVCommonAttributesWidgetController::~MVCommonAttributesWidgetController()
{
    // Page and histogram belong to the stacks they were put in; never shown, they are ours.
    if (d->page && !d->page->parent())
        delete d->page;
    if (d->histogram && !d->histogram->parent())
        delete d->histogram;
}

// Meant to run once, from the constructor: a second run would connect the same signals again, and
// each event would then be handled twice.
void MVCommonAttributesWidgetController::connectSources()
{
    using Self = MVCommonAttributesWidgetController;
    const Ui::MVCommonAttributesSettingsWidget &f = d->form;
    connect(f.comboBoxAttributeName, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &Self::comboBoxAttributeNameChanged);
    connect(f.pushButtonEditPalette, &QPushButton::clicked, this, &Self::buttonEditPaletteClicked);
    connect(f.widgetPalette, &MarkedPaletteLineWidget::paletteWidgetDoubleClicked, this,
            &Self::buttonEditPaletteClicked);
    connect(f.pushButtonEditRange, &QPushButton::clicked, this, &Self::buttonEditRangeClicked);
    connect(f.widgetPalette, &MarkedPaletteLineWidget::marksWidgetDoubleClicked, this,
            &Self::buttonEditRangeClicked);
    connect(f.pushButtonShowHistogram, &QPushButton::clicked, this,
            &Self::buttonShowHistogramClicked);
    connect(f.pushButtonReset, &QPushButton::clicked, this, &Self::buttonResetClicked);
    connect(d->histogram, &MVAttributesHistogramWidget::columnCountChanged, this,
            &Self::histogramWidgetColumnCountChanged);
    connect(d->histogram, &MVAttributesHistogramWidget::clipRangeChanged, this,
            &Self::histogramWidgetClipRangeChanged);
    connect(d->histogram, &MVAttributesHistogramWidget::attributeNameChanged, this,
            &Self::histogramWidgetAttributeNameChanged);
    SSAttributesManager *attributes = store();
    connect(attributes, &SSAttributesManager::formatChanged, this, &Self::attributesFormatChanged);
    connect(attributes, &SSAttributesManager::parametersChanged, this,
            &Self::attributesParametersChanged);
    connect(attributes, &SSAttributesManager::userUnqualifiedValueChanged, this,
            &Self::userUnqualifiedAttributeValueChanged);
    // The overload without arguments is chosen here, so a change of the store also clears the
    // layers' caches.
    connect(attributes, &SSAttributesManager::changed, this, qOverload<>(&Self::attributesChanged));
    // With a parent that is not an MVView, neither signal is connected, and the page stays
    // disabled unless settingsLoaded() is called directly.
    if (auto *view = qobject_cast<MVView *>(parent())) {
        connect(view, &MVView::dbSettingsLoaded, this, &Self::settingsLoaded);
        connect(view, &MVView::dbSettingsSaved, this, &Self::settingsSaved);
    }
    // The manager has to exist by now, since these two connections are not tried again later.
    if (MVObjectManager *manager = MVObjectManager::instance()) {
        connect(manager, &MVObjectManager::objectCreated, this, &Self::objectCreated);
        connect(manager, &MVObjectManager::aboutToRemoveObject, this, &Self::aboutToRemoveObject);
    }
}

// The cast is unchecked and relies on the manager holding this type for the attributes kind.
// showRange(), showInfinityRows() and showHistogram() use the result without a null test, so their
// callers must have made one.
MVCommonAttributesSettings *MVCommonAttributesWidgetController::commonSettings()
{
    MVObjectManager *manager = MVObjectManager::instance();
    return manager ? static_cast<MVCommonAttributesSettings *>(
               manager->commonSettings(MVNameSpace::AttributesObject))
                   : nullptr;
}

QWidget *MVCommonAttributesWidgetController::page() const
{
    return d->page;
}

MVAttributesHistogramWidget *MVCommonAttributesWidgetController::histogramWidget() const
{
    return d->histogram;
}

void MVCommonAttributesWidgetController::showSettings(QStackedWidget *stack)
{
    showPage(stack, d->page);
}

void MVCommonAttributesWidgetController::resetSettings()
{
    if (MVCommonAttributesSettings *common = commonSettings())
        common->reset();
}

void MVCommonAttributesWidgetController::showHistogramPage()
{
    auto *view = qobject_cast<MVView *>(parent());
    if (!view)
        return;
    QStackedWidget *stack = view->attributesHistogramStack();
    // Adding the histogram hands its ownership to the stack. The index test keeps later calls from
    // adding it again.
    if (stack->indexOf(d->histogram) < 0)
        stack->addWidget(d->histogram);
    stack->setCurrentWidget(d->histogram);
}

void MVCommonAttributesWidgetController::showCommonSettings()
{
    showHistogramPage();
}

void MVCommonAttributesWidgetController::updateRanges()
{
    attributesChanged();
}

// Refreshes the page and the histogram only. chooseAttribute() and buttonResetClicked() follow it
// with an update of the map layers.
void MVCommonAttributesWidgetController::updatePage(const QString &name)
{
    MVCommonAttributesSettings *common = commonSettings();
    if (!common)
        return;
    {
        QComboBox *box = d->form.comboBoxAttributeName;
        // Without the blocker, the new index would emit currentIndexChanged and come back here
        // through comboBoxAttributeNameChanged(). A name the box lacks gives index -1, which
        // leaves nothing selected.
        const QSignalBlocker blocker(box);
        box->setCurrentIndex(box->findData(name));
    }
    common->setCurrentAttributeName(name);
    double minimum = 0;
    double maximum = 0;
    MVAttributesLayer::rangeInUse(*common, name, &minimum, &maximum);
    showRange(name, minimum, maximum);
    showInfinityRows(name);
    showHistogram(name, minimum, maximum);
}

void MVCommonAttributesWidgetController::showRange(const QString &name, double minimum,
                                                   double maximum)
{
    Ui::MVCommonAttributesSettingsWidget &f = d->form;
    const int decimals = decimalsOf(name);
    QString message;
    // The missing value is tested first: two missing limits also compare equal and would otherwise
    // be reported as one shared value.
    if (isBlank(maximum)) {
        message = tr("Attribute '%1' is not calculated").arg(shownName(name));
    } else if (fuzzyCompare(minimum, maximum, Tolerance)) {
        // The L in the placeholder formats the number by the locale: with 3 decimals, limits of
        // 2.5 and 2.5 read as 2.500 where the point is the decimal sign.
        message = tr("All values of attribute '%1' are equivalent '%L2'")
                      .arg(shownName(name))
                      .arg(minimum, 0, 'f', decimals);
    }
    // Exactly one of the two widgets is set visible. While a message shows, the strip is left with
    // its previous palette and range.
    f.widget->setVisible(message.isEmpty());
    f.widgetText->setVisible(!message.isEmpty());
    f.widgetText->setText(message);
    if (!message.isEmpty())
        return;
    MVCommonAttributesSettings *common = commonSettings();
    f.widgetPalette->setDecimals(decimals);
    f.widgetPalette->setPalette(common->palette(name));
    f.widgetPalette->setRange(minimum, maximum, common->markCount(name));
}

void MVCommonAttributesWidgetController::showInfinityRows(const QString &name)
{
    const MVAttributeColorSettings::Entry e = commonSettings()->entry(name);
    // Unlimited borders count only together with a custom range, so a flag left on after the
    // custom range was switched off shows no infinity rows.
    const bool unlimited = e.applyCustomRange && e.applyUnlimitedBorders;
    Ui::MVCommonAttributesSettingsWidget &f = d->form;
    f.widgetPlusInfin->setVisible(unlimited);
    f.widgetMinusInfin->setVisible(unlimited);
    if (!unlimited)
        return;
    const QChar infinity(0x221E);
    // The plus row takes the colour at the palette's upper end, 1.0, and the minus row the one at
    // its lower end, 0.0.
    f.labelPlusInfinPixmap->setPixmap(swatch(e.palette.colorAt(1.0)));
    f.labelPlusInfinText->setText(
        QStringLiteral("<font size='+1'><b>+%1</b></font>").arg(infinity));
    f.labelMinusInfinText->setText(
        QStringLiteral("<font size='+1'><b>-%1</b></font>").arg(infinity));
    f.labelMinusInfinPixmap->setPixmap(swatch(e.palette.colorAt(0.0)));
}

void MVCommonAttributesWidgetController::showHistogram(const QString &name, double minimum,
                                                       double maximum)
{
    const MVAttributeColorSettings::Entry e = commonSettings()->entry(name);
    MVAttributesHistogramWidget *histogram = d->histogram;
    histogram->setAttributeName(name);
    histogram->setPalette(e.palette);
    histogram->setColumnCount(e.histogramColumnCount);
    histogram->setDecimals(decimalsOf(name));
    histogram->setRange(minimum, maximum);
    // A missing clip limit falls back to the same side of the range: for a range of 0 to 50 with
    // no clip minimum and a clip maximum of 40, the histogram clips at 0 and 40.
    histogram->setClipRange(isBlank(e.clipMinimum) ? minimum : e.clipMinimum,
                            isBlank(e.clipMaximum) ? maximum : e.clipMaximum);
    histogram->update();
}

// Choices made in the combo box and in the histogram both end here. updatePage() sets the name in
// both widgets, so the one that was not used follows.
void MVCommonAttributesWidgetController::chooseAttribute(const QString &name)
{
    updatePage(name);
    updateAttributeLayers();
}

void MVCommonAttributesWidgetController::comboBoxAttributeNameChanged(int index)
{
    // The item's data holds the attribute's name; its text is only the display name and cannot be
    // used to look up an entry.
    chooseAttribute(d->form.comboBoxAttributeName->itemData(index).toString());
}

void MVCommonAttributesWidgetController::histogramWidgetAttributeNameChanged(const QString &name)
{
    chooseAttribute(name);
}

// The parameters supply the decimals, so the selected attribute is shown again to reformat its
// numbers, whichever format type has changed.
void MVCommonAttributesWidgetController::attributesParametersChanged(
    AttributesNameSpace::FormatType)
{
    QComboBox *box = d->form.comboBoxAttributeName;
    chooseAttribute(box->itemData(box->currentIndex()).toString());
}

// Rebuilds the list of attributes: listed names keep their order, new numeric ones are appended,
// and names absent from the format are dropped. With A and B listed and a format of B and a
// numeric C, the result is B, C. The geophysical format is read whatever type was signalled.
void MVCommonAttributesWidgetController::attributesFormatChanged(AttributesNameSpace::FormatType)
{
    MVCommonAttributesSettings *common = commonSettings();
    if (!common)
        return;
    const AttributesFormat words =
        store()->attributeWords(store()->tableFormat(AttributesNameSpace::GeophysicalFormat));
    QStringList names = common->attributeNames();
    for (const AttributeWord &word : words) {
        const int coding = word.dataCoding();
        // The coding matters only for names being added. A listed name stays as long as the format
        // contains it, whatever its coding is now.
        const bool numeric = coding == 1 || coding == 2 || coding == 4;
        if (numeric && !names.contains(word.name()))
            names.append(word.name());
    }
    names.erase(std::remove_if(names.begin(), names.end(),
                               [&words](const QString &name) { return !words.contains(name); }),
                names.end());
    // The record gets the new names before the box is filled, so that the page update started at
    // the end finds an entry for the chosen name.
    common->setAttributeNames(names);

    QComboBox *box = d->form.comboBoxAttributeName;
    QStringList texts;
    {
        // Clearing and filling the box moves its current index. Unblocked, those signals would
        // reach updatePage() and overwrite the record's current name before it is looked up below.
        const QSignalBlocker blocker(box);
        box->clear();
        for (const QString &name : qAsConst(names)) {
            // The lookup cannot miss, because names absent from the format were erased above.
            texts.append(words[name].realName());
            box->addItem(texts.last(), name);
        }
        // The first item added becomes current by itself. Going back to -1 makes the final
        // selection a real change even when the wanted name is the first, so its signal is
        // emitted.
        box->setCurrentIndex(-1);
    }
    d->histogram->setItems(names, texts);
    // With an empty list the old name stays in the record. findData() then gives -1, the index
    // does not change and no slot runs.
    if (!names.contains(common->currentAttributeName()) && !names.isEmpty())
        common->setCurrentAttributeName(names.first());
    // Deliberately unblocked: the change runs comboBoxAttributeNameChanged(), which refreshes the
    // page, the histogram and the map layers.
    box->setCurrentIndex(box->findData(common->currentAttributeName()));
}

void MVCommonAttributesWidgetController::attributesChanged()
{
    attributesChanged(true);
}

// Takes the range again for the current attribute only; the stored ranges of the others are not
// touched. With false, the layers keep their caches and are not updated from here.
void MVCommonAttributesWidgetController::attributesChanged(bool clearLayersCache)
{
    MVCommonAttributesSettings *common = commonSettings();
    if (common && store()->isOpen()) {
        const QString name = common->currentAttributeName();
        double minimum = MVAttributesLayer::dataMinimum(name);
        double maximum = MVAttributesLayer::dataMaximum(name);
        // A custom range and its clip limits are the user's; only the data range follows.
        if (common->entry(name).applyCustomRange)
            MVAttributesLayer::rangeInUse(*common, name, &minimum, &maximum);
        else {
            // Both range and clip limits follow the data, so a clip set in the histogram is lost
            // when values change: a clip of 10 to 20 becomes 0 to 50 once the data spans 0 to 50.
            common->setRange(name, minimum, maximum);
            common->setClipRange(name, minimum, maximum);
        }
        // These calls come after the record is written, because showHistogram() reads the clip
        // limits back from it.
        showRange(name, minimum, maximum);
        showHistogram(name, minimum, maximum);
    } else {
        d->histogram->update();
    }
    if (!clearLayersCache || !MVObjectManager::instance())
        return;
    // Caches are cleared before the update is requested, so that the layers do not redraw from
    // values read earlier.
    for (MVObject *object : MVObjectManager::instance()->objects(MVNameSpace::AttributesObject))
        static_cast<MVAttributesObject *>(object)->attributesLayer()->clearCache();
    updateAttributeLayers();
}

void MVCommonAttributesWidgetController::userUnqualifiedAttributeValueChanged(int parId,
                                                                              SSKeysData keys,
                                                                              bool value)
{
    // The range is refreshed even when parId has no attributes object. Passing false keeps the
    // other layers' caches, since only one record has changed.
    attributesChanged(false);
    MVObjectManager *manager = MVObjectManager::instance();
    auto *object = manager
        ? static_cast<MVAttributesObject *>(manager->object(MVNameSpace::AttributesObject, parId))
        : nullptr;
    if (!object)
        return;
    // The record is identified to the layer by its file offset, and only this object's layer is
    // updated.
    object->attributesLayer()->setUserUnqualified(store()->fileOffset(parId, keys), value);
    updateLayer(object->id(), MVNameSpace::Modify);
}

void MVCommonAttributesWidgetController::buttonEditPaletteClicked()
{
    MVCommonAttributesSettings *common = commonSettings();
    if (!common)
        return;
    // The name is taken once, before the dialog opens, so the new palette goes to the attribute
    // the dialog was opened for.
    const QString name = common->currentAttributeName();
    double minimum = 0;
    double maximum = 0;
    dialogRange(common->entry(name), name, &minimum, &maximum);
    DiscretePaletteDialog dialog(d->page);
    dialog.setPalette(common->palette(name));
    dialog.setRange(minimum, maximum);
    dialog.setPaletteFileFilter(
        tr("Map View (Velmora QC) palette files (*.mpl);;Text files (*.txt);;All files (*)"));
    dialog.setPaletteHeaderString(MVNameSpace::paletteHeader());
    dialog.setWindowTitle(tr("Edit Palette"));
    if (mvRunDialog(&dialog) != QDialog::Accepted)
        return;
    common->setPalette(name, dialog.palette());
    MarkedPaletteLineWidget *strip = d->form.widgetPalette;
    strip->setPalette(dialog.palette());
    // The limits stay, but the number of marks depends on the palette, so the strip gets its own
    // range again with the new count.
    strip->setRange(strip->minimum(), strip->maximum(), common->markCount(name));
    d->histogram->setPalette(dialog.palette());
    d->histogram->update();
    updateAttributeLayers();
}

void MVCommonAttributesWidgetController::buttonEditRangeClicked()
{
    MVCommonAttributesSettings *common = commonSettings();
    if (!common)
        return;
    const QString name = common->currentAttributeName();
    const MVAttributeColorSettings::Entry e = common->entry(name);
    double shownMinimum = 0;
    double shownMaximum = 0;
    dialogRange(e, name, &shownMinimum, &shownMaximum);
    MVEditRangeDialog dialog(d->page);
    dialog.setWindowTitle(tr("Edit Minimum/Maximum"));
    dialog.setCustomRange(e.applyCustomRange);
    dialog.setUnlimitedBorders(e.applyUnlimitedBorders);
    dialog.setDecimals(decimalsOf(name));
    dialog.setRange(shownMinimum, shownMaximum);
    if (mvRunDialog(&dialog) != QDialog::Accepted)
        return;
    const bool custom = dialog.isCustomRange();
    common->setApplyCustomRange(name, custom);
    common->setApplyUnlimitedBorders(name, dialog.isUnlimitedBorders());
    // Switching the custom range off discards the dialog's limits: with data from 0 to 80 and a
    // custom range of 10 to 60, the record goes back to 0 and 80.
    const double minimum = custom ? dialog.minimum() : MVAttributesLayer::dataMinimum(name);
    const double maximum = custom ? dialog.maximum() : MVAttributesLayer::dataMaximum(name);
    common->setRange(name, minimum, maximum);
    // The clip limits are widened or narrowed to the new range, so an earlier clip made in the
    // histogram does not survive this edit.
    common->setClipRange(name, minimum, maximum);
    // Reads both flags back from the record, so it has to follow the setters above.
    showInfinityRows(name);
    d->form.widgetPalette->setRange(minimum, maximum, common->markCount(name));
    d->histogram->setRange(minimum, maximum);
    d->histogram->setClipRange(minimum, maximum);
    d->histogram->update();
    updateAttributeLayers();
}

// Shows the widget that contains the stack. It does not switch the stack's page;
// showHistogramPage() does that.
void MVCommonAttributesWidgetController::buttonShowHistogramClicked()
{
    auto *view = qobject_cast<MVView *>(parent());
    if (view && view->attributesHistogramStack()->parentWidget())
        view->attributesHistogramStack()->parentWidget()->show();
}

void MVCommonAttributesWidgetController::buttonResetClicked()
{
    resetSettings();
    // The reset keeps the current name, so the same attribute is shown again, now with its default
    // palette and flags.
    if (MVCommonAttributesSettings *common = commonSettings())
        updatePage(common->currentAttributeName());
    updateAttributeLayers();
}

void MVCommonAttributesWidgetController::histogramWidgetColumnCountChanged(int count)
{
    // The count goes to the attribute the histogram displays, taken from the widget itself. No
    // layer update follows, unlike after a change of the clip range.
    if (MVCommonAttributesSettings *common = commonSettings())
        common->setHistogramColumnCount(d->histogram->attributeName(), count);
}

void MVCommonAttributesWidgetController::histogramWidgetClipRangeChanged(double minimum,
                                                                         double maximum)
{
    MVCommonAttributesSettings *common = commonSettings();
    if (!common)
        return;
    common->setClipRange(d->histogram->attributeName(), minimum, maximum);
    updateAttributeLayers();
}

void MVCommonAttributesWidgetController::settingsLoaded()
{
    d->page->setEnabled(true);
    if (MVCommonAttributesSettings *common = commonSettings())
        updatePage(common->currentAttributeName());
}

// Emptying the name list drops each attribute's entry with its palette and limits, so this must
// not run before the record has been written. The current name is kept.
void MVCommonAttributesWidgetController::settingsSaved()
{
    d->page->setEnabled(false);
    d->histogram->update();
    if (MVCommonAttributesSettings *common = commonSettings())
        common->setAttributeNames(QStringList());
}

void MVCommonAttributesWidgetController::objectCreated(int objId)
{
    queueRangeUpdate(objId);
}

void MVCommonAttributesWidgetController::aboutToRemoveObject(int objId)
{
    queueRangeUpdate(objId);
}

// For a removal the object must still be found here, which is why the signal sent before it is
// used. The slot runs later from the event loop, and Qt drops the call if this controller is
// destroyed first.
void MVCommonAttributesWidgetController::queueRangeUpdate(int objId)
{
    MVObjectManager *manager = MVObjectManager::instance();
    MVObject *object = manager ? manager->object(objId) : nullptr;
    if (object && object->type() == MVNameSpace::DatasetShotsObject)
        QTimer::singleShot(1, this,
                           qOverload<>(&MVCommonAttributesWidgetController::attributesChanged));
}
