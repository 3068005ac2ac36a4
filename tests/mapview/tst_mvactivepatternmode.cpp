// Edit mode 2 on the real map window: a left press chooses the seismogram nearest to it among the
// datasets' attribute colour maps and reports the dataset with the keys its record holds.

#include "mvattributesfixture.h"

#include <datasetnamespace.h>
#include <graphicslayer.h>
#include <graphicsview.h>
#include <mvactivepatternmode.h>
#include <mvactivepatternwidgetcontroller.h>
#include <mvattributesobject.h>
#include <mveditmode.h>
#include <mvobjectmanager.h>
#include <sskeysformat.h>
#include <statusbar.h>

#include <QAction>
#include <QDockWidget>
#include <QSignalSpy>
#include <QTest>

#include <cmath>

class MVActivePatternModeTest : public MVAttributesTest
{
protected:
    void SetUp() override
    {
        MVAttributesTest::SetUp();
        // Each line's seismogram numbers start at 1 and 11.
        a = openSeismograms(
            "A", { { { 1000, 1000 }, { 1000, 1000 }, 1 }, { { 1300, 1000 }, { 1300, 1000 }, 2 } });
        b = openSeismograms(
            "B", { { { 1000, 1000 }, { 1000, 1000 }, 3 }, { { 1050, 1000 }, { 1050, 1000 }, 4 } },
            11);
        window()->show();
        // The docks would leave the map a strip of the offscreen screen.
        for (QDockWidget *dock : window()->findChildren<QDockWidget *>())
            dock->hide();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window()));
        view()->setViewRect(QRectF(700, 700, 600, 600), Qt::KeepAspectRatio, false);
        QCoreApplication::processEvents();
        MVEditMode::mode(MVActivePatternMode::Id)->activate(true);
    }

    static GraphicsView *view() { return MVObjectManager::instance()->view(); }
    static MVActivePatternMode *mode()
    {
        return qobject_cast<MVActivePatternMode *>(MVEditMode::mode(MVActivePatternMode::Id));
    }
    static GraphicsLayer *layerOf(int line) { return attributes(line)->layer(); }

    // "<line>:<field record>" of each activation, in order.
    QStringList click(const QPointF &scenePoint, Qt::MouseButton button = Qt::LeftButton)
    {
        QSignalSpy spy(mode(), &MVActivePatternMode::activated);
        QTest::mouseClick(view()->viewport(), button, {}, view()->mapFromScene(scenePoint));
        QStringList got;
        for (const QList<QVariant> &signal : spy) {
            const auto keys = signal.at(1).value<SSKeysData>();
            got << QStringLiteral("%1:%2").arg(signal.at(0).toInt() == a ? "A" : "B",
                                               keys.value(0).toString());
        }
        return got;
    }

    int a = -1;
    int b = -1;
};

TEST_F(MVActivePatternModeTest, TieTableAndButtons)
{
    const double pixel =
        view()->mapToScene(QPoint(1, 0)).x() - view()->mapToScene(QPoint(0, 0)).x();
    const struct
    {
        const char *name;
        QPointF click;
        bool aOnTop;
        bool hideB;
        Qt::MouseButton button;
        QStringList expected;
    } cases[] = {
        { "a tie goes to the higher layer (A)",
          { 1000, 1000 },
          true,
          false,
          Qt::LeftButton,
          { "A:1" } },
        { "a tie goes to the higher layer (B)",
          { 1000, 1000 },
          false,
          false,
          Qt::LeftButton,
          { "B:11" } },
        { "a nearer point of the lower layer wins",
          { 1040, 1000 },
          true,
          false,
          Qt::LeftButton,
          { "B:12" } },
        { "a hidden colour map is still searched",
          { 1040, 1000 },
          true,
          true,
          Qt::LeftButton,
          { "B:12" } },
        { "nothing within the square", { 1150, 1150 }, true, false, Qt::LeftButton, {} },
        { "the right button does nothing", { 1000, 1000 }, true, false, Qt::RightButton, {} },
        { "the middle button does nothing", { 1000, 1000 }, true, false, Qt::MiddleButton, {} },
    };
    // The square reaches 15 x 15 pixels' diagonal on each side; the empty click lies further off.
    ASSERT_LT(15 * std::sqrt(2.0) * pixel, 150.0);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        layerOf(a)->setZValue(c.aOnTop ? 20 : 10);
        layerOf(b)->setZValue(c.aOnTop ? 10 : 20);
        layerOf(b)->setVisible(!c.hideB);
        EXPECT_EQ(click(c.click, c.button), c.expected);
    }
}

// The keys come from the record the point names in the attribute file, not from the store.
TEST_F(MVActivePatternModeTest, KeysAreReadFromTheAttributeFile)
{
    layerOf(a)->setZValue(20);
    layerOf(b)->setZValue(10);
    EXPECT_EQ(click({ 1300, 1000 }), QStringList { "A:2" });
}

TEST_F(MVActivePatternModeTest, AHiddenGateStopsPressesInBothModes)
{
    MVObjectManager *objects = MVObjectManager::instance();
    GraphicsLayer *pattern = objects->activePatternObject()->layer();
    GraphicsLayer *patternAttributes = objects->activePatternAttributesObject()->layer();
    QAction *attributesMode = action(QStringLiteral("Active Pattern Attributes"));
    ASSERT_TRUE(attributesMode);
    const struct
    {
        const char *name;
        bool attributesModeOn;
        bool patternShown;
        bool attributesShown;
        bool picks;
    } cases[] = {
        { "pattern shown", false, true, false, true },
        { "pattern hidden", false, false, true, false },
        { "attributes mode, its layer shown", true, false, true, true },
        { "attributes mode, its layer hidden", true, true, false, false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        {
            const QSignalBlocker blocker(attributesMode);
            attributesMode->setChecked(c.attributesModeOn);
        }
        pattern->setVisible(c.patternShown);
        patternAttributes->setVisible(c.attributesShown);
        EXPECT_EQ(click({ 1300, 1000 }).size(), c.picks ? 1 : 0);
    }
}

// The square is fixed in screen pixels: it reaches the length of a 15 x 15 pixel diagonal (about
// 21 pixels) on each side, so a point 12 pixels off in both directions is caught at two zooms
// and one 23 pixels off in one direction at neither.
TEST_F(MVActivePatternModeTest, TheSquareKeepsItsSizeOnScreen)
{
    layerOf(b)->setVisible(false);
    for (double side : { 2000.0, 500.0 }) {
        SCOPED_TRACE(side);
        view()->setViewRect(QRectF(1300 - side / 2, 1000 - side / 2, side, side),
                            Qt::KeepAspectRatio, false);
        QCoreApplication::processEvents();
        const QPointF point = view()->mapToScene(view()->mapFromScene(QPointF(1300, 1000)));
        const double pixel =
            view()->mapToScene(QPoint(1, 0)).x() - view()->mapToScene(QPoint(0, 0)).x();
        EXPECT_EQ(click(point + QPointF(12 * pixel, 12 * pixel)), QStringList { "A:2" });
        EXPECT_TRUE(click(point + QPointF(0, 23 * pixel)).isEmpty());
    }
}

// The pattern's controller hears of the pick before anyone receiving the mode's signal, so the
// seismogram coming back does not move the view.
TEST_F(MVActivePatternModeTest, TheCentringFlagIsClearedBeforeTheActivationGoesOut)
{
    auto *pattern = qobject_cast<MVActivePatternWidgetController *>(
        MVObjectWidgetController::controller(MVNameSpace::ActivePatternObject));
    ASSERT_TRUE(pattern);
    ASSERT_TRUE(pattern->centreOnActivation());
    bool centringWhenReceived = true;
    QObject::connect(mode(), &MVActivePatternMode::activated,
                     [&] { centringWhenReceived = pattern->centreOnActivation(); });
    EXPECT_EQ(click({ 1300, 1000 }).size(), 1);
    EXPECT_FALSE(centringWhenReceived);
}

TEST_F(MVActivePatternModeTest, TheHintFollowsTheMode)
{
    StatusBar *bar = window()->findChild<StatusBar *>();
    ASSERT_TRUE(bar);
    const QString hint = QStringLiteral("Use left mouse button to choose active pattern");
    MVObjectWidgetController::controller(MVNameSpace::ActivePatternObject)
        ->setStatusBar(bar, false);
    mode()->activate(true);
    EXPECT_TRUE(bar->message().contains(hint)) << qPrintable(bar->message());
    mode()->activate(false);
    EXPECT_FALSE(bar->message().contains(hint));
}

// In a project of receiver keys the receivers are searched, and the keys are the receiver's.
class MVActivePatternModeReceiverKeysTest : public MVAttributesTest
{
protected:
    SSKeysFormat keysFormat() const override
    {
        SSKeysFormat keys;
        keys << AttributeWord(DatasetNameSpace::toString(DatasetNameSpace::ReceiverPointWord), 1,
                              QStringLiteral("Receiver point"));
        return keys;
    }
};

TEST_F(MVActivePatternModeReceiverKeysTest, ReceiversAreSearched)
{
    openSeismograms("R", { { { 1000, 1000 }, { 1300, 1000 }, 1 } }, 7);
    window()->show();
    for (QDockWidget *dock : window()->findChildren<QDockWidget *>())
        dock->hide();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window()));
    GraphicsView *view = MVObjectManager::instance()->view();
    view->setViewRect(QRectF(700, 700, 800, 800), Qt::KeepAspectRatio, false);
    QCoreApplication::processEvents();
    auto *mode = qobject_cast<MVActivePatternMode *>(MVEditMode::mode(MVActivePatternMode::Id));
    mode->activate(true);
    QSignalSpy spy(mode, &MVActivePatternMode::activated);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      view->mapFromScene(QPointF(1000, 1000)));
    EXPECT_EQ(spy.count(), 0);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                      view->mapFromScene(QPointF(1300, 1000)));
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(1).value<SSKeysData>().value(0).toInt(), 7);
}
