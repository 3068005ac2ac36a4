#ifndef SPSSREMOVEROWUNDOCOMMAND_H
#define SPSSREMOVEROWUNDOCOMMAND_H

#include "spssundocommand.h"

#include <QVariant>
#include <QVector>

// One removed row. Its words and coordinates are kept, so that undo puts the whole row back at
// its place.
class SpsSSRemoveRowUndoCommand : public SpsSSUndoCommand
{
public:
    SpsSSRemoveRowUndoCommand(SpsSSTableWidget *tableWidget, int row, int pageOffset);

    void undo() override;
    void redo() override;

private:
    int m_position;
    QVector<QVariant> m_values;
};

#endif // SPSSREMOVEROWUNDOCOMMAND_H
