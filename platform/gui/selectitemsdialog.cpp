/*
 * Lets the user pick from a list of texts with optional icons. The list widget holds both the
 * items and the selection, and its row numbers are the indexes that callers pass and get back.
 * Choose the selection mode before calling setItems, which preselects the first row only in single
 * mode.
 */
#include "selectitemsdialog.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QVBoxLayout>
#include <algorithm>

SelectItemsDialog::SelectItemsDialog(QWidget *parent)
    : QDialog(parent)
    , m_list(new QListWidget(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this] {
        // With multi-selection a double click leaves the dialog open, since more items may follow.
        if (!isMultiSelection())
            accept();
    });
    setMultiSelection(false);
}

void SelectItemsDialog::setItems(const QStringList &texts, const QList<QIcon> &icons)
{
    m_list->clear();
    // The icon list may be shorter than the texts; the remaining rows get an empty icon.
    for (int i = 0; i < texts.size(); ++i)
        m_list->addItem(new QListWidgetItem(i < icons.size() ? icons.at(i) : QIcon(), texts.at(i)));
    // The list shows its first row highlighted once it has the focus: make that row the chosen
    // one, so that OK or Enter takes it.
    if (!isMultiSelection() && m_list->count() > 0)
        m_list->setCurrentRow(0);
}

void SelectItemsDialog::setMultiSelection(bool on)
{
    m_list->setSelectionMode(on ? QAbstractItemView::ExtendedSelection
                                : QAbstractItemView::SingleSelection);
}

bool SelectItemsDialog::isMultiSelection() const
{
    return m_list->selectionMode() != QAbstractItemView::SingleSelection;
}

QList<int> SelectItemsDialog::selectedItems() const
{
    QList<int> rows;
    for (QListWidgetItem *item : m_list->selectedItems())
        rows.append(m_list->row(item));
    // The list widget promises no row order for its selected items.
    std::sort(rows.begin(), rows.end());
    return rows;
}

void SelectItemsDialog::setSelectedItems(const QList<int> &indexes)
{
    m_list->clearSelection();
    for (int i : indexes) {
        // An index outside the list gives null and is skipped.
        if (QListWidgetItem *item = m_list->item(i))
            item->setSelected(true);
        // In single mode only the first index is looked at.
        if (!isMultiSelection())
            break;
    }
}

QString SelectItemsDialog::itemText(int index) const
{
    const QListWidgetItem *item = m_list->item(index);
    return item ? item->text() : QString();
}

int SelectItemsDialog::count() const
{
    return m_list->count();
}

QListWidget *SelectItemsDialog::listWidget() const
{
    return m_list;
}
