#include "ssattributestabledelegate.h"

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QStyledItemDelegate>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace {

struct Look
{
    const char *name;
    bool enabled;
    bool active;
    int rowHeight;
    // Of the table's font; 0 keeps the application's.
    int pointSize;
};

// A table of CELLS (two rows of the same texts) with DELEGATE, painted as LOOK has it: the first
// row selected, its second cell current.
QImage paintedCells(QAbstractItemDelegate *delegate, const QStringList &cells, const Look &look)
{
    QTableWidget table(2, cells.size());
    table.setItemDelegate(delegate);
    if (look.pointSize > 0) {
        QFont font = table.font();
        font.setPointSize(look.pointSize);
        table.setFont(font);
    }
    table.verticalHeader()->setMinimumSectionSize(10);
    table.verticalHeader()->setDefaultSectionSize(look.rowHeight);
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < cells.size(); ++c) {
            auto *item = new QTableWidgetItem(cells.at(c));
            if (c == 2)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (c == 3)
                item->setBackground(QColor(252, 15, 192));
            if (c == 4)
                item->setBackground(Qt::gray);
            if (c == 5)
                item->setForeground(Qt::red);
            table.setItem(r, c, item);
        }
    }
    table.setColumnWidth(1, 40);
    table.resize(1200, 100);
    table.setSelectionBehavior(QAbstractItemView::SelectRows);
    table.setCurrentCell(0, 1);
    table.setEnabled(look.enabled);
    table.show();
    if (look.active) {
        table.activateWindow();
        table.setFocus();
    }
    QApplication::processEvents();
    return table.viewport()->grab().toImage();
}

} // namespace

// The delegate draws one-line cells that fit itself; they look exactly as QStyledItemDelegate
// draws them: selected, current, right-aligned, with a mark's or a flag's background, a text
// colour of their own, empty, with an ampersand or Cyrillic letters, enabled or not, in rows
// lower and higher than the font and in fonts whose line and row heights halve unevenly, and
// texts that wrap, elide or hold two lines, which QStyledItemDelegate draws.
TEST(AttributesCellPaint, CellsLookAsQStyledItemDelegateDrawsThem)
{
    const QStringList cells = { QStringLiteral("1,001.000"),
                                QStringLiteral("6,543,210.500"),
                                QStringLiteral("12.500"),
                                QStringLiteral("---"),
                                QStringLiteral("Line"),
                                QStringLiteral("yes"),
                                QString(),
                                QStringLiteral("L&01"),
                                QString::fromUtf8("Профиль 2D"),
                                QStringLiteral("a text of several words wider than its column"),
                                QStringLiteral("two\nlines") };
    const Look looks[] = {
        { "enabled", true, true, 20, 0 },
        { "disabled", false, true, 20, 0 },
        { "inactive", true, false, 20, 0 },
        { "low rows", true, true, 10, 0 },
        { "high rows", true, true, 40, 0 },
        { "small font", true, true, 20, 8 },
        { "small font, odd height", true, true, 21, 9 },
        { "large font", true, true, 20, 16 },
    };
    for (const Look &look : looks) {
        SSAttributesTableDelegate ours;
        QStyledItemDelegate plain;
        EXPECT_EQ(paintedCells(&ours, cells, look), paintedCells(&plain, cells, look)) << look.name;
    }
}
