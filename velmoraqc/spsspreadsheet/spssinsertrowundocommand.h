#ifndef SPSSINSERTROWUNDOCOMMAND_H
#define SPSSINSERTROWUNDOCOMMAND_H

#include "spssundocommand.h"

// One new row of defaults, before (position 1) or after (position 2) the current row.
class SpsSSInsertRowUndoCommand : public SpsSSUndoCommand
{
public:
    enum Position { Before = 1, After = 2 };

    SpsSSInsertRowUndoCommand(SpsSSTableWidget *tableWidget, int row, int pageOffset, int position);

    void undo() override;
    void redo() override;

private:
    // The new row's place in the natural order.
    int insertedAt() const;

    int m_current;
    int m_position;
};

#endif // SPSSINSERTROWUNDOCOMMAND_H
