#include "dockwidget.h"

DockWidget::DockWidget(QWidget *parent)
    : QDockWidget(parent)
{ }

DockWidget::~DockWidget() = default;

void DockWidget::closeEvent(QCloseEvent *event)
{
    // Qt 5's toggle action hides the dock through close() after unchecking itself: that is a
    // hide, not a close by the user, and must not report.
    const bool hiddenByToggle = !toggleViewAction()->isChecked();
    QDockWidget::closeEvent(event);
    if (!hiddenByToggle)
        emit closed();
}
