#ifndef CREATEACTION_H
#define CREATEACTION_H

#include <QKeySequence>
#include <QString>

class QAction;
class QObject;

// An action of a window's menus: its status and tool tip are the tip, with "%1" filled by the
// shortcut in portable text.
QAction *createAction(QObject *parent, const QString &text, const QString &tip,
                      const QKeySequence &shortcut = QKeySequence(), bool checkable = false);

// Checks or unchecks the action without running what its signals are connected to.
void setCheckedQuietly(QAction *action, bool checked);

#endif // CREATEACTION_H
