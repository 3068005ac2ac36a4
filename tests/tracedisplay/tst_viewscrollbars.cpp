// The trace display's scroll bars over a view that shows its scene through its transform: their
// ranges follow the view's rectangle over the scene, and moving them (or the wheel) moves it.
#include "graphicsscene.h"
#include "graphicsview.h"
#include "tdviewscrollbars.h"

#include <QApplication>
#include <QGridLayout>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {

// 100 traces of 2.4 s: scene x 0 to 10,000, y 0 to 2,400,000 microseconds.
const QRectF traces(0, 0, 10000, 2400000);
// The scale: 10 pixels a trace, 1 pixel every 2 ms.
constexpr double unitsPerPixelX = 10;
constexpr double unitsPerPixelY = 2000;

class ViewScrollBars : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto *grid = new QGridLayout(&window);
        grid->setContentsMargins(0, 0, 0, 0);
        grid->setSpacing(0);
        view = new GraphicsView(false, &window);
        view->setFrameShape(QFrame::NoFrame);
        view->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        view->setScene(&scene);
        view->setSceneRect(traces);
        bars = new TDViewScrollBars(view, &window);
        grid->addWidget(view, 0, 0);
        grid->addWidget(bars->verticalBar(), 0, 1);
        grid->addWidget(bars->horizontalBar(), 1, 0);
        window.resize(500, 400);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    // The bars follow once the event loop runs, and a bar shown or hidden resizes the view:
    // a few rounds let both settle.
    static void settle()
    {
        for (int round = 0; round < 4; ++round)
            QApplication::processEvents();
    }
    // The rectangle of the scale from the view's top left corner, bars settled.
    void showAtScale(const QPointF &corner)
    {
        const QSize port = view->viewport()->size();
        view->setViewRect(
            QRectF(corner, QSizeF(port.width() * unitsPerPixelX, port.height() * unitsPerPixelY)),
            Qt::IgnoreAspectRatio);
        settle();
    }
    void wheel(const QPoint &angle, Qt::KeyboardModifiers modifiers)
    {
        const QPoint at = view->viewport()->rect().center();
        QWheelEvent event(QPointF(at), QPointF(view->viewport()->mapToGlobal(at)), QPoint(), angle,
                          Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view->viewport(), &event);
    }
    QScrollBar *horizontal() const { return bars->horizontalBar(); }
    QScrollBar *vertical() const { return bars->verticalBar(); }

    QWidget window;
    GraphicsScene scene;
    GraphicsView *view = nullptr;
    TDViewScrollBars *bars = nullptr;
};

} // namespace

TEST_F(ViewScrollBars, TheRangeIsTheSceneBeyondTheView)
{
    showAtScale(traces.topLeft());
    ASSERT_TRUE(vertical()->isVisible());
    ASSERT_TRUE(horizontal()->isVisible());
    const QSize port = view->viewport()->size();
    // A step a pixel: the range and the page make up the scene's 1,200 by 1,000 pixels.
    EXPECT_EQ(vertical()->maximum() + vertical()->pageStep(), 1200);
    EXPECT_EQ(vertical()->pageStep(), port.height());
    EXPECT_EQ(horizontal()->maximum() + horizontal()->pageStep(), 1000);
    EXPECT_EQ(vertical()->value(), 0);

    // To the end: the view's bottom is the scene's, at the same scale.
    vertical()->setValue(vertical()->maximum());
    EXPECT_DOUBLE_EQ(view->viewRect().bottom(), traces.bottom());
    EXPECT_DOUBLE_EQ(view->viewRect().height(), port.height() * unitsPerPixelY);
    horizontal()->setValue(horizontal()->maximum());
    EXPECT_DOUBLE_EQ(view->viewRect().right(), traces.right());
    settle();
    EXPECT_EQ(vertical()->value(), vertical()->maximum());
    EXPECT_EQ(horizontal()->value(), horizontal()->maximum());
    EXPECT_EQ(vertical()->maximum() + vertical()->pageStep(), 1200);

    // A rectangle set elsewhere (a zoom, a ruler) moves the bars with it.
    showAtScale(QPointF(2000, 600000));
    EXPECT_EQ(horizontal()->value(), 200);
    EXPECT_EQ(vertical()->value(), 300);
}

TEST_F(ViewScrollBars, TheWheelScrollsDownAndWithShiftAcross)
{
    showAtScale(traces.topLeft());
    const struct
    {
        const char *what;
        QPoint angle;
        Qt::KeyboardModifiers modifiers;
        double down;
        double across;
    } cases[] = {
        { "down", QPoint(0, -120), Qt::NoModifier, 1, 0 },
        { "up again", QPoint(0, 120), Qt::NoModifier, 0, 0 },
        { "shift: across", QPoint(0, -120), Qt::ShiftModifier, 0, 1 },
        { "sideways wheel", QPoint(-120, 0), Qt::NoModifier, 0, 2 },
        { "control: nothing", QPoint(0, -120), Qt::ControlModifier, 0, 2 },
    };
    // One notch: the lines the platform scrolls of the bars' step.
    const double notch = QApplication::wheelScrollLines() * vertical()->singleStep();
    for (const auto &c : cases) {
        wheel(c.angle, c.modifiers);
        EXPECT_DOUBLE_EQ(view->viewRect().top(), c.down * notch * unitsPerPixelY) << c.what;
        EXPECT_DOUBLE_EQ(view->viewRect().left(), c.across * notch * unitsPerPixelX) << c.what;
    }
}

TEST_F(ViewScrollBars, NoBarWhereTheViewHoldsTheScene)
{
    view->setViewRect(traces, Qt::IgnoreAspectRatio);
    settle();
    EXPECT_FALSE(vertical()->isVisible());
    EXPECT_FALSE(horizontal()->isVisible());

    // All the traces across, the time not: only the vertical bar. The view keeps its scale, so
    // the bar's room narrows it; asked again, it holds every trace beside the bar.
    for (int round = 0; round < 2; ++round) {
        const QSize port = view->viewport()->size();
        view->setViewRect(QRectF(0, 0, traces.width(), port.height() * unitsPerPixelY),
                          Qt::IgnoreAspectRatio);
        settle();
    }
    EXPECT_TRUE(vertical()->isVisible());
    EXPECT_FALSE(horizontal()->isVisible());

    // Zoomed out past the scene's end: the range holds the view as well, and the way back.
    showAtScale(QPointF(9000, 0));
    EXPECT_EQ(horizontal()->value(), horizontal()->maximum());
    horizontal()->setValue(0);
    EXPECT_DOUBLE_EQ(view->viewRect().left(), 0);
}
