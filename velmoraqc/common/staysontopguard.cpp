/*
 * Takes the stay-on-top flag off the other windows in the constructor, keeps weak pointers to
 * those it changed, and gives the flag back to them in the destructor.
 */
#include "staysontopguard.h"

#include <QApplication>

StaysOnTopGuard::StaysOnTopGuard(QWidget *owner)
{
    // The owner is part of its own chain. A null owner leaves the chain empty, so no window is
    // spared.
    QList<QWidget *> ownerChain;
    for (QWidget *w = owner; w; w = w->parentWidget())
        ownerChain.append(w);

    const QWidgetList topLevels = QApplication::topLevelWidgets();
    for (QWidget *w : topLevels) {
        if (ownerChain.contains(w) || !w->isVisible() || !w->isWindow())
            continue;
        if (!(w->windowFlags() & Qt::WindowStaysOnTopHint))
            continue;
        // Changing the flags hides the window; show it again at once.
        w->setWindowFlags(w->windowFlags() & ~Qt::WindowStaysOnTopHint);
        w->show();
        m_changed.append(w);
    }
}

StaysOnTopGuard::~StaysOnTopGuard()
{
    for (const QPointer<QWidget> &w : qAsConst(m_changed)) {
        if (!w)
            continue;
        w->setWindowFlags(w->windowFlags() | Qt::WindowStaysOnTopHint);
        w->show();
    }
}
