/*
 * Works out the new row's place from the current row and the side chosen, inserts a row from
 * newRow() there on redo and removes the row at that same place on undo. The widget is told only
 * after the change succeeded.
 */
#include "spssinsertrowundocommand.h"

#include "spsstablewidget.h"

SpsSSInsertRowUndoCommand::SpsSSInsertRowUndoCommand(SpsSSTableWidget *tableWidget, int row,
                                                     int pageOffset, int position)
    : SpsSSUndoCommand(tableWidget)
    , m_current(pageOffset + row)
    , m_position(position)
{
    setUpdateWidget(true);
}

// With current row 10, Before gives 10, so the old row moves to 11; After gives 11.
int SpsSSInsertRowUndoCommand::insertedAt() const
{
    return m_position == Before ? m_current : m_current + 1;
}

void SpsSSInsertRowUndoCommand::redo()
{
    SpsSSUndoCommand::redo();
    if (!perform([this] { return sql().insert(insertedAt(), sql().newRow()); }) || !updateWidget()
        || !tableWidget())
        return;
    if (m_position == Before)
        tableWidget()->updateOnInsertRowBeforeCurrent();
    else
        tableWidget()->updateOnInsertRowAfterCurrent();
}

void SpsSSInsertRowUndoCommand::undo()
{
    SpsSSUndoCommand::undo();
    if (perform([this] { return sql().remove(insertedAt()); }) && updateWidget() && tableWidget())
        tableWidget()->updateOnRemoveRow();
}
