/*
 * Ties the settings page and the histogram to the pattern layer on the map. A change of symbol or
 * label goes through applySettings, which writes the form into the object's settings and repaints
 * without recalculating. Choosing an attribute goes through selectAttribute into calculate, which
 * fills the layer, settles the range and passes it to the palette line and the histogram. These
 * paths share the object's settings, which they look up afresh on each call. calculate does
 * nothing unless the parent is an MVView with the active pattern mode on.
 */
#include "mvactivepatternattributeswidgetcontroller.h"

#include "mvactivepatternattributescalculator.h"
#include "mvactivepatternattributeslayer.h"
#include "mvactivepatternattributesobject.h"
#include "mvactivepatternattributessettings.h"
#include "mvattributeshistogramwidget.h"
#include "mvdialogrunner.h"
#include "mvnamespace.h"
#include "mvobjectmanager.h"
#include "mvpointsymbol.h"
#include "mvview.h"
#include "ui_mvactivepatternattributessettingswidget.h"

#include <attributesdata.h>
#include <busycursor.h>
#include <discretepalettedialog.h>
#include <fuzzycompare.h>
#include <hubobject.h>
#include <hubobjectmanager.h>
#include <ssattributesmanager.h>
#include <tdtracemanager.h>

#include <QApplication>
#include <QPointer>
#include <QSignalBlocker>
#include <QStackedWidget>

namespace {

const double Blank = AttributesData::blankValue().toDouble();

// Selects the item carrying the data without telling the connected slots, so filling the form does
// not count as a user's choice. Data that no item carries gives index -1 from findData and leaves
// the box with nothing selected.
void selectData(QComboBox *box, const QVariant &data)
{
    const QSignalBlocker blocker(box);
    box->setCurrentIndex(box->findData(data));
}

// "dataset type 'name'" of the dataset whose shots the map shows; empty when the map or the
// project does not know the dataset.
QString labelHead(int datasetId)
{
    MVObjectManager *manager = MVObjectManager::instance();
    if (!manager || !manager->object(MVNameSpace::DatasetShotsObject, datasetId))
        return QString();
    HubObject *dataset = HubObjectManager::instance()->object(datasetId);
    if (!dataset)
        return QString();
    return MVActivePatternAttributesWidgetController::tr("%1 '%2'").arg(
        RussianNameSpace::inSentence(dataset->typeName(RussianNameSpace::Nominative, 1)),
        dataset->name());
}

} // namespace

// Page and histogram are guarded pointers because the stack they are put in deletes them as its
// children. If that happens first, the pointers turn null and the destructor skips them.
struct MVActivePatternAttributesWidgetController::Private
{
    QPointer<QWidget> page;
    Ui::MVActivePatternAttributesSettingsWidget form;
    QPointer<MVAttributesHistogramWidget> histogram;
    MVActivePatternAttributesCalculator calculator;
};

MVActivePatternAttributesWidgetController::MVActivePatternAttributesWidgetController(
    QObject *parent)
    : MVObjectWidgetController(parent)
    , d(new Private)
{
    d->page = new QWidget;
    d->page->setEnabled(false);
    Ui::MVActivePatternAttributesSettingsWidget &f = d->form;
    f.setupUi(d->page);
    for (DoubleValueWidget *size : { f.widgetShotSize, f.widgetAttributeSize }) {
        size->setRange(1, 1000, 1);
        size->setDecimals(0);
    }
    for (ComboColorBox *color : { f.comboBoxShotColor, f.comboBoxLabelColor })
        color->setCustomColorItemText(tr("Custom Color..."));
    f.widgetPalette->setDecimals(3);
    f.widgetText->setOrientation(Qt::Vertical);
    d->histogram = new MVAttributesHistogramWidget;
    d->histogram->setSourceType(2);

    connect(f.comboBoxShotImage, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &MVActivePatternAttributesWidgetController::applySettings);
    // Slots of one signal run in the order they were connected, so the pictures are refilled in
    // the new colour before applySettings reads which one is selected. Swapping the two
    // connections would let it read the old list.
    connect(f.comboBoxShotColor, &ComboColorBox::currentColorChanged, this,
            &MVActivePatternAttributesWidgetController::initShotImages);
    connect(f.comboBoxShotColor, &ComboColorBox::currentColorChanged, this,
            &MVActivePatternAttributesWidgetController::applySettings);
    connect(f.widgetShotSize, &DoubleValueWidget::valueChanged, this,
            &MVActivePatternAttributesWidgetController::applySettings);
    connect(f.comboBoxAttributeName, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &MVActivePatternAttributesWidgetController::comboBoxAttributeNameChanged);
    connect(f.comboBoxAttributeImage, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &MVActivePatternAttributesWidgetController::applySettings);
    connect(f.widgetAttributeSize, &DoubleValueWidget::valueChanged, this,
            &MVActivePatternAttributesWidgetController::applySettings);
    connect(f.widgetPalette, &MarkedPaletteLineWidget::paletteWidgetDoubleClicked, this,
            &MVActivePatternAttributesWidgetController::buttonEditPaletteClicked);
    connect(f.pushButtonEditPalette, &QPushButton::clicked, this,
            &MVActivePatternAttributesWidgetController::buttonEditPaletteClicked);
    connect(f.pushButtonShowHistogram, &QPushButton::clicked, this,
            &MVActivePatternAttributesWidgetController::buttonShowHistogramClicked);
    connect(f.checkBoxShowLabel, &QCheckBox::toggled, this,
            &MVActivePatternAttributesWidgetController::applySettings);
    connect(f.checkBoxShowLabel, &QCheckBox::toggled, f.labelColor, &QWidget::setEnabled);
    connect(f.checkBoxShowLabel, &QCheckBox::toggled, f.comboBoxLabelColor, &QWidget::setEnabled);
    connect(f.comboBoxLabelColor, &ComboColorBox::currentColorChanged, this,
            &MVActivePatternAttributesWidgetController::applySettings);
    connect(f.pushButtonReset, &QPushButton::clicked, this,
            &MVActivePatternAttributesWidgetController::buttonResetClicked);
    connect(d->histogram, &MVAttributesHistogramWidget::clipRangeChanged, this,
            &MVActivePatternAttributesWidgetController::histogramWidgetClipRangeChanged);
    connect(d->histogram, &MVAttributesHistogramWidget::columnCountChanged, this,
            &MVActivePatternAttributesWidgetController::histogramWidgetColumnCountChanged);
    connect(d->histogram, &MVAttributesHistogramWidget::attributeNameChanged, this,
            &MVActivePatternAttributesWidgetController::histogramWidgetAttributeNameChanged);
    SSAttributesManager *store = SSAttributesManager::instance(QString());
    connect(store, &SSAttributesManager::formatChanged, this,
            &MVActivePatternAttributesWidgetController::attributesFormatChanged);
    connect(store, &SSAttributesManager::parametersChanged, this,
            &MVActivePatternAttributesWidgetController::calculate);
    connectWindow();
    connect(TDTraceManager::instance(), &TDTraceManager::changed, this,
            &MVActivePatternAttributesWidgetController::calculate);
    initAttributeImages();
}

MVActivePatternAttributesWidgetController::~MVActivePatternAttributesWidgetController()
{
    // Page and histogram belong to the stacks they were put in; never shown, they are ours.
    if (d->page && !d->page->parent())
        delete d->page;
    if (d->histogram && !d->histogram->parent())
        delete d->histogram;
    delete d;
}

void MVActivePatternAttributesWidgetController::connectWindow()
{
    auto *view = qobject_cast<MVView *>(parent());
    if (!view)
        return;
    connect(view, &MVView::dbSettingsLoaded, this,
            &MVActivePatternAttributesWidgetController::settingsLoaded);
    connect(view, &MVView::dbSettingsSaved, this,
            &MVActivePatternAttributesWidgetController::settingsSaved);
}

QWidget *MVActivePatternAttributesWidgetController::page() const
{
    return d->page;
}

MVAttributesHistogramWidget *MVActivePatternAttributesWidgetController::histogramWidget() const
{
    return d->histogram;
}

// Returns null when there is no manager, or when its object is missing or of another type, so a
// slot has to test the result before using it. Looking it up on each call avoids holding a pointer
// to an object already deleted.
MVActivePatternAttributesObject *MVActivePatternAttributesWidgetController::patternObject() const
{
    MVObjectManager *manager = MVObjectManager::instance();
    return manager
        ? dynamic_cast<MVActivePatternAttributesObject *>(manager->activePatternAttributesObject())
        : nullptr;
}

void MVActivePatternAttributesWidgetController::updatePatternLayer()
{
    if (MVActivePatternAttributesObject *object = patternObject())
        updateLayer(object->id(), MVNameSpace::Modify);
}

void MVActivePatternAttributesWidgetController::showSettings(QStackedWidget *stack)
{
    showPage(stack, d->page);
    if (MVActivePatternAttributesObject *object = patternObject())
        setSettings(*object->patternSettings());
}

void MVActivePatternAttributesWidgetController::resetSettings()
{
    // The form is filled from a temporary that holds the defaults. The object's own settings are
    // then reset in place, which keeps their attribute names and current attribute; assigning the
    // temporary would lose both.
    setSettings(MVActivePatternAttributesSettings());
    if (MVActivePatternAttributesObject *object = patternObject())
        object->patternSettings()->reset();
}

void MVActivePatternAttributesWidgetController::showCommonSettings()
{
    MVActivePatternAttributesObject *object = patternObject();
    if (object && SSAttributesManager::instance(QString())->isOpen())
        selectAttribute(object->patternSettings()->currentAttributeName());
    auto *view = qobject_cast<MVView *>(parent());
    if (!view)
        return;
    QStackedWidget *stack = view->attributesHistogramStack();
    if (stack->indexOf(d->histogram) < 0)
        stack->addWidget(d->histogram);
    stack->setCurrentWidget(d->histogram);
}

void MVActivePatternAttributesWidgetController::setSettings(
    const MVActivePatternAttributesSettings &settings)
{
    Ui::MVActivePatternAttributesSettingsWidget &f = d->form;
    // The list of pictures has to exist before the stored type can be found in it.
    initShotImages(settings.shotColor());
    selectData(f.comboBoxShotImage, settings.shotImageType());
    {
        // applySettings stores the whole form at once. Without the blockers, setting the colour
        // here would call it while the later widgets still hold old values, and when the argument
        // is the object's own settings, as from showSettings, it would overwrite the values about
        // to be read.
        const QSignalBlocker color(f.comboBoxShotColor), size(f.widgetShotSize);
        f.comboBoxShotColor->setColor(settings.shotColor());
        f.widgetShotSize->setValue(settings.shotPointSize());
    }
    selectData(f.comboBoxAttributeImage, settings.attributeImageType());
    const QSignalBlocker size(f.widgetAttributeSize), show(f.checkBoxShowLabel),
        color(f.comboBoxLabelColor);
    f.widgetAttributeSize->setValue(settings.attributePointSize());
    f.checkBoxShowLabel->setChecked(settings.showLabel());
    f.comboBoxLabelColor->setColor(settings.labelColor());
    // The blocked toggled signal would normally do this, so the label's colour row is switched by
    // hand.
    f.labelColor->setEnabled(settings.showLabel());
    f.comboBoxLabelColor->setEnabled(settings.showLabel());
}

// Copies the symbol and label controls together into the object's settings, whichever one changed,
// and repaints. Palette, ranges and the attribute choice have paths of their own and are not
// touched. A box with no picture selected stores 0, since its currentData is then invalid.
void MVActivePatternAttributesWidgetController::applySettings()
{
    MVActivePatternAttributesObject *object = patternObject();
    if (!object)
        return;
    MVActivePatternAttributesSettings *settings = object->patternSettings();
    const Ui::MVActivePatternAttributesSettingsWidget &f = d->form;
    settings->setShotImageType(f.comboBoxShotImage->currentData().toInt());
    settings->setShotColor(f.comboBoxShotColor->color());
    settings->setShotPointSize(f.widgetShotSize->value());
    settings->setAttributeImageType(f.comboBoxAttributeImage->currentData().toInt());
    settings->setAttributePointSize(f.widgetAttributeSize->value());
    settings->setShowLabel(f.checkBoxShowLabel->isChecked());
    settings->setLabelColor(f.comboBoxLabelColor->color());
    updateLayer(object->id(), MVNameSpace::Modify);
}

void MVActivePatternAttributesWidgetController::initShotImages(const QColor &color)
{
    MVPointSymbol::fillImageList(d->form.comboBoxShotImage, color);
}

void MVActivePatternAttributesWidgetController::initAttributeImages()
{
    MVPointSymbol::fillImageList(d->form.comboBoxAttributeImage, Qt::black);
}

// The combo box, the histogram, loading and reset all choose an attribute through this method,
// which keeps the box, the settings and the histogram on the same name. The box is set with its
// signal blocked, since its slot would call this method again.
void MVActivePatternAttributesWidgetController::selectAttribute(const QString &name)
{
    selectData(d->form.comboBoxAttributeName, name);
    MVActivePatternAttributesObject *object = patternObject();
    if (!object)
        return;
    MVActivePatternAttributesSettings *settings = object->patternSettings();
    settings->setCurrentAttributeName(name);
    d->histogram->setAttributeName(name);
    d->histogram->setPalette(settings->palette(name));
    // An unknown name would yield the default count of a new entry, so the histogram keeps the
    // count it has.
    if (settings->hasAttribute(name))
        d->histogram->setColumnCount(settings->histogramColumnCount(name));
    calculate();
}

void MVActivePatternAttributesWidgetController::comboBoxAttributeNameChanged(int index)
{
    selectAttribute(d->form.comboBoxAttributeName->itemData(index).toString());
}

void MVActivePatternAttributesWidgetController::histogramWidgetAttributeNameChanged(
    const QString &name)
{
    selectAttribute(name);
    // calculate may have returned before reaching the layer because the mode is off, so the
    // repaint is asked for here too.
    updatePatternLayer();
}

void MVActivePatternAttributesWidgetController::histogramWidgetClipRangeChanged(double minimum,
                                                                                double maximum)
{
    MVActivePatternAttributesObject *object = patternObject();
    if (!object)
        return;
    MVActivePatternAttributesSettings *settings = object->patternSettings();
    // The limits only decide which points are drawn, so a repaint is enough. They last until the
    // next full run of calculate, which sets them back to the colour range.
    settings->setClipRange(d->histogram->attributeName(), minimum, maximum);
    updateLayer(object->id(), MVNameSpace::Modify);
}

void MVActivePatternAttributesWidgetController::histogramWidgetColumnCountChanged(int count)
{
    if (MVActivePatternAttributesObject *object = patternObject()) {
        MVActivePatternAttributesSettings *settings = object->patternSettings();
        settings->setHistogramColumnCount(d->histogram->attributeName(), count);
    }
}

void MVActivePatternAttributesWidgetController::buttonEditPaletteClicked()
{
    MVActivePatternAttributesObject *object = patternObject();
    if (!object)
        return;
    MVActivePatternAttributesSettings *settings = object->patternSettings();
    const QString name = settings->currentAttributeName();
    MarkedPaletteLineWidget *line = d->form.widgetPalette;
    DiscretePaletteDialog dialog(line);
    dialog.setPalette(settings->palette(name));
    dialog.setPaletteFileFilter(
        tr("Map View (Velmora QC) palette files (*.mpl);;Text files (*.txt);;All files (*)"));
    dialog.setPaletteHeaderString(MVNameSpace::paletteHeader());
    dialog.setWindowTitle(tr("Edit Palette"));
    if (mvRunDialog(&dialog) != QDialog::Accepted)
        return;
    settings->setPalette(name, dialog.palette());
    line->setPalette(dialog.palette());
    // The limits stay the same, but the new palette may have another number of classes: with 12
    // picks the count is 6. The settings must already hold the palette, as the count is read from
    // them.
    line->setRange(line->minimum(), line->maximum(), settings->paletteClassCount(name));
    d->histogram->setPalette(settings->palette(name));
    d->histogram->update();
    updateLayer(object->id(), MVNameSpace::Modify);
}

void MVActivePatternAttributesWidgetController::buttonShowHistogramClicked()
{
    auto *view = qobject_cast<MVView *>(parent());
    // A child stays invisible while its parent is hidden, so the parent is shown rather than the
    // stack.
    if (view && view->attributesHistogramStack()->parentWidget())
        view->attributesHistogramStack()->parentWidget()->show();
}

void MVActivePatternAttributesWidgetController::buttonResetClicked()
{
    resetSettings();
    // Writes the default form back and repaints. selectAttribute then hands the default palette to
    // the histogram and starts a new calculation, neither of which applySettings does.
    applySettings();
    if (MVActivePatternAttributesObject *object = patternObject())
        selectAttribute(object->patternSettings()->currentAttributeName());
}

void MVActivePatternAttributesWidgetController::attributesFormatChanged()
{
    MVActivePatternAttributesObject *object = patternObject();
    if (!object)
        return;
    MVActivePatternAttributesSettings *settings = object->patternSettings();
    SSAttributesManager *store = SSAttributesManager::instance(QString());
    const AttributesFormat words =
        store->attributeWords(store->tableFormat(AttributesNameSpace::GeophysicalFormat));
    // Starting from the present names keeps their order and entries. With names A and B and a
    // table holding B and a numeric C, C is appended, A is removed below, and setAttributeNames
    // gets B and C. B then keeps its palette and range, and C starts with defaults.
    QStringList names = settings->attributeNames();
    for (const AttributeWord &word : words) {
        const int coding = word.dataCoding();
        const bool numeric = coding == 1 || coding == 2 || coding == 4;
        const bool shown = word.type() != AttributesNameSpace::TraceCountAttribute
            && word.type() != AttributesNameSpace::HeaderWordAttribute;
        if (numeric && shown && !names.contains(word.name()))
            names.append(word.name());
    }
    names.erase(std::remove_if(names.begin(), names.end(),
                               [&words](const QString &name) { return !words.contains(name); }),
                names.end());
    settings->setAttributeNames(names);

    QComboBox *box = d->form.comboBoxAttributeName;
    QStringList texts;
    {
        const QSignalBlocker blocker(box);
        box->clear();
        for (const QString &name : names) {
            texts.append(words[name].realName());
            box->addItem(texts.last(), name);
        }
        // Adding the first item to an empty box selects it. Going back to -1 makes the selection
        // at the end a real change, so currentIndexChanged fires and selectAttribute runs even
        // when the new index is 0.
        box->setCurrentIndex(-1);
    }
    d->histogram->setItems(names, texts);
    QString current = settings->currentAttributeName();
    if (!names.contains(current))
        current = names.value(0);
    // Stored here because with an empty box the index stays -1, no signal comes and
    // selectAttribute does not run.
    settings->setCurrentAttributeName(current);
    box->setCurrentIndex(box->findData(current));
}

void MVActivePatternAttributesWidgetController::settingsLoaded()
{
    const bool receivers = SSAttributesManager::instance(QString())->keysFormat().isReceiverKeys();
    d->form.labelShot->setText(receivers ? tr("Receiver:") : tr("Shot:"));
    d->page->setEnabled(true);
    if (MVActivePatternAttributesObject *object = patternObject())
        selectAttribute(object->patternSettings()->currentAttributeName());
}

void MVActivePatternAttributesWidgetController::settingsSaved()
{
    d->page->setEnabled(false);
    d->histogram->update();
    // Dropping all names also drops their palettes, ranges and column counts. A write after this
    // point would no longer contain them, so this has to wait for the saved signal.
    if (MVActivePatternAttributesObject *object = patternObject())
        object->patternSettings()->setAttributeNames(QStringList());
}

// Shows the text in place of the palette line. An empty text brings the palette line back, so just
// one of the two is switched on at a time.
void MVActivePatternAttributesWidgetController::showMessage(const QString &text)
{
    d->form.widgetPalette->setVisible(text.isEmpty());
    d->form.widgetText->setVisible(!text.isEmpty());
    d->form.widgetText->setText(text);
}

void MVActivePatternAttributesWidgetController::calculate()
{
    auto *view = qobject_cast<MVView *>(parent());
    MVActivePatternAttributesObject *object = patternObject();
    if (!view || !view->isActivePatternAttributesModeActivated() || !object)
        return;
    const BusyCursor busy;
    MVActivePatternAttributesLayer *layer = object->patternLayer();
    MVActivePatternAttributesSettings *settings = object->patternSettings();
    const QString name = settings->currentAttributeName();
    SSAttributesManager *store = SSAttributesManager::instance(QString());
    const AttributesFormat words =
        store->attributeWords(store->tableFormat(AttributesNameSpace::GeophysicalFormat));

    MVActivePatternAttributesCalculator::Result result;
    const int id = store->activatedObjectId();
    // A negative id means that no seismogram is active. The result then stays empty, which clears
    // the layer through the same steps as a successful run.
    if (id >= 0)
        result = d->calculator.calculate(calculationInput(words, name, id));
    // A name that cannot be run (no such word, or no parameters) clears the layer, as no
    // seismogram does, and says so whatever range the name has.
    const bool unrunnable = id >= 0 && !result.calculated;
    if (unrunnable)
        result = MVActivePatternAttributesCalculator::Result();
    layer->setCentrePoint(result.centre);
    // Must precede the range below, because setPoints is what updates the layer's minimum and
    // maximum.
    layer->setPoints(result.points);
    layer->setLabelText(result.label);
    layer->setHasPoints(id >= 0 && !result.points.isEmpty());

    // Values from 2 to 8 give the range 2 to 8; with a custom range of 0 to 5, that range wins.
    // The same pair becomes the clip limits, so in the second case points above 5 are not drawn.
    // The limits are stored before updateLayer because the layer uses them to choose its points.
    const bool custom = settings->applyCustomRange(name);
    const double min = custom ? settings->minimum(name) : layer->minimumValue();
    const double max = custom ? settings->maximum(name) : layer->maximumValue();
    settings->setClipRange(name, min, max);
    updateLayer(object->id(), MVNameSpace::Modify);
    const QString shownName = words.contains(name) ? words[name].realName() : name;
    // The empty name tells showRange that nothing was calculated, while shownName still names the
    // attribute in the message.
    showRange(unrunnable ? QString() : name, shownName, min, max);
}

MVActivePatternAttributesCalculator::Input
MVActivePatternAttributesWidgetController::calculationInput(const AttributesFormat &words,
                                                            const QString &name,
                                                            int datasetId) const
{
    SSAttributesManager *store = SSAttributesManager::instance(QString());
    TDTraceManager *traces = TDTraceManager::instance();
    MVActivePatternAttributesCalculator::Input input;
    input.traces = traces->rawTraces();
    input.words = words;
    input.geophysical = store->parameters(AttributesNameSpace::GeophysicalFormat);
    input.technical = store->parameters(AttributesNameSpace::TechnicalFormat);
    input.name = name;
    input.sampleRate = traces->sampleRate();
    input.sampleCount = traces->sampleCount();
    input.keysFormat = store->keysFormat();
    // Reads the format copied in the line above, so the two must stay in this order.
    input.receiverKeys = input.keysFormat.isReceiverKeys();
    input.keys = store->activatedKeys();
    input.labelHead = labelHead(datasetId);
    return input;
}

void MVActivePatternAttributesWidgetController::showRange(const QString &name,
                                                          const QString &shownName, double min,
                                                          double max)
{
    // When there are no points, or only blank values, the layer's range is blank, and the maximum
    // gives that away. A custom range hides it, and the palette is then shown with that range.
    if (name.isEmpty() || fuzzyCompare(max, Blank)) {
        showMessage(tr("Attribute '%1' is not calculated").arg(shownName));
    } else if (fuzzyCompare(min, max)) {
        // A range without width leaves nothing to spread the colours over, so the single value is
        // written out instead. The L in %L2 formats it by the locale: 2.5 becomes 2.500 or 2,500.
        showMessage(tr("All values of attribute '%1' are equivalent '%L2'")
                        .arg(shownName)
                        .arg(min, 0, 'f', 3));
    } else {
        showMessage(QString());
        MVActivePatternAttributesSettings *settings = patternObject()->patternSettings();
        d->form.widgetPalette->setPalette(settings->palette(name));
        d->form.widgetPalette->setRange(min, max, settings->paletteClassCount(name));
    }
    // The histogram receives the range in all three cases, so it does not go on showing that of
    // the previous attribute.
    d->histogram->setRange(min, max);
    d->histogram->setClipRange(min, max);
    d->histogram->update();
}
