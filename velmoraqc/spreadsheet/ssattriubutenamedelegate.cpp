/*
 * Edits an attribute word's display name in place and keeps the item's data, its visible text and
 * the bound format in step. The editor opens on the bare name with the other words' names to
 * refuse, and setModelData checks the result again before writing it. The format is not owned and
 * must outlive the delegate's use.
 */
#include "ssattriubutenamedelegate.h"

#include "attributesformat.h"
#include "guinamespace.h"
#include "negativelineedit.h"
#include "objectname.h"

#include <QCompleter>

SSAttriubuteNameDelegate::SSAttriubuteNameDelegate(AttributesFormat *format, QObject *parent)
    : QItemDelegate(parent)
    , m_format(format)
{ }

QString SSAttriubuteNameDelegate::displayText(const QString &name, const QString &units)
{
    return units.isEmpty() ? name : QStringLiteral("%1 [%2]").arg(name, units);
}

void SSAttriubuteNameDelegate::prepareNameEdit(NegativeLineEdit *edit)
{
    setObjectNameValidator(edit);
    edit->setCompleter(new QCompleter(GuiNameSpace::sortedUsedWords(), edit));
}

QStringList SSAttriubuteNameDelegate::displayNames() const
{
    QStringList names;
    for (const AttributeWord &word : *m_format)
        names.append(word.realName());
    return names;
}

QWidget *SSAttriubuteNameDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                                const QModelIndex &index) const
{
    QStringList refused = displayNames();
    // The item's own name is no clash with itself.
    refused.removeOne(index.data(DisplayNameRole).toString());
    auto *edit = new NegativeLineEdit(refused, parent);
    prepareNameEdit(edit);
    return edit;
}

void SSAttriubuteNameDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    static_cast<NegativeLineEdit *>(editor)->setText(index.data(DisplayNameRole).toString());
}

void SSAttriubuteNameDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                            const QModelIndex &index) const
{
    const QString name = static_cast<NegativeLineEdit *>(editor)->text();
    // Here the item's own name is still in the list, so an unchanged name ends without a write.
    // Case counts: "offset" may replace "Offset".
    if (name.isEmpty() || displayNames().contains(name, Qt::CaseSensitive))
        return;
    GuiNameSpace::appendUsedWord(name);
    model->setData(index, name, DisplayNameRole);
    // The short name finds the word because a rename does not touch it.
    const int word = m_format->index(index.data(ShortNameRole).toString());
    if (word >= 0)
        (*m_format)[word].setRealName(name);
    model->setData(index, displayText(name, index.data(UnitsRole).toString()), Qt::EditRole);
}
