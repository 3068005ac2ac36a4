/*
 * Blocks the user's ways of closing the dialog by making it filter its own events.
 */
#include "progressdialog.h"

#include <QKeyEvent>

ProgressDialog::ProgressDialog(QWidget *parent, Qt::WindowFlags flags)
    : QProgressDialog(parent, flags)
{
    // Without flags, or with the close button hint alone, the mask leaves zero: no filter is
    // installed.
    if (flags & ~Qt::WindowFlags(Qt::WindowCloseButtonHint))
        installEventFilter(this);
}

ProgressDialog::~ProgressDialog() = default;

bool ProgressDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Close) {
        event->ignore();
        return true;
    }
    if (event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        event->ignore();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
