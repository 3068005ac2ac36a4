#ifndef STAYSONTOPGUARD_H
#define STAYSONTOPGUARD_H

#include <QList>
#include <QPointer>
#include <QWidget>

// Scope guard around a modal box: while it lives, no visible top-level window other than the
// box's owner chain keeps the stay-on-top flag, so nothing covers the box. The flag comes back
// when the guard ends. Windows destroyed meanwhile are skipped.
class StaysOnTopGuard
{
public:
    explicit StaysOnTopGuard(QWidget *owner);
    ~StaysOnTopGuard();

    StaysOnTopGuard(const StaysOnTopGuard &) = delete;
    StaysOnTopGuard &operator=(const StaysOnTopGuard &) = delete;

private:
    QList<QPointer<QWidget>> m_changed;
};

#endif // STAYSONTOPGUARD_H
