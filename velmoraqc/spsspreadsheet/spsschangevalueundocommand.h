#ifndef SPSSCHANGEVALUEUNDOCOMMAND_H
#define SPSSCHANGEVALUEUNDOCOMMAND_H

#include "spssundocommand.h"

#include <QVariant>

// One changed cell: the value of a word in the row at page offset + row of the natural order.
class SpsSSChangeValueUndoCommand : public SpsSSUndoCommand
{
public:
    SpsSSChangeValueUndoCommand(SpsSSTableWidget *tableWidget, const QVariant &oldValue,
                                const QVariant &newValue, int row, int column, int pageOffset);

    void undo() override;
    void redo() override;

private:
    void apply(const QVariant &value);

    QVariant m_oldValue;
    QVariant m_newValue;
    int m_column;
    int m_position;
};

#endif // SPSSCHANGEVALUEUNDOCOMMAND_H
