/*
 * Turns off in-place editing by handing the view a null editor for whatever index it asks about.
 */
#include "nulldelegate.h"

NullDelegate::NullDelegate(QObject *parent)
    : QItemDelegate(parent)
{ }

NullDelegate::~NullDelegate() = default;

QWidget *NullDelegate::createEditor(QWidget *, const QStyleOptionViewItem &,
                                    const QModelIndex &) const
{
    return nullptr;
}
