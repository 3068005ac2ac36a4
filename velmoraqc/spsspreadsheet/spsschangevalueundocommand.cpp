/*
 * Holds both values of one cell, so undo and redo are the same write with a different value. The
 * cell is shown again only when perform() reports that the write succeeded.
 */
#include "spsschangevalueundocommand.h"

// Row 5 of a page that starts at 200 gives position 205, a place that does not depend on the page
// shown later.
SpsSSChangeValueUndoCommand::SpsSSChangeValueUndoCommand(SpsSSTableWidget *tableWidget,
                                                         const QVariant &oldValue,
                                                         const QVariant &newValue, int row,
                                                         int column, int pageOffset)
    : SpsSSUndoCommand(tableWidget)
    , m_oldValue(oldValue)
    , m_newValue(newValue)
    , m_column(column)
    , m_position(pageOffset + row)
{ }

void SpsSSChangeValueUndoCommand::undo()
{
    SpsSSUndoCommand::undo();
    apply(m_oldValue);
}

void SpsSSChangeValueUndoCommand::redo()
{
    SpsSSUndoCommand::redo();
    apply(m_newValue);
}

void SpsSSChangeValueUndoCommand::apply(const QVariant &value)
{
    if (perform([&] { return sql().setValue(m_position, m_column, value); }))
        showChangedCell(m_position, m_column);
}
