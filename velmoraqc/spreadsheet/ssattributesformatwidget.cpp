/*
 * Shows the words of a format as table rows and gives them back in the order the user leaves them.
 * Calls must come in the order setRowCount(), setFormat(), setAttributesGeometry(), since each
 * fills only what the one before has made. A hidden column carries the short name along when a row
 * moves, and format() and attributesGeometry() use it to find the stored word and width. The box
 * for all columns follows the boxes of the rows and can set them together.
 */
#include "ssattributesformatwidget.h"
#include "ui_ssattributesformatwidget.h"

#include "ssattriubutenamedelegate.h"

#include <formhelpers.h>
#include <QSignalBlocker>

namespace {

// The short name is the lookup key and stays hidden; the user edits and checks NameColumn.
enum Column { ShortNameColumn = 0, NameColumn = 1, ExtraColumn = 2 };

QTableWidgetItem *fixedItem(const QString &text)
{
    auto *item = new QTableWidgetItem(text);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

} // namespace

SSAttributesFormatWidget::SSAttributesFormatWidget(QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::SSAttributesFormatWidget)
{
    ui->setupUi(this);
    QTableWidget *table = ui->pTableWidget;
    // The delegate gets the address of m_format; format() later reads the words from there, not
    // from the cells.
    table->setItemDelegateForColumn(NameColumn, new SSAttriubuteNameDelegate(&m_format, table));
    table->setColumnHidden(ShortNameColumn, true);
    table->setColumnHidden(ExtraColumn, true);
    table->horizontalHeader()->setSectionResizeMode(NameColumn, QHeaderView::Stretch);
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    connect(table->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &SSAttributesFormatWidget::tableWidgetCurrentRowChanged);
    connect(table->model(), &QAbstractItemModel::dataChanged, this,
            &SSAttributesFormatWidget::tableWidgetDataChanged);
    connect(ui->pCheckBoxAllVisible, &QCheckBox::stateChanged, this,
            &SSAttributesFormatWidget::checkBoxAllVisibleToggled);
    connect(ui->pToolButtonMoveUp, &QToolButton::clicked, this,
            &SSAttributesFormatWidget::toolButtonMoveUpClicked);
    connect(ui->pToolButtonMoveDown, &QToolButton::clicked, this,
            &SSAttributesFormatWidget::toolButtonMoveDownClicked);
    // Sets the box for all columns before any signal has come.
    tableWidgetDataChanged();
}

SSAttributesFormatWidget::~SSAttributesFormatWidget()
{
    delete ui;
}

void SSAttributesFormatWidget::setRowCount(int count)
{
    ui->pTableWidget->setRowCount(count);
}

void SSAttributesFormatWidget::setFormat(const AttributesFormat &format)
{
    QTableWidget *table = ui->pTableWidget;
    {
        // Without the block the slot for dataChanged would run for each cell set while the rows
        // are half filled.
        const QSignalBlocker blocker(table->model());
        m_format = format;
        // Stops at the shorter side: 5 words in a table of 3 rows fill 3 rows, and 3 words in 5
        // rows leave the last two untouched.
        for (int row = 0; row < std::min(int(format.size()), table->rowCount()); ++row) {
            const AttributeWord &word = format.at(row);
            table->setItem(row, ShortNameColumn, fixedItem(word.name()));
            auto *name = new QTableWidgetItem;
            SSAttriubuteNameDelegate::setWord(name, word);
            table->setItem(row, NameColumn, name);
            table->setItem(row, ExtraColumn, fixedItem(QString()));
        }
    }
    if (!format.isEmpty() && table->rowCount() > 0)
        table->setCurrentCell(0, NameColumn);
}

void SSAttributesFormatWidget::setAttributesGeometry(const AttributesGeometry &geometry)
{
    m_geometry = geometry;
    QTableWidget *table = ui->pTableWidget;
    {
        const QSignalBlocker blocker(table->model());
        for (int row = 0; row < std::min(int(geometry.size()), table->rowCount()); ++row) {
            // A row that setFormat() did not fill has no item and is passed over.
            if (QTableWidgetItem *item = table->item(row, NameColumn)) {
                item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
                item->setCheckState(geometry.at(row).isVisible() ? Qt::Checked : Qt::Unchecked);
            }
        }
    }
    // The signals were blocked above, so the box for all columns is brought up to date once here.
    tableWidgetDataChanged();
}

AttributesFormat SSAttributesFormatWidget::format() const
{
    AttributesFormat words;
    for (int row = 0; row < ui->pTableWidget->rowCount(); ++row) {
        // The hidden name travels with its row, so walking the rows from the top yields the moved
        // order.
        if (const QTableWidgetItem *item = ui->pTableWidget->item(row, ShortNameColumn))
            words.append(m_format[item->text()]);
    }
    return words;
}

AttributesGeometry SSAttributesFormatWidget::attributesGeometry() const
{
    AttributesGeometry geometry;
    for (int row = 0; row < ui->pTableWidget->rowCount(); ++row) {
        const QTableWidgetItem *shortName = ui->pTableWidget->item(row, ShortNameColumn);
        const QTableWidgetItem *name = ui->pTableWidget->item(row, NameColumn);
        // A row lacking either item gives no entry, so the result can be shorter than the table.
        if (!shortName || !name)
            continue;
        AttributeWordGeometry entry = m_geometry[shortName->text()];
        entry.setName(shortName->text());
        entry.setVisible(name->checkState() == Qt::Checked);
        geometry.append(entry);
    }
    return geometry;
}

void SSAttributesFormatWidget::tableWidgetCurrentRowChanged(const QModelIndex &current)
{
    const int row = current.isValid() ? current.row() : -1;
    // The first row cannot go up and the last cannot go down: with 4 rows, up works for rows 1 to
    // 3 and down for rows 0 to 2. No current row turns both off.
    ui->pToolButtonMoveUp->setEnabled(row >= 1);
    ui->pToolButtonMoveDown->setEnabled(row >= 0 && row < ui->pTableWidget->rowCount() - 1);
}

void SSAttributesFormatWidget::tableWidgetDataChanged()
{
    int checked = 0;
    const int rows = ui->pTableWidget->rowCount();
    for (int row = 0; row < rows; ++row) {
        const QTableWidgetItem *item = ui->pTableWidget->item(row, NameColumn);
        checked += item && item->checkState() == Qt::Checked ? 1 : 0;
    }
    // Unblocked, a partial state set here would reach checkBoxAllVisibleToggled(), which takes it
    // as a click and shows every column.
    const QSignalBlocker blocker(ui->pCheckBoxAllVisible);
    // With 3 rows, 3 checked gives checked, 0 gives unchecked and 2 gives partial. The full count
    // is tested first, so an empty table shows as checked.
    ui->pCheckBoxAllVisible->setCheckState(checked == rows    ? Qt::Checked
                                               : checked == 0 ? Qt::Unchecked
                                                              : Qt::PartiallyChecked);
}

void SSAttributesFormatWidget::checkBoxAllVisibleToggled(int state)
{
    // A click on an unchecked tri-state box gives the partial state: it means "show all".
    if (state == Qt::PartiallyChecked) {
        // This emits stateChanged again, and the nested call with Qt::Checked marks the rows;
        // hence the return.
        ui->pCheckBoxAllVisible->setCheckState(Qt::Checked);
        return;
    }
    QTableWidget *table = ui->pTableWidget;
    const QSignalBlocker blocker(table->selectionModel());
    for (int row = 0; row < table->rowCount(); ++row) {
        if (QTableWidgetItem *item = table->item(row, NameColumn))
            item->setCheckState(Qt::CheckState(state));
    }
}

void SSAttributesFormatWidget::swapRows(int row, int other)
{
    FormHelpers::swapTableRows(ui->pTableWidget, row, other);
    // The selection follows the moved word, so repeated clicks carry the same word further.
    ui->pTableWidget->setCurrentCell(other, NameColumn);
}

void SSAttributesFormatWidget::toolButtonMoveUpClicked()
{
    const int row = ui->pTableWidget->currentRow();
    if (row >= 1)
        swapRows(row, row - 1);
}

void SSAttributesFormatWidget::toolButtonMoveDownClicked()
{
    const int row = ui->pTableWidget->currentRow();
    if (row >= 0 && row < ui->pTableWidget->rowCount() - 1)
        swapRows(row, row + 1);
}
