/*
 * Switches the three tables to editing when activated, and passes row commands on to the table of
 * the current tab. Turning the mode off leaves the widgets as they are; the browsing mode sets its
 * own selection and edit triggers when it is activated.
 */
#include "spsseditspsmode.h"

#include "spsstable.h"
#include "spsstablewidget.h"

#include <QTabWidget>

SpsSSEditSpsMode::SpsSSEditSpsMode(SpsSSTable *table)
    : SpsSSEditMode(table)
{ }

void SpsSSEditSpsMode::activate(bool on)
{
    // Set before the signal below, so that its receivers already see the new isActive().
    SpsSSEditMode::activate(on);
    if (on && table()) {
        for (int type = SpsSSNameSpace::RFile; type <= SpsSSNameSpace::XFile; ++type)
            table()->fileWidget(type)->setSortingEnabled(false);
        for (int type = SpsSSNameSpace::RFile; type <= SpsSSNameSpace::XFile; ++type)
            table()->fileWidget(type)->setSelectionMode(QAbstractItemView::NoSelection);
        for (int type = SpsSSNameSpace::RFile; type <= SpsSSNameSpace::XFile; ++type)
            table()->fileWidget(type)->setEditTriggers(QAbstractItemView::DoubleClicked
                                                       | QAbstractItemView::AnyKeyPressed);
    }
    emit activated(on);
}

SpsSSTableWidget *SpsSSEditSpsMode::currentWidget() const
{
    // The tab index serves as the file type, so the tabs must stand in R, S, X order.
    return table() ? table()->fileWidget(table()->tabWidget()->currentIndex()) : nullptr;
}

void SpsSSEditSpsMode::insertRowBeforeCurrent()
{
    if (SpsSSTableWidget *widget = currentWidget())
        widget->insertRowBeforeCurrent();
}

void SpsSSEditSpsMode::insertRowAfterCurrent()
{
    if (SpsSSTableWidget *widget = currentWidget())
        widget->insertRowAfterCurrent();
}

void SpsSSEditSpsMode::removeRow()
{
    if (SpsSSTableWidget *widget = currentWidget())
        widget->removeRow();
}
