#include "ssattributestabledelegate.h"

#include <QApplication>
#include <QPainter>

namespace {

// The margin the style leaves on either side of an item's text.
int textMargin(const QStyle *style, const QWidget *view)
{
    return style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
}

// Whether the style would draw the cell as its background and one line of text that fits
// whole, left to right; a pixel of slack for the rounding of the text's width.
bool isOneFittingLine(const QStyleOptionViewItem &option, int margin)
{
    const QStyleOptionViewItem::ViewItemFeatures other =
        QStyleOptionViewItem::HasDecoration | QStyleOptionViewItem::HasCheckIndicator;
    if ((option.features & other) || (option.state & (QStyle::State_HasFocus | QStyle::State_Editing))
        || option.direction != Qt::LeftToRight)
        return false;
    for (const QChar c : option.text) {
        if (c.unicode() < 0x20 || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            return false;
    }
    return option.fontMetrics.horizontalAdvance(option.text) < option.rect.width() - 2 * margin;
}

} // namespace

void SSAttributesTableDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                      const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QWidget *view = opt.widget;
    const QStyle *style = view ? view->style() : QApplication::style();
    const int margin = textMargin(style, view);
    if (!isOneFittingLine(opt, margin)) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    painter->save();
    painter->setClipRect(opt.rect);
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, painter, view);
    if (!opt.text.isEmpty()) {
        QPalette::ColorGroup group =
            opt.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
        if (group == QPalette::Normal && !(opt.state & QStyle::State_Active))
            group = QPalette::Inactive;
        painter->setPen(opt.palette.color(group, opt.state & QStyle::State_Selected
                                                     ? QPalette::HighlightedText
                                                     : QPalette::Text));
        painter->setFont(opt.font);
        // Placed as the style places its one line: the line's box aligned in the cell by
        // QStyle::alignedRect, whose halving of each height apart the text follows.
        const QRect area = opt.rect.adjusted(margin, 0, -margin, 0);
        const Qt::Alignment alignment = QStyle::visualAlignment(opt.direction, opt.displayAlignment);
        painter->drawText(QStyle::alignedRect(opt.direction, alignment & Qt::AlignVertical_Mask,
                                              QSize(area.width(), opt.fontMetrics.height()), area),
                          int((alignment & Qt::AlignHorizontal_Mask) | Qt::AlignTop)
                              | Qt::TextSingleLine,
                          opt.text);
    }
    painter->restore();
}
