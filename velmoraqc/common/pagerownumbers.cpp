#include "pagerownumbers.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QLocale>
#include <QSignalBlocker>
#include <QTableWidget>

namespace {

// Whether every digit of the font is as wide as the others: numbers of one length then are
// of one width.
bool digitsOfOneWidth(const QFont &font)
{
    const QFontMetrics metrics(font);
    const int width = metrics.horizontalAdvance(QLatin1Char('0'));
    for (char digit = '1'; digit <= '9'; ++digit) {
        if (metrics.horizontalAdvance(QLatin1Char(digit)) != width)
            return false;
    }
    return true;
}

} // namespace

PageRowNumbers::PageRowNumbers(QTableWidget *table)
    : m_table(table)
{ }

void PageRowNumbers::set(int first, int rows)
{
    const QLocale locale;
    QAbstractItemModel *model = m_table->model();
    {
        // One change for the page instead of one per row, each repainting its own section.
        const QSignalBlocker blocker(model);
        for (int r = 0; r < rows; ++r) {
            if (!m_table->verticalHeaderItem(r))
                m_table->setVerticalHeaderItem(r, new QTableWidgetItem);
            m_table->verticalHeaderItem(r)->setText(locale.toString(first + r));
        }
    }
    if (rows <= 0)
        return;
    const int length = locale.toString(first + rows - 1).size();
    if (length == m_laidOutLength && digitsOfOneWidth(m_table->verticalHeader()->font())) {
        // Only the header repaints: a header data change would also lay the view out at its
        // next paint, and that layout repaints every cell a second time.
        m_table->verticalHeader()->viewport()->update();
        return;
    }
    emit model->headerDataChanged(Qt::Vertical, 0, rows - 1);
    m_laidOutLength = length;
    // Until then the view's horizontal range would be that of the old width.
    m_table->doItemsLayout();
}
