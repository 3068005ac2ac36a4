/*
 * A dialog with a list of tickable entries and OK and Cancel buttons. The list items themselves
 * hold the texts and ticks, so the answers are read straight from them and remain readable after
 * the dialog closes.
 */
#include "checkitemsdialog.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QVBoxLayout>

CheckItemsDialog::CheckItemsDialog(QWidget *parent)
    : QDialog(parent)
    , m_list(new QListWidget(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    // Cancel just closes the dialog and does not restore earlier ticks, so callers need the
    // dialog's result to tell the two apart.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

// Replaces all entries; texts sets their number. Shorter lists are allowed: with three texts and
// one check, the last two entries start unticked.
void CheckItemsDialog::setItems(const QStringList &texts, const QList<bool> &checks,
                                const QList<QIcon> &icons)
{
    m_list->clear();
    for (int i = 0; i < texts.size(); ++i)
        addItem(texts.at(i), i < icons.size() ? icons.at(i) : QIcon(),
                i < checks.size() && checks.at(i));
}

void CheckItemsDialog::addItem(const QString &text, const QIcon &icon, bool checked)
{
    auto *item = new QListWidgetItem(icon, text);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    // Also needed for unticked entries, since a list item shows no check box until a check state
    // is set.
    item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    m_list->addItem(item);
}

int CheckItemsDialog::count() const
{
    return m_list->count();
}

QString CheckItemsDialog::itemText(int index) const
{
    // item() returns null for an index outside the list, which gives an empty text here, false in
    // isItemChecked and no change in setItemChecked.
    const QListWidgetItem *item = m_list->item(index);
    return item ? item->text() : QString();
}

bool CheckItemsDialog::isItemChecked(int index) const
{
    const QListWidgetItem *item = m_list->item(index);
    return item && item->checkState() == Qt::Checked;
}

void CheckItemsDialog::setItemChecked(int index, bool checked)
{
    if (QListWidgetItem *item = m_list->item(index))
        item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

// Row numbers in ascending order, matching the positions in the list given to setItems as long as
// nothing was added or reordered since.
QList<int> CheckItemsDialog::checkedItems() const
{
    QList<int> rows;
    for (int i = 0; i < m_list->count(); ++i) {
        if (isItemChecked(i))
            rows.append(i);
    }
    return rows;
}

// The dialog still owns the list; it is deleted with the dialog.
QListWidget *CheckItemsDialog::listWidget() const
{
    return m_list;
}
