/*
 * Drives BubbleTip through its static showTip, current and hideTip, and checks how balloons
 * replace each other, where they are placed, when they close and how they wrap. The tests share
 * the one current balloon, so the first two hide it at the end and the third waits until it is
 * gone. Expected positions are computed from the anchor point and sizeHint, while a QPointer tells
 * a destroyed balloon from a hidden one.
 */
#include "bubbletip.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QTimerEvent>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

QRect screenRect()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

} // namespace

TEST(BubbleTip, OnlyOneBalloonAtATime)
{
    BubbleTip::showTip(QStringLiteral("Error"), QStringLiteral("first"), QPoint(300, 300), 0, true,
                       true);
    QPointer<BubbleTip> first = BubbleTip::current();
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->isVisible());
    // The test runs no event loop between this call and the null check, so showTip has to destroy
    // the earlier balloon itself and cannot leave it to deleteLater.
    BubbleTip::showTip(QStringLiteral("Error"), QStringLiteral("second"), QPoint(300, 300), 0, true,
                       true);
    EXPECT_TRUE(first.isNull());
    ASSERT_NE(BubbleTip::current(), nullptr);
    int balloons = 0;
    // Hidden widgets are listed here too, hence the visibility test.
    for (QWidget *w : QApplication::topLevelWidgets())
        balloons += dynamic_cast<BubbleTip *>(w) && w->isVisible() ? 1 : 0;
    EXPECT_EQ(balloons, 1);
    BubbleTip::hideTip();
    EXPECT_EQ(BubbleTip::current(), nullptr);
    BubbleTip::hideTip(); // nothing to hide
}

TEST(BubbleTip, Placement)
{
    const QRect screen = screenRect();
    const struct
    {
        QPoint pos;
        bool preferAbove;
        bool top, left;
    } cases[] = {
        { QPoint(100, 400), true, false, true }, // room above: arrow at the bottom
        { QPoint(100, 400), false, true, true }, // no preference: below
        { QPoint(100, 5), true, true, true }, // too close to the top: below
        { QPoint(screen.right() - 5, 400), true, false, false }, // right edge: arrow right
    };
    for (const auto &c : cases) {
        BubbleTip::showTip(QStringLiteral("Title"), QStringLiteral("A message"), c.pos, 0, true,
                           c.preferAbove);
        BubbleTip *tip = BubbleTip::current();
        ASSERT_NE(tip, nullptr);
        EXPECT_EQ(tip->arrowAtTop(), c.top) << c.pos.x() << "," << c.pos.y();
        EXPECT_EQ(tip->arrowAtLeft(), c.left) << c.pos.x() << "," << c.pos.y();
        const QRect g = tip->frameGeometry();
        if (c.top)
            EXPECT_EQ(g.top(), c.pos.y());
        else
            EXPECT_EQ(g.top(), c.pos.y() - tip->sizeHint().height());
        // With the anchor 5 px from the right edge, the first term is right - width + 13 and the
        // second right - width - 2, so qMin picks the second and the balloon stays on the screen.
        if (!c.left)
            EXPECT_EQ(g.left(),
                      qMin(c.pos.x() - tip->sizeHint().width() + 18,
                           screen.right() - tip->sizeHint().width() - 2))
                << tip->width() << " " << tip->sizeHint().width() << " " << screen.right();
        else
            EXPECT_EQ(g.left(), qMax(c.pos.x() - 18, screen.left() + 2));
    }
    BubbleTip::hideTip();
}

TEST(BubbleTip, TimerClosesUnlessTheMouseIsOver)
{
    BubbleTip::showTip(QStringLiteral("T"), QStringLiteral("m"), QPoint(200, 200), 50, false,
                       false);
    QPointer<BubbleTip> tip = BubbleTip::current();
    ASSERT_TRUE(tip);
    // Set by hand because no real pointer is moved. The 50 ms timer runs out during the 150 ms
    // wait and has to leave the balloon open.
    tip->setAttribute(Qt::WA_UnderMouse, true);
    QTest::qWait(150);
    ASSERT_TRUE(tip); // stays under the mouse, and does not close later by itself
    EXPECT_TRUE(tip->isVisible());
    tip->setAttribute(Qt::WA_UnderMouse, false);
    QTest::qWait(100);
    EXPECT_TRUE(tip);

    QTest::mouseClick(tip, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    QTest::qWait(0);
    // deleteLater works through a DeferredDelete event. Sending it here makes the QPointer check
    // independent of when an event loop would deliver it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(tip.isNull());
    EXPECT_EQ(BubbleTip::current(), nullptr);

    BubbleTip::showTip(QStringLiteral("T"), QStringLiteral("m"), QPoint(200, 200), 30, false,
                       false);
    QPointer<BubbleTip> timed = BubbleTip::current();
    // Polls for up to 100 x 20 ms, about 2 s, and stops as soon as the pointer clears, so a slow
    // machine does not fail the test.
    for (int i = 0; i < 100 && timed; ++i) {
        QTest::qWait(20);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_TRUE(timed.isNull());
}

TEST(BubbleTip, LongMessagesWrap)
{
    const QString longText = QString(QStringLiteral("word ")).repeated(400);
    BubbleTip tip(QStringLiteral("T"), longText, 1);
    QLabel *message = nullptr;
    for (QLabel *label : tip.findChildren<QLabel *>())
        if (label->text() == longText)
            message = label;
    ASSERT_NE(message, nullptr);
    EXPECT_TRUE(message->wordWrap());
    EXPECT_LE(tip.maximumWidth(), screenRect().width() / 2);

    BubbleTip shortTip(QStringLiteral("T"), QStringLiteral("short"), 0);
    for (QLabel *label : shortTip.findChildren<QLabel *>())
        EXPECT_FALSE(label->wordWrap());
}
