/*
 * Edits attribute words held in three parallel lists: the format, the parameters and the rows of
 * the list widget, where one index means the same word. Selecting a row first stores the edited
 * fields of the word shown before, then fills the pages from the new one. d->currentIndex says
 * which word the pages belong to; code that removes or replaces words sets it to -1 before
 * selecting a row, so that old page values do not reach another word. Rows are added and removed
 * with signals blocked, followed by selectRow(), which brings the pages up to date once.
 */
#include "mvgeometryattributesparametersdialog.h"
#include "ui_mvgeometryattributesparametersdialog.h"

#include "mvaddgeometryattributeworddialog.h"
#include "mvdialogrunner.h"

#include <objectname.h>
#include <offsetlimitationparameters.h>
#include <prompter.h>
#include <ssattributesmanager.h>
#include <uniquetextdelegate.h>

#include <QSet>
#include <QSignalBlocker>

#include <algorithm>

namespace {

// The values are page indexes of the stacked widget, and are also stored as tab data to tell which
// page a tab opens.
enum Page { CommonPage = 0, OffsetLimitationPage = 1, EmptyPage = 2 };

// Upper limit of both offset boxes. A larger stored offset is shown as 50000, but the word keeps
// its value unless the user edits that box.
const int MaximumOffset = 50000;

// The kind is checked before the cast, so a null result means there is no word or it has no offset
// window.
OffsetLimitationParameters *offsetLimitation(GeometryAttributeWordParameters *word)
{
    return word && word->kind() == GeometryAttributeWordParameters::OffsetLimitationKind
        ? static_cast<OffsetLimitationParameters *>(word)
        : nullptr;
}

} // namespace

struct MVGeometryAttributesParametersDialogPrivate
{
    GeoFormat format;
    GeometryAttributesParameters parameters;
    // Index of the word whose values the pages hold; -1 when there is nothing to write back.
    int currentIndex = -1;
    // Word objects created by this dialog. Membership decides whether drop() may delete one.
    QSet<GeometryAttributeWordParameters *> made;
    // The page fields the user changed since the current word was shown.
    bool enabledEdited = false;
    bool limitationEdited = false;
    bool minimumEdited = false;
    bool maximumEdited = false;
};

MVGeometryAttributesParametersDialog::MVGeometryAttributesParametersDialog(QWidget *parent)
    : MVAbstractGeometryAttributesParametersDialog(parent)
    , ui(new Ui::MVGeometryAttributesParametersDialog)
    , d(new MVGeometryAttributesParametersDialogPrivate)
{
    ui->setupUi(this);
    ui->pSplitter->setStretchFactor(1, 1);
    // The pages' pane is never narrower than its tabs, and takes what the list does not need.
    ui->pTabBar->setUsesScrollButtons(false);
    ui->pTabBar->setExpanding(false);
    ui->pSplitter->setSizes({ 200, width() - 200 });
    // A view does not take ownership of its delegate, so the list is made its parent.
    auto *delegate = new UniqueTextDelegate(ui->pListWidget);
    delegate->setPattern(objectNamePattern);
    ui->pListWidget->setItemDelegate(delegate);
    connect(ui->pListWidget, &QListWidget::currentRowChanged, this,
            &MVGeometryAttributesParametersDialog::listWidgetCurrentRowChanged);
    connect(ui->pToolButtonAdd, &QToolButton::clicked, this,
            &MVGeometryAttributesParametersDialog::toolButtonAddClicked);
    connect(ui->pToolButtonRemove, &QToolButton::clicked, this,
            &MVGeometryAttributesParametersDialog::toolButtonRemoveClicked);
    connect(ui->pToolButtonClear, &QToolButton::clicked, this,
            &MVGeometryAttributesParametersDialog::toolButtonClearClicked);
    connect(ui->pTabBar, &QTabBar::currentChanged, this,
            &MVGeometryAttributesParametersDialog::tabBarCurrentChanged);
    connect(ui->pSpinBoxMinimumOffset, qOverload<int>(&QSpinBox::valueChanged), this,
            &MVGeometryAttributesParametersDialog::spinBoxMinimumOffsetValueChanged);
    connect(ui->pSpinBoxMaximumOffset, qOverload<int>(&QSpinBox::valueChanged), this,
            &MVGeometryAttributesParametersDialog::spinBoxMaximumOffsetValueChanged);
    connect(ui->pPushButtonResetParameters, &QPushButton::clicked, this,
            &MVGeometryAttributesParametersDialog::pushButtonResetParametersClicked);
    connect(ui->pPushButtonSetDefaultList, &QPushButton::clicked, this,
            &MVGeometryAttributesParametersDialog::pushButtonSetDefaultListClicked);
    // toggled is also emitted when code changes the box, so showWord() blocks the signals while it
    // fills the page.
    connect(ui->pCheckBoxEnabled, &QCheckBox::toggled, this, [this] { d->enabledEdited = true; });
    connect(ui->pCheckBoxEnableOffsetLimitation, &QCheckBox::toggled, this,
            [this] { d->limitationEdited = true; });
}

MVGeometryAttributesParametersDialog::~MVGeometryAttributesParametersDialog()
{
    delete d;
    delete ui;
}

void MVGeometryAttributesParametersDialog::setFormatAndParameters(
    const GeoFormat &format, const GeometryAttributesParameters &parameters)
{
    load(format, parameters);
}

GeoFormat MVGeometryAttributesParametersDialog::format() const
{
    // Names edited in the list live only in its rows until they are copied into the format here,
    // row by row.
    for (int i = 0; i < d->format.size() && i < ui->pListWidget->count(); ++i)
        d->format[i].setRealName(ui->pListWidget->item(i)->text());
    return d->format;
}

GeometryAttributesParameters MVGeometryAttributesParametersDialog::parameters()
{
    // The word on the pages may have edits not yet written, as they are otherwise stored only when
    // the row changes.
    storePages();
    return d->parameters;
}

void MVGeometryAttributesParametersDialog::load(const GeoFormat &format,
                                                const GeometryAttributesParameters &parameters)
{
    // Objects that are also in the new list must survive, so only those missing from it are
    // dropped. This has to happen before d->parameters is overwritten.
    for (GeometryAttributeWordParameters *word : qAsConst(d->parameters)) {
        if (std::find(parameters.cbegin(), parameters.cend(), word) == parameters.cend())
            drop(word);
    }
    d->format = format;
    d->parameters = parameters;
    // The pages still show a word of the old list; with an index left here, selectRow() would
    // store its edits into the new list.
    d->currentIndex = -1;
    {
        const QSignalBlocker blocker(ui->pListWidget);
        ui->pListWidget->clear();
        for (const GeoWord &word : format)
            appendRow(word.realName());
    }
    selectRow(format.isEmpty() ? -1 : 0);
    updateButtons();
}

void MVGeometryAttributesParametersDialog::appendRow(const QString &text)
{
    // Giving the list as parent already appends the item. List items are not editable by default,
    // hence the flag.
    auto *item = new QListWidgetItem(text, ui->pListWidget);
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    item->setData(EditableRole, true);
}

void MVGeometryAttributesParametersDialog::selectRow(int row)
{
    // setCurrentRow() emits nothing when the row stays the same. After a removal or a reload row 0
    // can be current already while holding another word, so the slot is called directly.
    if (ui->pListWidget->currentRow() == row)
        listWidgetCurrentRowChanged(row);
    else
        ui->pListWidget->setCurrentRow(row);
}

void MVGeometryAttributesParametersDialog::listWidgetCurrentRowChanged(int row)
{
    ui->pToolButtonRemove->setEnabled(row >= 0);
    // Runs while d->currentIndex still names the previous word; the index moves on to the new row
    // only at the end.
    storePages();
    const int remembered = ui->pTabBar->currentIndex();
    {
        // Rebuilding the tabs would otherwise emit currentChanged and switch the stacked page at
        // each step.
        const QSignalBlocker blocker(ui->pTabBar);
        while (ui->pTabBar->count() > 0)
            ui->pTabBar->removeTab(0);
        if (row >= 0) {
            showWord(row);
            ui->pTabBar->setCurrentIndex(remembered);
        }
    }
    if (row < 0) {
        ui->pStackedWidget->setCurrentIndex(EmptyPage);
    } else {
        // The user stays on the same tab from word to word. If the offset tab (1) was open and the
        // new word has only the common tab, tabData(1) is invalid and the common page is shown.
        const QVariant page = ui->pTabBar->tabData(remembered);
        ui->pStackedWidget->setCurrentIndex(page.isValid() ? page.toInt() : CommonPage);
    }
    d->currentIndex = row;
}

void MVGeometryAttributesParametersDialog::showWord(int index)
{
    GeometryAttributeWordParameters *word = d->parameters.at(index);
    // Filling the boxes must not count as a user edit, nor let the offset slots narrow the ranges
    // halfway. The blockers last until the function ends.
    const QSignalBlocker enabled(ui->pCheckBoxEnabled);
    const QSignalBlocker limitation(ui->pCheckBoxEnableOffsetLimitation);
    const QSignalBlocker minimum(ui->pSpinBoxMinimumOffset);
    const QSignalBlocker maximum(ui->pSpinBoxMaximumOffset);
    ui->pTabBar->setTabData(ui->pTabBar->addTab(tr("Common Parameters")), CommonPage);
    ui->pCheckBoxEnabled->setChecked(word->isEnabled());
    if (const OffsetLimitationParameters *window = offsetLimitation(word)) {
        ui->pTabBar->setTabData(ui->pTabBar->addTab(tr("Offset Limitation Parameters")),
                                OffsetLimitationPage);
        ui->pCheckBoxEnableOffsetLimitation->setChecked(window->isEnableOffsetLimitation());
        setOffsetsEnabled(window->isEnableOffsetLimitation());
        // Both boxes take the whole range first, so that neither value is cut to the other's.
        ui->pSpinBoxMinimumOffset->setRange(0, MaximumOffset);
        ui->pSpinBoxMaximumOffset->setRange(0, MaximumOffset);
        ui->pSpinBoxMinimumOffset->setValue(int(window->minimumOffset()));
        ui->pSpinBoxMaximumOffset->setValue(int(window->maximumOffset()));
        // A stored window may be reversed. With minimum 3000 and maximum 1000, low is 1000 and
        // high is 3000, so the ranges become 0 to 3000 and 1000 to 50000 and both values stay as
        // shown; limiting the minimum box to 1000 would cut its value.
        const int low = qMin(ui->pSpinBoxMinimumOffset->value(), ui->pSpinBoxMaximumOffset->value());
        const int high =
            qMax(ui->pSpinBoxMinimumOffset->value(), ui->pSpinBoxMaximumOffset->value());
        ui->pSpinBoxMinimumOffset->setRange(0, high);
        ui->pSpinBoxMaximumOffset->setRange(low, MaximumOffset);
    }
    d->enabledEdited = false;
    d->limitationEdited = false;
    d->minimumEdited = false;
    d->maximumEdited = false;
}

void MVGeometryAttributesParametersDialog::setOffsetsEnabled(bool enabled)
{
    for (QWidget *widget : { static_cast<QWidget *>(ui->pLabelMinimumOffset),
                             static_cast<QWidget *>(ui->pSpinBoxMinimumOffset),
                             static_cast<QWidget *>(ui->pLabelMaximumOffset),
                             static_cast<QWidget *>(ui->pSpinBoxMaximumOffset) })
        widget->setEnabled(enabled);
}

// Does nothing when no word is shown. The edit flags are not cleared here but in showWord(), so a
// second call before the next word is shown writes the same values again.
void MVGeometryAttributesParametersDialog::storePages()
{
    if (d->currentIndex < 0 || d->currentIndex >= d->parameters.size())
        return;
    GeometryAttributeWordParameters *word = d->parameters.at(d->currentIndex);
    if (d->enabledEdited)
        word->setEnabled(ui->pCheckBoxEnabled->isChecked());
    OffsetLimitationParameters *window = offsetLimitation(word);
    if (!window)
        return;
    if (d->limitationEdited)
        window->setEnableOffsetLimitation(ui->pCheckBoxEnableOffsetLimitation->isChecked());
    if (d->minimumEdited)
        window->setMinimumOffset(ui->pSpinBoxMinimumOffset->value());
    if (d->maximumEdited)
        window->setMaximumOffset(ui->pSpinBoxMaximumOffset->value());
}

void MVGeometryAttributesParametersDialog::toolButtonAddClicked()
{
    QStringList names;
    for (const GeoWord &word : qAsConst(d->format))
        names.append(word.realName());
    MVAddGeometryAttributeWordDialog dialog(this);
    dialog.setNegative(names);
    dialog.setWindowTitle(tr("Add Geometry Attribute"));
    if (mvRunDialog(&dialog) != QDialog::Accepted)
        return;
    SSAttributesManager *attributes = SSAttributesManager::instance(QString());
    const QString name = attributes->nextAttributeName();
    // Without a free internal name the word would have no column to live in.
    if (name.isEmpty()) {
        Prompter::instance()->choose(this, QMessageBox::Critical, tr("Error"),
                                     tr("Cannot add geometry attribute: %1")
                                         .arg(attributes->lastError()),
                                     { tr("OK") });
        return;
    }
    d->format.append(GeoWord(name, dialog.name(),
                             GeometryAttributesNameSpace::dataCoding(dialog.type())));
    GeometryAttributeWordParameters *word =
        GeometryAttributeWordParameters::create(name, dialog.type(), true);
    // Recorded as made here, so that removing the word also deletes its object. Format, parameters
    // and list row are appended together to keep their indexes equal.
    d->made.insert(word);
    d->parameters.append(word);
    {
        const QSignalBlocker blocker(ui->pListWidget);
        appendRow(dialog.name());
    }
    // d->currentIndex still names the word shown before, so this selection stores its pending
    // edits first.
    selectRow(ui->pListWidget->count() - 1);
    updateButtons();
}

void MVGeometryAttributesParametersDialog::toolButtonRemoveClicked()
{
    const int row = ui->pListWidget->currentRow();
    if (row < 0 || row >= d->parameters.size())
        return;
    // The next word moves up into the freed index, so storing the pages after the removal would
    // write the removed word's edits into it.
    d->currentIndex = -1;
    d->format.remove(row);
    drop(d->parameters.takeAt(row));
    {
        const QSignalBlocker blocker(ui->pListWidget);
        // takeItem() only detaches the item; the caller has to delete it.
        delete ui->pListWidget->takeItem(row);
    }
    selectRow(d->format.isEmpty() ? -1 : 0);
    updateButtons();
}

void MVGeometryAttributesParametersDialog::toolButtonClearClicked()
{
    // Cleared before the words are dropped, so that selectRow(-1) finds nothing to store and just
    // shows the empty page.
    d->currentIndex = -1;
    for (GeometryAttributeWordParameters *word : qAsConst(d->parameters))
        drop(word);
    d->parameters.clear();
    d->format.clear();
    {
        const QSignalBlocker blocker(ui->pListWidget);
        ui->pListWidget->clear();
    }
    selectRow(-1);
    updateButtons();
}

void MVGeometryAttributesParametersDialog::tabBarCurrentChanged(int index)
{
    // An index without a tab, such as -1 when the bar is empty, gives invalid data and leaves the
    // page as it is.
    const QVariant page = ui->pTabBar->tabData(index);
    if (page.isValid())
        ui->pStackedWidget->setCurrentIndex(page.toInt());
}

void MVGeometryAttributesParametersDialog::spinBoxMinimumOffsetValueChanged(int value)
{
    d->minimumEdited = true;
    // Keeps the maximum from going below the new minimum. If the maximum is lower, as in a
    // reversed window, the box raises it to the limit and emits its own change, so that value
    // counts as edited too.
    ui->pSpinBoxMaximumOffset->setRange(value, MaximumOffset);
}

void MVGeometryAttributesParametersDialog::spinBoxMaximumOffsetValueChanged(int value)
{
    d->maximumEdited = true;
    ui->pSpinBoxMinimumOffset->setRange(0, value);
}

void MVGeometryAttributesParametersDialog::pushButtonResetParametersClicked()
{
    // Works on copies, so the caller's word objects keep their values. load() then drops the old
    // objects, deleting those made here.
    const GeometryAttributesParameters reset = d->parameters.clone();
    for (GeometryAttributeWordParameters *word : reset) {
        word->reset();
        word->setEnabled(true);
        d->made.insert(word);
    }
    load(d->format, reset);
}

void MVGeometryAttributesParametersDialog::pushButtonSetDefaultListClicked()
{
    const GeometryAttributesParameters standard = GeometryAttributesParameters::standartParameters();
    // The objects must be recorded before load(), so that a later removal or replacement deletes
    // them.
    for (GeometryAttributeWordParameters *word : standard)
        d->made.insert(word);
    load(GeometryAttributesNameSpace::standartFormat(), standard);
}

void MVGeometryAttributesParametersDialog::drop(GeometryAttributeWordParameters *word)
{
    // remove() is true only for an object in the set, and it takes the pointer out before the
    // deletion. Words given by the caller are left alone.
    if (d->made.remove(word))
        delete word;
}

void MVGeometryAttributesParametersDialog::updateButtons()
{
    const bool words = !d->format.isEmpty();
    ui->pToolButtonClear->setEnabled(words);
    // An empty list cannot be accepted with the OK button.
    ui->pPushButtonOk->setEnabled(words);
}
