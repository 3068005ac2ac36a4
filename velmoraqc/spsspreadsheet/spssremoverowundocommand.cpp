/*
 * Redo takes the row out and keeps its values; undo inserts those values again at the same
 * position. So redo has to run before undo has anything to put back.
 */
#include "spssremoverowundocommand.h"

#include "spsstablewidget.h"

SpsSSRemoveRowUndoCommand::SpsSSRemoveRowUndoCommand(SpsSSTableWidget *tableWidget, int row,
                                                     int pageOffset)
    : SpsSSUndoCommand(tableWidget)
    , m_position(pageOffset + row)
{
    setUpdateWidget(true);
}

void SpsSSRemoveRowUndoCommand::redo()
{
    SpsSSUndoCommand::redo();
    const bool removed = perform([this] {
        // Each redo reads the values afresh. An empty result means that no row was taken, and
        // perform() is told so.
        m_values = sql().take(m_position);
        return !m_values.isEmpty();
    });
    if (removed && updateWidget() && tableWidget())
        tableWidget()->updateOnRemoveRow();
}

void SpsSSRemoveRowUndoCommand::undo()
{
    SpsSSUndoCommand::undo();
    // The kept values follow the order of rowColumns(), so the line index is found by its column's
    // place there.
    const int order = sql().rowColumns().indexOf(SpsSSTableSql::orderColumn());
    // The row goes back between its neighbours; its own line index when that still lies
    // between theirs.
    if (!perform([&] { return sql().insert(m_position, m_values, m_values.value(order)); }))
        return;
    if (updateWidget() && tableWidget()) {
        tableWidget()->upMaximumScrollValue();
        showChangedCell(m_position, 0);
    }
}
