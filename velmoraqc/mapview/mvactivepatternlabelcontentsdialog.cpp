/*
 * Edits a list of names by moving items between two list widgets. setAttributeNames() fills both,
 * the buttons move items across or swap texts, and attributeNames() reads the result back in row
 * order. The widgets hold the only state, so the caller decides what becomes of the names once the
 * dialog closes. A change to the chosen names has to end in their button-state slot, by a call or
 * through a selection signal.
 */
#include "mvactivepatternlabelcontentsdialog.h"

#include "mvactivepatternsettings.h"
#include "ui_mvactivepatternlabelcontentsdialog.h"

#include <attributesnamespace.h>
#include <ssattributesmanager.h>

#include <QScrollBar>

namespace {

// The room a list's style gives an item's text besides the text.
const int itemMargins = 8;

} // namespace

MVActivePatternLabelContentsDialog::MVActivePatternLabelContentsDialog(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::MVActivePatternLabelContentsDialog)
{
    ui->setupUi(this);
    using Dialog = MVActivePatternLabelContentsDialog;
    connect(ui->pListWidgetAttributeNames, &QListWidget::itemSelectionChanged, this,
            &Dialog::listWidgetAttributeNamesItemSelectionChanged);
    connect(ui->pToolButtonRemoveAttributeName, &QToolButton::clicked, this,
            &Dialog::toolButtonRemoveAttributeNameClicked);
    connect(ui->pToolButtonClearAttributeNames, &QToolButton::clicked, this,
            &Dialog::toolButtonClearAttributeNamesClicked);
    connect(ui->pToolButtonUpAttributeName, &QToolButton::clicked, this,
            &Dialog::toolButtonUpAttributeNameClicked);
    connect(ui->pToolButtonDownAttributeName, &QToolButton::clicked, this,
            &Dialog::toolButtonDownAttributeNameClicked);
    connect(ui->pToolButtonAddAttributeName, &QToolButton::clicked, this,
            &Dialog::toolButtonAddAttributeNameClicked);
    connect(ui->pListWidgetPossibleAttributeNames, &QListWidget::itemSelectionChanged, this,
            &Dialog::listWidgetPossibleAttributeNamesItemSelectionChanged);
    // A double click makes its item current first, so the add slot, which moves the current row,
    // takes the item that was clicked.
    connect(ui->pListWidgetPossibleAttributeNames, &QListWidget::itemDoubleClicked, this,
            &Dialog::toolButtonAddAttributeNameClicked);
    connect(ui->pPushButtonReset, &QPushButton::clicked, this, &Dialog::pushButtonResetClicked);
    setAttributeNames(QStringList());
}

MVActivePatternLabelContentsDialog::~MVActivePatternLabelContentsDialog() = default;

void MVActivePatternLabelContentsDialog::setAttributeNames(const QStringList &names)
{
    ui->pListWidgetAttributeNames->clear();
    ui->pListWidgetAttributeNames->addItems(names);
    ui->pListWidgetPossibleAttributeNames->clear();
    const AttributesFormat table = SSAttributesManager::instance(QString())->tableFormat(
        AttributesNameSpace::GeophysicalFormat);
    int widest = 0;
    for (const AttributeWord &word : table) {
        if (!names.contains(word.realName()))
            ui->pListWidgetPossibleAttributeNames->addItem(word.realName());
        // Only table names are measured; a chosen name that the table no longer has does not widen
        // the lists.
        widest = qMax(widest, fontMetrics().horizontalAdvance(word.realName()));
    }
    // A name moves between the two lists: both show the longest whole (translated names run
    // long), beside a vertical scroll bar.
    for (QListWidget *list : { ui->pListWidgetAttributeNames, ui->pListWidgetPossibleAttributeNames })
        list->setMinimumWidth(widest + 2 * list->frameWidth() + itemMargins
                              + list->verticalScrollBar()->sizeHint().width());
    // Refilling the lists need not emit a selection change, for instance when nothing was selected
    // before, so the button states are set by hand.
    listWidgetAttributeNamesItemSelectionChanged();
    listWidgetPossibleAttributeNamesItemSelectionChanged();
}

QStringList MVActivePatternLabelContentsDialog::attributeNames() const
{
    QStringList names;
    for (int row = 0; row < ui->pListWidgetAttributeNames->count(); ++row)
        names << ui->pListWidgetAttributeNames->item(row)->text();
    return names;
}

void MVActivePatternLabelContentsDialog::listWidgetAttributeNamesItemSelectionChanged()
{
    // With three names, row 0 allows only down, row 2 only up and row 1 both. Without a current
    // item the row is -1, which disables remove, up and down; clear depends on the count alone.
    const int row = ui->pListWidgetAttributeNames->currentRow();
    const int count = ui->pListWidgetAttributeNames->count();
    ui->pToolButtonRemoveAttributeName->setEnabled(row >= 0);
    ui->pToolButtonClearAttributeNames->setEnabled(count != 0);
    ui->pToolButtonUpAttributeName->setEnabled(row > 0);
    ui->pToolButtonDownAttributeName->setEnabled(row >= 0 && row < count - 1);
}

void MVActivePatternLabelContentsDialog::listWidgetPossibleAttributeNamesItemSelectionChanged()
{
    ui->pToolButtonAddAttributeName->setEnabled(ui->pListWidgetPossibleAttributeNames->currentRow()
                                                >= 0);
}

void MVActivePatternLabelContentsDialog::toolButtonRemoveAttributeNameClicked()
{
    QListWidget *chosen = ui->pListWidgetAttributeNames;
    // takeItem() gives up ownership and addItem() passes it to the other list, so the item is
    // moved, not copied. Without a current row takeItem(-1) returns null and nothing moves. The
    // name lands at the end of the right list, not at its table position.
    if (QListWidgetItem *item = chosen->takeItem(chosen->currentRow()))
        ui->pListWidgetPossibleAttributeNames->addItem(item);
    listWidgetAttributeNamesItemSelectionChanged();
}

void MVActivePatternLabelContentsDialog::toolButtonClearAttributeNamesClicked()
{
    QListWidget *chosen = ui->pListWidgetAttributeNames;
    // The loop removes the current row each time and would not start without one. After a removal
    // QListWidget makes a neighbouring row current, and it reports -1 once the list is empty,
    // which ends the loop.
    if (chosen->count() > 0 && chosen->currentRow() < 0)
        chosen->setCurrentRow(0);
    while (chosen->currentRow() >= 0)
        toolButtonRemoveAttributeNameClicked();
}

void MVActivePatternLabelContentsDialog::toolButtonUpAttributeNameClicked()
{
    exchangeCurrentWith(-1);
}

void MVActivePatternLabelContentsDialog::toolButtonDownAttributeNameClicked()
{
    exchangeCurrentWith(1);
}

void MVActivePatternLabelContentsDialog::exchangeCurrentWith(int offset)
{
    QListWidget *chosen = ui->pListWidgetAttributeNames;
    const int row = chosen->currentRow();
    QListWidgetItem *current = chosen->item(row);
    QListWidgetItem *other = chosen->item(row + offset);
    // Past either end, or without a current row, item() returns null and the order stays as it is.
    if (!current || !other)
        return;
    // For row 2 and offset -1, rows 2 and 1 exchange texts and row 1 becomes current, so a further
    // click carries the same name on to row 0. The row change also refreshes the arrow buttons
    // through the selection signal.
    const QString text = current->text();
    current->setText(other->text());
    other->setText(text);
    chosen->setCurrentRow(row + offset);
}

void MVActivePatternLabelContentsDialog::toolButtonAddAttributeNameClicked()
{
    QListWidget *available = ui->pListWidgetPossibleAttributeNames;
    if (QListWidgetItem *item = available->takeItem(available->currentRow()))
        ui->pListWidgetAttributeNames->addItem(item);
    listWidgetAttributeNamesItemSelectionChanged();
    listWidgetPossibleAttributeNamesItemSelectionChanged();
}

void MVActivePatternLabelContentsDialog::pushButtonResetClicked()
{
    // Only the lists change here; the settings record takes the names if the dialog is accepted.
    setAttributeNames(MVActivePatternSettings::labelAttributeNameList());
}
