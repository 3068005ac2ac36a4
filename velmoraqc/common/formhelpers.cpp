/*
 * Exchanges two rows of a table widget cell by cell.
 */
#include "formhelpers.h"

#include <QTableWidget>

namespace FormHelpers {

void swapTableRows(QTableWidget *table, int row, int other)
{
    for (int column = 0; column < table->columnCount(); ++column) {
        // Both items are taken out first, because setItem() deletes an item it replaces. An empty
        // cell yields null, which leaves the other cell empty.
        QTableWidgetItem *first = table->takeItem(row, column);
        QTableWidgetItem *second = table->takeItem(other, column);
        table->setItem(row, column, second);
        table->setItem(other, column, first);
    }
}

} // namespace FormHelpers
