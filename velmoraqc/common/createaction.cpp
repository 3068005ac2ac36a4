/*
 * Builds a configured action in one call, and changes an action's check state with its signals
 * held back.
 */
#include "createaction.h"

#include <QAction>
#include <QSignalBlocker>

QAction *createAction(QObject *parent, const QString &text, const QString &tip,
                      const QKeySequence &shortcut, bool checkable)
{
    auto *action = new QAction(text, parent);
    action->setShortcut(shortcut);
    // With the shortcut Ctrl+O, "Open (%1)" becomes "Open (Ctrl+O)". A tip without the marker is
    // used as it is, since arg() warns when it finds nothing to replace.
    const QString filledTip = tip.contains(QLatin1String("%1"))
        ? tip.arg(shortcut.toString(QKeySequence::PortableText))
        : tip;
    action->setStatusTip(filledTip);
    action->setToolTip(filledTip);
    action->setCheckable(checkable);
    return action;
}

void setCheckedQuietly(QAction *action, bool checked)
{
    // The blocker puts the previous blocking state back when the function returns.
    const QSignalBlocker blocker(action);
    action->setChecked(checked);
}
