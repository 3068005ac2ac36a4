/*
 * Edits named lists of header words that are stored as comma-separated text in hub body objects.
 * The current template is shown in two tables, its keys in one and the words still free in the
 * other, and keys change by moving rows between them. m_keys runs parallel to the template list,
 * but the current template's edits sit in the table until the current row changes and the slot
 * copies them back. OK therefore deselects first, checks for empty templates and then lets save()
 * bring the hub into line with the list.
 */
#include "ssindexingkeysdialog.h"
#include "ui_ssindexingkeysdialog.h"

#include "datasetnamespace.h"
#include "dbmanager.h"
#include "guinamespace.h"
#include "hubbody.h"
#include "hubcreateprojectdialog.h"
#include "hubobjectmanager.h"
#include "objectname.h"
#include "prompter.h"
#include "uniquetextdelegate.h"

using namespace DatasetNameSpace;

namespace {

const QLatin1Char separator(',');

HubObjectManager *hub()
{
    return HubObjectManager::instance(QString());
}

// Gives null for a negative id, an object that is no body and a body of another data type. save()
// relies on this: the id -1 of a new template finds nothing, so an object gets created.
HubBody *keysTemplate(int id)
{
    auto *body = id >= 0 ? dynamic_cast<HubBody *>(hub()->object(id)) : nullptr;
    return body && body->dataType() == DBNameSpace::KeysTemplateBody ? body : nullptr;
}

QList<HubBody *> storedTemplates()
{
    QList<HubBody *> templates;
    // The result is a separate list, so save() can remove objects from the hub while walking it.
    for (HubObject *object : hub()->objects(DBNameSpace::Body, -1, DBNameSpace::AnyState)) {
        if (HubBody *body = keysTemplate(object->objectId()))
            templates.append(body);
    }
    return templates;
}

// Moves the current row of one table to the end of the other.
void moveCurrentRow(QTableWidget *from, QTableWidget *to)
{
    const int row = from->currentRow();
    if (row < 0)
        return;
    const int target = to->rowCount();
    to->insertRow(target);
    // takeItem hands over ownership, so the items survive removeRow. The column count is taken
    // from the source, so both tables need the same columns.
    for (int column = 0; column < from->columnCount(); ++column)
        to->setItem(target, column, from->takeItem(row, column));
    from->removeRow(row);
}

} // namespace

SSIndexingKeysDialog::SSIndexingKeysDialog(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::SSIndexingKeysDialog)
{
    ui->setupUi(this);
    // A view does not own its delegate, so the list is given as the parent that deletes it.
    ui->pListWidgetTemplates->setItemDelegate(new UniqueTextDelegate(ui->pListWidgetTemplates));
    for (QTableWidget *table : { ui->pTableWidgetKeys, ui->pTableWidgetPossibleKeys }) {
        table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        GuiNameSpace::fitSectionsToTitles(table->horizontalHeader());
        GuiNameSpace::keepColumnsInView(table);
    }
    connect(ui->pListWidgetTemplates, &QListWidget::currentItemChanged, this,
            &SSIndexingKeysDialog::listWidgetTemplatesCurrentItemChanged);
    connect(ui->pToolButtonAddTemplate, &QToolButton::clicked, this,
            &SSIndexingKeysDialog::toolButtonAddTemplateClicked);
    connect(ui->pToolButtonRemoveTempate, &QToolButton::clicked, this,
            &SSIndexingKeysDialog::toolButtonRemoveTemplateClicked);
    connect(ui->pTableWidgetKeys, &QTableWidget::itemSelectionChanged, this,
            &SSIndexingKeysDialog::tableWidgetKeysItemSelectionChanged);
    connect(ui->pToolButtonRemoveKey, &QToolButton::clicked, this,
            &SSIndexingKeysDialog::toolButtonRemoveKeyClicked);
    connect(ui->pToolButtonClearKeys, &QToolButton::clicked, this,
            &SSIndexingKeysDialog::toolButtonClearKeysClicked);
    connect(ui->pToolButtonUpKey, &QToolButton::clicked, this,
            &SSIndexingKeysDialog::toolButtonUpKeyClicked);
    connect(ui->pToolButtonDownKey, &QToolButton::clicked, this,
            &SSIndexingKeysDialog::toolButtonDownKeyClicked);
    connect(ui->pToolButtonAddKey, &QToolButton::clicked, this,
            &SSIndexingKeysDialog::toolButtonAddKeyClicked);
    // The double click has already made the row current, so the Add slot can serve here without
    // the clicked item.
    connect(ui->pTableWidgetPossibleKeys, &QTableWidget::itemDoubleClicked, this,
            &SSIndexingKeysDialog::toolButtonAddKeyClicked);
    connect(ui->pTableWidgetPossibleKeys, &QTableWidget::itemSelectionChanged, this,
            &SSIndexingKeysDialog::tableWidgetPossibleKeysItemSelectionChanged);
    connect(ui->pPushButtonOk, &QPushButton::clicked, this,
            &SSIndexingKeysDialog::pushButtonOkClicked);
}

SSIndexingKeysDialog::~SSIndexingKeysDialog()
{
    delete ui;
}

void SSIndexingKeysDialog::installAsTemplatesEditor()
{
    HubCreateProjectDialog::setTemplatesEditor([](QWidget *parent, int currentId) {
        SSIndexingKeysDialog dialog(parent);
        dialog.setWindowTitle(tr("Grouping Keys Editor"));
        dialog.setTemplates(currentId);
        dialog.exec();
    });
}

// An id of -1 stands for a template not yet stored. Keys and item must be added together, since
// m_keys is looked up by list row.
void SSIndexingKeysDialog::appendTemplate(const QString &name, int id, const QStringList &keys)
{
    auto *item = new QListWidgetItem(name);
    item->setData(Qt::UserRole, id);
    item->setData(EditableRole, true);
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    // The keys go in before the item, so m_keys already covers the new row when the list announces
    // it.
    m_keys.append(keys);
    ui->pListWidgetTemplates->addItem(item);
}

void SSIndexingKeysDialog::setTemplates(int currentId)
{
    for (HubBody *body : storedTemplates()) {
        appendTemplate(body->name(), body->objectId(), body->data().split(separator));
        // The item just added is the last row, so count() - 1 selects it; the change slot then
        // fills the tables.
        if (body->objectId() == currentId)
            ui->pListWidgetTemplates->setCurrentRow(ui->pListWidgetTemplates->count() - 1);
    }
    if (currentId < 0)
        ui->pListWidgetTemplates->setCurrentRow(ui->pListWidgetTemplates->count() - 1);
}

// Reads the words in row order, which is the order save() writes. Column 0 holds the word, column
// 1 its description.
QStringList SSIndexingKeysDialog::shownKeys() const
{
    QStringList keys;
    for (int row = 0; row < ui->pTableWidgetKeys->rowCount(); ++row)
        keys.append(ui->pTableWidgetKeys->item(row, 0)->text());
    return keys;
}

// Refills the table in this fixed order, so a word that was removed and put at the end is back in
// its place when a template is next shown.
void SSIndexingKeysDialog::fillAvailable()
{
    const struct
    {
        HeaderWord word;
        const char *comment;
    } words[] = {
        { FieldRecordWord, QT_TR_NOOP("Original field record number") },
        { ChannelWord, QT_TR_NOOP("Trace number within the original field record") },
        { OffsetWord,
          QT_TR_NOOP("Distance from center of the source point to the center of "
                     "the receiver group") },
        { SourcePointWord, QT_TR_NOOP("Source point number") },
        { ReceiverPointWord, QT_TR_NOOP("Receiver point number") },
        { SourceLineWord, QT_TR_NOOP("Source line name") },
        { ReceiverLineWord, QT_TR_NOOP("Receiver line name") },
        { SourceXWord, QT_TR_NOOP("Source coordinate - X") },
        { SourceYWord, QT_TR_NOOP("Source coordinate - Y") },
        { ReceiverXWord, QT_TR_NOOP("Receiver coordinate - X") },
        { ReceiverYWord, QT_TR_NOOP("Receiver coordinate - Y") },
    };
    QTableWidget *table = ui->pTableWidgetPossibleKeys;
    table->setRowCount(int(std::size(words)));
    for (int row = 0; row < table->rowCount(); ++row) {
        table->setItem(row, 0, new QTableWidgetItem(toString(words[row].word)));
        table->setItem(row, 1, new QTableWidgetItem(tr(words[row].comment)));
    }
}

// Runs when the current template changes, and is called with two nulls when the last one is
// removed. Its order matters: the old keys are saved before the tables are emptied, and the word
// table is refilled before keys are moved out of it.
void SSIndexingKeysDialog::listWidgetTemplatesCurrentItemChanged(QListWidgetItem *current,
                                                                 QListWidgetItem *previous)
{
    const int previousRow = ui->pListWidgetTemplates->row(previous);
    // previous is null when nothing was shown before, as on the first selection; nothing is then
    // written to m_keys.
    if (previous && previousRow >= 0)
        m_keys[previousRow] = shownKeys();
    const bool shown = current;
    ui->pToolButtonRemoveTempate->setEnabled(shown);
    ui->pGroupBoxKeys->setEnabled(shown);
    ui->pGroupBoxPossibleKeys->setEnabled(shown);
    ui->pTableWidgetKeys->setRowCount(0);
    ui->pTableWidgetPossibleKeys->setRowCount(0);
    if (shown) {
        fillAvailable();
        QTableWidget *available = ui->pTableWidgetPossibleKeys;
        for (const QString &key : m_keys.at(ui->pListWidgetTemplates->row(current))) {
            const QList<QTableWidgetItem *> found =
                available->findItems(key, Qt::MatchExactly | Qt::MatchCaseSensitive);
            for (QTableWidgetItem *item : found) {
                // findItems searches both columns, and a description is not a key.
                if (item->column() != 0)
                    continue;
                // moveCurrentRow works on the current row, so the found word is made current
                // first.
                available->setCurrentCell(item->row(), 0);
                moveCurrentRow(available, ui->pTableWidgetKeys);
                break;
            }
        }
        // Removing rows can leave a neighbour current; clearing it keeps Add disabled until the
        // user picks a word.
        available->setCurrentItem(nullptr);
    }
    tableWidgetKeysItemSelectionChanged();
    tableWidgetPossibleKeysItemSelectionChanged();
}

void SSIndexingKeysDialog::toolButtonAddTemplateClicked()
{
    QStringList names;
    for (int row = 0; row < ui->pListWidgetTemplates->count(); ++row)
        names.append(ui->pListWidgetTemplates->item(row)->text());
    QString name;
    // Tries numbers from 1 and takes the first free one: with "Keys 1" and "Keys 3" listed, the
    // new template is "Keys 2". The empty name forces the first pass.
    for (int n = 1; name.isEmpty() || names.contains(name, Qt::CaseSensitive); ++n)
        name = tr("Keys %1").arg(n);
    appendTemplate(name, -1, QStringList());
    ui->pListWidgetTemplates->setCurrentRow(ui->pListWidgetTemplates->count() - 1);
    GuiNameSpace::appendUsedWord(name);
}

void SSIndexingKeysDialog::toolButtonRemoveTemplateClicked()
{
    const int row = ui->pListWidgetTemplates->currentRow();
    if (row < 0)
        return;
    // Gone before the neighbour is shown, so nothing is written back into it.
    m_keys.removeAt(row);
    {
        // Without the blocker, taking the item would fire the change slot while m_keys is already
        // one entry shorter than the list.
        const QSignalBlocker blocker(ui->pListWidgetTemplates);
        delete ui->pListWidgetTemplates->takeItem(row);
        // Leaves no current row, so selecting the neighbour below fires the signal with a null
        // previous item.
        ui->pListWidgetTemplates->setCurrentRow(-1);
    }
    const int count = ui->pListWidgetTemplates->count();
    // With no row left the signal has nothing to report, so the slot is called by hand to empty
    // and disable the tables.
    if (count == 0)
        listWidgetTemplatesCurrentItemChanged(nullptr, nullptr);
    else
        ui->pListWidgetTemplates->setCurrentRow(row > 0 ? row - 1 : 0);
}

// In a table of three keys, row 0 allows Down but not Up, and row 2 Up but not Down. currentRow()
// is -1 without a current cell, which disables Remove, Up and Down.
void SSIndexingKeysDialog::tableWidgetKeysItemSelectionChanged()
{
    QTableWidget *table = ui->pTableWidgetKeys;
    const int row = table->currentRow();
    ui->pToolButtonRemoveKey->setEnabled(row >= 0);
    ui->pToolButtonClearKeys->setEnabled(table->rowCount() > 0);
    ui->pToolButtonUpKey->setEnabled(row >= 1);
    ui->pToolButtonDownKey->setEnabled(row >= 0 && row < table->rowCount() - 1);
}

void SSIndexingKeysDialog::toolButtonRemoveKeyClicked()
{
    moveCurrentRow(ui->pTableWidgetKeys, ui->pTableWidgetPossibleKeys);
    // Moving a row need not change the selection, so the button states are refreshed by hand.
    tableWidgetKeysItemSelectionChanged();
    tableWidgetPossibleKeysItemSelectionChanged();
}

void SSIndexingKeysDialog::toolButtonClearKeysClicked()
{
    QTableWidget *table = ui->pTableWidgetKeys;
    while (table->rowCount() > 0) {
        table->setCurrentCell(0, 0);
        toolButtonRemoveKeyClicked();
    }
}

void SSIndexingKeysDialog::swapKeys(int row, int other)
{
    QTableWidget *table = ui->pTableWidgetKeys;
    for (int column = 0; column < table->columnCount(); ++column) {
        // Both items are taken out before either is put back, because setItem deletes an item
        // still in the cell it fills.
        QTableWidgetItem *first = table->takeItem(row, column);
        table->setItem(row, column, table->takeItem(other, column));
        table->setItem(other, column, first);
    }
    // The current cell follows the moved key, so repeated clicks carry it further.
    table->setCurrentCell(other, 0);
    tableWidgetKeysItemSelectionChanged();
}

void SSIndexingKeysDialog::toolButtonUpKeyClicked()
{
    const int row = ui->pTableWidgetKeys->currentRow();
    if (row >= 1)
        swapKeys(row, row - 1);
}

void SSIndexingKeysDialog::toolButtonDownKeyClicked()
{
    const int row = ui->pTableWidgetKeys->currentRow();
    if (row >= 0 && row < ui->pTableWidgetKeys->rowCount() - 1)
        swapKeys(row, row + 1);
}

void SSIndexingKeysDialog::toolButtonAddKeyClicked()
{
    moveCurrentRow(ui->pTableWidgetPossibleKeys, ui->pTableWidgetKeys);
    tableWidgetKeysItemSelectionChanged();
    tableWidgetPossibleKeysItemSelectionChanged();
}

void SSIndexingKeysDialog::tableWidgetPossibleKeysItemSelectionChanged()
{
    ui->pToolButtonAddKey->setEnabled(ui->pTableWidgetPossibleKeys->currentRow() >= 0);
}

void SSIndexingKeysDialog::pushButtonOkClicked()
{
    QListWidget *list = ui->pListWidgetTemplates;
    const int current = list->currentRow();
    list->setCurrentRow(-1); // writes the shown words back
    QStringList empty;
    for (int row = 0; row < list->count(); ++row) {
        if (m_keys.at(row).isEmpty())
            empty.append(QStringLiteral("'<b>%1</b>'").arg(list->item(row)->text()));
    }
    if (!empty.isEmpty()) {
        list->setCurrentRow(current);
        Prompter::instance()->choose(
            this, QMessageBox::Warning, tr("Warning"),
            tr("Please, define key words for templates: %1.").arg(empty.join(QLatin1String(", "))),
            { tr("OK") });
        return;
    }
    if (!save()) {
        list->setCurrentRow(current);
        return;
    }
    accept();
}

bool SSIndexingKeysDialog::save()
{
    QListWidget *list = ui->pListWidgetTemplates;
    QList<int> kept;
    for (int row = 0; row < list->count(); ++row)
        kept.append(list->item(row)->data(Qt::UserRole).toInt());
    // Dropped templates first: their names may be taken up by a rename or a new template.
    for (HubBody *body : storedTemplates()) {
        if (!kept.contains(body->objectId()))
            hub()->removeObject(body->objectId());
    }
    // Templates are stored one at a time, and the first failure stops the loop; those before it
    // stay stored.
    for (int row = 0; row < list->count(); ++row) {
        QListWidgetItem *item = list->item(row);
        // An id whose object has gone from the hub gives null too, so the template is created
        // again.
        HubBody *body = keysTemplate(item->data(Qt::UserRole).toInt());
        if (body) {
            body->setName(item->text());
        } else {
            body =
                dynamic_cast<HubBody *>(hub()->createObject(DBNameSpace::Body, item->text(), -1));
        }
        bool stored = body != nullptr;
        if (stored) {
            // Kept at once, so a second OK updates instead of creating a duplicate.
            item->setData(Qt::UserRole, body->objectId());
            body->setDataType(DBNameSpace::KeysTemplateBody);
            // Two keys A and B are stored as "A,B", which setTemplates splits again, so a word
            // must not contain a comma.
            body->setData(m_keys.at(row).join(separator));
            stored = hub()->updateObject(body->objectId());
        }
        if (!stored) {
            Prompter::instance()->choose(this, QMessageBox::Critical, tr("Error"),
                                         tr("Cannot save grouping keys template '%1': %2")
                                             .arg(item->text(), hub()->dbManager()->lastError()),
                                         { tr("OK") });
            return false;
        }
    }
    return true;
}
