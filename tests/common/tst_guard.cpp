/*
 * Checks that StaysOnTopGuard takes the stay-on-top flag from other visible windows while it lives
 * and gives it back in its destructor. The guard stands in an inner block, so the checks after the
 * block see the restored state. Windows are shown or hidden before the guard is built, because it
 * changes only visible ones.
 */
#include "staysontopguard.h"

#include <QPointer>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace {

bool onTop(const QWidget *w)
{
    return w->windowFlags() & Qt::WindowStaysOnTopHint;
}

std::unique_ptr<QWidget> topWindow(bool visible)
{
    auto w = std::make_unique<QWidget>(nullptr, Qt::Window | Qt::WindowStaysOnTopHint);
    w->setVisible(visible);
    return w;
}

} // namespace

TEST(StaysOnTopGuard, ClearsOtherWindowsAndRestoresThem)
{
    auto owner = topWindow(true);
    auto child = std::make_unique<QWidget>(owner.get());
    auto other = topWindow(true);
    auto hidden = topWindow(false);
    auto plain = std::make_unique<QWidget>();
    plain->show();
    {
        StaysOnTopGuard guard(child.get());
        EXPECT_TRUE(onTop(owner.get())); // ancestor of the owner
        EXPECT_FALSE(onTop(other.get()));
        EXPECT_TRUE(other->isVisible()); // shown again after the change
        EXPECT_TRUE(onTop(hidden.get())); // hidden windows are not touched
        EXPECT_FALSE(onTop(plain.get()));
        // Changing the flags of a visible window makes Qt hide it, so the guard has to show it
        // again. The checks below expect that even for a window hidden in the meantime.
        other->hide(); // the user hides it while the box is open
    }
    EXPECT_TRUE(onTop(other.get()));
    EXPECT_TRUE(other->isVisible());
    EXPECT_TRUE(onTop(hidden.get()));
    EXPECT_FALSE(hidden->isVisible());
    EXPECT_FALSE(onTop(plain.get()));
}

TEST(StaysOnTopGuard, NullOwnerAndNestedGuards)
{
    auto a = topWindow(true);
    {
        StaysOnTopGuard outer(nullptr);
        EXPECT_FALSE(onTop(a.get()));
        // b still has its flag while a has lost it. If the inner guard recorded a as well, its end
        // would raise a too early.
        auto b = topWindow(true); // set between the two guards
        {
            StaysOnTopGuard inner(nullptr);
            EXPECT_FALSE(onTop(b.get()));
        }
        EXPECT_TRUE(onTop(b.get())); // the inner one restores only what it changed
        EXPECT_FALSE(onTop(a.get()));
    }
    EXPECT_TRUE(onTop(a.get()));
}

TEST(StaysOnTopGuard, WindowDeletedInsideTheGuardIsSkipped)
{
    auto kept = topWindow(true);
    QPointer<QWidget> gone = topWindow(true).release();
    {
        StaysOnTopGuard guard(nullptr);
        // The guard has already cleared this window's flag, so its destructor has to notice that
        // the window is gone.
        delete gone.data();
    }
    EXPECT_TRUE(gone.isNull());
    EXPECT_TRUE(onTop(kept.get()));
}

TEST(StaysOnTopGuard, NoStayOnTopWindowChangesNothing)
{
    QWidget plain;
    plain.show();
    const Qt::WindowFlags before = plain.windowFlags();
    {
        StaysOnTopGuard guard(&plain);
    }
    EXPECT_EQ(plain.windowFlags(), before);
    EXPECT_TRUE(plain.isVisible());
}
