#ifndef SPSSUNDOCOMMAND_H
#define SPSSUNDOCOMMAND_H

#include "spssstablesql.h"
#include "spsstablewidget.h"

#include <QPointer>
#include <QUndoCommand>

#include <functional>

// An edit of an SPS table with undo. The command keeps the table it was made on (connection,
// table, words) and always writes there, each step in a transaction of its own. A step that
// fails is rolled back, shown by the widget, and makes the command obsolete, so that its stack
// drops it.
class SpsSSUndoCommand : public QUndoCommand
{
public:
    explicit SpsSSUndoCommand(SpsSSTableWidget *tableWidget);
    ~SpsSSUndoCommand() override;

    void undo() override;
    void redo() override;

    // Whether undo and redo refresh the widget after writing.
    void setUpdateWidget(bool update);
    bool updateWidget() const { return m_updateWidget; }

protected:
    SpsSSTableWidget *tableWidget() const { return m_tableWidget; }
    SpsSSTableSql &sql() { return m_sql; }
    // Runs the writes in one transaction; false when they failed and were rolled back.
    bool perform(const std::function<bool()> &writes);
    // Shows the row at POSITION with the cell of COLUMN current: as the first row of its
    // page, or within the last page.
    void showChangedCell(int position, int column);

private:
    QPointer<SpsSSTableWidget> m_tableWidget;
    SpsSSTableSql m_sql;
    bool m_updateWidget = false;
};

#endif // SPSSUNDOCOMMAND_H
