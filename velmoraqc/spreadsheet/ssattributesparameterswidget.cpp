/*
 * Keeps a format, its parameter records, a list entry per record and an editing page per entry in
 * step. setFormat() comes first, then setParameters() builds the entries and pages through
 * addAttribute(). Selecting an entry shows its page and carries the open kind of tab over to it.
 * Edits live in the pages until parameters() or format() writes them into the records. Adding,
 * removing and clearing words change the format, the records and the entries together, and
 * dropEntry() is the one place where a page leaves the lookup maps.
 */
#include "ssattributesparameterswidget.h"
#include "ui_ssattributesparameterswidget.h"

#include "amplitudesratioparameters.h"
#include "ssaddattributeworddialog.h"
#include "ssattributesmanager.h"
#include "ssattriubutenamedelegate.h"
#include "sscommonparametersformwidget.h"
#include "ssqualitycoefficientcommonparameterswidget.h"
#include "ssqualitycoefficientparametersformwidget.h"
#include "ssspectrumwindowscommonparameterswidget.h"
#include "sswindowlist.h"
#include "sswindowsparametersformwidget.h"

#include <QMultiMap>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTabWidget>

using namespace AttributesNameSpace;

// addAttribute() fills the four maps and dropEntry() empties them. They hold plain pointers, so an
// item, page or form must be out of them before it is deleted.
class SSAttributesParametersWidget::Private
{
public:
    using Key = QPair<int, QString>; // record kind, word name

    SSAttributeParametersWidget *pageOf(const AttributeWordParameters *record) const
    {
        // Goes from record to item to page. A record without an entry yields a null item and then
        // a null page, which forEachPage() skips.
        return pageOfItem.value(itemOfAttribute.value(Key(record->type(), record->name())));
    }

    // Every page with its record, in list order.
    template<typename Use> void forEachPage(Use use) const
    {
        for (AttributeWordParameters *record : records) {
            if (SSAttributeParametersWidget *page = pageOf(record))
                use(record, page);
        }
    }

    AttributesFormat format;
    AttributesParameters records;
    QHash<QListWidgetItem *, SSAttributeParametersWidget *> pageOfItem;
    QMap<Key, QListWidgetItem *> itemOfAttribute;
    // The page shown last, whose open tab decides which tab the next page opens. Null when no page
    // is shown.
    SSAttributeParametersWidget *referencePage = nullptr;
    QMultiMap<int, QWidget *> formsByKind;
    QHash<QWidget *, QTabWidget *> tabsOfForm;
};

namespace {

// The kind a tab's form edits: the common form 1, the windows form 2, else the page's kind.
int formKind(QWidget *form, const SSAttributeParametersWidget *page)
{
    // The shared forms are tested first, because they also sit on pages of other kinds: the
    // windows form on a spectrum page counts as WindowsKind, and only that page's own form as
    // SpectrumKind.
    if (dynamic_cast<SSCommonParametersFormWidget *>(form))
        return WordKind;
    if (dynamic_cast<SSWindowsParametersFormWidget *>(form))
        return WindowsKind;
    return page->parametersType();
}

bool isQualityInput(int type)
{
    // These types must match the three branches of updateQualityChoices() and the three name lists
    // filled in addAttribute().
    return type == SignalNoiseAttribute || type == SpectrumWidthAttribute
        || type == DominantFrequencyAttribute;
}

} // namespace

SSAttributesParametersWidget::SSAttributesParametersWidget(QWidget *parent)
    : QWidget(parent)
    , d(new Private)
    , ui(new Ui::SSAttributesParametersWidget)
{
    ui->setupUi(this);
    // The delegate gets the address of d->format. The format is therefore changed in place, never
    // replaced by another object, for as long as d lives.
    ui->pListWidget->setItemDelegate(new SSAttriubuteNameDelegate(&d->format, ui->pListWidget));
    connect(ui->pListWidget, &QListWidget::currentItemChanged, this,
            &SSAttributesParametersWidget::listWidgetCurrentItemChanged);
    connect(ui->pToolButtonAddAttribute, &QToolButton::clicked, this,
            &SSAttributesParametersWidget::toolButtonAddAttributeClicked);
    connect(ui->pToolButtonRemoveAttribute, &QToolButton::clicked, this,
            &SSAttributesParametersWidget::toolButtonRemoveAttributeClicked);
    connect(ui->pToolButtonClearAttributes, &QToolButton::clicked, this,
            &SSAttributesParametersWidget::toolButtonClearAttributesClicked);
}

SSAttributesParametersWidget::~SSAttributesParametersWidget()
{
    // The pages go with the stacked widget; the records are ours.
    d->records.deleteAll();
    delete ui;
    delete d;
}

AttributeWordParameters *
SSAttributesParametersWidget::createWordParameters(const AttributeWord &word)
{
    ParametersType kind = NoneKind;
    switch (word.type()) {
    case AmplitudeAttribute:
        kind = AmplitudeKind;
        break;
    case SpectrumWidthAttribute:
    case DominantFrequencyAttribute:
    case LowCutFrequencyAttribute:
    case HighCutFrequencyAttribute:
        // All four frequency types share one kind of record, so a page of this kind does not tell
        // which of them its word is.
        kind = SpectrumKind;
        break;
    case SignalNoiseAttribute:
        kind = SignalNoiseKind;
        break;
    case QualityCoefficientAttribute:
        kind = QualityCoefficientKind;
        break;
    case AmplitudesRatioAttribute:
        kind = AmplitudesRatioKind;
        break;
    case HeaderWordAttribute:
        kind = HeaderWordKind;
        break;
    default:
        return nullptr;
    }
    AttributeWordParameters *record = SSAttributesManager::createParameters(kind);
    record->setName(word.name());
    SSWindowList::setEnabledWindows(record);
    return record;
}

void SSAttributesParametersWidget::setFormat(const AttributesFormat &format)
{
    // Only stores the words. Entries and pages already built keep what they show until
    // setParameters() rebuilds them.
    d->format = format;
}

void SSAttributesParametersWidget::setParameters(const AttributesParameters &parameters)
{
    // The held records are deleted before the new ones are read, so the argument must not contain
    // any of them, such as the list that parameters() returned.
    d->records.deleteAll();
    dropAllEntries();
    d->records = parameters;
    for (AttributeWordParameters *record : parameters)
        addAttribute(d->format[record->name()], record);
    // Selecting the first row runs listWidgetCurrentItemChanged(), which shows the first page.
    // With no records the empty page from dropAllEntries() stays.
    if (ui->pListWidget->count() > 0)
        ui->pListWidget->setCurrentRow(0);
}

AttributesParameters SSAttributesParametersWidget::parameters()
{
    d->forEachPage([](AttributeWordParameters *record, SSAttributeParametersWidget *page) {
        page->applyParameters(record);
    });
    return d->records;
}

AttributesFormat SSAttributesParametersWidget::format()
{
    // Called for its effect: it writes the pages into the records, so the ratio type read below is
    // the one now on the page.
    parameters();
    for (AttributeWord &word : d->format) {
        if (word.type() != AmplitudesRatioAttribute)
            continue;
        // A ratio word without a record gives a null pointer here and keeps its units.
        if (auto *ratio = dynamic_cast<AmplitudesRatioParameters *>(d->records.value(word.name())))
            word.setUnits(units(AmplitudesRatioAttribute, int(ratio->amplitudesRatioType())));
    }
    return d->format;
}

void SSAttributesParametersWidget::setAddRemoveVisible(bool visible)
{
    ui->pWidgetAddAttributes->setVisible(visible);
}

void SSAttributesParametersWidget::addAttribute(const AttributeWord &word,
                                                AttributeWordParameters *record)
{
    const int kind = record->type();
    SSAttributeParametersWidget *page =
        SSAttributeParametersWidget::create(kind, ui->pStackedWidget);
    if (SSCommonParametersFormWidget *common = page->commonForm()) {
        // The form is adapted to the word before the record is loaded. Header words get mode 2
        // with either kind of record, the two zero-trace types get mode 1, and other words keep
        // the form's initial mode.
        common->setDecimalsVisible(word.dataCoding() == 2 || word.dataCoding() == 4);
        if ((kind == WordKind && word.type() == HeaderWordAttribute) || kind == HeaderWordKind)
            common->setMode(2);
        else if (kind == WordKind
                 && (word.type() == ZeroTracesAttribute
                     || word.type() == ZeroNoiseTracesPercentAttribute))
            common->setMode(1);
    }
    // A page that can pass its settings on only emits a signal. The slot of this widget then
    // spreads them over the other entries' pages, which the page itself does not know.
    if (auto *windows = dynamic_cast<SSWindowsParametersWidget *>(page))
        connect(windows, &SSWindowsParametersWidget::applyWindowIds, this,
                &SSAttributesParametersWidget::applyWindowIds);
    if (auto *spectrum = dynamic_cast<SSSpectrumWindowsCommonParametersWidget *>(page))
        connect(spectrum, &SSSpectrumWindowsCommonParametersWidget::applySpectrumParameters, this,
                &SSAttributesParametersWidget::applySpectrumParameters);
    if (auto *quality = dynamic_cast<SSQualityCoefficientCommonParametersWidget *>(page)) {
        // Names come from d->format, so a newly added word must already be in it when its page is
        // built.
        const auto namesOf = [this](int type) {
            QStringList names;
            for (const AttributeWord &w : d->format)
                if (w.type() == type)
                    names.append(w.name());
            return names;
        };
        quality->form()->setSignalNoiseNames(namesOf(SignalNoiseAttribute), d->format);
        quality->form()->setSpectrumWidthNames(namesOf(SpectrumWidthAttribute), d->format);
        quality->form()->setDominantFrequencyNames(namesOf(DominantFrequencyAttribute), d->format);
    }
    QTabWidget *tabs = page->tabWidget();
    for (int i = 0; i < tabs->count(); ++i) {
        // Registers each tab by kind, so that listWidgetCurrentItemChanged() can open the matching
        // tab on all pages at once.
        d->formsByKind.insert(formKind(tabs->widget(i), page), tabs->widget(i));
        d->tabsOfForm.insert(tabs->widget(i), tabs);
    }
    page->setParameters(record);
    page->hide();

    auto *item = new QListWidgetItem;
    SSAttriubuteNameDelegate::setWord(item, word);
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    ui->pListWidget->addItem(item);
    // However the splitter is dragged, the list keeps its names whole.
    QListWidget *list = ui->pListWidget;
    // Text width plus both frame edges plus the scroll bar: a 120 pixel name with a 1 pixel frame
    // and a 17 pixel bar gives 120 + 2 + 17 = 139.
    list->setMinimumWidth(list->sizeHintForColumn(0) + 2 * list->frameWidth()
                          + list->verticalScrollBar()->sizeHint().width());
    d->pageOfItem.insert(item, page);
    // Kind and name together must be unique: a second record with the same pair would take over
    // this key, and pageOf() would reach only the later page.
    d->itemOfAttribute.insert(Private::Key(kind, word.name()), item);
}

void SSAttributesParametersWidget::dropEntry(QListWidgetItem *item)
{
    SSAttributeParametersWidget *page = d->pageOfItem.take(item);
    // erase() returns the following iterator, so the loop steps on by itself only when nothing was
    // erased.
    for (auto it = d->itemOfAttribute.begin(); it != d->itemOfAttribute.end();) {
        it = it.value() == item ? d->itemOfAttribute.erase(it) : std::next(it);
    }
    // Cleared before the item is deleted, because that deletion can run the selection slot, which
    // reads the reference page's tabs.
    if (d->referencePage == page)
        d->referencePage = nullptr;
    if (page) {
        QTabWidget *tabs = page->tabWidget();
        for (int i = 0; i < tabs->count(); ++i) {
            QWidget *form = tabs->widget(i);
            d->tabsOfForm.remove(form);
            for (auto it = d->formsByKind.begin(); it != d->formsByKind.end();)
                it = it.value() == form ? d->formsByKind.erase(it) : std::next(it);
        }
    }
    delete item; // makes another entry current while the page still exists
    delete page;
}

void SSAttributesParametersWidget::listWidgetCurrentItemChanged(QListWidgetItem *item)
{
    SSAttributeParametersWidget *page = item ? d->pageOfItem.value(item) : nullptr;
    ui->pToolButtonRemoveAttribute->setEnabled(item);
    ui->pToolButtonClearAttributes->setEnabled(item);
    if (!page) {
        d->referencePage = nullptr;
        ui->pStackedWidget->setCurrentWidget(ui->pWidgetEmpty);
        return;
    }
    // A page joins the stack when its entry is first selected.
    if (ui->pStackedWidget->indexOf(page) < 0)
        ui->pStackedWidget->addWidget(page);
    ui->pStackedWidget->setCurrentWidget(page);
    // With no earlier page the new one is its own reference, so its own open tab sets the kind.
    if (!d->referencePage)
        d->referencePage = page;
    // The same kind of tab stays open from one word to the next.
    const int kind = d->formsByKind.key(d->referencePage->tabWidget()->currentWidget(), 0);
    // Leaving a page with its windows tab open gives kind 2, and every page that has a windows
    // form turns to it, shown or not. A page without one keeps its tab, and as the next reference
    // passes on that tab's kind instead.
    for (QWidget *form : d->formsByKind.values(kind)) {
        QTabWidget *tabs = d->tabsOfForm.value(form);
        // Keeps the tab widgets from announcing a change the user did not make.
        const QSignalBlocker blocker(tabs);
        tabs->setCurrentWidget(form);
    }
    d->referencePage = page;
}

void SSAttributesParametersWidget::updateQualityChoices(const AttributeWord &word, bool add)
{
    // Starts from the names each form offers now and sets the changed list again. The format must
    // still or already contain the word: it is appended before an addition and removed only after
    // a withdrawal.
    d->forEachPage([&](AttributeWordParameters *, SSAttributeParametersWidget *page) {
        auto *quality = dynamic_cast<SSQualityCoefficientCommonParametersWidget *>(page);
        if (!quality)
            return;
        SSQualityCoefficientParametersFormWidget *form = quality->form();
        const auto update = [&](QStringList names) {
            if (add)
                names.append(word.name());
            else
                names.removeAll(word.name());
            return names;
        };
        if (word.type() == SignalNoiseAttribute)
            form->setSignalNoiseNames(update(form->signalNoiseNames()), d->format);
        else if (word.type() == SpectrumWidthAttribute)
            form->setSpectrumWidthNames(update(form->spectrumWidthNames()), d->format);
        else if (word.type() == DominantFrequencyAttribute)
            form->setDominantFrequencyNames(update(form->dominantFrequencyNames()), d->format);
    });
}

void SSAttributesParametersWidget::toolButtonAddAttributeClicked()
{
    AttributeWord word;
    if (!SSAddAttributeWordDialog::askNewWord(d->format, &word, this))
        return;
    const auto type = AttributeType(word.type());
    AttributeWordParameters *record = createWordParameters(word);
    // Left before anything is stored, so a type without a record kind leaves format, records and
    // list unchanged.
    if (!record)
        return;
    d->format.append(word);
    if (isQualityInput(type))
        updateQualityChoices(word, true);
    d->records.append(record);
    addAttribute(word, record);
    // The new entry is last, and selecting it brings up its page.
    ui->pListWidget->setCurrentRow(ui->pListWidget->count() - 1);
}

void SSAttributesParametersWidget::toolButtonRemoveAttributeClicked()
{
    QListWidgetItem *item = ui->pListWidget->currentItem();
    // A copy, because dropEntry() erases the map entry. With no current item the lookup gives an
    // empty name and the slot stops.
    const Private::Key key = d->itemOfAttribute.key(item);
    if (!item || key.second.isEmpty())
        return;
    // Copied as well, since the word is needed for the quality pages and then leaves the format.
    const AttributeWord word = d->format[key.second];
    if (isQualityInput(word.type()))
        updateQualityChoices(word, false);
    const int index = d->records.index(key.second);
    // The record can go before its page, because dropEntry() and the selection slot work on items
    // and pages and do not read records.
    if (index >= 0)
        delete d->records.takeAt(index);
    const int position = d->format.index(key.second);
    if (position >= 0)
        d->format.removeAt(position);
    dropEntry(item);
}

void SSAttributesParametersWidget::toolButtonClearAttributesClicked()
{
    // Has to run before deleteAll(), as it reads the names from the records. Words of the format
    // that have no record here stay in it.
    for (AttributeWordParameters *record : d->records) {
        const int position = d->format.index(record->name());
        if (position >= 0)
            d->format.removeAt(position);
    }
    d->records.deleteAll();
    dropAllEntries();
}

void SSAttributesParametersWidget::dropAllEntries()
{
    {
        // Without the blocker each deleted current item would select a neighbour and show a page
        // that is about to go. The single call after the block sets the empty state instead.
        const QSignalBlocker blocker(ui->pListWidget);
        while (ui->pListWidget->count() > 0)
            dropEntry(ui->pListWidget->item(ui->pListWidget->count() - 1));
    }
    listWidgetCurrentItemChanged(nullptr);
}

void SSAttributesParametersWidget::applyWindowIds(QList<int> ids)
{
    d->forEachPage([&ids](AttributeWordParameters *record, SSAttributeParametersWidget *page) {
        // The range guards the static_cast: each kind whose value lies between these two must have
        // a page derived from SSWindowsParametersWidget. Keep that true when kinds are added or
        // reordered.
        if (record->type() >= WindowsKind && record->type() <= SignalNoiseKind)
            static_cast<SSWindowsParametersWidget *>(page)->setWindowIds(ids);
    });
}

void SSAttributesParametersWidget::applySpectrumParameters(
    float smoothingWindowLength, bool applySmoothingWindowLength, int measurementLevel,
    SpectrumParameters::AlgorithmType algorithmType)
{
    d->forEachPage([&](AttributeWordParameters *record, SSAttributeParametersWidget *page) {
        if (record->type() != SpectrumKind)
            return;
        // A temporary record picks up what the page shows, including edits not yet applied. Four
        // values are replaced and the rest goes back unchanged, so each word keeps its other
        // settings. The stored record changes only when parameters() applies the page.
        SpectrumParameters shown;
        page->applyParameters(&shown);
        shown.setSmoothingWindowLength(smoothingWindowLength);
        shown.setApplySmoothingWindowLength(applySmoothingWindowLength);
        shown.setMeasurementLevel(measurementLevel);
        shown.setAlgorithmType(algorithmType);
        page->setParameters(&shown);
    });
}

void SSAttributesParametersWidget::reset()
{
    // Covers every page, not just the visible one. The records take over the reset values at the
    // next parameters() or format().
    d->forEachPage([](AttributeWordParameters *, SSAttributeParametersWidget *page) {
        page->resetParameters();
    });
}
