/*
 * Gives a table edit its transaction and its view update: perform() runs the writes of one step,
 * and showChangedCell() brings the edited row onto the page.
 */
#include "spssundocommand.h"

#include "spsstablewidget.h"

#include <QObject>

SpsSSUndoCommand::SpsSSUndoCommand(SpsSSTableWidget *tableWidget)
    : m_tableWidget(tableWidget)
    , m_sql(tableWidget->database() ? tableWidget->database()->connectionName() : QString(),
            tableWidget->fileType(), tableWidget->format())
{ }

SpsSSUndoCommand::~SpsSSUndoCommand() = default;

void SpsSSUndoCommand::undo()
{
    setText(QObject::tr("Undo"));
}

void SpsSSUndoCommand::redo()
{
    setText(QObject::tr("Redo"));
}

void SpsSSUndoCommand::setUpdateWidget(bool update)
{
    m_updateWidget = update;
}

// The && chain stops at the first failure, so the writes don't run when indexOrder() fails.
bool SpsSSUndoCommand::perform(const std::function<bool()> &writes)
{
    if (m_sql.begin()) {
        if (m_sql.indexOrder() && writes() && m_sql.commit())
            return true;
        m_sql.rollback();
    }
    setObsolete(true);
    if (m_tableWidget)
        m_tableWidget->editFailed(m_sql.lastError());
    return false;
}

void SpsSSUndoCommand::showChangedCell(int position, int column)
{
    if (!m_updateWidget || !m_tableWidget)
        return;
    // A position beyond the scroll maximum can't be the page's top row: with maximum 100, position
    // 105 becomes row 5 at scroll value 100.
    int row = 0;
    const int maximum = m_tableWidget->scrollMaximum();
    if (position > maximum) {
        row = position - maximum;
        position = maximum;
    }
    m_tableWidget->setCurrentCell(row, column);
    m_tableWidget->setScrollValue(position);
}
