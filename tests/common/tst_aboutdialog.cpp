/*
 * Checks the about dialog against its splash picture: first the picture's size, texts and
 * lettering, then that the dialog takes exactly that size and closes on a mouse press.
 */
#include "aboutdialog.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPixmap>
#include <QTimer>
#include <QtTest/QTest>
#include <gtest/gtest.h>

TEST(AboutDialog, PictureCarriesVersionAndBuild)
{
    const QPixmap picture = AboutDialog::splashPixmap();
    ASSERT_FALSE(picture.isNull());
    EXPECT_GE(picture.width(), 720);
    EXPECT_GE(picture.height(), 340);
    EXPECT_EQ(AboutDialog::versionText(), QStringLiteral("3.1"));
    EXPECT_EQ(AboutDialog::buildText(), QStringLiteral("3585 (02.04.2015)"));

    // White text is written at x 500 from y 280 on.
    const QImage image = picture.toImage();
    // Only pure white counts, so smoothed glyph edges are left out; more than 20 of the 120 * 40 =
    // 4800 pixels shows lettering without depending on the exact font.
    int white = 0;
    for (int y = 280; y < 320; ++y)
        for (int x = 500; x < 620; ++x)
            white += image.pixelColor(x, y) == QColor(Qt::white) ? 1 : 0;
    EXPECT_GT(white, 20);
}

TEST(AboutDialog, FixedSizeOfThePictureAndClosesOnClick)
{
    AboutDialog dialog;
    EXPECT_EQ(dialog.size(), AboutDialog::splashPixmap().size());
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());
    EXPECT_TRUE(dialog.windowFlags() & Qt::SplashScreen);
    dialog.show();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(30, 30), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    // sendEvent() delivers the press before it returns, so the result can be checked at once
    // without an event loop.
    QApplication::sendEvent(&dialog, &press);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
}
