/*
 * Lets an item view edit a colour cell with a ComboColorBox. The view has createEditor() make the
 * box, setEditorData() load the cell's colour name into it and setModelData() write the choice
 * back.
 */
#include "colordelegate.h"

#include "combocolorbox.h"

ColorDelegate::ColorDelegate(QObject *parent)
    : QItemDelegate(parent)
{ }

ColorDelegate::~ColorDelegate() = default;

QWidget *ColorDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                     const QModelIndex &) const
{
    auto *box = new ComboColorBox(parent);
    box->setCustomColorItemText(QObject::tr("Custom Color..."));
    return box;
}

void ColorDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    if (auto *box = qobject_cast<ComboColorBox *>(editor))
        box->setColorName(index.data(Qt::DisplayRole).toString());
}

void ColorDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                 const QModelIndex &index) const
{
    auto *box = qobject_cast<ComboColorBox *>(editor);
    if (!box)
        return;
    // The name and the colour are stored under separate roles, so both are written.
    // setEditorData() reads the display role, so the model must return there the name stored under
    // the edit role for the box to reopen on it.
    model->setData(index, box->colorName(), Qt::EditRole);
    model->setData(index, box->color(), Qt::DecorationRole);
}

void ColorDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                         const QModelIndex &) const
{
    editor->setGeometry(option.rect);
}
