#include "dockwidget.h"

#include <QMainWindow>
#include <QScreen>

namespace {

// Room between the owner's edges and the dock, and between docks opened on one side.
constexpr int Margin = 8;
constexpr int Cascade = 28;

} // namespace

DockWidget::DockWidget(QWidget *parent)
    : QDockWidget(parent)
{ }

DockWidget::~DockWidget() = default;

void DockWidget::setVisible(bool visible)
{
    // Floating makes the position a default one (the attribute cleared), and a main window's
    // state saved before the dock was ever shown restores it at the screen's corner: neither
    // is a place the user chose.
    const bool placed = testAttribute(Qt::WA_Moved) && pos() != QPoint(0, 0);
    if (visible && isFloating() && !placed)
        placeInOwner();
    QDockWidget::setVisible(visible);
}

void DockWidget::placeInOwner()
{
    auto *owner = qobject_cast<QMainWindow *>(parentWidget());
    if (!owner || !owner->isVisible())
        return;
    QWidget *central = owner->centralWidget();
    const QRect area = central && central->isVisible()
        ? QRect(central->mapToGlobal(QPoint(0, 0)), central->size())
        : owner->geometry();
    const bool right = owner->dockWidgetArea(this) == Qt::RightDockWidgetArea;
    // Docks of the owner already open on this side: each further one a step lower.
    int open = 0;
    for (DockWidget *other : owner->findChildren<DockWidget *>()) {
        open += other != this && other->isFloating() && other->isVisible()
            && (owner->dockWidgetArea(other) == Qt::RightDockWidgetArea) == right;
    }
    // The window system's title bar goes above the dock's own geometry, as above the owner's.
    const int title = owner->geometry().top() - owner->frameGeometry().top();
    QRect placed(QPoint(), size());
    placed.moveTop(area.top() + title + Margin + open * Cascade);
    if (right)
        placed.moveRight(area.right() - Margin - open * Cascade);
    else
        placed.moveLeft(area.left() + Margin + open * Cascade);
    if (QScreen *screen = owner->screen()) {
        const QRect room = screen->availableGeometry();
        placed.moveRight(qMin(placed.right(), room.right()));
        placed.moveBottom(qMin(placed.bottom(), room.bottom()));
        placed.moveLeft(qMax(placed.left(), room.left()));
        placed.moveTop(qMax(placed.top(), room.top() + title));
    }
    move(placed.topLeft());
}

void DockWidget::closeEvent(QCloseEvent *event)
{
    // Qt 5's toggle action hides the dock through close() after unchecking itself: that is a
    // hide, not a close by the user, and must not report.
    const bool hiddenByToggle = !toggleViewAction()->isChecked();
    QDockWidget::closeEvent(event);
    if (!hiddenByToggle)
        emit closed();
}
