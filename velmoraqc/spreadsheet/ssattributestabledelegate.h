#ifndef SSATTRIBUTESTABLEDELEGATE_H
#define SSATTRIBUTESTABLEDELEGATE_H

#include <QStyledItemDelegate>

// Draws the attributes table's cells. A cell of one line of text that fits its column, without
// focus, is drawn as QStyledItemDelegate draws it, its text by one call: the style laid each
// cell's text out three times, to place its parts, to elide it and to draw it, most of a page's
// paint. Any other cell (text that wraps or is elided, an icon, a check box, the focus frame, an
// editor) is drawn by QStyledItemDelegate.
class SSAttributesTableDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
};

#endif // SSATTRIBUTESTABLEDELEGATE_H
